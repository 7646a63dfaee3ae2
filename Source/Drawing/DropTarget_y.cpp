/*
 * Passes the drags that come over a widget on to one handler. Register puts an event filter on the
 * widget; DragEnter reads the dragged data once and keeps it in _ClipData for the following steps.
 * Enter, over and drop all run through Step, which picks the action, builds the event object and
 * asks the handler. Leave and drop let the data go, so each drag has to begin with DragEnter.
 */
#include "Drawing/DropTarget_y.h"

#include "Drawing/ClipFormats_y.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace {

// Tells Step which kind of event object to build.
enum { StepEnter, StepOver, StepDrop };

// Hands the window's drag events to the drop target. An exception must not
// cross Qt's event loop: a drag whose data cannot be read is refused.
class TyDropTargetFilter : public QObject {
public:
    // The raw pointer holds because the target owns the filter and destroys it in Revoke.
    explicit TyDropTargetFilter(CyDropTarget *Target) : _Target(Target) {}

    bool eventFilter(QObject *, QEvent *Event) override {
        try {
            // Returning true ends the event here, so the widget's own drag handlers do not see it;
            // other event types go on to the widget.
            switch (Event->type()) {
            case QEvent::DragEnter:
                _Target->DragEnter(static_cast<QDragEnterEvent *>(Event));
                return true;
            case QEvent::DragMove:
                _Target->DragOver(static_cast<QDragMoveEvent *>(Event));
                return true;
            case QEvent::DragLeave:
                _Target->DragLeave(static_cast<QDragLeaveEvent *>(Event));
                return true;
            case QEvent::Drop:
                _Target->Drop(static_cast<QDropEvent *>(Event));
                return true;
            default:
                return false;
            }
        } catch (const std::exception &) {
            // Unreadable data or a failing handler: the drag is refused here.
            Event->ignore();
            // Still reported as handled, or the widget would get the event after the refusal.
            return true;
        }
    }

private:
    CyDropTarget *const _Target;
};

} // namespace

TyDragDropActionType DragDropActionOfEffect(Qt::DropAction Effect) {
    switch (Effect) {
    case Qt::CopyAction:
        return TyDragDropActionType::daCopy;
    case Qt::MoveAction:
        return TyDragDropActionType::daMove;
    // Qt::IgnoreAction arrives here, so the handler sees daCancel when no permitted action fits.
    default:
        return TyDragDropActionType::daCancel;
    }
}

CyDropTarget::CyDropTarget(QWidget *WinControl) : _WinControl(WinControl) {}

// Takes the filter off the widget, since its pointer to this object is about to go stale.
CyDropTarget::~CyDropTarget() { Revoke(); }

void CyDropTarget::Register() {
    // A repeated call changes nothing, which keeps a second filter from replacing the installed
    // one.
    if (!_WinControl || _Filter)
        return;
    _Filter = std::make_unique<TyDropTargetFilter>(this);
    _WinControl->setAcceptDrops(true);
    _WinControl->installEventFilter(_Filter.get());
}

void CyDropTarget::Revoke() {
    if (!_Filter)
        return;
    if (_WinControl) {
        // The filter comes off the widget before it is destroyed below; the widget may already be
        // gone, in which case only the filter is left to free.
        _WinControl->removeEventFilter(_Filter.get());
        _WinControl->setAcceptDrops(false);
    }
    _Filter.reset();
}

void CyDropTarget::DragDrop(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    // Without a handler every drag is refused.
    if (!_OnDragDrop) {
        Accept = false;
        return;
    }
    _OnDragDrop(this, DragDropEvent, Accept);
}

// Control asks for a copy, anything else for a move. There is no fallback to the other action: a
// source that allows only copying gets Qt::IgnoreAction unless Control is held.
Qt::DropAction CyDropTarget::ChooseEffect(Qt::KeyboardModifiers KeyState, Qt::DropActions Effect) {
    if (KeyState & Qt::ControlModifier)
        return Effect & Qt::CopyAction ? Qt::CopyAction : Qt::IgnoreAction;
    return Effect & Qt::MoveAction ? Qt::MoveAction : Qt::IgnoreAction;
}

