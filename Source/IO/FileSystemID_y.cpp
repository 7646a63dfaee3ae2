/*
 * Supplies the behaviour that back ends inherit for attributes and iterators, built on the virtual
 * getters they implement themselves. Shown names start from the plain name and pass through
 * FileSystemShownName; pictures and type names come from FileSystemImages(), chosen by
 * getIsFolder() and the URL's extension. CyFileSystemsAttributes runs all these getters once at
 * construction and answers from the stored results.
 */
#include "IO/FileSystemID_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystemImages_y.h"
#include "IO/FileSystemNode_y.h"
#include "IO/UTFUser_y.h"
#include "IO/UTF_y.h"

// Plain must not be escaped yet, since it is escaped here before __OUTPUT__ turns it into display
// text.
QString FileSystemShownName(const QString &Plain) {
    return CyUTFUserPart::__OUTPUT__(CyUTF16LEEncoded::Escape__SINGLE_PART_ONLY__(Plain),
                                     TyUTFEncoding::enUTF16LEEncoding);
}

// Reached from FileSystemIDDataAs when its cast gives null.
void RaiseIDDataNotSupported() {
    throw QuintleException(RESOURCE_STRING("FileSystemID_y", "Interface not supported."));
}

QString CyFileSystemAttributes::getDisplayName_OUTPUT() {
    return FileSystemShownName(getDisplayName_UTF16LE_UNESCAPED());
}

QString CyFileSystemAttributes::getDisplayName_OUTPUT_UNIQUE() {
    return FileSystemShownName(getDisplayName_UTF16LE_UNESCAPED_UNIQUE());
}

int32_t CyFileSystemAttributes::getImageIndex(bool Selected) {
    if (getIsFolder())
        return FileSystemImages()->GetFolderImageIndex(Selected);
    // Only the extension is passed on, so "a.txt" and "b.txt" share one index. Folders have
    // returned by now, without their URL being asked for.
    return FileSystemImages()->GetFileImageIndex(getURL()->getParts({TyURLPart::urlFileExt}), Selected);
}

// Asked anew on each call, so the text follows a change of the default locale, whereas a snapshot
// keeps the text it was built with.
QString CyFileSystemAttributes::getTypeName() {
    if (getIsFolder())
        return FileSystemImages()->GetFolderTypeName();
    return FileSystemImages()->GetFileTypeName(getURL()->getParts({TyURLPart::urlFileExt}));
}

// Every value is read exactly once, in this order.
CyFileSystemsAttributes::CyFileSystemsAttributes(const Ref<IyFileSystemAttributes> &Attributes)
    : _IsFile(Attributes->getIsFile()), _IsFolder(Attributes->getIsFolder()), _IsHidden(Attributes->getIsHidden()),
      _IsLink(Attributes->getIsLink()), _IsLocked(Attributes->getIsLocked()), _IsReadOnly(Attributes->getIsReadOnly()),
      _IsVirtual(Attributes->getIsVirtual()), _DisplayName_OUTPUT(Attributes->getDisplayName_OUTPUT()),
      _DisplayName_OUTPUT_UNIQUE(Attributes->getDisplayName_OUTPUT_UNIQUE()),
      _DisplayName_UTF16LE_UNESCAPED(Attributes->getDisplayName_UTF16LE_UNESCAPED()),
      _DisplayName_UTF16LE_UNESCAPED_UNIQUE(Attributes->getDisplayName_UTF16LE_UNESCAPED_UNIQUE()),
      _ImageIndex{Attributes->getImageIndex(false), Attributes->getImageIndex(true)},
      _LockToken(Attributes->getLockToken()), _Size(Attributes->getSize()),
      _TimeLastWrite(Attributes->getTimeLastWrite()), _TypeName(Attributes->getTypeName()), _URL(Attributes->getURL()) {
}

// Each call makes a new node for the child the iterator stands on, so fetch it before calling
// Next.
Ref<IyFileSystemNode> CyFileSystemIterator::getCurrentNode() {
    return New<CyFileSystemNode>(getCurrentID(), getCurrentIDNode(), getCurrentAttributes());
}
