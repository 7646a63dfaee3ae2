#pragma once
// Pictures and type names of files and folders, as the desktop shows them:
// the icon of the system image list (an index into one process-wide list of
// icons) and the type text of a file extension, of a folder and of an item
// of the shell namespace. Icons and names come from the desktop's icon theme
// and its MIME database, by the name alone: no file is read or touched. The
// list holds the icons' names; the GUI turns them into pictures
// (FileSystemImageIcon, Controls/SystemImages_y.h).

#include "Collections/Fast/FastAssoc_y.h"
#include "Collections/Fast/FastMap_y.h"
#include "Collections/Quintle_y.h"

#include <QString>

#include <QHash>
#include <QLocale>

#include <mutex>
#include <optional>
#include <vector>

class IyPIDL;

// What an index of the image list stands for: the theme icon's name, the
// name to take when the theme lacks it, and whether it is a folder's.
struct TyFileSystemImage {
    QString IconName, FallbackIconName;
    bool IsFolder = false;
};

class IyFileSystemImages : public virtual IyObject {
public:
    // By the extension with its full stop (".xml"); cached per Selected, and
    // ".XML" apart from ".xml".
    virtual int32_t GetFileImageIndex(const QString &FileExt, bool Selected) = 0;
    virtual QString GetFileTypeName(const QString &FileExt) = 0;
    // Closed (false) or open (true).
    virtual int32_t GetFolderImageIndex(bool Selected) = 0;
    virtual QString GetFolderTypeName() = 0;
    // The picture of that very item (the home folder's, a volume's, ...); not cached.
    virtual int32_t GetPIDLImageIndex(const Ref<IyPIDL> &PIDL, bool Selected) = 0;
    // The picture of a file (never a folder) by its name or path.
    virtual int32_t GetFileNameImageIndex(const QString &FileName) = 0;
    // The item's display name (not its type name).
    virtual QString GetPIDLTypeName(const Ref<IyPIDL> &PIDL) = 0;
    // The icon names at an index of the image list; false for any other number.
    virtual bool GetImage(int32_t ImageIndex, TyFileSystemImage &Image) = 0;
};

class CyFileSystemImages : public CyObject, public virtual IyFileSystemImages {
public:
    CyFileSystemImages();
    int32_t GetFileImageIndex(const QString &FileExt, bool Selected) override;
    QString GetFileTypeName(const QString &FileExt) override;
    int32_t GetFolderImageIndex(bool Selected) override { return _FolderIcons[Selected ? 1 : 0]; }
    int32_t GetFileNameImageIndex(const QString &FileName) override;
    QString GetFolderTypeName() override;
    int32_t GetPIDLImageIndex(const Ref<IyPIDL> &PIDL, bool Selected) override;
    QString GetPIDLTypeName(const Ref<IyPIDL> &PIDL) override;
    bool GetImage(int32_t ImageIndex, TyFileSystemImage &Image) override;

private:
    int32_t ImageIndexOf(const QString &IconName, const QString &FallbackIconName, bool IsFolder);
    int32_t FileImageIndexOf(const QString &FileName);
    // Under the lock: the type names kept are those of the default locale.
    void KeepTypeNamesOfLocale();

    std::mutex _Lock;
    Ref<IyFastIntegerMap> _FileIcons[2];
    Ref<IyFastStringAssoc> _FileTypeNames;
    int32_t _FolderIcons[2];
    QString _FolderTypeName;
    // The locale whose language the type names kept are in.
    std::optional<QLocale> _TypeNamesLocale;
    std::vector<TyFileSystemImage> _Images;
    // Pictures of file names by the text from their first dot on.
    QHash<QString, int32_t> _FileNameIcons;
};

// The process-wide images, made on first use.
Ref<IyFileSystemImages> FileSystemImages();
