#pragma once
// Stand-ins for the command layer and the view synchronisation, so that the
// editor groups can be driven without the application: a document command
// object over a page, an application object that records what it is asked
// and moves open pages as the real one does, and a recorder of the pages
// the view synchronisation is told about.

#include "Controls/PageControl_y.h"
#include "Support/FilesNil.h"
#include "Sync/SyncManager30_y.h"
#include "Sync/SyncManager_y.h"
#include "System/FileNil_xT.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QStringList>

#include <functional>
#include <utility>

#include <vector>

// A document on its page; activation and the checks it is asked for are
// written to a log shared by all of them.
class TxTestFile : public TxFileNil {
public:
    TxTestFile(TPageW *Page, QStringList *Log) : _Page(Page), _Log(Log) {}
    void CheckReloadFromURLNeeded() override { Write(QStringLiteral("check")); }
    void UpdateAfterActivation() override { Write(QStringLiteral("activated")); }
    void UpdateAfterSave() override { Write(QStringLiteral("saved")); }
    void UpdateAfterSaveAs() override { Write(QStringLiteral("saved as")); }
    bool Close() override {
        Write(QStringLiteral("close"));
        return true;
    }
    bool getIsActive() override { return _Page && _Page->getIsActivePage(); }
    void setIsActive(bool IsActive) override {
        Write(QStringLiteral("set active"));
        if (IsActive && _Page && _Page->getPageControl())
            _Page->getPageControl()->setActivePage(_Page);
    }
    QString getCaptionShortUSER() override { return _Page ? _Page->getCaptionW() : QString(); }
    TxEditor *getEditor() override { return _Page ? _Page->findChild<TxEditor *>() : nullptr; }
    TPageW *getPage() override { return _Page; }

private:
    void Write(const QString &What) {
        if (_Log)
            *_Log << What + u' ' + getCaptionShortUSER();
    }
    TPageW *_Page;
    QStringList *_Log;
};

