#pragma once
// The URL value that names every document, schema, settings file and folder,
// and its structural companions: host (everything up to the port), a run of
// nodes (folders and file) and one node. All are immutable.

#include "Collections/Quintle_y.h"
#include "Collections/Set_y.h"

// The ten parts of a URL, in the order in which they are written.
enum class TyURLPart {
    urlProtocol,
    urlUserName,
    urlPassword,
    urlHostName,
    urlPortNr,
    urlFolders,
    urlFileName,
    urlFileExt,
    urlQuery,
    urlFragment
};
using TyURLParts = TySet<TyURLPart>;

inline constexpr TyURLParts cAllURLParts = TyURLParts::FromBits(0x3FF);

// The ten parts of a URL text as they are written (escaped), separators left
// out.
struct TyURLSplitParts {
    QString Protocol, UserName, Password, HostName, PortNr, Folders, FileName, FileExt, Query, Fragment;
};

// How many texts this process has parsed into URL values (CyURL's checking
// constructors). Measurements read it; nothing else depends on it.
Int64 URLParseCount();

class IyURLHost;
class IyURLNode;
class IyURLNodes;

class IyURL : public virtual IyObject {
public:
    virtual Int64 Compare(const Ref<IyURLNode> &URLNode1, const Ref<IyURLNode> &URLNode2) = 0;
    virtual Ref<IyURL> Replace(TyURLPart URLPart, const QString &Part) = 0;
    virtual Ref<IyURL> getParent() = 0;
    // Protocol through port ("http://u@h:81"; "file://" for a local URL, whose
    // nodes begin at the root "/"); host followed by nodes is the URL again.
    virtual Ref<IyURLHost> getHost() = 0;
    virtual Ref<IyURLNodes> getNodes() = 0;
    virtual QString getParts(TyURLParts URLParts) = 0;
    virtual QString getProtocol() = 0;
    virtual QString getUserName() = 0;
    virtual QString getPassword() = 0;
    virtual int32_t getPortNr(int32_t Default) = 0;
    virtual QString getFolders() = 0;
    virtual TyArrayOfString getFoldersAsParts() = 0;
    virtual QString getFoldersFileNameExt() = 0;
    virtual QString getFileNameExt() = 0;
    virtual QString getFileExt() = 0;
    virtual QString getMIME() = 0;
    virtual bool getIsFile() = 0;
    virtual bool getIsFolder() = 0;
    virtual bool getIsLocal() = 0;
    virtual bool getIsLocalOrNetwork() = 0;
    virtual bool getIsLocalOrNetworkOrShell() = 0;
    virtual bool getIsShell() = 0;
    virtual bool getIsURN() = 0;
    // The ten parts as written, taken apart when the value was made (all
    // empty for a URN): readers of a part need not parse the text again.
    virtual const TyURLSplitParts &getSplitParts() = 0;
};

class IyURLHost : public virtual IyObject {
public:
    virtual Ref<IyURL> Add(const Ref<IyURLNodes> &URLNodes) = 0;
};

class IyURLNode : public virtual IyObject {};

class IyURLNodes : public virtual IyObject {
public:
    virtual Ref<IyURLNodes> Add(const Ref<IyURLNodes> &URLNodes) = 0;
    virtual Ref<IyURLNodes> Add(const Ref<IyURLNode> &URLNode) = 0;
    virtual Ref<IyURLNode> getFirst() = 0;
    virtual Ref<IyURLNode> getLast() = 0;
    virtual Ref<IyURLNodes> getAllButFirst() = 0;
    virtual Ref<IyURLNodes> getAllButLast() = 0;
    virtual bool getIsEmpty() = 0;
};

