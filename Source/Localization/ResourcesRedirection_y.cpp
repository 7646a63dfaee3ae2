#include "Localization/ResourcesRedirection_y.h"

#include "Localization/Localizer_y.h"
#include "Localization/Resources_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/BuildEnvironment_y.h"
#include "System/Folders_y.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// What a loaded catalogue answers; never changed once loaded.
struct TyCatalogue {
    QHash<QString, QString> Strings; // by ResourceStringKey
    QHash<QString, TyFormTexts> Forms;
};

std::mutex gLock;
std::shared_ptr<const TyCatalogue> gCatalogue;
QTranslator *gTranslator = nullptr;
bool gTranslatorWanted = false;

std::shared_ptr<const TyCatalogue> Catalogue() {
    const std::lock_guard<std::mutex> lock(gLock);
    return gCatalogue;
}

std::shared_ptr<const TyCatalogue> ParseCatalogue(const TyResourceEntries &Entries) {
    auto catalogue = std::make_shared<TyCatalogue>();
    std::vector<TyResourceStringEntry> names;
    for (const TyResourceEntry &e : Entries)
        if (!e.Type->getIsNumber() && e.Type->getName() == QLatin1String(cResourceTypeStringNames))
            names = DecodeStringNames(e.Data);
    for (const TyResourceEntry &e : Entries) {
        if (!e.Type->getIsNumber())
            continue;
        if (e.Type->getNumber() == cResourceTypeString && e.ID->getIsNumber() && e.ID->getNumber() > 0) {
            const QStringList values = DecodeStringBlock(e.Data);
            const size_t first = size_t(e.ID->getNumber() - 1) * cResourceBlockSize;
            for (int i = 0; i < cResourceBlockSize; ++i)
                if (first + size_t(i) < names.size() && !values[i].isEmpty())
                    catalogue->Strings.insert(
                        ResourceStringKey(names[first + size_t(i)].Context, names[first + size_t(i)].BuiltIn),
                        values[i]);
        } else if (e.Type->getNumber() == cResourceTypeData && IsFormTextsData(e.Data)) {
            catalogue->Forms.insert(e.ID->getName(), DecodeFormTexts(e.Data));
        }
    }
    return catalogue;
}

// Answers QCoreApplication::translate(Context, Text) for the declared texts.
class TyCatalogueTranslator : public QTranslator {
public:
    QString translate(const char *Context, const char *SourceText, const char *Disambiguation, int N) const override {
        (void)Disambiguation;
        (void)N;
        if (!Context || !SourceText)
            return QString();
        const QString text = LookupResourceString(QString::fromUtf8(Context), QString::fromUtf8(SourceText));
        return text.isEmpty() ? QString() : text;
    }
    bool isEmpty() const override { return !getIsResourceModuleLoaded(); }
};

// Qt's own catalogues of the chosen language (Debian's
// qt6-translations-l10n): the texts Qt draws itself, such as those of the
// file dialogs and the key names of shortcuts ("Strg+Umschalt+S").
std::vector<QTranslator *> gQtTranslators;
// Whether the default locale was set to the chosen language.
bool gLocaleSet = false;

// The language's code ("de") from the name the language files carry
// ("German"); none for a name no locale has.
QString LanguageCodeOf(const QString &Name) {
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l)
        if (QLocale::languageToString(QLocale::Language(l)).compare(Name, Qt::CaseInsensitive) == 0)
            return QLocale(QLocale::Language(l)).name().section(u'_', 0, 0);
    return QString();
}

