#include "ToolWindows/EditorGroups_y.h"

#include "Collections/ScopeGuard_y.h"
#include "Controls/PageControl_y.h"
#include "Sync/SyncManager_y.h"
#include "System/FileNil_xT.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Workbench/WindowManagerWindowID_y.h"
#include "Workbench/WindowManager_y.h"

#include <algorithm>

CyPageIndex_GLOBAL_::CyPageIndex_GLOBAL_(TPageControlW *PageControlW, const Ref<IyPageIndex_LOCAL_> &PageIndex_LOCAL_)
    : _PageControlW(PageControlW), _PageIndex_LOCAL_(PageIndex_LOCAL_) {}

TPageControlW *CyPageIndex_GLOBAL_::getPageControlW() { return _PageControlW; }

Ref<IyPageIndex_LOCAL_> CyPageIndex_GLOBAL_::getPageIndex_LOCAL_() { return _PageIndex_LOCAL_; }

TPageW *CyPageIndex_GLOBAL_::getPageW() {
    if (!_PageControlW || !_PageIndex_LOCAL_)
        return nullptr;
    int32_t Index = _PageIndex_LOCAL_->getIndex();
    return Index >= 0 && Index < _PageControlW->getPageCount() ? _PageControlW->getPages(Index) : nullptr;
}

namespace {
TyEditorFileMaker &EditorFileMaker() {
    static TyEditorFileMaker Maker;
    return Maker;
}
} // namespace

void SetEditorFileMaker(const TyEditorFileMaker &Maker) { EditorFileMaker() = Maker; }

Ref<IxFile> MakeEditorFile(TPageW *Page) {
    if (Page && EditorFileMaker())
        return EditorFileMaker()(Page);
    return New<TxFileNil>();
}

// --- The file groups.

Ref<IyFastObjectList<IyURL>> CyEditorFileGroup::getURLs(bool MustBeTitled) {
    const Ref<IyFastObjectList<IyURL>> URLs = New<CyFastObjectList<IyURL>>();
    if (!_PageControl)
        return URLs;
    for (int32_t i = 0; i < _PageControl->getPageCount(); ++i) {
        TxEditor *Editor = MakeEditorFile(_PageControl->getPages(i))->getEditor();
        if (!Editor || (MustBeTitled && Editor->getIsUntitled()))
            continue;
        URLs->InsertAtEnd(Editor->getURL());
    }
    return URLs;
}

// --- The manager.

const QString cEditorWindowIDs[3] = {QStringLiteral("{05F363E5-CDB8-4805-8A45-A8313BE9D9F1}"),
                                     QStringLiteral("{14F05FD8-7CA6-4C41-993A-9E3C42A906BE}"),
                                     QStringLiteral("{D73338A1-614D-4449-8322-D6F421B6D590}")};

namespace {

// A state the design calls impossible: reported, then left alone.
void ReportIgnored(const char *What) { qWarning("Editor groups: %s; ignored", What); }

// Brackets are scoped so that a failing step still ends them.
template <typename Begin, typename End> auto Bracket(Begin &&B, End &&E) {
    B();
    return TyScopeGuard(std::forward<End>(E));
}

} // namespace

CyEditorGroups::CyEditorGroups() : _FileNil(New<TxFileNil>()), _FilesActive(_FileNil) {}

void CyEditorGroups::HACK1__FOCUS_PG__(TPageControlW *PageControl) {
    if (PageControl)
        PageControl->SetFocus();
}

void CyEditorGroups::
    HACK1c_MOET_REKENING_HOUDEN_MET_FOCUS_EDITORs__DE_AANROEPER_MOET_ZEKER_WETEN_DAT_GEWENSTE_EDITOR_AL_ACTIVE_IS_(
        TPageControlW *PageControl, bool FocusEditor) {
    if (FocusEditor)
        HACK1__FOCUS_PG__(PageControl);
    else
        setActivePageControl(PageControl);
}

Ref<IyInteger> CyEditorGroups::HACK2__GET_INDEX__(TPageW *Page) {
    Update();
    for (int32_t i = 0; Page && i < _FilesCount; ++i)
        if (_Files[size_t(i)]->getPage() == Page)
            return New<CyInteger>(i + 1);
    return New<CyInteger>(-1);
}

