#pragma once
// The editor groups of the main window: one to three editor tool windows side
// by side, each a page control with one page per open document. The manager
// numbers all documents of all groups in one sequence (1 to N: the pages of
// the first registered group, then the second's, then the third's), knows the
// active group and document, and brackets bulk work over all groups.

#include "Collections/Fast/FastList_y.h"
#include "Collections/Quintle_y.h"
#include "Controls/PageControl_y.h"
#include "System/Command_xI.h"

#include <QPointer>

#include <functional>
#include <vector>

class TPageControlW;
class TPageW;
class TyEditorToolWindow;

// A page position in a given group: its page control and a position local to
// it (a 0-based page index, or -1 for after the last page).
class IyPageIndex_GLOBAL_ : public virtual IyObject {
public:
    virtual TPageControlW *getPageControlW() = 0;
    virtual Ref<IyPageIndex_LOCAL_> getPageIndex_LOCAL_() = 0;
    // The page at the local position; none when there is none.
    virtual TPageW *getPageW() = 0;
};

class CyPageIndex_GLOBAL_ : public CyObject, public virtual IyPageIndex_GLOBAL_ {
public:
    CyPageIndex_GLOBAL_(TPageControlW *PageControlW, const Ref<IyPageIndex_LOCAL_> &PageIndex_LOCAL_);
    TPageControlW *getPageControlW() override;
    Ref<IyPageIndex_LOCAL_> getPageIndex_LOCAL_() override;
    TPageW *getPageW() override;

private:
    TPageControlW *_PageControlW;
    Ref<IyPageIndex_LOCAL_> _PageIndex_LOCAL_;
};

// One group as the main window saves and restores it.
class IyEditorFileGroup : public virtual IyObject {
public:
    virtual TPageControlW *getPageControl() = 0;
    // The URLs (IyURL) of the group's documents in page order; with
    // MustBeTitled, untitled documents are left out.
    virtual Ref<IyFastObjectList<IyURL>> getURLs(bool MustBeTitled) = 0;
};

class IyEditorGroups : public virtual IyObject {
public:
    // Gives the focus to the page control (which makes its group active).
    virtual void HACK1__FOCUS_PG__(TPageControlW *PageControl) = 0;
    // FocusEditor: as HACK1__FOCUS_PG__; else makes the group active without
    // moving the focus. The wanted document must already be the active page.
    virtual void
    HACK1c_MOET_REKENING_HOUDEN_MET_FOCUS_EDITORs__DE_AANROEPER_MOET_ZEKER_WETEN_DAT_GEWENSTE_EDITOR_AL_ACTIVE_IS_(
        TPageControlW *PageControl, bool FocusEditor) = 0;
    // The number of the document on that page, -1 when in no group.
    virtual Ref<IyInteger> HACK2__GET_INDEX__(TPageW *Page) = 0;
    virtual void ActivatePageControlForPage(const Ref<IyInteger> &PageIndex_GLOBAL_) = 0;
    virtual void ActivateAndFocusPage(const Ref<IyInteger> &PageIndex_GLOBAL_) = 0;
    virtual int32_t HACK4a__PAGECONTROL_COUNT__() = 0;
    virtual TyEditorToolWindow *HACK4b__GET_EDITOR_TOOL_WINDOW__(int32_t Index) = 0;
    virtual void RegisterPageControl(TPageControlW *PageControl) = 0;
    virtual void UnregisterPageControl(TPageControlW *PageControl) = 0;
    virtual void ChangeVisibleFileGroups(int32_t NewVisibleFileGroupCount) = 0;
    virtual void Invalidate() = 0;
    virtual void Update() = 0;
    virtual void BeginNoUpdate() = 0;
    virtual void EndNoUpdate() = 0;
    virtual void BeginNoLayout() = 0;
    virtual void EndNoLayout() = 0;
    virtual void BeginNoPaint() = 0;
    virtual void EndNoPaint() = 0;
    virtual TyEditorToolWindow *getActiveEditorToolWindow() = 0;
    virtual TPageControlW *getActivePageControl() = 0;
    virtual void setActivePageControl(TPageControlW *ActivePageControl) = 0;
    virtual Ref<IxFile> getActiveFile() = 0;
    virtual Ref<IyInteger> getActivePageIndex() = 0;
    virtual int32_t getFileCount() = 0;
    // 1-based; the null document below 1 or above the count.
    virtual Ref<IxFile> getFiles(int32_t Index) = 0;
    virtual int32_t getPageControlCount() = 0;
    virtual TPageControlW *getPageControls(int32_t Index) = 0;
    virtual int32_t getFileGroupCount() = 0;
    virtual Ref<IyEditorFileGroup> getFileGroups(int32_t Index) = 0;
    virtual int32_t getVisibleFileGroupCount() = 0;
    virtual Ref<IyEditorFileGroup> getVisibleFileGroups(int32_t Index) = 0;
};

