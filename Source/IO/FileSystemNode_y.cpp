#include "IO/FileSystemNode_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/StringCompareUserInterfaceOnly_y.h"
#include "IO/FileSystem_y.h"

#include <QLocale>

CyFileSystemNode::CyFileSystemNode(const Ref<IyFileSystemID> &FileSystemID) : _FileSystemID(FileSystemID) {
    FileSystems()->GetFileInfo_OUTPUT(FileSystemID, _DisplayName_OUTPUT, _DisplayName_OUTPUT_UNIQUE, _ImageIndex[0],
                                      _ImageIndex[1], _IsFolder);
}

// Read in this order; the lock state is not kept.
CyFileSystemNode::CyFileSystemNode(const Ref<IyFileSystemID> &FileSystemID,
                                   const Ref<IyFileSystemIDNode> &FileSystemIDNode,
                                   const Ref<IyFileSystemAttributes> &FileSystemAttributes)
    : _FileSystemID(FileSystemID), _FileSystemIDNode(FileSystemIDNode) {
    _DisplayName_OUTPUT = FileSystemAttributes->getDisplayName_OUTPUT();
    _DisplayName_OUTPUT_UNIQUE = FileSystemAttributes->getDisplayName_OUTPUT_UNIQUE();
    _ImageIndex[0] = FileSystemAttributes->getImageIndex(false);
    _ImageIndex[1] = FileSystemAttributes->getImageIndex(true);
    _LockToken = FileSystemAttributes->getLockToken();
    _Size = FileSystemAttributes->getSize();
    _TimeLastWrite = FileSystemAttributes->getTimeLastWrite();
    _TypeName = FileSystemAttributes->getTypeName();
    _IsFolder = FileSystemAttributes->getIsFolder();
    _IsHidden = FileSystemAttributes->getIsHidden();
    _IsLink = FileSystemAttributes->getIsLink();
    _IsReadOnly = FileSystemAttributes->getIsReadOnly();
    _IsVirtual = FileSystemAttributes->getIsVirtual();
}

int32_t CyFileSystemNode::getImageIndex(bool Selected) { return _ImageIndex[Selected ? 1 : 0] & 0xFFFFFF; }

int32_t CyFileSystemNode::getImageOverlayIndex() {
    const int32_t overlay = int32_t(uint32_t(_ImageIndex[1]) >> 24);
    return overlay == 0 && _IsLink ? 2 : overlay;
}

QString CyFileSystemNode::getSizeAsString() { return SizeAsString(_Size); }

QString CyFileSystemNode::SizeAsString(Int64 Size) {
    if (Size == -1)
        return QString();
    Int64 kilobytes = (Size + 1023) / 1024;
    if (kilobytes == 0)
        return RESOURCE_STRING("FileSystemNode_y", "0 KB");
    QStringList groups;
    while (kilobytes >= 1000) {
        groups.prepend(QStringLiteral("%1").arg(kilobytes % 1000, 3, 10, QLatin1Char('0')));
        kilobytes /= 1000;
    }
    groups.prepend(QString::number(kilobytes));
    return groups.join(QLocale().groupSeparator()) + RESOURCE_STRING("FileSystemNode_y", " KB");
}

// ---------------------------------------------------------------------------
// The base operations of every identifier.

Int64 CyFileSystemID::Compare(const Ref<IyFileSystemNode> &Node1, const Ref<IyFileSystemNode> &Node2,
                              int32_t SortedColumn) {
    const Int64 d = SortedColumn > 0 ? 1 : SortedColumn < 0 ? -1 : 0;
    if (Node1->getIsFile() && Node2->getIsFolder())
        return d;
    if (Node1->getIsFolder() && Node2->getIsFile())
        return -d;
    switch (SortedColumn < 0 ? -SortedColumn : SortedColumn) {
    case 1:
        return d * CyStringCompareUserInterfaceOnly::CompareIgnoreCase(Node1->getDisplayName_OUTPUT_UNIQUE(),
                                                                       Node2->getDisplayName_OUTPUT_UNIQUE());
    case 2: {
        // Nodes made from an identifier alone carry no time: they come first.
        const Ref<IyUTCDateTime> t1 = Node1->getTimeLastWrite();
        const Ref<IyUTCDateTime> t2 = Node2->getTimeLastWrite();
        if (!t1 || !t2)
            return d * ((t1 ? 1 : 0) - (t2 ? 1 : 0));
        const Int64 c = t1->CompareToObject(t2);
        return d * (c < 0 ? -1 : c > 0 ? 1 : 0);
    }
    case 3:
        return d * CyStringCompareUserInterfaceOnly::CompareIgnoreCase(Node1->getTypeName(), Node2->getTypeName());
    case 4:
        return d * yInt64::Interval(Node1->getSize() - Node2->getSize(), -1, 1);
    default:
        throw CyShouldNeverHappenException();
    }
}

void CyFileSystemID::GetImages(int32_t &ImageIndex, int32_t &SelectedImageIndex) {
    QString name, unique;
    bool isFolder = false;
    FileSystems()->GetFileInfo_UTF16LE_UNESCAPED(Ref<IyFileSystemID>(this), name, unique, ImageIndex,
                                                 SelectedImageIndex, isFolder);
}
