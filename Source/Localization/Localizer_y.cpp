/*
 * Decides at start-up whether the translated catalogue can be reused and, if not, builds it again.
 * Localize asks getIsValid, which compares version IDs and file times; for a stale catalogue it
 * deletes the file, writes the built-in resources in its place, merges three PO files into one
 * table and runs the translating listener over the result, storing the version ID last. Collect
 * drives the same walk with the other listener to fill a PO table instead. Language and version ID
 * live in the registry and are read anew at each call; the object keeps just the folders and the
 * languages found at construction.
 */
#include "Localization/Localizer_y.h"

#include "Collections/Exception_y.h"
#include "Localization/Resources_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/BuildEnvironment_y.h"
#include "System/FileInfo_y.h"
#include "System/Folders_y.h"
#include "System/Registry_y.h"

#include <QDir>
#include <QFile>

namespace {

const QLatin1String cLanguage("Language");
const QLatin1String cVersionID("Version ID");
const QLatin1String cInvalid("---");
const QLatin1String cEnglish("English");
const QLatin1String cPOExt(".po");

Ref<IyURL> URLOfPath(const QString &Path) { return New<CyLocalURL>(New<CyPath>(Path))->getAsURL(); }

bool LastWritten(const QString &Path, TyFileTime &Time) {
    Ref<IyLocalDateTime> created, accessed, written;
    if (!GetFileTimes(Path, created, accessed, written))
        return false;
    Time = written->getAsFileTime();
    return true;
}

// Strict: two equal times are not earlier either way, so getIsValid takes a catalogue as old as
// one of its sources to be out of date.
bool Earlier(const TyFileTime &A, const TyFileTime &B) {
    return A.tv_sec < B.tv_sec || (A.tv_sec == B.tv_sec && A.tv_nsec < B.tv_nsec);
}

QString LocalizationKeyPath() { return ApplicationInfo()->getRegistryPathApplicationLocalization(); }

// HKEY_CURRENT_USER, else HKEY_LOCAL_MACHINE; empty when neither answers.
QString ReadLocalizationValue(const QString &Name) {
    const Ref<IyRegistry> registry = New<CyRegistry>(KEY_READ);
    for (const Ref<IyRegistryKey> &root : {registry->getCURRENT_USER(), registry->getLOCAL_MACHINE()}) {
        // A root without the value is the usual answer of every start and
        // raises nothing; the next root is asked, then empty.
        QString value;
        try {
            if (root->TryGetValueAsString(LocalizationKeyPath(), Name, value))
                return value;
        } catch (const std::exception &) {
            // A store that cannot be read or locked has no value either.
        }
    }
    return QString();
}

void WriteLocalizationValue(const QString &Name, const QString &Value) {
    const Ref<IyRegistryKey> user = New<CyRegistry>(KEY_ALL_ACCESS)->getCURRENT_USER();
    // The key may be missing before the first write, so it is created before it is opened. Writes
    // go to the user's root alone; a value under the machine's root is hidden by them, not
    // changed.
    user->CreateSubKey(LocalizationKeyPath());
    const Ref<IyRegistryKey> key = user->OpenSubKey(LocalizationKeyPath());
    // An empty text removes the value; one that is already absent is done.
    if (Value.isEmpty() && !key->ValueExists(Name))
        return;
    key->setValueAsString(Name, Value);
}

const char *const cHeaderLines[] = {
    "Project-Id-Version: ",
    "POT-Creation-Date: ",
    "PO-Revision-Date: ",
    "Last-Translator: ",
    "Language-Team: ",
    "MIME-Version: 1.0",
    "Content-Type: text/plain; charset=UTF-8",
    "Content-Transfer-Encoding: 8bit",
    "Language: en",
    "X-Generator: Poedit 2.3.1",
};

} // namespace

QString BuiltInLanguage() { return cEnglish; }

// ---------------------------------------------------------------------------

TyLocalizerFolders TyLocalizerFolders::Program() {
    TyLocalizerFolders f;
    f.ExePath = AppPathProgramFile();
    f.LanguagesPath = AppPathLanguages(TyTrailingDelimiter::tdInclude);
    f.DoNotLocalizePath = AppPathLanguagesDoNotLocalize(TyTrailingDelimiter::tdInclude);
    // The per-user folder is made on first use (ResPathText), so that a
    // folder that cannot be created fails Localize, not the construction.
    return f;
}

