/*
 * Builds the template tree in two ways: from a fixed table of document kinds, and by reading a
 * folder with its subfolders. Both groups fill a new list in Refresh and put it in place at the
 * end; their constructors run Refresh, so a group can be asked by index as soon as it is made. The
 * fixed group keeps rows of text and makes a template file for each request, while the folder
 * group keeps its finished items.
 */
#include "System/Templates_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URL_y.h"
#include "System/Folders_y.h"
#include "XML/FiletypeDetector_y.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <new>

namespace {

const ResourceString SXMLFile("Templates_y", "XML File");
const ResourceString SXMLFileWithDTDOrSchema("Templates_y", "XML File with DTD or Schema...");
const ResourceString SDTD("Templates_y", "DTD");
const ResourceString SRelaxNGSchema("Templates_y", "Relax NG Schema");
const ResourceString SSchematron("Templates_y", "Schematron");
const ResourceString SSchematron2025("Templates_y", "Schematron 2025");
const ResourceString SXMLSchema("Templates_y", "XML Schema");
const ResourceString SXSLTStylesheet10("Templates_y", "XSLT Stylesheet 1.0");
const ResourceString SXSLTStylesheet20("Templates_y", "XSLT Stylesheet 2.0");
const ResourceString SXSLTStylesheet30("Templates_y", "XSLT Stylesheet 3.0");
const ResourceString SXSLTStylesheet30InitialTemplate("Templates_y", "XSLT Stylesheet 3.0 xsl:initial-template");
const ResourceString SXProcScript30("Templates_y", "XProc Script 3.0");
const ResourceString SJSON("Templates_y", "JSON");
const ResourceString SText("Templates_y", "Text");

// The image index of the icon of the file type the content shows.
int32_t DetectedImageIndex(const QString &Path) {
    // The detector takes a URL, so a path without a URL form gets no icon.
    QString url;
    if (!CyPathSyntax::TryToURLSyntax(Path, url))
        return -1;
    try {
        return CyFiletypeDetector::DetectInEncodedFull(Ref<IyURL>(New<CyURL>(url)))->getImageIndex();
    } catch (const std::bad_alloc &) {
        // Running out of memory says nothing about the file, so it is not turned into a missing
        // icon. This handler must stand before the general one, which would catch it too.
        throw;
    } catch (const std::exception &) {
        // A file that cannot be read is still offered; opening it says why.
        return -1;
    }
}

} // namespace

// ---------------------------------------------------------------------------

Int64 CyTemplate::CompareToObject(const Ref<IyObject> &O) {
    // Only the names count, so a group and a file of the same name compare as equal.
    if (const Ref<IyTemplate> other = O.as<IyTemplate>())
        return yString::CompareTo(getName(), other->getName());
    return CyObject::CompareToObject(O);
}

// ---------------------------------------------------------------------------

CyTemplateFile::CyTemplateFile(const QString &Name, const QString &Path, int32_t Filetype)
    : _Filetype(Filetype), _Name(Name), _Path(Path) {
    // Cleared on failure, so that the URL is empty whatever the conversion left in it.
    if (!CyPathSyntax::TryToURLSyntax(Path, _URL))
        _URL.clear();
}

// ---------------------------------------------------------------------------

CyTemplateGroupFiletypes::CyTemplateGroupFiletypes() { Refresh(); }

