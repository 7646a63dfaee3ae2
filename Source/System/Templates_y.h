#pragma once
// The templates of new documents as a tree: the built-in group (one template
// per document kind, in the program's "Filetypes" folder), groups read from a
// template folder and its subfolders, and the template files they hold. A
// template names the file whose text becomes the new document.

#include "Collections/ObjectDictionary_y.h"
#include "Collections/StringList_y.h"

#include <QString>
#include <QStringList>

class IyTemplate : public virtual IyObject {
public:
    virtual QString getName() = 0;
};

class IyTemplateFile : public virtual IyTemplate {
public:
    // The image index of the file type's icon; -1 for none.
    virtual int32_t getFiletype() = 0;
    virtual QString getPath() = 0;
    // Empty when the path has no URL form.
    virtual QString getURL() = 0;
};

class IyTemplateGroup : public virtual IyTemplate {
public:
    // Reads the group anew.
    virtual void Refresh() = 0;
    virtual int32_t getCount() = 0;
    // 0-based; an IyTemplateFile or a nested IyTemplateGroup.
    virtual Ref<IyTemplate> getTemplates(int32_t Index) = 0;
};

// Templates compare by name, ordinally and case-sensitively.
class CyTemplate : public CyObject, public virtual IyTemplate {
public:
    Int64 CompareToObject(const Ref<IyObject> &O) override;
};

class CyTemplateFile : public CyTemplate, public virtual IyTemplateFile {
public:
    CyTemplateFile(const QString &Name, const QString &Path, int32_t Filetype);

    QString getName() override { return _Name; }
    int32_t getFiletype() override { return _Filetype; }
    QString getPath() override { return _Path; }
    QString getURL() override { return _URL; }

private:
    int32_t _Filetype;
    QString _Name;
    QString _Path;
    QString _URL;
};

class CyTemplateGroup : public CyTemplate, public virtual IyTemplateGroup {};

// The built-in rows; a row of empty name and path is a separator. Each call
// of getTemplates makes a new template file.
class CyTemplateGroupFiletypes : public CyTemplateGroup {
public:
    CyTemplateGroupFiletypes();

    QString getName() override { return QString(); }
    void Refresh() override;
    int32_t getCount() override { return _Templates->getCount0(); }
    Ref<IyTemplate> getTemplates(int32_t Index) override;

private:
    // Name, path, icon index as decimal text.
    Ref<IyStringList> _Templates;
};

// A folder and everything below it, read when made and on Refresh: a
// subfolder becomes a nested group, every other entry a template file named
// after the file without its extension, with the icon of the file type its
// content shows. Where two entries get the same name the first one read
// stays; entries are read in name order, so a folder "Sample" keeps its place
// before a file "Sample.xml". A missing or unreadable folder is an empty
// group; hidden entries are passed over.
class CyTemplateGroupFolder : public CyTemplateGroup {
public:
    // Folder is a local path; it gets a trailing "/" when it has none.
    // Ancestors: the real paths of the folders above this one when it is
    // read as part of a tree, so that a link back up is not followed.
    explicit CyTemplateGroupFolder(const QString &Folder, const QStringList &Ancestors = {});

    QString getName() override { return _Name; }
    void Refresh() override;
    int32_t getCount() override { return _Templates->getCount0(); }
    Ref<IyTemplate> getTemplates(int32_t Index) override;

private:
    QString _Folder;
    QString _Name;
    QStringList _Ancestors;
    Ref<IyObjectDictionary18<IyObject>> _Templates;
};