CyLocalizer::CyLocalizer() : CyLocalizer(TyLocalizerFolders::Program()) {}

CyLocalizer::CyLocalizer(const TyLocalizerFolders &Folders) : _Folders(Folders) {
    const QStringList names =
        QDir(_Folders.LanguagesPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        // The name is cut at the first ".po": "German.po" and "German.po.bak" both give "German",
        // which is why duplicates are removed below. A file named just ".po" has position 0 and
        // gives no language.
        const qsizetype at = name.indexOf(cPOExt);
        if (at > 0)
            _Languages << name.left(at);
    }
    _Languages.sort(Qt::CaseSensitive);
    _Languages.removeDuplicates();
}

QString CyLocalizer::LanguageFilePath(const QString &Language) const {
    return _Folders.LanguagesPath + Language + cPOExt;
}

void CyLocalizer::Localize() {
    if (getIsValid())
        return;
    QString resPath;
    try {
        resPath = getResPath()->getToStr();
        QFile module(resPath);
        if (module.exists() && (module.permissions() & QFileDevice::WriteOwner))
            module.remove();
    } catch (const std::exception &) {
        // Deleting the old catalogue never fails Localize.
    }
    // The deletion comes before this test because a switch back to the built-in language must also
    // get rid of the translated file, though nothing is built in its place.
    const QString language = getLanguage();
    // No installer chooses a language here: an unset language is the built-in one.
    if (language == cEnglish || language.isEmpty())
        return;
    try {
        // Still empty when getResPath raised above; asking again here lets the failure reach the
        // warning box.
        if (resPath.isEmpty())
            resPath = getResPath()->getToStr();
        WriteProgramResources(resPath);
        // A text translated differently by two of these files raises in Insert, so no file quietly
        // overrides another. Where the headers differ, the first one that is not empty stays.
        Ref<IyPO> po = New<CyPO>();
        po->Insert(URLOfPath(_Folders.DoNotLocalizePath + cIDEDoNotLocalize));
        po->Insert(URLOfPath(LanguageFilePath(language)));
        po->Insert(URLOfPath(_Folders.DoNotLocalizePath + cTarnwickDoNotLocalize));
        Translate(New<CyPath>(resPath), po);
        // Only a catalogue that was written whole counts as valid.
        setVersionID(getTarnwickVersionID());
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void CyLocalizer::Collect(const Ref<IyPath> &Path, const Ref<IyPO> &PO) {
    New<CyResourcesTranslator>()->Translate(Path->getToStr(), New<CyDFMTranslatorListenerCollector>(PO));
    PO->Remove(URLOfPath(_Folders.DoNotLocalizePath + cIDEDoNotLocalize));
    PO->Remove(URLOfPath(_Folders.DoNotLocalizePath + cTarnwickDoNotLocalize));
    // The header goes in last: a PO file's own header has the empty text as its ID, so the two
    // removals above would take this one away with it.
    QString header;
    for (const char *line : cHeaderLines)
        header += QLatin1String(line) + QStringLiteral("\r\n");
    PO->Insert(QString(), QString(), header);
}

void CyLocalizer::Translate(const Ref<IyPath> &Path, const Ref<IyPO> &PO) {
    New<CyResourcesTranslator>()->Translate(Path->getToStr(), New<CyDFMTranslatorListenerTranslator>(PO));
}

// A marker is stored instead of removing the value, since without the user's value a read would go
// on to the machine's root and could find a matching ID there.
void CyLocalizer::Invalidate() { WriteLocalizationValue(cVersionID, cInvalid); }

bool CyLocalizer::getIsValid() {
    // At design time the catalogue counts as valid whatever its state, so Localize neither deletes
    // nor builds anything.
    if (BuildEnvironment()->IsDesignTime())
        return true;
    if (getVersionID() != getTarnwickVersionID())
        return false;
    TyFileTime module{}, time{};
    try {
        if (!LastWritten(getResPath()->getToStr(), module))
            return false;
    } catch (const std::exception &) {
        return false;
    }
    if (!LastWritten(_Folders.ExePath, time) || !Earlier(time, module))
        return false;
    // A PO file whose time cannot be read is passed over, whereas the program file above must have
    // one. A catalogue written at 200 s stays valid beside PO files of 150 s and 199 s, but not
    // beside one of exactly the same time.
    for (const QString &po : {LanguageFilePath(getLanguage()), _Folders.DoNotLocalizePath + cIDEDoNotLocalize,
                              _Folders.DoNotLocalizePath + cTarnwickDoNotLocalize})
        if (LastWritten(po, time) && !Earlier(time, module))
            return false;
    return true;
}

Ref<IyPath> CyLocalizer::getExePath() { return New<CyPath>(_Folders.ExePath); }

Ref<IyURL> CyLocalizer::getExeURL() { return URLOfPath(_Folders.ExePath); }

Ref<IyPath> CyLocalizer::getResPath() {
    if (!_Folders.ResPath.isEmpty())
        return New<CyPath>(_Folders.ResPath);
    return New<CyPath>(UserPathLocalization(TyTrailingDelimiter::tdInclude) + ApplicationInfo()->getExe());
}

Ref<IyURL> CyLocalizer::getResURL() { return New<CyLocalURL>(getResPath())->getAsURL(); }

int32_t CyLocalizer::getCount() { return int32_t(_Languages.size()); }

QString CyLocalizer::getLanguages(int32_t Index) { return _Languages.at(Index); }

QString CyLocalizer::getLanguage() { return ReadLocalizationValue(cLanguage); }

void CyLocalizer::setLanguage(const QString &Language) {
    // Invalidating first means that a failure of the second write costs a rebuild at most; the
    // other way round, the new language could be stored beside a catalogue of the old one that
    // still counts as valid.
    Invalidate();
    WriteLocalizationValue(cLanguage, Language);
}

QString CyLocalizer::getVersionID() { return ReadLocalizationValue(cVersionID); }

void CyLocalizer::setVersionID(const QString &VersionID) { WriteLocalizationValue(cVersionID, VersionID); }

QString CyLocalizer::getTarnwickVersionID() {
    QString value;
    try {
        if (New<CyRegistry>(KEY_READ)->getCLASSES_ROOT()->TryGetValueAsString(
                ApplicationInfo()->getRegistryPathVersionID(), QString(), value))
            return value;
    } catch (const std::exception &) {
        // A store that cannot be read or locked has no version either.
    }
    return QString();
}

Ref<IyLocalizer> Localizer() {
    // Never destroyed: it may be asked for while the program shuts down.
    static const Ref<IyLocalizer> *instance = new Ref<IyLocalizer>(New<CyLocalizer>());
    return *instance;
}

// ---------------------------------------------------------------------------
// Listeners

bool CyDFMTranslatorListenerCollector::Collect(const QString &Text) {
    // CyPO::Validate raises on a text such as "[Name]", so offering one to Insert would end the
    // whole walk.
    if (!(Text.startsWith(u'[') && Text.endsWith(u']')))
        _PO->Insert(Text, QString(), QString());
    return false;
}

bool CyDFMTranslatorListenerCollector::TranslateDialogCaption(const QString &OldDialogCaption, QString &) {
    return Collect(OldDialogCaption);
}

bool CyDFMTranslatorListenerCollector::TranslateResource(const QString &OldResource, QString &) {
    return Collect(OldResource);
}

bool CyDFMTranslatorListenerCollector::TranslatePropertyValue(const QString &OldPropertyValue, QString &) {
    return Collect(OldPropertyValue);
}

bool CyDFMTranslatorListenerTranslator::Translate(const QString &Old, QString &New) {
    QString text;
    try {
        // Raises for an unknown text, which is ordinary here and must not stop the walk. An entry
        // with an empty translation ends the same way: the old text is handed back.
        text = _PO->getMsgStrByMsgID(Old);
    } catch (const std::exception &) {
        // Not in the table: the text stays as it is.
    }
    New = text.isEmpty() ? Old : text;
    return true;
}

bool CyDFMTranslatorListenerTranslator::TranslateDialogCaption(const QString &OldDialogCaption,
                                                               QString &NewDialogCaption) {
    return Translate(OldDialogCaption, NewDialogCaption);
}

bool CyDFMTranslatorListenerTranslator::TranslateResource(const QString &OldResource, QString &NewResource) {
    return Translate(OldResource, NewResource);
}

bool CyDFMTranslatorListenerTranslator::TranslatePropertyValue(const QString &OldPropertyValue,
                                                               QString &NewPropertyValue) {
    return Translate(OldPropertyValue, NewPropertyValue);
}
