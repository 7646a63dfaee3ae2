#include "System/Settings_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/CriticalSection_y.h"

#include "Collections/Exception_y.h"
#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/PlainLocalURL_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFDisplay_y.h"
#include "Platform/Secrets/SecretStore.h"
#include "System/BuildEnvironment_y.h"
#include "System/CrashReport_y.h"
#include "System/Folders_y.h"
#include "System/Projects_y.h"
#include "System/SettingsLoader_y.h"
#include "System/Terminator_y.h"
#include "System/TextKeyedCache_y.h"
#include "System/XMLWriter_y.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {

using enum TyTrailingDelimiter;
using enum TyURLPart;

const QString cProjectExt = QStringLiteral(".tnprj");

TySettingsHook &FatalStopHook() {
    static TySettingsHook hook;
    return hook;
}

TySettingsHook &WriteAllWindowsHook() {
    static TySettingsHook hook;
    return hook;
}

void WriteAllWindows() {
    if (const TySettingsHook &hook = WriteAllWindowsHook())
        hook();
}

bool IsDesignTime() { return BuildEnvironment()->IsDesignTime(); }

// The folders every settings file is read from, each parsed once for its
// text (the folders follow the environment, which tests change).
Ref<IyURL> FolderURL(const QString &Text) {
    static TyTextKeyedCache<Ref<IyURL>> urls;
    return urls.Get(Text, [](const QString &URL) { return Ref<IyURL>(New<CyURL>(URL)); });
}

Ref<IyURL> AppSettingsFolder() { return FolderURL(AppURLSettings(tdInclude)); }

// The local path of a URL; empty for a location that is not local.
QString LocalPath(const QString &URL) {
    try {
        return New<CyLocalURL>(URL)->getAsPath()->getToStr();
    } catch (const std::exception &) {
        return QString();
    }
}

