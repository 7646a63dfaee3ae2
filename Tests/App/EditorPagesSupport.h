#pragma once
// Editor pages laid out as the editor tool window lays them out (editor,
// element navigator and error bar as children 0, 1 and 2 of a page), and a
// group manager over them that answers what the command layer asks.

#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "Controls/PageControl_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLElementNavigator_y.h"
#include "Windows/Views/XMLErrorBar_y.h"

#include <QString>

#include <memory>
#include <vector>

class TyTestEditorGroups : public CyObject, public virtual IyEditorGroups {
public:
    TyTestEditorGroups() : PageControl(std::make_unique<TPageControlW>()) {}

    // A page around Editor, which becomes its first child.
    TPageW *AddPage(TxEditor *Editor) {
        auto *page = new TPageW(PageControl.get());
        Editor->setParent(page);
        new TyXMLElementNavigator(page);
        new TyXMLErrorBar(page);
        Pages.push_back(page);
        return page;
    }
    // A page whose editor holds Text under URL (untitled when URL is empty).
    TPageW *AddPage(const QString &URL, const QString &Text) {
        auto *editor = new TxEditor();
        editor->LoadText(URL.isEmpty() ? nullptr : Ref<IyURL>(New<CyURL>(URL)), !URL.isEmpty(), Text);
        return AddPage(editor);
    }

    void HACK1__FOCUS_PG__(TPageControlW *) override {}
    void HACK1c_MOET_REKENING_HOUDEN_MET_FOCUS_EDITORs__DE_AANROEPER_MOET_ZEKER_WETEN_DAT_GEWENSTE_EDITOR_AL_ACTIVE_IS_(
        TPageControlW *, bool) override {}
    Ref<IyInteger> HACK2__GET_INDEX__(TPageW *) override { return nullptr; }
    void ActivatePageControlForPage(const Ref<IyInteger> &) override {}
    void ActivateAndFocusPage(const Ref<IyInteger> &Index) override { Activated.push_back(Index->getValue()); }
    int32_t HACK4a__PAGECONTROL_COUNT__() override { return 0; }
    TyEditorToolWindow *HACK4b__GET_EDITOR_TOOL_WINDOW__(int32_t) override { return nullptr; }
    void RegisterPageControl(TPageControlW *) override {}
    void UnregisterPageControl(TPageControlW *) override {}
    void ChangeVisibleFileGroups(int32_t) override {}
    void Invalidate() override {}
    void Update() override {}
    void BeginNoUpdate() override {}
    void EndNoUpdate() override {}
    void BeginNoLayout() override { ++NoLayout; }
    void EndNoLayout() override { --NoLayout; }
    void BeginNoPaint() override { ++NoPaint; }
    void EndNoPaint() override { --NoPaint; }
    TyEditorToolWindow *getActiveEditorToolWindow() override { return nullptr; }
    TPageControlW *getActivePageControl() override { return PageControl.get(); }
    void setActivePageControl(TPageControlW *) override {}
    Ref<IxFile> getActiveFile() override { return Active > 0 ? getFiles(Active) : nullptr; }
    Ref<IyInteger> getActivePageIndex() override { return CyInteger::Create(Active); }
    int32_t getFileCount() override { return int32_t(Pages.size()); }
    Ref<IxFile> getFiles(int32_t Index) override { return New<TxFile>(Files, Pages[size_t(Index - 1)]); }
    int32_t getPageControlCount() override { return 1; }
    TPageControlW *getPageControls(int32_t) override { return PageControl.get(); }
    int32_t getFileGroupCount() override { return 0; }
    Ref<IyEditorFileGroup> getFileGroups(int32_t) override { return nullptr; }
    int32_t getVisibleFileGroupCount() override { return 0; }
    Ref<IyEditorFileGroup> getVisibleFileGroups(int32_t) override { return nullptr; }

    std::unique_ptr<TPageControlW> PageControl;
    std::vector<TPageW *> Pages;
    TxFiles *Files = nullptr;
    int32_t Active = 0;
    std::vector<int32_t> Activated;
    int32_t NoLayout = 0;
    int32_t NoPaint = 0;
};

// An editor that reports the URL it is given, as a document of another file
// system would (one that ignores letter case, one whose URL keeps a password).
class TyURLEditor : public TxEditor {
public:
    explicit TyURLEditor(const Ref<IyURL> &URL) : _URL(URL) {}
    Ref<IyURL> getURL() override { return _URL; }
    bool getIsUntitled() override { return false; }

private:
    Ref<IyURL> _URL;
};

// A command object over its own pages.
struct TyTestFiles {
    TyTestFiles() : Groups(New<TyTestEditorGroups>()), Files(New<TxFiles>(Groups)) { Groups->Files = Files.get(); }
    Ref<TyTestEditorGroups> Groups;
    Ref<TxFiles> Files;
};