// Shared by enter, over and drop: returns the action to report to Qt, or Qt::IgnoreAction when the
// handler refuses. Needs _ClipData to be set.
Qt::DropAction CyDropTarget::Step(QDropEvent *Event, int Kind) {
    const QPoint pos = Event->position().toPoint();
    const TyArrayOfString urls = _ClipData->getURLs();
    Qt::DropAction effect;
    Ref<IyDragDropEvent> event;
    // URLs take precedence: text is looked at only when the data holds none.
    if (urls.empty()) {
        effect = ChooseEffect(Event->modifiers(), Event->possibleActions());
        const TyDragDropActionType action = DragDropActionOfEffect(effect);
        const QString text = _ClipData->getText();
        if (Kind == StepEnter)
            event = New<CyDragEnterTextEvent>(action, pos.x(), pos.y(), text);
        else if (Kind == StepOver)
            event = New<CyDragOverTextEvent>(action, pos.x(), pos.y(), text);
        else
            event = New<CyDropTextEvent>(action, pos.x(), pos.y(), text);
    } else {
        // URLs are always offered for copying.
        effect = ChooseEffect(Event->modifiers() | Qt::ControlModifier, Event->possibleActions());
        // With Control forced on, the action is daCopy, or daCancel when the source forbids
        // copying; it is never daMove for URLs.
        const TyDragDropActionType action = DragDropActionOfEffect(effect);
        if (Kind == StepEnter)
            event = New<CyDragEnterURLsEvent>(action, pos.x(), pos.y(), urls);
        else if (Kind == StepOver)
            event = New<CyDragOverURLsEvent>(action, pos.x(), pos.y(), urls);
        else
            event = New<CyDropURLsEvent>(action, pos.x(), pos.y(), urls);
    }
    // Starts as a refusal, so a handler that leaves it alone declines the drag.
    bool accept = false;
    DragDrop(event, accept);
    // Acceptance cannot widen what the source allows: if effect is already Qt::IgnoreAction, it
    // stays so.
    return accept ? effect : Qt::IgnoreAction;
}

void CyDropTarget::DragEnter(QDragEnterEvent *Event) {
    // Dropped before reading: if the new data cannot be read, nothing of an earlier drag remains,
    // and the later steps find no data and ignore the drag.
    _ClipData = nullptr;
    Ref<IyClipData> clipData;
    ClipFormats()->GetDropTargetClipData(*Event->mimeData(), clipData);
    _ClipData = clipData;
    const Qt::DropAction effect = Step(Event, StepEnter);
    // Taken even when refused, so that the drag-over steps still come and may
    // accept.
    Event->setDropAction(effect);
    Event->accept();
}

void CyDropTarget::DragOver(QDragMoveEvent *Event) {
    if (!_ClipData) {
        Event->ignore();
        return;
    }
    // Decided anew at every move, because position and keys change: pressing Control halfway turns
    // a move of text into a copy.
    const Qt::DropAction effect = Step(Event, StepOver);
    Event->setDropAction(effect);
    if (effect == Qt::IgnoreAction)
        Event->ignore();
    else
        Event->accept();
}

void CyDropTarget::DragLeave(QDragLeaveEvent *Event) {
    if (_ClipData) {
        Ref<IyDragDropEvent> event;
        // Leave events carry neither position nor data, only whether the drag was one of URLs or
        // of text.
        if (!_ClipData->getURLs().empty())
            event = New<CyDragLeaveURLsEvent>();
        else
            event = New<CyDragLeaveTextEvent>();
        bool accept = false;
        // The handler is only informed; its answer is not used.
        DragDrop(event, accept);
    }
    // The drag is over: nothing of it is kept.
    _ClipData = nullptr;
    Event->accept();
}

void CyDropTarget::Drop(QDropEvent *Event) {
    if (!_ClipData) {
        Event->ignore();
        return;
    }
    // Refused or not, the drag ends here: nothing of it is kept.
    struct TyRelease {
        Ref<IyClipData> &Data;
        // Runs on every way out, also when the handler throws from Step, so the data never
        // outlives the drop.
        ~TyRelease() { Data = nullptr; }
    } release{_ClipData};
    const Qt::DropAction effect = Step(Event, StepDrop);
    // This action is what the source of the drag gets back, and a source may remove its original
    // after a move; a refused drop therefore has to report Qt::IgnoreAction.
    Event->setDropAction(effect);
    if (effect == Qt::IgnoreAction)
        Event->ignore();
    else
        Event->accept();
}