void InstallQtTranslators() {
    QString code;
    try {
        code = LanguageCodeOf(Localizer()->getLanguage());
    } catch (const std::exception &) {
        // A language that cannot be read leaves Qt's texts in English.
        return;
    }
    if (code.isEmpty() || code == QLatin1String("en"))
        return;
    // What Qt and the lists format for a person (dates, sizes, the file
    // types the MIME database names) reads in the chosen language; the
    // system's own locale where it speaks that language, for its region.
    // Text that ends in a document, a setting or an expression never comes
    // from QLocale(): it is written by the C locale's rules.
    const QLocale language(code);
    QLocale::setDefault(QLocale::system().language() == language.language() ? QLocale::system() : language);
    gLocaleSet = true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase_", "qtdeclarative_", "qtsvg_"}) {
        auto *translator = new QTranslator;
        if (!translator->load(QLatin1String(catalogue) + code, folder)) {
            delete translator;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        gQtTranslators.push_back(translator);
    }
}

void InstallTranslator() {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QTranslator *translator = nullptr;
    {
        const std::lock_guard<std::mutex> lock(gLock);
        if (!gTranslatorWanted || gTranslator || !gCatalogue)
            return;
        translator = gTranslator = new TyCatalogueTranslator;
    }
    // Installed first, asked last: the program's own catalogue wins.
    InstallQtTranslators();
    QCoreApplication::installTranslator(translator);
}

void RemoveTranslator() {
    QTranslator *translator = nullptr;
    {
        const std::lock_guard<std::mutex> lock(gLock);
        translator = std::exchange(gTranslator, nullptr);
        gTranslatorWanted = false;
    }
    std::vector<QTranslator *> qt = std::exchange(gQtTranslators, {});
    if (std::exchange(gLocaleSet, false))
        QLocale::setDefault(QLocale::system());
    if (translator) {
        if (QCoreApplication::instance())
            QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    for (QTranslator *t : qt) {
        if (QCoreApplication::instance())
            QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace

// Runs when the application object is made after the catalogue was loaded.
static void InstallTranslatorAtStartUp() { InstallTranslator(); }
Q_COREAPP_STARTUP_FUNCTION(InstallTranslatorAtStartUp)

void LoadResourcesRedirection() {
    LoadResourceModule();
    RedirectResourceFunctions();
}

void LoadResourceModule() {
    try {
        if (BuildEnvironment()->IsDesignTime())
            return;
        LoadResourceModule(UserPathLocalization(TyTrailingDelimiter::tdInclude) + ApplicationInfo()->getExe());
    } catch (const std::exception &) {
        // No catalogue: every text stays built in.
    }
}

bool LoadResourceModule(const QString &Path) {
    std::shared_ptr<const TyCatalogue> catalogue;
    // The built-in language has no catalogue file: asked first, so that the
    // usual start does not fail its way through the file system.
    if (QFileInfo(Path).isFile()) {
        try {
            catalogue = ParseCatalogue(ReadResourceModule(Path));
        } catch (const std::exception &) {
            // A damaged catalogue loads nothing: the built-in texts stay.
        }
    }
    const std::lock_guard<std::mutex> lock(gLock);
    gCatalogue = catalogue;
    SetResourceStringLookup(catalogue ? &LookupResourceString : nullptr);
    return bool(catalogue);
}

void RedirectResourceFunctions() {
    {
        const std::lock_guard<std::mutex> lock(gLock);
        if (!gCatalogue)
            return;
        gTranslatorWanted = true;
    }
    InstallTranslator();
}

void FreeResourceModule() {
    RemoveTranslator();
    const std::lock_guard<std::mutex> lock(gLock);
    SetResourceStringLookup(nullptr);
    gCatalogue.reset();
}

bool getIsResourceModuleLoaded() { return bool(Catalogue()); }

QString LookupResourceString(const QString &Context, const QString &BuiltIn) {
    const std::shared_ptr<const TyCatalogue> catalogue = Catalogue();
    if (!catalogue)
        return QString();
    return catalogue->Strings.value(ResourceStringKey(Context, BuiltIn));
}

bool LookupFormTexts(const QString &FormName, TyFormTexts &Texts) {
    const std::shared_ptr<const TyCatalogue> catalogue = Catalogue();
    if (!catalogue)
        return false;
    const auto it = catalogue->Forms.constFind(FormName);
    if (it == catalogue->Forms.constEnd())
        return false;
    Texts = *it;
    return true;
}
