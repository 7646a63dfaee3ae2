#pragma once
// The input of a processor run: a rewindable byte stream and the file-type
// record of those bytes. Every opening hands out the same stream, rewound.

#include "XML/Filetype_y.h"

class IyXMLInputData : public virtual IyObject {
public:
    virtual Ref<IyRewindableInputStream> OpenRewindableInputStream() = 0;
    // Positioned just after the byte-order mark when the record has one.
    virtual Ref<IyRewindableInputStream> OpenRewindableInputStreamAndSkipBOM() = 0;
    virtual Ref<IyFiletype> getFiletype() = 0;
};

class CyXMLInputData : public CyObject, public virtual IyXMLInputData {
public:
    Ref<IyRewindableInputStream> OpenRewindableInputStream() override;
    Ref<IyRewindableInputStream> OpenRewindableInputStreamAndSkipBOM() override;
    Ref<IyFiletype> getFiletype() override { return _Filetype; }

protected:
    CyXMLInputData() = default;
    void Init(const Ref<IyURL> &URL, const Ref<IyRewindableInputStream> &RewindableInputStream);
    Ref<IyFiletype> _Filetype;
    Ref<IyRewindableInputStream> _RewindableInputStream;
};

class CyXMLInputDataFromURL : public CyXMLInputData {
public:
    // Opens the URL through the file systems; their failure passes on.
    explicit CyXMLInputDataFromURL(const Ref<IyURL> &URL);
    CyXMLInputDataFromURL(const Ref<IyURL> &URL, const Ref<IyRewindableInputStream> &RewindableInputStream);
};

class CyXMLInputDataFromAnsiString : public CyXMLInputData {
public:
    explicit CyXMLInputDataFromAnsiString(const QByteArray &Data);
};

class CyXMLInputDataFromRewindableInputStream : public CyXMLInputData {
public:
    CyXMLInputDataFromRewindableInputStream(const Ref<IyFiletype> &Filetype,
                                            const Ref<IyRewindableInputStream> &RewindableInputStream);
};