int32_t CyEditorGroups::EntryOf(const Ref<IyInteger> &PageIndex_GLOBAL_) {
    const int32_t N = PageIndex_GLOBAL_ ? PageIndex_GLOBAL_->getValue() : -1;
    // The list as last built: a number taken before a page event may point
    // past its end.
    return N >= 1 && N <= int32_t(_Files.size()) && N <= int32_t(_FilesPageControl.size()) ? N - 1 : -1;
}

void CyEditorGroups::ActivatePageControlForPage(const Ref<IyInteger> &PageIndex_GLOBAL_) {
    if (const int32_t Entry = EntryOf(PageIndex_GLOBAL_); Entry >= 0)
        setActivePageControl(_FilesPageControl[size_t(Entry)]);
}

void CyEditorGroups::ActivateAndFocusPage(const Ref<IyInteger> &PageIndex_GLOBAL_) {
    const int32_t Entry = EntryOf(PageIndex_GLOBAL_);
    if (Entry < 0)
        return;
    // Hold the document: the focus change drops the list.
    const Ref<IxFile> File = _Files[size_t(Entry)];
    HACK1__FOCUS_PG__(_FilesPageControl[size_t(Entry)]);
    File->setIsActive(true);
}

TyEditorToolWindow *CyEditorGroups::HACK4b__GET_EDITOR_TOOL_WINDOW__(int32_t Index) {
    TPageControlW *PageControl = getPageControls(Index);
    return PageControl ? qobject_cast<TyEditorToolWindow *>(PageControl->parentWidget()) : nullptr;
}

void CyEditorGroups::RegisterPageControl(TPageControlW *PageControl) {
    if (!PageControl)
        return;
    const auto Guard = Bracket([this] { BeginNoUpdate(); }, [this] { EndNoUpdate(); });
    _PageControls.emplace_back(PageControl);
    if (!_ActivePageControl) {
        _ActivePageControl = PageControl;
        PageControl->setActive(true);
    }
}

void CyEditorGroups::UnregisterPageControl(TPageControlW *PageControl) {
    const auto Guard = Bracket([this] { BeginNoUpdate(); }, [this] { EndNoUpdate(); });
    const auto Found = std::find(_PageControls.begin(), _PageControls.end(), PageControl);
    if (Found == _PageControls.end()) {
        ReportIgnored("unregistering a page control that is not registered");
        return;
    }
    _PageControls.erase(Found);
}

void CyEditorGroups::ShowWindow(int32_t Group, bool Show) {
    const Ref<IyWindowManagerWindowID> ID = New<CyWindowManagerWindowID>(New<CyGUID>(cEditorWindowIDs[Group - 1]));
    if (Show)
        WindowManager()->getWindows()->Show(ID, true);
    else
        WindowManager()->getWindows()->Hide(ID);
}

void CyEditorGroups::MoveGroup(int32_t From, int32_t To) {
    TPageControlW *Target = getPageControls(To - 1);
    if (!Target || From > getPageControlCount())
        return;
    // Every document is open already: each page moves to the end of the
    // target group, in its order. A document that cannot move stays.
    Files()->OpenURLs(New<CyPageIndex_GLOBAL_>(Target, New<CyPageIndex_LOCAL_>(-1)),
                      getVisibleFileGroups(From - 1)->getURLs(false));
}

void CyEditorGroups::ChangeVisibleFileGroups(int32_t NewVisibleFileGroupCount) {
    const int32_t New = NewVisibleFileGroupCount;
    const int32_t C = getVisibleFileGroupCount();
    if (New < 1 || New > 3 || C < 1 || C > 3)
        throw CyShouldNeverHappenException();
    int32_t Shown = New;
    {
        const auto Guard = Bracket([] { WindowManager()->getWindows()->BeginNoPaint(); },
                                   [] { WindowManager()->getWindows()->EndNoPaint(); });
        // Going down, the groups that disappear are folded into the one
        // before them, the last one first; going up, the windows are shown.
        // A group that still holds a document after the move stays on
        // screen, and so do the groups before it: no document is hidden.
        for (int32_t Group = C; Group > New; --Group) {
            MoveGroup(Group, Group - 1);
            TPageControlW *Left = getPageControls(Group - 1);
            if (Left && Left->getPageCount() > 0) {
                Shown = Group;
                break;
            }
            ShowWindow(Group, false);
        }
        for (int32_t Group = C + 1; Group <= New; ++Group)
            ShowWindow(Group, true);
    }
    for (const QPointer<TPageControlW> &PageControl : _PageControls)
        if (PageControl)
            PageControl->setBackgroundLineVisible(Shown != 1);
}