class CyURL : public CyObject, public virtual IyURL {
public:
    // Checked and brought to normal form; an invalid text raises
    // "The URL is not valid (%s).". The stored text never holds a password.
    explicit CyURL(const QString &URL);
    // Without the check the text is kept as given (apart from a password).
    CyURL(const QString &URL, bool CheckAndSimplity);
    CyURL(const QString &Protocol, const QString &UserName, const QString &Password, const QString &HostName,
          const QString &PortNr, const QString &Folders, const QString &FileName, const QString &FileExt,
          const QString &Query, const QString &Fragment);
    CyURL(const Ref<IyURLHost> &Host, const Ref<IyURLNodes> &Nodes);
    // The non-throwing core of the checking constructor: the URL value, or
    // none for a text that is not valid.
    static Ref<IyURL> TryNew(const QString &URL);

    Int64 Compare(const Ref<IyURLNode> &URLNode1, const Ref<IyURLNode> &URLNode2) override;
    Ref<IyURL> Replace(TyURLPart URLPart, const QString &Part) override;
    Ref<IyURL> getParent() override;
    Ref<IyURLHost> getHost() override;
    Ref<IyURLNodes> getNodes() override;
    QString getParts(TyURLParts URLParts) override;
    QString getProtocol() override;
    QString getUserName() override;
    QString getPassword() override;
    int32_t getPortNr(int32_t Default) override;
    QString getFolders() override;
    TyArrayOfString getFoldersAsParts() override;
    QString getFoldersFileNameExt() override;
    QString getFileNameExt() override;
    QString getFileExt() override;
    QString getMIME() override;
    bool getIsFile() override;
    bool getIsFolder() override;
    bool getIsLocal() override;
    bool getIsLocalOrNetwork() override;
    bool getIsLocalOrNetworkOrShell() override;
    bool getIsShell() override;
    bool getIsURN() override { return _IsURN; }
    const TyURLSplitParts &getSplitParts() override { return _Parts; }

    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _URL; }

private:
    void Init(const QString &Text);
    bool TryInit(const QString &Text);
    void Keep(const QString &URL);
    // The stored text and its parts, taken apart once at construction; a URN
    // has no parts.
    QString _URL;
    TyURLSplitParts _Parts;
    bool _IsURN = false;
};

class CyURLHost : public CyObject, public virtual IyURLHost {
public:
    explicit CyURLHost(const QString &URLHost) : _URLHost(URLHost) {}
    Ref<IyURL> Add(const Ref<IyURLNodes> &URLNodes) override;
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _URLHost; }

private:
    const QString _URLHost;
};

class CyURLNode : public CyObject, public virtual IyURLNode {
public:
    explicit CyURLNode(const QString &URLNode) : _URLNode(URLNode) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _URLNode; }

private:
    const QString _URLNode;
};

class CyURLNodes : public CyObject, public virtual IyURLNodes {
public:
    explicit CyURLNodes(const QString &URLNodes) : _URLNodes(URLNodes) {}
    CyURLNodes(const QString &URLNodes1, const QString &URLNodes2) : _URLNodes(URLNodes1 + URLNodes2) {}

    Ref<IyURLNodes> Add(const Ref<IyURLNodes> &URLNodes) override;
    Ref<IyURLNodes> Add(const Ref<IyURLNode> &URLNode) override;
    Ref<IyURLNodes> Add(const QString &URLNode);
    Ref<IyURLNode> getFirst() override;
    Ref<IyURLNode> getLast() override;
    Ref<IyURLNodes> getAllButFirst() override;
    Ref<IyURLNodes> getAllButLast() override;
    bool getIsEmpty() override { return _URLNodes.isEmpty(); }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _URLNodes; }

private:
    const QString _URLNodes;
};

// The URL "file:///C:/----.---" that names a document without a name of
// its own (an untitled one), and its folder "file:///C:/----/": process-wide values
// made on first use, kept as the exact text and never opened.
Ref<IyURL> PlaceholderDocumentURL();
Ref<IyURL> PlaceholderFileURL();
Ref<IyURL> PlaceholderFolderURL();