// The application object as far as the groups and editor windows use it.
// OpenURLs finds each URL's open page in any group and moves it to the end
// (or to the given position) of the target group, as the command layer does
// for documents that are open already.
class TxTestFiles : public TxTestFilesNil {
public:
    Ref<IxFile> getActive() override { return EditorGroups()->getActiveFile(); }
    int32_t getCount() override { return EditorGroups()->getFileCount(); }
    Ref<IxFile> getFiles(int32_t Index) override { return EditorGroups()->getFiles(Index); }
    bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &Target, const TyArrayOfString &URLs) override {
        const Ref<IyFastObjectList<IyURL>> List = New<CyFastObjectList<IyURL>>();
        for (const QString &URL : URLs)
            List->InsertAtEnd(New<CyURL>(URL));
        return OpenURLs(Target, List);
    }
    bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &Target, const Ref<IyFastObjectList<IyURL>> &URLs) override {
        QStringList Texts;
        int32_t Local = Target->getPageIndex_LOCAL_()->getIndex();
        for (int32_t i = 0; i < URLs->getCount(); ++i) {
            const QString URL = URLs->getItems(i)->getToStr();
            Texts << URL;
            if (TPageW *Page = FindPage(URL)) {
                Target->getPageControlW()->MovePage(Page, New<CyPageIndex_LOCAL_>(Local));
                if (Local >= 0)
                    ++Local;
            }
        }
        Opened.push_back({Target->getPageControlW(), Target->getPageIndex_LOCAL_()->getIndex(), Texts});
        return true;
    }
    bool OpenURL(const QString &URL, TyXMLErrSeverity, bool, const Ref<IyGUID> &, bool, bool, QString &) override {
        Log << QStringLiteral("open marker ") + URL;
        return true;
    }
    Ref<IyStringDictionary> GetXMLScenarios() override { return XMLScenarios; }
    Ref<IyStringDictionary> GetXSLTScenarios() override { return XSLTScenarios; }
    void UpdateXMLScenarios(const Ref<IyURL> &, const Ref<IyURL> &New_) override {
        Log << QStringLiteral("xml scenarios ") + New_->getToStr();
    }
    void UpdateXSLTScenarios(const Ref<IyURL> &, const Ref<IyURL> &New_) override {
        Log << QStringLiteral("xslt scenarios ") + New_->getToStr();
    }
    void DestroyAllMarkers(const QString &URL) override { Log << QStringLiteral("markers ") + URL; }
    TyEditorOptions getEditorOptions() override {
        TyEditorOptions Options;
        Options.IsXMLElementNavigatorVisible = NavigatorVisible;
        Options.IsXMLErrorBarVisible = ErrorBarVisible;
        return Options;
    }
    void setOnOpen(const TxFilesOpenEvent &Value) override { OnOpen = Value; }
    void setOnOpenWithTemplate(const TxFilesOpenWithTemplateEvent &Value) override { OnOpenWithTemplate = Value; }
    void setOnOpenZip(const TxFilesOpenZipEvent &Value) override { OnOpenZip = Value; }
    void setOnReopen(const TxFilesReopenEvent &Value) override { OnReopen = Value; }
    void setOnSave(const TxFilesSaveEvent &Value) override { OnSave = Value; }
    void setOnSaveAs(const TxFilesSaveAsEvent &Value) override { OnSaveAs = Value; }
    void setOnClose(const TxFilesCloseEvent &Value) override { OnClose = Value; }

    // The open page of a URL, in any group.
    static TPageW *FindPage(const QString &URL) {
        for (int32_t g = 0; g < EditorGroups()->getPageControlCount(); ++g) {
            TPageControlW *PageControl = EditorGroups()->getPageControls(g);
            for (int32_t p = 0; p < PageControl->getPageCount(); ++p)
                if (TxEditor *Editor = PageControl->getPages(p)->findChild<TxEditor *>();
                    Editor && Editor->getURL() && Editor->getURL()->getToStr() == URL)
                    return PageControl->getPages(p);
        }
        return nullptr;
    }

    struct TyOpened {
        TPageControlW *Target;
        int32_t Local;
        QStringList URLs;
    };
    std::vector<TyOpened> Opened;
    QStringList Log;
    bool NavigatorVisible = false;
    bool ErrorBarVisible = false;
    Ref<IyStringDictionary> XMLScenarios, XSLTScenarios;
    TxFilesOpenEvent OnOpen, OnOpenWithTemplate, OnClose;
    TxFilesOpenZipEvent OnOpenZip;
    TxFilesReopenEvent OnReopen, OnSave;
    TxFilesSaveAsEvent OnSaveAs;
};

// What the view synchronisation is told, in order: "show {GUID}" and so on.
class CyTestSyncManager : public CySyncManager {
public:
    void OpenEditor(const QString &GUID) override { Log << QStringLiteral("open ") + GUID; }
    void CloseEditor(const QString &GUID) override { Log << QStringLiteral("close ") + GUID; }
    void ShowEditor(const QString &GUID) override { Log << QStringLiteral("show ") + GUID; }
    void HideEditor(const QString &GUID) override {
        Log << QStringLiteral("hide ") + GUID;
        // What a hide brings about in the program (a focus change), once.
        if (const std::function<void()> Then = std::exchange(OnHide, nullptr))
            Then();
    }
    void StopSynchronizing(bool &ActualSync) override {
        Log << QStringLiteral("stop");
        ActualSync = true;
    }
    void StartSynchronizing(bool ActualSync) override {
        Log << (ActualSync ? QStringLiteral("start") : QStringLiteral("no start"));
    }
    QStringList Log;
    std::function<void()> OnHide;
};

class CyTestSyncManager30 : public CySyncManager30 {
public:
    void OpenEditor(const Ref<IyFiletype> &) override { Log << QStringLiteral("open"); }
    void SaveAsEditor(const Ref<IyFiletype> &) override { Log << QStringLiteral("save as"); }
    void CloseEditor(const Ref<IyFiletype> &) override { Log << QStringLiteral("close"); }
    QStringList Log;
};
