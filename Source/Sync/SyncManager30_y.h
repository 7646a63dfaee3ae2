#pragma once
// Validate-as-you-type for the active editor. The view synchronisation starts
// it for the editor page it takes up and stops it when it lets the page go;
// the editor tool window tells it of documents opened, closed and saved under
// a new URL. While started with the error bar on, it hooks the editor's text
// and caret events and drives one runner: every change of the text cancels
// the run in progress and asks for a new one 500 ms later. A document that
// shows only the start of its file while the rest loads is not checked: the
// run begins with the text change that ends its load. A load's change settles
// from the moment its text is in place, but its run waits until the load's
// follow-up on the UI thread is done: that follow-up sets the file type the
// run reads.

#include "Sync/Runner30_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "XML/Filetype_y.h"

#include <QPointer>

#include <memory>

class TyXMLErrorTreeView;
class IxMarkupPoint;

class IySyncManager30 : public virtual IyObject {
public:
    // Later reads of the document's URL come from the editor, not from a
    // copy cached before it was opened.
    virtual void OpenEditor(const Ref<IyFiletype> &Filetype) = 0;
    virtual void CloseEditor(const Ref<IyFiletype> &Filetype) = 0;
    // Filetype names the new URL.
    virtual void SaveAsEditor(const Ref<IyFiletype> &Filetype) = 0;
    // UI thread; starts and stops strictly alternate, beginning with a start.
    // The editor's text-changed and caret-moved events must be free; bar and
    // tree view may be null. All three must outlive the stop.
    virtual void StartSynchronization(TxEditor *Editor, TyXMLErrorBar *XMLErrorBar,
                                      TyXMLErrorTreeView *XMLErrorTreeView) = 0;
    // Returns after a run in progress ended or was cancelled; leaves the
    // editor without markers and the bar and tree view closed.
    virtual void StopSynchronization() = 0;
};

class CySyncManager30 : public CyObject, public virtual IySyncManager30 {
public:
    ~CySyncManager30() override;
    void OpenEditor(const Ref<IyFiletype> &Filetype) override;
    void CloseEditor(const Ref<IyFiletype> &Filetype) override;
    void SaveAsEditor(const Ref<IyFiletype> &Filetype) override;
    void StartSynchronization(TxEditor *Editor, TyXMLErrorBar *XMLErrorBar,
                              TyXMLErrorTreeView *XMLErrorTreeView) override;
    void StopSynchronization() override;

    // The editor's event handlers while validating.
    virtual void MoveToExEvent(TxEditor *Sender, const Ref<IxMarkupPoint> &OldMarkupPoint1,
                               const Ref<IxMarkupPoint> &OldMarkupPoint2, const Ref<IxMarkupPoint> &NewMarkupPoint1,
                               const Ref<IxMarkupPoint> &NewMarkupPoint2);
    virtual void TextChangedEvent(TxEditor *Sender);
    virtual void TextLoadedEvent(TxEditor *Sender);

    // The runner of the current start: null while stopped, a do-nothing one
    // when started without validating.
    Ref<IyRunner30> getActiveRunner30() const { return _ActiveRunner30; }
    TxEditor *getEditor() const { return _Editor; }

private:
    // Guarded: a page torn down without being hidden first leaves a stop
    // that must not reach its editor or bar.
    QPointer<TxEditor> _Editor;
    QPointer<TyXMLErrorBar> _XMLErrorBar;
    TyXMLErrorTreeView *_XMLErrorTreeView = nullptr;
    Ref<IyRunner30> _ActiveRunner30;
    // True while this start's handlers on the editor's events hand to the
    // manager.
    std::shared_ptr<bool> _Handling;
    // Started on a document still loading: the scenario tables are brought up
    // to date before the first check.
    bool _ScenariosPending = false;
    // The run asked for when a load's text came in waits for its follow-up:
    // true until released, with the text's version it was asked for.
    std::shared_ptr<bool> _HeldForLoad;
    Int64 _HeldForLoadID = 0;
    // The version the last load's run was asked for, or -1 when there was
    // none since the last change; its hold ends.
    Int64 ReleaseHold();
};

// The process-wide validate-as-you-type manager, made on first use.
Ref<IySyncManager30> SyncManager30();
// Tests put a recorder in its place; none gives the default back.
void SetSyncManager30(const Ref<IySyncManager30> &Manager);
