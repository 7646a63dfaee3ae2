#pragma once
// The complete content of one URL, read once into memory together with its
// detected file type, from which any number of independent streams and
// processor inputs are made; or the failure to read it, which repeats on
// every use. Each carries a global unique ID.

#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "XML/XMLInputData_y.h"

#include <QByteArray>

#include <functional>
#include <mutex>

class IyFileInMemory : public virtual IyObject {
public:
    // A fresh stream at position 0 over the shared bytes.
    virtual Ref<IyRewindableInputStream> CreateRewindableInputStream() = 0;
    // A fresh stream with the file type detected from the content.
    virtual Ref<IyXMLInputData> CreateXMLInputData() = 0;
    // The processor tree of the content (an IyXOMInputTree of the Java
    // host), built once by the installed opener; null when the build gave
    // none (that is not tried again) or no opener is installed.
    virtual Ref<IyObject> CreateXOMInputTree() = 0;
    virtual int64_t getGlobalUniqueID() = 0;
    // The URL the content belongs to.
    virtual Ref<IyURL> getURL() = 0;
};

// The processor trees of the Java host, which installs the opener at
// start-up: Open builds the tree of input data (null when the document
// gives none), Find gives the tree positioned on the element at a text
// position of a tree Open made (null for none). Until then there are no
// trees.
struct TyFileInMemoryXOMInputTreeOpener {
    std::function<Ref<IyObject>(const Ref<IyXMLInputData> &XMLInputData)> Open;
    std::function<Ref<IyObject>(const Ref<IyObject> &XOMInputTree, int32_t Line, int32_t Linepos)> Find;
};
void SetFileInMemoryXOMInputTreeOpener(TyFileInMemoryXOMInputTreeOpener Opener);
TyFileInMemoryXOMInputTreeOpener FileInMemoryXOMInputTreeOpener();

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
    // Several threads may ask at once; the tree is built once.
    Ref<IyObject> CreateXOMInputTree() override;
    int64_t getGlobalUniqueID() override { return _GlobalUniqueID; }
    Ref<IyURL> getURL() override { return _URL; }
    Ref<IyFiletype> getFiletype() const { return _Filetype; }
    const QByteArray &getBytes() const { return _Bytes; }

private:
    Ref<IyURL> _URL;
    Ref<IyFiletype> _Filetype;
    QByteArray _Bytes;
    int64_t _GlobalUniqueID;
    std::mutex _XOMInputTreeLock;
    Ref<IyObject> _XOMInputTree;
    bool _XOMInputTreeBuilt = false;
};

class CyFileInMemoryFileNotFound : public CyObject, public virtual IyFileInMemory {
public:
    CyFileInMemoryFileNotFound(const Ref<IyURL> &URL, const QString &ExceptionMessage);

    // Each raises QuintleFileNotFoundException with the first failure's message.
    Ref<IyRewindableInputStream> CreateRewindableInputStream() override;
    Ref<IyXMLInputData> CreateXMLInputData() override;
    Ref<IyObject> CreateXOMInputTree() override;
    int64_t getGlobalUniqueID() override { return _GlobalUniqueID; }
    Ref<IyURL> getURL() override { return _URL; }
    QString getExceptionMessage() const { return _ExceptionMessage; }

private:
    Ref<IyURL> _URL;
    QString _ExceptionMessage;
    int64_t _GlobalUniqueID;
};
