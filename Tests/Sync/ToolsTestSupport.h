/*
 * The fixture puts its own file list, sync manager, editor source and result windows behind the
 * global hooks the tools use, and takes them out again in its destructor. Open() adds a document
 * to the list and makes it active; the tools then reach it through the list or, by its URL,
 * through the redirector. What they do comes back as text: fakes append to logs, and Shown()
 * flattens the last error tree into lines. There are several logs: the fixture's, one in each
 * error tree and one in the sync manager.
 */
#pragma once
// Open documents for the tools: each document is an editor on a page of an
// editor group (a page control), served to processing by the redirector as
// the editor holds it; fake Errors and Output tool windows record what the
// sinks do; the scenario tables are the test's own.

#include "SyncPage.h"

#include "Collections/Hooks_y.h"
#include "Controls/PageControl_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RewindableInputSource_y.h"
#include "Support/TestPaths.h"
#include "Sync/SyncManager_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "System/FileNil_xT.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"
#include "XMLProcessor/XSLTFixtures.h"

#include <QFile>
#include <QHBoxLayout>

#include <memory>
#include <vector>

inline QString ToolsDataPath(const QString &Name) { return QDir(TestDataPath("/Sync/tools")).absoluteFilePath(Name); }
inline QString ToolsDataURL(const QString &Name) { return QUrl::fromLocalFile(ToolsDataPath(Name)).toString(); }