void CyTemplateGroupFiletypes::Refresh() {
    // The paths below carry no leading slash, so this folder has to end with one.
    const QString folder = AppPathFiletypes();
    Ref<IyStringList> rows = New<CyStringList>(3);
    const auto add = [&](const ResourceString &Name, const char *Path, int32_t Icon) {
        rows->InsertAtEnd({Name.get(), folder + QString::fromUtf8(Path), QString::number(Icon)});
    };
    // The empty icon text is not a number, so getTemplates gives a separator the icon -1.
    const auto separator = [&] { rows->InsertAtEnd({QString(), QString(), QString()}); };
    add(SXMLFile, "XML File/XML File.xml", 3);
    add(SXMLFileWithDTDOrSchema, "XML File/XML File with DTD or Schema.xml", 3);
    separator();
    add(SDTD, "DTD/DTD.dtd", 0);
    add(SRelaxNGSchema, "Relax NG Schema/Relax NG Schema.rng", 6);
    add(SSchematron, "Schematron/Schematron.sch", 7);
    add(SSchematron2025, "Schematron/Schematron 2025.sch", 7);
    add(SXMLSchema, "XML Schema/XML Schema.xsd", 4);
    separator();
    add(SXSLTStylesheet10, "XSLT Stylesheet/XSLT Stylesheet 1.0.xsl", 5);
    add(SXSLTStylesheet20, "XSLT Stylesheet/XSLT Stylesheet 2.0.xsl", 5);
    add(SXSLTStylesheet30, "XSLT Stylesheet/XSLT Stylesheet 3.0.xsl", 5);
    add(SXSLTStylesheet30InitialTemplate, "XSLT Stylesheet/XSLT Stylesheet 3.0 initial-template.xsl", 5);
    separator();
    add(SXProcScript30, "XProc Script/XProc Script 3.0.xpl", 5);
    separator();
    add(SJSON, "JSON/JSON.json", 2);
    separator();
    add(SText, "Text/Text.txt", 2);
    _Templates = rows;
}

Ref<IyTemplate> CyTemplateGroupFiletypes::getTemplates(int32_t Index) {
    bool isNumber = false;
    const int32_t icon = _Templates->getValueByIndex(Index, 2).toInt(&isNumber);
    return New<CyTemplateFile>(_Templates->getValueByIndex(Index, 0), _Templates->getValueByIndex(Index, 1),
                               isNumber ? icon : -1);
}

// ---------------------------------------------------------------------------

CyTemplateGroupFolder::CyTemplateGroupFolder(const QString &Folder, const QStringList &Ancestors)
    : _Folder(Folder.endsWith(u'/') ? Folder : Folder + u'/'), _Ancestors(Ancestors) {
    // The last part names the group: "/a/Letters/" gives "Letters", while the root "/" has no
    // parts and gives an empty name.
    const QStringList parts = _Folder.split(u'/', Qt::SkipEmptyParts);
    _Name = parts.isEmpty() ? QString() : parts.last();
    Refresh();
}

// Rereads the whole subtree, since making a nested group reads that folder in turn, and looks into
// each file for its icon; a large tree takes its time.
void CyTemplateGroupFolder::Refresh() {
    Ref<IyObjectDictionary18<IyObject>> templates = New<CyObjectDictionary18<IyObject>>(1);
    const QDir dir(_Folder);
    // Empty when the folder does not exist. Links are resolved because the ancestors are compared
    // as real paths.
    const QString real = dir.canonicalPath();
    // Every entry the listing gives is a real one: "." and ".." are not
    // asked for, so none is passed over unseen.
    const QFileInfoList entries = real.isEmpty() ? QFileInfoList()
                                                 : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                                     QDir::Name | QDir::IgnoreCase);
    // This folder counts as an ancestor of its own entries, so a link to the folder itself is
    // caught as well.
    const QStringList ancestors = _Ancestors + QStringList{real};
    for (const QFileInfo &entry : entries) {
        Ref<IyTemplate> item;
        if (entry.isDir()) {
            // With "/t/a/up" linking to "/t", the list holds "/t" and "/t/a"; the link resolves to
            // "/t" and is skipped, where following it would read the same folders again and again.
            // A link to a folder outside this chain is read like any other.
            if (ancestors.contains(entry.canonicalFilePath()))
                continue;
            item = New<CyTemplateGroupFolder>(_Folder + entry.fileName() + u'/', ancestors);
        } else {
            const QString path = _Folder + entry.fileName();
            // Only the last extension goes: "Letter.en.xml" is named "Letter.en".
            item = New<CyTemplateFile>(entry.completeBaseName(), path, DetectedImageIndex(path));
        }
        // An item of a name already there is dropped: the first one stays.
        templates->Insert({Ref<IyObject>(item)});
    }
    // Assigned only when the reading is complete; an exception on the way leaves the previous list
    // in place.
    _Templates = templates;
}

Ref<IyTemplate> CyTemplateGroupFolder::getTemplates(int32_t Index) {
    return _Templates->getItems(Index, 0).as<IyTemplate>();
}
