#pragma once
// The complete content of one URL, read once into memory together with its
// detected file type, from which any number of independent streams and
// processor inputs are made; or the failure to read it, which repeats on
// every use. Each carries a global unique ID.

#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "XML/XMLInputData_y.h"

#include <QByteArray>

class IyFileInMemory : public virtual IyObject {
public:
    // A fresh stream at position 0 over the shared bytes.
    virtual Ref<IyRewindableInputStream> CreateRewindableInputStream() = 0;
    // A fresh stream with the file type detected from the content.
    virtual Ref<IyXMLInputData> CreateXMLInputData() = 0;
    virtual int64_t getGlobalUniqueID() = 0;
    // The URL the content belongs to.
    virtual Ref<IyURL> getURL() = 0;
};

class CyFileInMemory : public CyObject, public virtual IyFileInMemory {
public:
    // Reads the stream from its current position to its end; a read failure
    // passes to the caller. The file type's URL is the content's URL.
    CyFileInMemory(const Ref<IyFiletype> &Filetype, const Ref<IyInputStream> &Stream);
    // The same, with the file type detected from the bytes read.
    CyFileInMemory(const Ref<IyURL> &URL, const Ref<IyInputStream> &Stream);
    CyFileInMemory(const Ref<IyURL> &URL, const QByteArray &Bytes);

    Ref<IyRewindableInputStream> CreateRewindableInputStream() override;
    Ref<IyXMLInputData> CreateXMLInputData() override;
    int64_t getGlobalUniqueID() override { return _GlobalUniqueID; }
    Ref<IyURL> getURL() override { return _URL; }
    Ref<IyFiletype> getFiletype() const { return _Filetype; }
    const QByteArray &getBytes() const { return _Bytes; }

private:
    Ref<IyURL> _URL;
    Ref<IyFiletype> _Filetype;
    QByteArray _Bytes;
    int64_t _GlobalUniqueID;
};

class CyFileInMemoryFileNotFound : public CyObject, public virtual IyFileInMemory {
public:
    CyFileInMemoryFileNotFound(const Ref<IyURL> &URL, const QString &ExceptionMessage);

    // Each raises QuintleFileNotFoundException with the first failure's message.
    Ref<IyRewindableInputStream> CreateRewindableInputStream() override;
    Ref<IyXMLInputData> CreateXMLInputData() override;
    int64_t getGlobalUniqueID() override { return _GlobalUniqueID; }
    Ref<IyURL> getURL() override { return _URL; }
    QString getExceptionMessage() const { return _ExceptionMessage; }

private:
    Ref<IyURL> _URL;
    QString _ExceptionMessage;
    int64_t _GlobalUniqueID;
};