// A file that cannot be opened reads as empty, so a comparison with non-empty bytes also proves
// that the file exists.
inline QByteArray ReadAll(const QString &Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file type of a text as opening it finds it.
inline Ref<IyFiletype> DetectFiletype(const Ref<IyURL> &URL, bool Real, const QByteArray &Bytes) {
    return CyFiletypeDetector::DetectInEncodedFull(
        New<CyRewindableInputSource>(URL, Real, New<CyAnsiStringRewindableInputStream>(Bytes), QString()));
}

// One open document: an editor on a page of a group.
class TyToolsFile : public TxFileNil {
public:
    // The page is created on the group and the editor on the page; this class deletes neither.
    TyToolsFile(TPageControlW *Group, const Ref<IyURL> &URL, bool Real, const QByteArray &Bytes, QStringList *Log)
        : _Log(Log) {
        Page = new TPageW(Group);
        Page->setCaptionW(URL->getToStr());
        Editor = new TxEditor(Page);
        Editor->setAlign(TAlign::alClient);
        Load(URL, Real, Bytes);
    }
    void Load(const Ref<IyURL> &URL, bool Real, const QByteArray &Bytes) {
        // Binary files are opened as such by their extension, never detected.
        if (URL->getToStr().endsWith(u".bin")) {
            // Latin-1 turns each byte into one character of the same value, so no byte is lost or
            // merged as it could be in UTF-8.
            Editor->LoadBinary(URL, QString::fromLatin1(Bytes));
            Editor->getMarkupDocument()->setFiletype(CyFiletypeDetector::Binary(URL));
            return;
        }
        // The editor gets the text decoded as UTF-8, whatever encoding it declares, while
        // detection on the next line sees the raw bytes.
        EXPECT_TRUE(Editor->LoadText(URL, Real, QString::fromUtf8(Bytes)));
        Editor->getMarkupDocument()->setFiletype(DetectFiletype(URL, Real, Bytes));
    }
    TxEditor *getEditor() override { return Editor; }
    TPageW *getPage() override { return Page; }
    // Reads up to 4096 bytes at a time until Read gives nothing more, then loads them under the
    // URL the editor already has, as a real file.
    bool ReloadFromBufferedInputStream(const Ref<IyBufferedInputStream> &Stream) override {
        QByteArray bytes;
        char buffer[4096];
        for (Int64 n; (n = Stream->Read(buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, qsizetype(n));
        Load(Editor->getURL(), true, bytes);
        // Reloading a document brings its editor forward, as the program's does.
        Editor->setFocus();
        if (_Log)
            *_Log << QStringLiteral("reload ") + Editor->getURL()->getToStr();
        return true;
    }
    QString Text() { return Editor->getFullText(); }

    TPageW *Page = nullptr;
    TxEditor *Editor = nullptr;

private:
    // Not owned and may be null; then a reload leaves no entry.
    QStringList *_Log;
};

// The open documents, the active one, and the scenario tables.
class TyToolsFiles : public TxTestFilesNil {
public:
    // Active counts from 0, with -1 for no document. Out of range gives a TxFileNil, not null, so
    // callers can ask it without a test.
    Ref<IxFile> getActive() override {
        if (Active < 0 || Active >= int(Docs.size()))
            return New<TxFileNil>();
        return Docs[size_t(Active)];
    }
    int32_t getCount() override { return int32_t(Docs.size()); }
    // Index counts from 1, unlike Active: 1 is Docs[0], while 0 and getCount() + 1 give a
    // TxFileNil.
    Ref<IxFile> getFiles(int32_t Index) override {
        if (Index < 1 || Index > getCount())
            return New<TxFileNil>();
        return Docs[size_t(Index - 1)];
    }
    // Compares the URL texts exactly. Where receives the position counted from 1, as getFiles()
    // takes it, and is left alone when nothing matches.
    bool Find(const QString &URL, Ref<IyInteger> &Where) override {
        for (size_t i = 0; i < Docs.size(); ++i)
            if (Docs[i]->Editor->getURL()->getToStr() == URL) {
                Where = New<CyInteger>(int32_t(i + 1));
                return true;
            }
        return false;
    }
    // Opens no editor: the address goes to Log and the text to Loaded, where a test can compare
    // them. Log must be set before this is called; the fixture does that in its constructor.
    bool LoadOrReloadBufferedInputStream(const QString &BaseURL, bool BaseURLIsReal,
                                         const Ref<IyBufferedInputStream> &Stream, const Ref<IyFiletype> &) override {
        QByteArray bytes;
        char buffer[4096];
        for (Int64 n; (n = Stream->Read(buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, qsizetype(n));
        *Log << QStringLiteral("editor %1 %2").arg(BaseURL, BaseURLIsReal ? u"real"_qs : u"not real"_qs);
        Loaded << QString::fromUtf8(bytes);
        return true;
    }
    Ref<IyStringDictionary> GetXMLScenarios() override { return Tables ? Tables->XML : nullptr; }
    Ref<IyStringDictionary> GetXSLTScenarios() override { return Tables ? Tables->XSLT : nullptr; }

    std::vector<Ref<TyToolsFile>> Docs;
    int Active = -1;
    TyScenarioTables *Tables = nullptr;
    QStringList *Log = nullptr;
    QStringList Loaded;
};

// Show() writes to the log shared with the fixture, while the tree keeps a log of its own, so a
// test that starts over has to clear both.
class TyFakeErrorsWindow : public IyToolsErrorsWindow {
public:
    explicit TyFakeErrorsWindow(QStringList &Log) : _Log(Log) {}
    void Show() override { _Log << QStringLiteral("errors window"); }
    TyXMLErrorTreeView &getXMLErrorTreeView() override { return Tree; }
    QWidget *getPage1XMLErrorEditor() override { return &Page1; }
    TyTestErrorTreeView Tree;
    QWidget Page1;

private:
    QStringList &_Log;
};

// A real page control with the six pages and a real output editor.
class TyFakeOutputWindow : public IyToolsOutputWindow {
public:
    explicit TyFakeOutputWindow(QStringList &Log) : _Log(Log) {
        Control.resize(400, 300);
        // The loop variable is a reference to the pointer, so the new pages end up in the array.
        for (TPageW *&page : Pages)
            page = new TPageW(&Control);
        Editor = new TxEditor(Pages[4]);
        Editor->setAlign(TAlign::alClient);
        // Starts on the clear page, so a switch to another page can be seen.
        Control.setActivePage(Pages[0]);
    }
    void Show() override { _Log << QStringLiteral("output window"); }
    TPageControlW *getOutputPageControlW() override { return &Control; }
    TPageW *getStdClearPage() override { return Pages[0]; }
    TPageW *getStdErrTreeViewPage() override { return Pages[1]; }
    TPageW *getStdErrTextPage() override { return Pages[2]; }
    TPageW *getStdFatalTextPage() override { return Pages[3]; }
    TPageW *getStdOutTextPage() override { return Pages[4]; }
    TPageW *getStdMessTreeViewPage() override { return Pages[5]; }
    TxEditor *getStdOutTextEditor() override { return Editor; }
    TyXMLErrorTreeView &getStdMessTreeView() override { return MessTree; }

    TPageControlW Control;
    TPageW *Pages[6] = {};
    TxEditor *Editor = nullptr;
    TyTestErrorTreeView MessTree;

private:
    QStringList &_Log;
};

// Records only stopping and starting; the editor notifications do nothing. Stopping always answers
// true, so a caller that hands the answer back logs "start", and "start none" shows that it passed
// false.
class TyToolsSyncManager : public CyObject, public virtual IySyncManager {
public:
    void OpenEditor(const QString &) override {}
    void CloseEditor(const QString &) override {}
    void ShowEditor(const QString &) override {}
    void HideEditor(const QString &) override {}
    void StopSynchronizing(bool &ActualSync) override {
        Log << QStringLiteral("stop");
        ActualSync = true;
    }
    void StartSynchronizing(bool ActualSync) override {
        Log << (ActualSync ? QStringLiteral("start") : QStringLiteral("start none"));
    }
    QString getActivePageGUID() override { return QString(); }
    QStringList Log;
};

// Everything installed for one test, undone at its end.
class ToolsTest : public ::testing::Test {
protected:
    ToolsTest() {
        StartJavaForTests();
        InitializeXMLErr();
        InstallFiletypeTextHooks();
        InstallRedirectorAsMSXMLURLOpener();
        SetFiles(_Files);
        SetSyncManager(_Sync);
        _Files->Tables = &_Tables;
        _Files->Log = &Log;
        Host.resize(800, 400);
        auto *layout = new QHBoxLayout(&Host);
        layout->addWidget(Group);
        layout->addWidget(OtherGroup);
        // The first open document with the same URL is served from its editor, so unsaved text
        // wins over the file on disk. False says that no open document has this URL.
        SetRedirectorEditorSource(
            [this](const Ref<IyURL> &Asked, bool WithoutContent, Ref<IyXMLInputData> &XMLInputData) {
                for (const Ref<TyToolsFile> &doc : _Files->Docs)
                    if (Asked->IsSameAsObject(doc->Editor->getURL())) {
                        XMLInputData = WithoutContent ? doc->Editor->CreateXMLInputDataWithoutContent()
                                                      : doc->Editor->CreateXMLInputData();
                        return true;
                    }
                return false;
            });
        // The functions read the pointers at each call, so a test can reset a window and the tools
        // then get null.
        SetToolsResultWindows([this] { return Errors.get(); }, [this] { return Output.get(); });
    }
    ~ToolsTest() override {
        SetDialogAnswerHook(nullptr);
        SetToolsResultWindows(nullptr, nullptr);
        // Needs the editors for their URLs, so it comes before the documents are dropped. Cached
        // content would otherwise outlive the test.
        for (const Ref<TyToolsFile> &doc : _Files->Docs)
            Redirector()->RemoveFromCache(doc->Editor->getURL());
        _Files->Docs.clear();
        SetRedirectorEditorSource(nullptr);
        SetSyncManager(nullptr);
        SetFiles(nullptr);
        FinalizeXMLErr();
        UninstallRedirectorAsMSXMLURLOpener();
    }

    // Opens a document (from the fixtures unless Bytes are given) and makes
    // it the active one.
    Ref<TyToolsFile> Open(const QString &URL, const QByteArray &Bytes, bool Real = true,
                          TPageControlW *InGroup = nullptr) {
        const Ref<IyURL> url = New<CyURL>(URL);
        // A test may open the same URL again with other bytes; what was cached for it before must
        // not be served. The earlier document stays in the list, and searches by URL find the
        // first match.
        Redirector()->RemoveFromCache(url);
        const Ref<TyToolsFile> doc = New<TyToolsFile>(InGroup ? InGroup : Group, url, Real, Bytes, &Log);
        _Files->Docs.push_back(doc);
        _Files->Active = int(_Files->Docs.size()) - 1;
        return doc;
    }
    Ref<TyToolsFile> OpenFixture(const QString &Name) { return Open(ToolsDataURL(Name), ReadAll(ToolsDataPath(Name))); }

    // "severity description: reason" of every error the Errors window got.
    QStringList Shown() {
        QStringList texts;
        const Ref<IyXMLErrCluster> cluster = Errors->Tree.Last;
        // Without a tree the cluster is null and the result is empty. Errors itself must still
        // exist. Any severity other than errOk, a warning too, is written as "error".
        for (int32_t i = 0; cluster && i < cluster->getCount(); ++i) {
            const Ref<IyXMLErrs> list = cluster->getXMLErrs(i);
            for (int32_t j = 0; j < list->getCount(); ++j) {
                const Ref<IyXMLErr> err = list->getXMLErr(j);
                texts << QStringLiteral("%1 %2: %3")
                             .arg(err->getSeverity() == TyXMLErrSeverity::errOk ? u"ok"_qs : u"error"_qs,
                                  list->getDescription(), err->getReason());
            }
        }
        return texts;
    }

    TyPreferences Preferences;
    TyScenarioTables _Tables;
    Ref<TyToolsFiles> _Files = New<TyToolsFiles>();
    Ref<TyToolsSyncManager> _Sync = New<TyToolsSyncManager>();
    QStringList Log;
    // Declared after Log, to which both windows keep a reference, so they are destroyed before it.
    std::unique_ptr<TyFakeErrorsWindow> Errors = std::make_unique<TyFakeErrorsWindow>(Log);
    std::unique_ptr<TyFakeOutputWindow> Output = std::make_unique<TyFakeOutputWindow>(Log);
    // Two editor groups side by side.
    QWidget Host;
    // Adding both groups to the layout makes Host their parent, and it deletes them with itself.
    // The destructor has released the documents by then.
    TPageControlW *Group = new TPageControlW(&Host);
    TPageControlW *OtherGroup = new TPageControlW(&Host);
};