bool LocalFileExists(const QString &URL) {
    const QString path = LocalPath(URL);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A name below a folder that its URL and its path spell alike: one that
// makes a plain local file URL (nothing in it escaped or folded by the
// normal form), naming a file, not a folder.
bool IsPlainRelativeName(const QString &RelativeURL) {
    return !RelativeURL.isEmpty() && !RelativeURL.startsWith(u'/') && !RelativeURL.endsWith(u'/') &&
           IsPlainLocalFileURL(QStringLiteral("file:///") + RelativeURL);
}

// The local path of a settings folder's URL, found once for its text.
QString FolderPath(const QString &FolderURL) {
    static TyTextKeyedCache<QString> paths;
    return paths.Get(FolderURL, &LocalPath);
}

// Whether the working copy RelativeURL below Folder is a file: a plain name
// is looked up below the folder's path without making its own URL.
bool WorkingCopyExists(const Ref<IyURL> &Folder, const QString &RelativeURL) {
    const QString folderURL = Folder->getToStr();
    if (folderURL.endsWith(u'/') && IsPlainRelativeName(RelativeURL)) {
        const QString folder = FolderPath(folderURL);
        if (folder.endsWith(u'/'))
            return QFileInfo(folder + RelativeURL).isFile();
    }
    return LocalFileExists(folderURL + RelativeURL);
}

bool IsOneOf(const QString &RelativeURL, std::initializer_list<const char *> Names) {
    for (const char *name : Names)
        if (RelativeURL.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Ends the process for a settings node that is not there; documents are
// offered for saving first when the main window has set the hook.
[[noreturn]] void StopForMissingSettings(const QString &FirstLine) {
    static std::atomic<bool> stopping{false};
    ShowMessageFormat(RESOURCE_STRING("Settings_y", "%s\r\nTarnwick will stop now.\r\nPlease contact %s."),
                      {FirstLine, SupportAddress()}, TyMessageKind::mkError);
    if (!stopping.exchange(true)) {
        if (const TySettingsHook hook = FatalStopHook()) {
            try {
                hook();
            } catch (...) {
                // Nothing may keep the process from ending here.
            }
        }
    }
    CyTerminator::TerminateNow();
}

// A free name beside Path for an unusable copy: "<name>.invalid-<date>",
// with "-2", "-3" ... when that is taken already.
QString SettingsInvalidCopyPath(const QString &Path) {
    const QString base = Path + QStringLiteral(".invalid-") + QDate::currentDate().toString(Qt::ISODate);
    QString candidate = base;
    for (int i = 2; QFileInfo::exists(candidate); ++i)
        candidate = base + u'-' + QString::number(i);
    return candidate;
}

// Records the project in the recent list, inside the lists' own bracket.
void AddRecentProject(const Ref<IyURL> &ProjectURL) {
    const Ref<IyProjects> projects = Projects();
    projects->Enter();
    TyScopeGuard leave([&] { projects->Leave(); });
    projects->AddRecentProjectURL(ProjectURL);
    leave.Done();
}

// A password element never stands in a settings file with its text: the text
// goes to the secret store under the file's name and a key of the element's
// own, which the file keeps in the element's "key" attribute instead.
const QString &PasswordsXPath() {
    static const QString X = QStringLiteral("//*[local-name()='password']");
    return X;
}

QString PasswordSecretKey(const QString &RelativeURL, const QString &Key) { return RelativeURL + u'#' + Key; }

// The keys the document's passwords have.
QStringList RestorePasswords(const Ref<IyDOMDocument> &Document, const QString &RelativeURL) {
    QStringList keys;
    if (!Document)
        return keys;
    const Ref<IyDOMNodeList> nodes = Document->selectNodes(PasswordsXPath());
    for (int32_t i = 0; i < nodes->getLength(); ++i) {
        const Ref<IyDOMElement> element = nodes->getItem(i).as<IyDOMElement>();
        const QString key = element ? element->getAttribute(QStringLiteral("key")) : QString();
        if (key.isEmpty())
            continue;
        keys << key;
        if (element->getText().isEmpty())
            element->setText(LookupSecret(PasswordSecretKey(RelativeURL, key)));
    }
    return keys;
}

// The document to write: the same one when it holds no password, else a copy
// whose passwords are empty, after each went to the secret store. Keys
// receives the passwords' keys.
Ref<IyDOMDocument> WithoutPasswords(const Ref<IyDOMDocument> &Document, const QString &RelativeURL, QStringList &Keys) {
    Keys.clear();
    const Ref<IyDOMNodeList> nodes = Document->selectNodes(PasswordsXPath());
    if (nodes->getLength() == 0)
        return Document;
    for (int32_t i = 0; i < nodes->getLength(); ++i) {
        const Ref<IyDOMElement> element = nodes->getItem(i).as<IyDOMElement>();
        if (!element)
            continue;
        QString key = element->getAttribute(QStringLiteral("key"));
        if (key.isEmpty()) {
            key = NewGUIDString();
            element->setAttribute(QStringLiteral("key"), key);
        }
        Keys << key;
        StoreSecret(PasswordSecretKey(RelativeURL, key), element->getText());
    }
    const Ref<IyDOMDocument> copy = Document->cloneNode(true).as<IyDOMDocument>();
    const Ref<IyDOMNodeList> copies = copy->selectNodes(PasswordsXPath());
    for (int32_t i = 0; i < copies->getLength(); ++i)
        copies->getItem(i)->setText(QString());
    return copy;
}

} // namespace

// ---------------------------------------------------------------------------

CySettingsBlock::CySettingsBlock(const Ref<IyURL> &ProjectDataFolderURL, const QString &RelativeURL, bool Reset)
    : _RelativeURL(RelativeURL) {
    if (!Reset) {
        try {
            const Ref<IyURL> folder = CySettings::IsPartOfProjectName(RelativeURL)
                                          ? ProjectDataFolderURL
                                          : FolderURL(UserURLSettings(tdInclude));
            const QString workingURL = folder->getToStr() + RelativeURL;
            // A missing working copy is the usual case and no failure; an
            // unusable one is only the working copy's fault when the factory
            // copy itself loads.
            if (WorkingCopyExists(folder, RelativeURL)) {
                const Ref<IyDOMDocument> factory = CySettingsLoader::LoadSettings(AppSettingsFolder(), RelativeURL);
                try {
                    _XMLDOMDocument = CySettings::CanMergeName(RelativeURL)
                                          ? CySettingsLoader::MergeSettings(folder, RelativeURL)
                                          : CySettingsLoader::LoadSettings(folder, RelativeURL);
                    _PasswordKeys = RestorePasswords(_XMLDOMDocument, RelativeURL);
                    _XMLDOMDocumentFactory = factory;
                    return;
                } catch (const std::exception &e) {
                    _XMLDOMDocument = nullptr;
                    SetAside(LocalPath(workingURL), e);
                }
            }
        } catch (const std::exception &) {
            // The factory copy below decides.
        }
    }
    try {
        _XMLDOMDocument = CySettingsLoader::LoadSettings(AppSettingsFolder(), RelativeURL);
        // The same file: read and validated once, then copied.
        _XMLDOMDocumentFactory = _XMLDOMDocument->cloneNode(true).as<IyDOMDocument>();
    } catch (const std::exception &) {
        // No documents: the first node asked for ends the process.
        _XMLDOMDocument = nullptr;
        _XMLDOMDocumentFactory = nullptr;
    }
}

void CySettingsBlock::SetAside(const QString &Path, const std::exception &E) {
    const QString aside = SettingsInvalidCopyPath(Path);
    QString text;
    if (QFile::rename(Path, aside)) {
        text = RESOURCE_STRING("Settings_y",
                               "The settings file \"%1\" cannot be used. It has been kept as \"%2\", and Tarnwick "
                               "uses its default settings instead.")
                   .arg(Path, aside);
    } else {
        _KeepWorkingCopy = true;
        text = RESOURCE_STRING("Settings_y",
                               "The settings file \"%1\" cannot be used, and it cannot be kept aside either. Tarnwick "
                               "uses its default settings instead and leaves the file as it is.")
                   .arg(Path);
    }
    if (!IsDesignTime())
        ShowMessageText(text + QStringLiteral("\r\n\r\n") + GetExceptionMessage(E), TyMessageKind::mkWarning);
}

Ref<IyDOMNode> CySettingsBlock::Open(const QString &XPath) {
    if (!_XMLDOMDocument) {
        if (IsDesignTime())
            return nullptr;
        StopForMissingSettings(
            RESOURCE_STRING("Settings_y", "Tarnwick cannot open settings file \"%1\".").arg(_RelativeURL));
    }
    const uint64_t stamp = getStamp();
    if (stamp != 0) {
        std::lock_guard<std::mutex> lock(_FoundLock);
        if (const auto found = _Found.constFind(XPath); found != _Found.constEnd() && found->Stamp == stamp)
            return found->Node;
    }
    Ref<IyDOMNode> node;
    try {
        node = _XMLDOMDocument->selectSingleNode(XPath);
    } catch (const std::exception &) {
        // A query the document cannot answer counts as a missing node below.
    }
    // The query itself may not change the document: a stamp that moved
    // meanwhile keeps nothing.
    if (node && stamp != 0 && getStamp() == stamp) {
        std::lock_guard<std::mutex> lock(_FoundLock);
        _Found.insert(XPath, {stamp, node});
    }
    if (!node && !IsDesignTime())
        StopForMissingSettings(
            RESOURCE_STRING("Settings_y",
                            "Tarnwick cannot find XPath \"%1\" in settings file \"%2\" (or settings file is corrupt).")
                .arg(XPath, _RelativeURL));
    return node;
}

Ref<IyDOMNode> CySettingsBlock::OpenFactory(const QString &XPath) {
    Ref<IyDOMNode> node;
    if (_XMLDOMDocumentFactory) {
        try {
            node = _XMLDOMDocumentFactory->selectSingleNode(XPath);
        } catch (const std::exception &) {
            // A query the factory copy cannot answer counts as a missing node below.
        }
    }
    if (!node && !IsDesignTime())
        StopForMissingSettings(RESOURCE_STRING("Settings_y",
                                               "Tarnwick cannot find XPath \"%1\" in default settings file \"%2\" (or "
                                               "settings file is corrupt).")
                                   .arg(XPath, _RelativeURL));
    return node;
}

void CySettingsBlock::Save(bool ProjectOnly, const Ref<IyURL> &ProjectDataFolderURL) {
    if (IsDesignTime() || _KeepWorkingCopy)
        return;
    try {
        QString targetURL;
        if (CySettings::IsPartOfProjectName(_RelativeURL)) {
            targetURL = ProjectDataFolderURL->getToStr() + _RelativeURL;
        } else {
            if (ProjectOnly)
                return;
            targetURL = UserURLSettings(tdInclude) + _RelativeURL;
        }
        const Ref<IyLocalURL> target = New<CyLocalURL>(targetURL);
        if (!_XMLDOMDocument || !_XMLDOMDocument->getDocumentElement())
            return;
        const QString path = target->getAsPath()->getToStr();
        // A working copy equal to the factory copy is never created on disk.
        if (!QFileInfo(path).isFile() && _XMLDOMDocumentFactory &&
            _XMLDOMDocument->getXML() == _XMLDOMDocumentFactory->getXML())
            return;
        // One folder level (a project's data folder, "Themes/"); an existing
        // folder is fine.
        QDir().mkdir(QFileInfo(path).absolutePath());
        const Ref<CyAtomicOutputStream18> output = New<CyAtomicOutputStream18>(target);
        QStringList keys;
        CySettingsXMLWriter::Save(WithoutPasswords(_XMLDOMDocument, _RelativeURL, keys), output);
        output->Finish();
        for (const QString &key : std::as_const(_PasswordKeys))
            if (!keys.contains(key))
                RemoveSecret(PasswordSecretKey(_RelativeURL, key));
        _PasswordKeys = keys;
    } catch (const std::exception &) {
        // Saving never reports; the file keeps its previous content.
    }
}

bool CySettingsBlock::GetDefaultSettingAsBoolean(const QString &XPath) {
    return yString::ToBoolean(GetDefaultSettingAsString(XPath));
}

int32_t CySettingsBlock::GetDefaultSettingAsInteger(const QString &XPath) {
    return yString::ToInteger(GetDefaultSettingAsString(XPath));
}

QString CySettingsBlock::GetDefaultSettingAsString(const QString &XPath) {
    const Ref<IyDOMNode> node = OpenFactory(XPath);
    return node ? node->getText() : QString();
}

// ---------------------------------------------------------------------------

CySettings::CySettings()
    : _ProjectURL(New<CyURL>(UserURLProject(tdInclude) + QStringLiteral("PROJECT") + cProjectExt)),
      _SettingsBlocks(New<CyFastObjectMap<IySettingsBlock>>()) {}

bool CySettings::IsPartOfProjectName(const QString &RelativeURL) {
    return IsOneOf(RelativeURL, {"CSV2XMLScenarios.xml", "CSV2XMLScenariosFiles.xml", "Excel2XMLScenarios.xml",
                                 "Excel2XMLScenariosFiles.xml", "Scenarios.xml", "Windows.xml", "Workspace.xml"});
}

bool CySettings::CanMergeName(const QString &RelativeURL) {
    return IsOneOf(RelativeURL, {"Preferences.xml", "Workspace.xml"});
}

bool CySettings::CanMerge(const QString &RelativeURL) { return CanMergeName(RelativeURL); }

bool CySettings::IsPartOfProject(const QString &RelativeURL) { return IsPartOfProjectName(RelativeURL); }

bool CySettings::CreateProject(const Ref<IyURL> &ProjectURL, QString &Error) {
    const QString error = yString::Format(RESOURCE_STRING("Settings_y", "Cannot create project: %s."),
                                          {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(ProjectURL)});
    if (ProjectURL->getParts({urlFileExt}) != cProjectExt) {
        Error = error;
        return false;
    }
    const QString path = New<CyLocalURL>(ProjectURL)->getAsPath()->getToStr();
    if (QFileInfo::exists(path)) {
        Error = error;
        return false;
    }
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw QuintleException(RESOURCE_STRING("Settings_y", "Cannot create \"%s\": %s."),
                                   {path, file.errorString()});
    }
    if (!QFileInfo(path).isFile()) {
        Error = error;
        return false;
    }
    _ProjectType = TyProjectType::ptProject;
    _ProjectURL = ProjectURL;
    WriteAllWindows();
    SaveAll(true);
    AddRecentProject(ProjectURL);
    return true;
}

bool CySettings::NewProject() {
    _ProjectType = TyProjectType::ptProjectUntitled;
    _ProjectURL = New<CyURL>(CyPathSyntax::ToURLSyntax(AppPathHome(tdInclude) + NewGUIDString() + cProjectExt));
    return true;
}

bool CySettings::OpenExistingProject(const Ref<IyURL> &ProjectURL, QString &Error) {
    if (ProjectURL->getParts({urlFileExt}) == cProjectExt && LocalFileExists(ProjectURL->getToStr())) {
        _ProjectType = TyProjectType::ptProject;
        _ProjectURL = ProjectURL;
        AddRecentProject(ProjectURL);
        return true;
    }
    Error = yString::Format(RESOURCE_STRING("Settings_y", "Cannot open project: %s."),
                            {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(ProjectURL)});
    return false;
}

bool CySettings::OpenProject(const Ref<IyURL> &ProjectURL, bool NewProject, QString &Error) {
    return NewProject ? CreateProject(ProjectURL, Error) : OpenExistingProject(ProjectURL, Error);
}

bool CySettings::SaveProjectAs(const Ref<IyURL> &ProjectURL, QString &Error) {
    if (CreateProject(ProjectURL, Error))
        return true;
    Error = yString::Format(RESOURCE_STRING("Settings_y", "Cannot save project as: %s."),
                            {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(ProjectURL)});
    return false;
}

bool CySettings::CloseProject() {
    WriteAllWindows();
    SaveAll(true);
    _ProjectType = TyProjectType::ptProjectNil;
    _ProjectURL = New<CyURL>(UserURLProject(tdInclude) + QStringLiteral("PROJECT") + cProjectExt);
    return true;
}

Ref<IySettingsBlock> CySettings::Open(const QString &RelativeURL, bool Reset) {
    if (RelativeURL.isEmpty())
        throw QuintleException(RESOURCE_STRING("Settings_y", "Cannot open settings."));
    if (Reset || !_SettingsBlocks->Find(RelativeURL))
        _SettingsBlocks->setValuesByID(RelativeURL,
                                       New<CySettingsBlock>(getProjectDataFolderURL(), RelativeURL, Reset));
    return _SettingsBlocks->getValuesByID(RelativeURL);
}

void CySettings::SaveAll(bool ProjectOnly) {
    switch (_ProjectType) {
    case TyProjectType::ptProject:
    case TyProjectType::ptProjectNil:
        SaveAll(ProjectOnly, getProjectDataFolderURL());
        return;
    case TyProjectType::ptProjectUntitled:
        return; // kept in memory until the project is saved
    }
    throw CyShouldNeverHappenException();
}

void CySettings::SaveAll(bool ProjectOnly, const Ref<IyURL> &ProjectFolderURL) {
    for (int32_t i = 0; i < _SettingsBlocks->getCount(); ++i)
        _SettingsBlocks->getValuesByIndex(i)->Save(ProjectOnly, ProjectFolderURL);
}

Ref<IyPath> CySettings::getProjectPath() { return New<CyPath>(CyURLSyntax::ToPathSyntax(_ProjectURL)); }

Ref<IyURL> CySettings::getProjectDataFolderURL() {
    // Each settings file opened asks for it: made again only when the
    // project changed.
    if (_ProjectDataFolderURL && _ProjectDataFolderOf == _ProjectURL && _ProjectDataFolderType == _ProjectType)
        return _ProjectDataFolderURL;
    Ref<IyURL> folder;
    switch (_ProjectType) {
    case TyProjectType::ptProject:
        folder = New<CyURL>(_ProjectURL->getParts({urlProtocol, urlHostName, urlFolders, urlFileName}) +
                            QStringLiteral(".Tarnwick%20Project/"));
        break;
    case TyProjectType::ptProjectNil:
    case TyProjectType::ptProjectUntitled:
        folder = New<CyURL>(_ProjectURL->getParts({urlProtocol, urlHostName, urlFolders}));
        break;
    default:
        throw CyShouldNeverHappenException();
    }
    _ProjectDataFolderURL = folder;
    _ProjectDataFolderOf = _ProjectURL;
    _ProjectDataFolderType = _ProjectType;
    return folder;
}

QString CySettings::getProjectName() {
    switch (_ProjectType) {
    case TyProjectType::ptProjectUntitled:
        return QStringLiteral("Untitled");
    case TyProjectType::ptProject:
    case TyProjectType::ptProjectNil:
        return CyUTFDisplay::DisplayURL(_ProjectURL, {urlFileName}, {});
    }
    throw CyShouldNeverHappenException();
}

// ---------------------------------------------------------------------------

Ref<IySettings> Settings() {
    static const Ref<IySettings> settings = New<CySettings>();
    return settings;
}

void SetSettingsFatalStopHook(TySettingsHook Hook) { FatalStopHook() = std::move(Hook); }

void SetSettingsWriteAllWindowsHook(TySettingsHook Hook) { WriteAllWindowsHook() = std::move(Hook); }
