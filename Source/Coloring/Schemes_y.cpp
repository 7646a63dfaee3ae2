/*
 * Builds a sorted list of scheme files and answers lookups by name, by binary search in the list
 * or by checking a single file on disk. Both ways pass through the same validity check, which
 * loads a file against the schema unless the same bytes have already validated. The process-wide
 * list sits behind one mutex, is made on first request and lives until it is released.
 */
#include "Coloring/Schemes_y.h"

#include "IO/URL_y.h"
#include "System/Folders_y.h"
#include "System/SettingsLoader_y.h"

#include "IO/MemoryStreams_y.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace {

using enum TyTrailingDelimiter;

std::mutex &SchemesLock() {
    static std::mutex m;
    return m;
}

Ref<IySchemes> &SchemesInstance() {
    static Ref<IySchemes> instance;
    return instance;
}

// The namespace of a scheme's root, "colors".
constexpr char cSchemeNamespace[] = "http://tarnwick.example/settings/Colors";

// Cuts only the last extension, so "My.Dark.xml" gives "My.Dark"; FindSchemeFile relies on this
// when it appends ".xml" to a name.
QString NameOfPath(const QString &Path) { return QFileInfo(Path).completeBaseName(); }

} // namespace

QString DefaultSchemeName() { return QStringLiteral("Tarnwick Light"); }

CyScheme::CyScheme(const Ref<IyLocalURL> &LocalURL)
    : _LocalURL(LocalURL), _Name(NameOfPath(LocalURL->getAsPath()->getToStr())) {}

// The path needs the trailing delimiter because Name is appended directly. Nothing here touches
// the disk.
CyScheme::CyScheme(const QString &Name)
    : _LocalURL(New<CyLocalURL>(New<CyPath>(AppPathSettingsThemes(tdInclude) + Name))), _Name(Name) {}

// Uses the same comparison as CySchemes::Find, so both order schemes alike; objects that are not
// schemes fall to the base class.
Int64 CyScheme::CompareToObject(const Ref<IyObject> &O) {
    if (const Ref<IyScheme> other = O.as<IyScheme>())
        return yString::CompareTo(_Name, other->getName());
    return CyObject::CompareToObject(O);
}

CySchemes::CySchemes() : CySchemes(AppPathSettingsThemes(tdExclude)) {}

CySchemes::CySchemes(const QString &ThemesFolderPath) {
    const QDir folder(ThemesFolderPath);
    const QFileInfoList entries = folder.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Only ".xml" exactly: file names are case-sensitive here.
        if (entry.suffix() != QLatin1String("xml"))
            continue;
        if (!IsValidSchemeFile(entry.absoluteFilePath()))
            continue;
        // Insert places the scheme by its own comparison, so the order in which the folder lists
        // its files does not matter for the search.
        Insert(New<CyScheme>(Ref<IyLocalURL>(New<CyLocalURL>(New<CyPath>(entry.absoluteFilePath())))));
    }
}

bool CySchemes::IsValidSchemeFile(const QString &Path) {
    try {
        // The URL above the folder, so that the relative name starts with the
        // folder ("Themes/") and the schema is looked up in the program's
        // themes folder; names in their URL form (escaped).
        const QString url = New<CyLocalURL>(New<CyPath>(Path))->getToStr();
        const qsizetype file = url.lastIndexOf(u'/');
        // For ".../Settings/Themes/A.xml" this finds the slash before "Themes", giving the base
        // ".../Settings/" and the relative name "Themes/A.xml". The test file > 0 matters because
        // lastIndexOf takes a start of -1 as the last character and would search the whole text
        // again.
        const qsizetype folder = file > 0 ? url.lastIndexOf(u'/', file - 1) : -1;
        if (folder < 0)
            return false;
        // A file that validated as it is against the schemes' schema as it is
        // needs no parse: that schema requires the categories.
        QFile source(Path);
        if (!source.open(QIODevice::ReadOnly))
            return false;
        // Read once, so that the check for an earlier validation and the parse below see the same
        // content even if the file changes meanwhile.
        const QByteArray bytes = source.readAll();
        if (CySettingsLoader::HasValidated(
                bytes, CySettingsLoader::GetXMLSchemaURL(url.mid(folder + 1), QString::fromLatin1(cSchemeNamespace))))
            return true;
        const Ref<IyDOMDocument> document = CySettingsLoader::LoadSettings(
            New<CyURL>(url.left(folder + 1)), url.mid(folder + 1), New<CyMemoryInputStream>(bytes));
        return document->selectSingleNode(QStringLiteral("/TN:colors/TN:categories")) != nullptr;
    } catch (const std::exception &) {
        // Not a scheme: it is simply not offered.
        return false;
    }
}

