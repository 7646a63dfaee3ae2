#include "IO/XMLDeclParser_y.h"

#include "IO/ASCIIInputStream_y.h"
#include "IO/BOMDetector_y.h"
#include "IO/DeclParserAS_y.h"
#include "IO/MaxSizeBufferedInputStream_y.h"
#include "IO/MaxSizeRewindableInputStream_y.h"

#include <cstring>

namespace {

constexpr Int64 DeclarationLimit = 1024;

QByteArray ReadUntilGreaterThan(IyInputStream *View) {
    QByteArray text;
    char c;
    while (text.size() < DeclarationLimit && View->Read(&c, 1) == 1) {
        text.append(c);
        if (c == '>')
            break;
    }
    return text;
}

// Both stream kinds alike: a size-limited snapshot read through the ASCII
// view, then the source rewound past its byte-order mark.
template <class MaxSize, class ASCIIView, class Source>
QByteArray ReadDeclarationTextOf(const Ref<Source> &Stream, Ref<IyEncoding> &BOMEncoding) {
    QByteArray text;
    {
        const Ref<Source> snapshot = New<MaxSize>(Stream, DeclarationLimit);
        const Ref<IyInputStream> view = New<ASCIIView>(snapshot);
        text = ReadUntilGreaterThan(view.get());
    }
    CyBOMDetector::RewindAndSkipBOM(Stream, BOMEncoding);
    return text;
}

} // namespace

QByteArray ReadDeclarationText(const Ref<IyBufferedInputStream> &BufferedInputStream, Ref<IyEncoding> &BOMEncoding) {
    return ReadDeclarationTextOf<CyMaxSizeBufferedInputStream, CyASCIIInputStreamFromEncodedBufferedInputStream>(
        BufferedInputStream, BOMEncoding);
}

QByteArray ReadDeclarationText(const Ref<IyRewindableInputStream> &RewindableInputStream,
                               Ref<IyEncoding> &BOMEncoding) {
    return ReadDeclarationTextOf<CyMaxSizeRewindableInputStream, CyASCIIInputStreamFromEncodedRewindableInputStream>(
        RewindableInputStream, BOMEncoding);
}

bool CyXMLDeclParser::ParseASCII(const char *P, QString &Version, QString &Encoding, QString &Standalone) {
    if (std::strncmp(P, "<?xml ", 6) != 0) {
        Version.clear();
        Encoding.clear();
        Standalone.clear();
        return false;
    }
    New<CyDeclParserAS>()->ParseXMLDecl(P, Version, Encoding, Standalone);
    return true;
}

bool CyXMLDeclParser::ParseBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                               Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding,
                                               QString &Standalone) {
    const QByteArray text = ReadDeclarationText(BufferedInputStream, BOMEncoding);
    BOM = bool(BOMEncoding);
    return ParseASCII(text.constData(), Version, Encoding, Standalone);
}

bool CyXMLDeclParser::ParseRewindableInputStream(const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                                 Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding,
                                                 QString &Standalone) {
    const QByteArray text = ReadDeclarationText(RewindableInputStream, BOMEncoding);
    BOM = bool(BOMEncoding);
    return ParseASCII(text.constData(), Version, Encoding, Standalone);
}
