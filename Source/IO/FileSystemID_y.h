#pragma once
// The vocabulary every back end speaks to the registry, the display nodes and
// the folder views: identifiers of files and folders (a host followed by a
// path of nodes, with an opaque reference to the back end's own form),
// attributes of a listed child, and iterators over a folder's children.

#include "Collections/DateTime_y.h"
#include "IO/URL_y.h"

class IyFileSystemIDHost;
class IyFileSystemIDNodes;
class IyFileSystemIterator;
class IyFileSystemNode;

class IyFileSystemID : public virtual IyObject {
public:
    // The order of two display nodes of this folder's children in a list
    // sorted by the column |SortedColumn| (1 name, 2 date, 3 type, 4 size),
    // descending for a negative column.
    virtual Int64 Compare(const Ref<IyFileSystemNode> &Node1, const Ref<IyFileSystemNode> &Node2,
                          int32_t SortedColumn) = 0;
    // Lists every child; FileName only names the child the caller looks for.
    // Raises when the folder cannot be listed.
    virtual Ref<IyFileSystemIterator> OpenIterator(const QString &FileName) = 0;
    virtual void GetImages(int32_t &ImageIndex, int32_t &SelectedImageIndex) = 0;
    // Null at a root.
    virtual Ref<IyFileSystemID> getParent() = 0;
    virtual Ref<IyFileSystemIDHost> getHost() = 0;
    virtual Ref<IyFileSystemIDNodes> getNodes() = 0;
    // A folder's URL ends with "/".
    virtual Ref<IyURL> getURL() = 0;
    // The back end's own value: an IyURL for back ends over URLs, an IyPIDL
    // for the local one.
    virtual Ref<IyObject> getData() = 0;
};

class IyFileSystemIDHost : public virtual IyObject {
public:
    // The host followed by the path; an empty path gives the host's root.
    virtual Ref<IyFileSystemID> Add(const Ref<IyFileSystemIDNodes> &Nodes) = 0;
    virtual Ref<IyObject> getData() = 0;
};

class IyFileSystemIDNode : public virtual IyObject {
public:
    virtual Ref<IyObject> getData() = 0;
};

class IyFileSystemIDNodes : public virtual IyObject {
public:
    virtual Ref<IyFileSystemIDNodes> Add(const Ref<IyFileSystemIDNodes> &Nodes) = 0;
    virtual Ref<IyFileSystemIDNodes> Add(const Ref<IyFileSystemIDNode> &Node) = 0;
    virtual Ref<IyFileSystemIDNode> getFirst() = 0;
    virtual Ref<IyFileSystemIDNode> getLast() = 0;
    virtual Ref<IyFileSystemIDNodes> getAllButFirst() = 0;
    virtual Ref<IyFileSystemIDNodes> getAllButLast() = 0;
    virtual bool getIsEmpty() = 0;
    virtual Ref<IyObject> getData() = 0;
};

class IyFileSystemAttributes : public virtual IyObject {
public:
    virtual bool getIsFile() = 0;
    virtual bool getIsFolder() = 0;
    virtual bool getIsHidden() = 0;
    virtual bool getIsLink() = 0;
    virtual bool getIsLocked() = 0;
    virtual bool getIsReadOnly() = 0;
    virtual bool getIsVirtual() = 0;
    virtual QString getDisplayName_OUTPUT() = 0;
    virtual QString getDisplayName_OUTPUT_UNIQUE() = 0;
    virtual QString getDisplayName_UTF16LE_UNESCAPED() = 0;
    virtual QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() = 0;
    virtual int32_t getImageIndex(bool Selected) = 0;
    virtual QString getLockToken() = 0;
    // -1 when the back end cannot tell.
    virtual Int64 getSize() = 0;
    virtual Ref<IyUTCDateTime> getTimeLastWrite() = 0;
    virtual QString getTypeName() = 0;
    virtual Ref<IyURL> getURL() = 0;
};

// A new iterator stands on the first child (or is done for an empty folder).
class IyFileSystemIterator : public virtual IyObject {
public:
    virtual void Next() = 0;
    virtual bool getIsDone() = 0;
    virtual Ref<IyFileSystemNode> getCurrentNode() = 0;
    virtual Ref<IyFileSystemID> getCurrentID() = 0;
    virtual Ref<IyFileSystemIDNode> getCurrentIDNode() = 0;
    virtual Ref<IyFileSystemAttributes> getCurrentAttributes() = 0;
};