void CySchemes::Insert(const Ref<IyScheme> &Scheme) {
    int32_t where = 0;
    // A name already in the list is skipped, which keeps names unique; otherwise Find has left the
    // insertion index in where.
    if (!Find(Scheme->getName(), where))
        _Schemes.insert(_Schemes.begin() + where, Scheme);
}

// Needs _Schemes sorted by name. With "A", "C", "E" and Name "D": mid 1 is too small, so low
// becomes 2; mid 2 is too large, so high becomes 1; the loop ends with Where 2, between "C" and
// "E". An empty list gives 0.
bool CySchemes::Find(const QString &Name, int32_t &Where) {
    int32_t low = 0;
    int32_t high = int32_t(_Schemes.size()) - 1;
    while (low <= high) {
        const int32_t mid = (low + high) / 2;
        const Int64 c = yString::CompareTo(_Schemes[size_t(mid)]->getName(), Name);
        if (c < 0) {
            low = mid + 1;
        } else if (c > 0) {
            high = mid - 1;
        } else {
            Where = mid;
            return true;
        }
    }
    Where = low;
    return false;
}

Ref<IyScheme> CySchemes::getSchemes(int32_t Index) {
    if (Index < 0 || Index >= getCount())
        throw CyShouldNeverHappenException();
    return _Schemes[size_t(Index)];
}

Ref<IyScheme> CySchemes::getDefaultScheme() {
    int32_t where = 0;
    return Find(DefaultSchemeName(), where) ? _Schemes[size_t(where)] : Ref<IyScheme>();
}

Ref<IySchemes> Schemes() {
    bool made = false;
    return Schemes(made);
}

Ref<IySchemes> Schemes(bool &Made) {
    // Held while the list is built, so concurrent first callers wait and get the same list. The
    // mutex is not recursive: nothing reached from the CySchemes constructor may call Schemes or
    // SchemesIfMade.
    std::lock_guard lock(SchemesLock());
    Ref<IySchemes> &instance = SchemesInstance();
    Made = !instance;
    if (Made)
        instance = New<CySchemes>();
    return instance;
}

Ref<IySchemes> SchemesIfMade() {
    std::lock_guard lock(SchemesLock());
    return SchemesInstance();
}

Ref<IyScheme> FindSchemeFile(const QString &Name) { return FindSchemeFile(AppPathSettingsThemes(tdExclude), Name); }

Ref<IyScheme> FindSchemeFile(const QString &ThemesFolderPath, const QString &Name) {
    // The names the list can hold: a visible file of the folder itself.
    if (Name.isEmpty() || Name.startsWith(u'.') || Name.contains(u'/') || Name.contains(QChar(0)))
        return nullptr;
    const QFileInfo file(QDir(ThemesFolderPath).absoluteFilePath(Name + QStringLiteral(".xml")));
    if (!file.isFile() || !CySchemes::IsValidSchemeFile(file.absoluteFilePath()))
        return nullptr;
    return New<CyScheme>(Ref<IyLocalURL>(New<CyLocalURL>(New<CyPath>(file.absoluteFilePath()))));
}

// A later call of Schemes makes a new list and reports Made as true.
void ReleaseSchemes() {
    std::lock_guard lock(SchemesLock());
    SchemesInstance() = nullptr;
}
