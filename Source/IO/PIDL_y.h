#pragma once
// Item ID list values: one item of the shell namespace held as its list, with
// the conversions the program needs (from a special folder, a path or a URL;
// back to a path, a URL, a breadcrumb text and its kind), and the host, nodes
// and node that take a list apart and put it together again. Local names are
// case-sensitive, so lists compare by their paths with letter case.

#include "IO/Path_y.h"
#include "IO/ShellFolder_y.h"
#include "IO/URL_y.h"

class IyPIDLHost;
class IyPIDLNode;
class IyPIDLNodes;

class IyPIDL : public virtual IyObject {
public:
    // Null for the root.
    virtual Ref<IyPIDL> getParent() = 0;
    virtual Ref<IyPIDLHost> getHost() = 0;
    virtual Ref<IyPIDLNodes> getNodes() = 0;
    // The names from below the root down to the item, joined by "\"; empty on failure.
    virtual QString getBreadCrumbs() = 0;
    // The path ("/" at the end of a folder's); the root's is SHELL_ROOT_PATH.
    virtual Ref<IyPath> getPath() = 0;
    virtual Ref<IyURL> getURL() = 0;
    virtual bool getIsEmpty() = 0;
    virtual bool getIsFile() = 0;
    virtual bool getIsFolder() = 0;
    virtual TyItemIDList getItemIDList() = 0;
};

class IyPIDLHost : public virtual IyObject {
public:
    virtual Ref<IyPIDL> Add(const Ref<IyPIDLNodes> &PIDLNodes) = 0;
};

class IyPIDLNode : public virtual IyObject {
public:
    virtual TyItemIDList getItemIDList() = 0;
};

class IyPIDLNodes : public virtual IyObject {
public:
    virtual Ref<IyPIDLNodes> Add(const Ref<IyPIDLNodes> &PIDLNodes) = 0;
    virtual Ref<IyPIDLNodes> Add(const Ref<IyPIDLNode> &PIDLNode) = 0;
    // The four raise "PIDL: Cannot create first." (and so on) for empty nodes.
    virtual Ref<IyPIDLNode> getFirst() = 0;
    virtual Ref<IyPIDLNode> getLast() = 0;
    virtual Ref<IyPIDLNodes> getAllButFirst() = 0;
    virtual Ref<IyPIDLNodes> getAllButLast() = 0;
    virtual bool getIsEmpty() = 0;
    virtual TyItemIDList getItemIDList() = 0;
};

class CyPIDL : public CyObject, public virtual IyPIDL {
public:
    explicit CyPIDL(const TyItemIDList &ItemIDList);
    // An item just listed, whose kind the listing knows: its path is made
    // without asking the file system again.
    CyPIDL(const TyItemIDList &ItemIDList, bool IsFolder);
    // The user's special folder (home, desktop, documents, ...).
    explicit CyPIDL(QStandardPaths::StandardLocation Folder);
    // The item must exist; a path ending in "/" must name a folder, any other
    // a file (QuintleFileNotFoundException for a missing item, the system's
    // error otherwise). SHELL_ROOT_PATH gives the root.
    explicit CyPIDL(const Ref<IyPath> &Path);
    explicit CyPIDL(const Ref<IyURL> &URL);

    Ref<IyPIDL> getParent() override;
    Ref<IyPIDLHost> getHost() override;
    Ref<IyPIDLNodes> getNodes() override;
    QString getBreadCrumbs() override;
    Ref<IyPath> getPath() override;
    Ref<IyURL> getURL() override;
    bool getIsEmpty() override { return _ItemIDList.isEmpty(); }
    bool getIsFile() override { return !getIsFolder(); }
    bool getIsFolder() override;
    TyItemIDList getItemIDList() override { return _ItemIDList; }

    Int64 CompareToObject(const Ref<IyObject> &O) override;
    // The URL's text.
    QString getToStr() override;

private:
    void InitFromPathText(const QString &Path);
    TyItemIDList _ItemIDList;
    // 1 folder, 0 file, -1 not known (asked when the path is made).
    int8_t _ListedAsFolder = -1;
    Ref<IyPath> _Path;
    Ref<IyURL> _URL;
};

class CyPIDLHost : public CyObject, public virtual IyPIDLHost {
public:
    Ref<IyPIDL> Add(const Ref<IyPIDLNodes> &PIDLNodes) override;
    // Every host is the one namespace: all compare equal.
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return QString(); }
};

class CyPIDLNode : public CyObject, public virtual IyPIDLNode {
public:
    explicit CyPIDLNode(const TyItemIDList &ItemIDList) : _ItemIDList(ItemIDList) {}
    TyItemIDList getItemIDList() override { return _ItemIDList; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    const TyItemIDList _ItemIDList;
};

class CyPIDLNodes : public CyObject, public virtual IyPIDLNodes {
public:
    explicit CyPIDLNodes(const TyItemIDList &ItemIDList) : _ItemIDList(ItemIDList) {}
    Ref<IyPIDLNodes> Add(const Ref<IyPIDLNodes> &PIDLNodes) override;
    Ref<IyPIDLNodes> Add(const Ref<IyPIDLNode> &PIDLNode) override;
    Ref<IyPIDLNode> getFirst() override;
    Ref<IyPIDLNode> getLast() override;
    Ref<IyPIDLNodes> getAllButFirst() override;
    Ref<IyPIDLNodes> getAllButLast() override;
    bool getIsEmpty() override { return _ItemIDList.isEmpty(); }
    TyItemIDList getItemIDList() override { return _ItemIDList; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    const TyItemIDList _ItemIDList;
};

// The dump text of a list: each item in braces, the location with its path.
QString ItemIDListDump(const TyItemIDList &ItemIDList);