// A plain (unescaped UTF-16) name as the user is shown it.
QString FileSystemShownName(const QString &Plain);

[[noreturn]] void RaiseIDDataNotSupported();

// The back end's own value behind an ID, host or node; raises when it is not a T.
template <class T> Ref<T> FileSystemIDDataAs(const Ref<IyObject> &Data) {
    Ref<T> r = Data.as<T>();
    if (!r)
        RaiseIDDataNotSupported();
    return r;
}

// ---------------------------------------------------------------------------
// Base classes of the back ends' own classes.

// Compare and GetImages are the same for every back end (with the display
// nodes); the rest is the back end's.
class CyFileSystemID : public CyObject, public virtual IyFileSystemID {
public:
    Int64 Compare(const Ref<IyFileSystemNode> &Node1, const Ref<IyFileSystemNode> &Node2,
                  int32_t SortedColumn) override;
    void GetImages(int32_t &ImageIndex, int32_t &SelectedImageIndex) override;
};

class CyFileSystemIDHost : public CyObject, public virtual IyFileSystemIDHost {};
class CyFileSystemIDNode : public CyObject, public virtual IyFileSystemIDNode {};
class CyFileSystemIDNodes : public CyObject, public virtual IyFileSystemIDNodes {};

// Defaults: IsFile is not IsFolder; the shown names are the plain names made
// readable; pictures and type names come from the system images.
class CyFileSystemAttributes : public CyObject, public virtual IyFileSystemAttributes {
public:
    bool getIsFile() override { return !getIsFolder(); }
    QString getDisplayName_OUTPUT() override;
    QString getDisplayName_OUTPUT_UNIQUE() override;
    int32_t getImageIndex(bool Selected) override;
    QString getTypeName() override;
};

// A snapshot: every value read once from the source at construction.
class CyFileSystemsAttributes : public CyObject, public virtual IyFileSystemAttributes {
public:
    explicit CyFileSystemsAttributes(const Ref<IyFileSystemAttributes> &Attributes);

    bool getIsFile() override { return _IsFile; }
    bool getIsFolder() override { return _IsFolder; }
    bool getIsHidden() override { return _IsHidden; }
    bool getIsLink() override { return _IsLink; }
    bool getIsLocked() override { return _IsLocked; }
    bool getIsReadOnly() override { return _IsReadOnly; }
    bool getIsVirtual() override { return _IsVirtual; }
    QString getDisplayName_OUTPUT() override { return _DisplayName_OUTPUT; }
    QString getDisplayName_OUTPUT_UNIQUE() override { return _DisplayName_OUTPUT_UNIQUE; }
    QString getDisplayName_UTF16LE_UNESCAPED() override { return _DisplayName_UTF16LE_UNESCAPED; }
    QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() override { return _DisplayName_UTF16LE_UNESCAPED_UNIQUE; }
    int32_t getImageIndex(bool Selected) override { return _ImageIndex[Selected ? 1 : 0]; }
    QString getLockToken() override { return _LockToken; }
    Int64 getSize() override { return _Size; }
    Ref<IyUTCDateTime> getTimeLastWrite() override { return _TimeLastWrite; }
    QString getTypeName() override { return _TypeName; }
    Ref<IyURL> getURL() override { return _URL; }

private:
    bool _IsFile, _IsFolder, _IsHidden, _IsLink, _IsLocked, _IsReadOnly, _IsVirtual;
    QString _DisplayName_OUTPUT, _DisplayName_OUTPUT_UNIQUE, _DisplayName_UTF16LE_UNESCAPED,
        _DisplayName_UTF16LE_UNESCAPED_UNIQUE;
    int32_t _ImageIndex[2];
    QString _LockToken;
    Int64 _Size;
    Ref<IyUTCDateTime> _TimeLastWrite;
    QString _TypeName;
    Ref<IyURL> _URL;
};

// Defaults: the current node is made of the current ID, ID node and
// attributes; the current ID is null unless the back end names it.
class CyFileSystemIterator : public CyObject, public virtual IyFileSystemIterator {
public:
    Ref<IyFileSystemNode> getCurrentNode() override;
    Ref<IyFileSystemID> getCurrentID() override { return nullptr; }
};
