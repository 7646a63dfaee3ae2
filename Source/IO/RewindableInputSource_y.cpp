/*
 * Pairs a rewindable stream with its URL and MIME type, taking a stream that is already open or
 * opening the URL through the file-system registry.
 */
#include "IO/RewindableInputSource_y.h"

#include "IO/ADS_y.h"
#include "IO/FileSystem_y.h"

CyRewindableInputSource::CyRewindableInputSource(const Ref<IyURL> &URL, bool URLIsReal,
                                                 const Ref<IyRewindableInputStream> &RewindableInputStream,
                                                 const QString &MIME)
    : _MIME(MIME), _RewindableInputStream(RewindableInputStream), _URL(URL), _URLIsReal(URLIsReal) {}

CyRewindableInputSource::CyRewindableInputSource(const Ref<IyURL> &URL, const QString &MIME) : _MIME(MIME), _URL(URL) {
    Ref<IyADSStore> store;
    // Receives the type found on opening and is then dropped, so _MIME keeps what the caller gave;
    // _URLIsReal stays at its default, true.
    QString reported;
    _RewindableInputStream = FileSystems()->OpenRewindableInputStream(URL, store, reported);
}

CyRewindableInputSource::CyRewindableInputSource(const Ref<IyURL> &URL) : _URL(URL) {
    Ref<IyADSStore> store;
    _RewindableInputStream = FileSystems()->OpenRewindableInputStream(URL, store, _MIME);
}
