/*
 * Holds one byte stream together with the record of what kind of file its bytes are. Three of the
 * constructors go through Init, which stores the stream and detects the record from it, while the
 * last one takes a finished record. Both opening methods hand out the stored stream after
 * rewinding it, so a second opening moves the position under a reader that still uses the first.
 */
#include "XML/XMLInputData_y.h"

#include "Collections/Assert_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "XML/FiletypeDetector_y.h"

void CyXMLInputData::Init(const Ref<IyURL> &URL, const Ref<IyRewindableInputStream> &RewindableInputStream) {
    _RewindableInputStream = RewindableInputStream;
    _Filetype = CyFiletypeDetector::DetectInEncodedFull(
        New<CyRewindableInputSource>(URL, true, RewindableInputStream, QString()));
}

Ref<IyRewindableInputStream> CyXMLInputData::OpenRewindableInputStream() {
    _RewindableInputStream->Rewind();
    return _RewindableInputStream;
}

Ref<IyRewindableInputStream> CyXMLInputData::OpenRewindableInputStreamAndSkipBOM() {
    const Ref<IyRewindableInputStream> stream = OpenRewindableInputStream();
    if (!_Filetype->getBOM())
        return stream;
    const QByteArray bom = _Filetype->getEncoding()->getBOMBytes();
    QByteArray read(bom.size(), '\0');
    Int64 got = 0;
    // Read may deliver fewer bytes than asked for, so it is repeated until the mark is complete. A
    // result of zero or less leaves got short, which the assertion below reports.
    while (got < bom.size()) {
        const Int64 n = stream->Read(read.data() + got, bom.size() - got);
        if (n <= 0)
            break;
        got += n;
    }
    // The detector reported a mark only after finding it in these bytes; a
    // record that claims one the stream lacks is a broken caller.
    yAssert(got == bom.size() && read == bom, "XMLInputData_y", __LINE__);
    return stream;
}

CyXMLInputDataFromURL::CyXMLInputDataFromURL(const Ref<IyURL> &URL) {
    Init(URL, FileSystems()->OpenRewindableInputStream(URL));
}

CyXMLInputDataFromURL::CyXMLInputDataFromURL(const Ref<IyURL> &URL,
                                             const Ref<IyRewindableInputStream> &RewindableInputStream) {
    Init(URL, RewindableInputStream);
}

CyXMLInputDataFromAnsiString::CyXMLInputDataFromAnsiString(const QByteArray &Data) {
    Init(PlaceholderDocumentURL(), New<CyAnsiStringRewindableInputStream>(Data));
}

CyXMLInputDataFromRewindableInputStream::CyXMLInputDataFromRewindableInputStream(
    const Ref<IyFiletype> &Filetype, const Ref<IyRewindableInputStream> &RewindableInputStream) {
    // Nothing is detected here, so a mark claimed by the given record must really stand at the
    // start of the stream.
    _Filetype = Filetype;
    _RewindableInputStream = RewindableInputStream;
}
