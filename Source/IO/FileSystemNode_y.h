#pragma once
// Display nodes: what a row or tree item of the folder views shows of a file
// or folder of any back end, filled once when made and never asking again.

#include "IO/FileSystemID_y.h"

class IyFileSystemNode : public virtual IyObject {
public:
    // Null for nodes of back ends whose listings give no identifiers.
    virtual Ref<IyFileSystemID> getFileSystemID() = 0;
    virtual Ref<IyFileSystemIDNode> getFileSystemIDNode() = 0;
    virtual QString getDisplayName_OUTPUT() = 0;
    virtual QString getDisplayName_OUTPUT_UNIQUE() = 0;
    // The system-image index, without the overlay bits.
    virtual int32_t getImageIndex(bool Selected) = 0;
    virtual int32_t getImageOverlayIndex() = 0;
    virtual QString getLockToken() = 0;
    virtual Int64 getSize() = 0;
    // Whole kilobytes with the locale's thousands separator and " KB"; empty
    // for an unknown size.
    virtual QString getSizeAsString() = 0;
    // Null for a node made from an identifier alone.
    virtual Ref<IyUTCDateTime> getTimeLastWrite() = 0;
    virtual QString getTypeName() = 0;
    virtual bool getIsFile() = 0;
    virtual bool getIsFolder() = 0;
    virtual bool getIsHidden() = 0;
    virtual bool getIsLink() = 0;
    virtual bool getIsReadOnly() = 0;
    virtual bool getIsVirtual() = 0;
};

class CyFileSystemNode : public CyObject, public virtual IyFileSystemNode {
public:
    // A node for an identifier without a listing (names, pictures and the
    // folder flag from the registry); raises what the registry raises.
    explicit CyFileSystemNode(const Ref<IyFileSystemID> &FileSystemID);
    // A node for an iterator's current child.
    CyFileSystemNode(const Ref<IyFileSystemID> &FileSystemID, const Ref<IyFileSystemIDNode> &FileSystemIDNode,
                     const Ref<IyFileSystemAttributes> &FileSystemAttributes);

    Ref<IyFileSystemID> getFileSystemID() override { return _FileSystemID; }
    Ref<IyFileSystemIDNode> getFileSystemIDNode() override { return _FileSystemIDNode; }
    QString getDisplayName_OUTPUT() override { return _DisplayName_OUTPUT; }
    QString getDisplayName_OUTPUT_UNIQUE() override { return _DisplayName_OUTPUT_UNIQUE; }
    int32_t getImageIndex(bool Selected) override;
    int32_t getImageOverlayIndex() override;
    QString getLockToken() override { return _LockToken; }
    Int64 getSize() override { return _Size; }
    QString getSizeAsString() override;
    Ref<IyUTCDateTime> getTimeLastWrite() override { return _TimeLastWrite; }
    QString getTypeName() override { return _TypeName; }
    bool getIsFile() override { return !_IsFolder; }
    bool getIsFolder() override { return _IsFolder; }
    bool getIsHidden() override { return _IsHidden; }
    bool getIsLink() override { return _IsLink; }
    bool getIsReadOnly() override { return _IsReadOnly; }
    bool getIsVirtual() override { return _IsVirtual; }
    QString getToStr() override { return _DisplayName_OUTPUT; }

    // The size text of a byte count (-1: the empty text).
    static QString SizeAsString(Int64 Size);

private:
    Ref<IyFileSystemID> _FileSystemID;
    Ref<IyFileSystemIDNode> _FileSystemIDNode;
    QString _DisplayName_OUTPUT, _DisplayName_OUTPUT_UNIQUE;
    int32_t _ImageIndex[2] = {-1, -1};
    QString _LockToken;
    Int64 _Size = -1;
    Ref<IyUTCDateTime> _TimeLastWrite;
    QString _TypeName;
    bool _IsFolder = false, _IsHidden = false, _IsLink = false, _IsReadOnly = false, _IsVirtual = false;
};
