#pragma once
// A rewindable stream together with where it comes from: the URL naming it,
// whether that URL is the content's real location, and the content's MIME
// type. Every caller receives the same stream: one that needs the content
// from its start rewinds it first.

#include "IO/Streams_y.h"
#include "IO/URL_y.h"

class IyRewindableInputSource : public virtual IyObject {
public:
    virtual QString getMIME() = 0;
    virtual Ref<IyRewindableInputStream> getRewindableInputStream() = 0;
    virtual Ref<IyURL> getURL() = 0;
    virtual bool getURLIsReal() = 0;
};

class CyRewindableInputSource : public CyObject, public virtual IyRewindableInputSource {
public:
    CyRewindableInputSource(const Ref<IyURL> &URL, bool URLIsReal,
                            const Ref<IyRewindableInputStream> &RewindableInputStream, const QString &MIME);
    // Opens the URL through the file-system registry and keeps the given
    // MIME type; raises what the registry raises.
    CyRewindableInputSource(const Ref<IyURL> &URL, const QString &MIME);
    // The same, keeping the MIME type the registry reports.
    explicit CyRewindableInputSource(const Ref<IyURL> &URL);

    QString getMIME() override { return _MIME; }
    Ref<IyRewindableInputStream> getRewindableInputStream() override { return _RewindableInputStream; }
    Ref<IyURL> getURL() override { return _URL; }
    bool getURLIsReal() override { return _URLIsReal; }

private:
    QString _MIME;
    Ref<IyRewindableInputStream> _RewindableInputStream;
    Ref<IyURL> _URL;
    bool _URLIsReal = true;
};