// The process-wide manager, made on first use.
Ref<IyEditorGroups> EditorGroups();

// The document command objects live in the command layer above; it installs
// the maker at start-up. Page none: the null document.
using TyEditorFileMaker = std::function<Ref<IxFile>(TPageW *Page)>;
void SetEditorFileMaker(const TyEditorFileMaker &Maker);
Ref<IxFile> MakeEditorFile(TPageW *Page);

class CyEditorFileGroup : public CyObject, public virtual IyEditorFileGroup {
public:
    explicit CyEditorFileGroup(TPageControlW *PageControl) : _PageControl(PageControl) {}
    TPageControlW *getPageControl() override { return _PageControl; }
    Ref<IyFastObjectList<IyURL>> getURLs(bool MustBeTitled) override;

private:
    TPageControlW *_PageControl;
};

// The states the design treats as programming errors (an unmatched or nested
// no-update bracket, a rebuild inside a rebuild, an unregistered page
// control) are logged and ignored: no open document is lost over them.
class CyEditorGroups : public CyObject, public virtual IyEditorGroups {
public:
    CyEditorGroups();

    void HACK1__FOCUS_PG__(TPageControlW *PageControl) override;
    void HACK1c_MOET_REKENING_HOUDEN_MET_FOCUS_EDITORs__DE_AANROEPER_MOET_ZEKER_WETEN_DAT_GEWENSTE_EDITOR_AL_ACTIVE_IS_(
        TPageControlW *PageControl, bool FocusEditor) override;
    Ref<IyInteger> HACK2__GET_INDEX__(TPageW *Page) override;
    void ActivatePageControlForPage(const Ref<IyInteger> &PageIndex_GLOBAL_) override;
    void ActivateAndFocusPage(const Ref<IyInteger> &PageIndex_GLOBAL_) override;
    int32_t HACK4a__PAGECONTROL_COUNT__() override { return getPageControlCount(); }
    TyEditorToolWindow *HACK4b__GET_EDITOR_TOOL_WINDOW__(int32_t Index) override;
    void RegisterPageControl(TPageControlW *PageControl) override;
    void UnregisterPageControl(TPageControlW *PageControl) override;
    void ChangeVisibleFileGroups(int32_t NewVisibleFileGroupCount) override;
    void Invalidate() override;
    void Update() override;
    void BeginNoUpdate() override;
    void EndNoUpdate() override;
    void BeginNoLayout() override;
    void EndNoLayout() override;
    void BeginNoPaint() override;
    void EndNoPaint() override;
    TyEditorToolWindow *getActiveEditorToolWindow() override;
    TPageControlW *getActivePageControl() override { return _ActivePageControl; }
    void setActivePageControl(TPageControlW *ActivePageControl) override;
    Ref<IxFile> getActiveFile() override;
    Ref<IyInteger> getActivePageIndex() override;
    int32_t getFileCount() override;
    Ref<IxFile> getFiles(int32_t Index) override;
    int32_t getPageControlCount() override { return int32_t(_PageControls.size()); }
    TPageControlW *getPageControls(int32_t Index) override;
    int32_t getFileGroupCount() override { return getPageControlCount(); }
    Ref<IyEditorFileGroup> getFileGroups(int32_t Index) override;
    int32_t getVisibleFileGroupCount() override;
    Ref<IyEditorFileGroup> getVisibleFileGroups(int32_t Index) override { return getFileGroups(Index); }

private:
    // The document numbered N, none outside the list as last built.
    int32_t EntryOf(const Ref<IyInteger> &PageIndex_GLOBAL_);
    // Group a's documents to the end of group b (1-based).
    void MoveGroup(int32_t From, int32_t To);
    void ShowWindow(int32_t Group, bool Show);
    // Hides the active group's page, then shows the new group's.
    void SwitchActivePageControl(TPageControlW *ActivePageControl);

    QPointer<TPageControlW> _ActivePageControl;
    // A switch of the active group is under way; the group asked for
    // meanwhile.
    bool _Activating = false;
    bool _HasPendingActive = false;
    QPointer<TPageControlW> _PendingActive;
    int32_t _BusyNoUpdate = 0;
    int32_t _BusyUpdate = 0;
    Ref<IxFile> _FileNil;
    std::vector<Ref<IxFile>> _Files;
    Ref<IxFile> _FilesActive;
    int32_t _FilesActivePageIndex = -1;
    int32_t _FilesCount = -1;
    std::vector<TPageControlW *> _FilesPageControl;
    bool _FilesValid = false;
    std::vector<QPointer<TPageControlW>> _PageControls;
};

// The window IDs of the three editor windows; window k holds group k.
extern const QString cEditorWindowIDs[3];