void CyEditorGroups::Invalidate() {
    if (_FilesValid)
        if (TxEditor *Editor = _FilesActive->getEditor())
            Editor->setAlwaysUseFocusedSelectionColor(false);
    _FilesValid = false;
}

void CyEditorGroups::Update() {
    if (_FilesValid)
        return;
    if (_BusyUpdate != 0) {
        // Asked again by an event of the rebuild itself: the rebuild that
        // runs answers.
        ReportIgnored("rebuild asked for during a rebuild");
        return;
    }
    if (_BusyNoUpdate != 0)
        ReportIgnored("rebuild asked for inside a no-update bracket");
    _FilesValid = true;
    _BusyUpdate = 1;
    const TyScopeGuard Done([this] { _BusyUpdate = 0; });
    _FilesActive = _FileNil;
    _FilesActivePageIndex = -1;
    int32_t Count = 0;
    for (const QPointer<TPageControlW> &PageControl : _PageControls)
        if (PageControl)
            Count += PageControl->getPageCount();
    _Files.assign(size_t(Count), _FileNil);
    _FilesPageControl.assign(size_t(Count), nullptr);
    _FilesCount = 0;
    int32_t B = 0;
    for (const QPointer<TPageControlW> &PageControl : _PageControls) {
        if (!PageControl)
            continue;
        const int32_t Pages = std::min(PageControl->getPageCount(), Count - B);
        for (int32_t p = 0; p < Pages; ++p) {
            _Files[size_t(B + p)] = MakeEditorFile(PageControl->getPages(p));
            _FilesPageControl[size_t(B + p)] = PageControl;
        }
        if (PageControl == _ActivePageControl && PageControl->getActivePage()) {
            const int32_t Active = PageControl->getActivePageIndex();
            if (Active >= 0 && Active < Pages) {
                _FilesActive = _Files[size_t(B + Active)];
                _FilesActivePageIndex = B + Active + 1;
                if (TxEditor *Editor = _FilesActive->getEditor())
                    Editor->setAlwaysUseFocusedSelectionColor(true);
            }
        }
        B += Pages;
    }
    _FilesCount = B;
    const bool Line = getVisibleFileGroupCount() != 1;
    for (const QPointer<TPageControlW> &PageControl : _PageControls)
        if (PageControl)
            PageControl->setBackgroundLineVisible(Line);
}

void CyEditorGroups::BeginNoUpdate() {
    if (_BusyNoUpdate != 0 || _BusyUpdate != 0) {
        ReportIgnored("no-update bracket opened inside another or inside a rebuild");
        return;
    }
    _BusyNoUpdate = 1;
}

void CyEditorGroups::EndNoUpdate() {
    if (_BusyNoUpdate != 1)
        ReportIgnored("no-update bracket closed without being opened");
    if (_BusyUpdate != 0)
        ReportIgnored("no-update bracket closed inside a rebuild");
    _BusyNoUpdate = 0;
    Invalidate();
}

void CyEditorGroups::BeginNoLayout() {
    for (const QPointer<TPageControlW> &PageControl : _PageControls)
        if (PageControl)
            PageControl->setTabsScrollable(false);
}

void CyEditorGroups::EndNoLayout() {
    for (const QPointer<TPageControlW> &PageControl : _PageControls)
        if (PageControl)
            PageControl->setTabsScrollable(true);
}

void CyEditorGroups::BeginNoPaint() {
    for (const QPointer<TPageControlW> &PageControl : _PageControls)
        if (PageControl)
            PageControl->BeginNoPaint();
}

void CyEditorGroups::EndNoPaint() {
    for (const QPointer<TPageControlW> &PageControl : _PageControls)
        if (PageControl)
            PageControl->EndNoPaint();
}

TyEditorToolWindow *CyEditorGroups::getActiveEditorToolWindow() {
    // Only editor tool windows register page controls; a page control in
    // another window answers none rather than ending the program.
    return _ActivePageControl ? qobject_cast<TyEditorToolWindow *>(_ActivePageControl->parentWidget()) : nullptr;
}

void CyEditorGroups::setActivePageControl(TPageControlW *ActivePageControl) {
    if (_Activating) {
        // Asked again by what the switch itself does (a focus change while a
        // page is hidden or shown): the switch under way ends first, then the
        // last group asked for becomes active.
        _PendingActive = ActivePageControl;
        _HasPendingActive = true;
        return;
    }
    _Activating = true;
    const TyScopeGuard Done([this] {
        _Activating = false;
        _HasPendingActive = false;
    });
    SwitchActivePageControl(ActivePageControl);
    // Two groups asking for each other in turn would never settle.
    for (int32_t Round = 0; _HasPendingActive; ++Round) {
        _HasPendingActive = false;
        if (Round == 8) {
            ReportIgnored("groups kept asking to become active while switching");
            break;
        }
        SwitchActivePageControl(_PendingActive);
    }
}

void CyEditorGroups::SwitchActivePageControl(TPageControlW *ActivePageControl) {
    if (ActivePageControl == _ActivePageControl)
        return;
    {
        const auto Guard = Bracket([this] { BeginNoUpdate(); }, [this] { EndNoUpdate(); });
        if (_ActivePageControl) {
            _ActivePageControl->setActive(false);
            TPageW *Page = _ActivePageControl->getActivePage();
            SyncManager()->HideEditor(Page ? Page->getGUID() : QString());
        }
    }
    _ActivePageControl = ActivePageControl;
    Update();
    const auto Guard = Bracket([this] { BeginNoUpdate(); }, [this] { EndNoUpdate(); });
    if (!ActivePageControl)
        return;
    ActivePageControl->setActive(true);
    if (TPageW *Page = ActivePageControl->getActivePage()) {
        SyncManager()->ShowEditor(Page->getGUID());
        const auto active = [this] { return FilesAssigned() ? Files()->getActive() : _FilesActive; };
        active()->CheckReloadFromURLNeeded();
        // A reload replaces the document's page and its file object.
        active()->UpdateAfterActivation();
    } else {
        SyncManager()->ShowEditor(QString());
    }
}

Ref<IxFile> CyEditorGroups::getActiveFile() {
    Update();
    return _FilesActive;
}

Ref<IyInteger> CyEditorGroups::getActivePageIndex() {
    Update();
    return New<CyInteger>(_FilesActivePageIndex);
}

int32_t CyEditorGroups::getFileCount() {
    Update();
    return _FilesCount;
}

Ref<IxFile> CyEditorGroups::getFiles(int32_t Index) {
    Update();
    return Index >= 1 && Index <= _FilesCount ? _Files[size_t(Index - 1)] : _FileNil;
}

TPageControlW *CyEditorGroups::getPageControls(int32_t Index) {
    return Index >= 0 && Index < getPageControlCount() ? _PageControls[size_t(Index)].data() : nullptr;
}

Ref<IyEditorFileGroup> CyEditorGroups::getFileGroups(int32_t Index) {
    return New<CyEditorFileGroup>(getPageControls(Index));
}

int32_t CyEditorGroups::getVisibleFileGroupCount() {
    int32_t Count = 0;
    for (const QPointer<TPageControlW> &PageControl : _PageControls) {
        QWidget *Window = PageControl ? PageControl->parentWidget() : nullptr;
        if (!Window || Window->isHidden())
            break;
        ++Count;
    }
    return Count;
}

namespace {
Ref<IyEditorGroups> &Instance() {
    static Ref<IyEditorGroups> Groups;
    return Groups;
}
} // namespace

Ref<IyEditorGroups> EditorGroups() {
    if (!Instance())
        Instance() = New<CyEditorGroups>();
    return Instance();
}
