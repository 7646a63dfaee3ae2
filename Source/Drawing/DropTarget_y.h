#pragma once
// The drop target of a window: turns Qt's drag events into the program's
// own drag-and-drop events. At drag enter it reads the dragged data once
// into clip data through the format table, decides whether the drag carries
// URLs or text, and then raises for every step one event naming the kind,
// the action the keys select, the position in the window and the text or
// URLs. One handler per drop target answers whether it accepts.

#include "Drawing/ClipData_y.h"

#include <QPointer>

#include <functional>
#include <memory>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QObject;
class QWidget;

enum class TyDragDropEventType {
    ddDragEnterText,
    ddDragEnterURLs,
    ddDragLeaveText,
    ddDragLeaveURLs,
    ddDragOverText,
    ddDragOverURLs,
    ddDropText,
    ddDropURLs
};
enum class TyDragDropActionType { daCancel, daCopy, daMove };

class IyDragDropEvent : public virtual IyObject {
public:
    virtual TyDragDropActionType getActionType() = 0;
    virtual TyDragDropEventType getEventType() = 0;
};

class IyDragDropTextEvent : public virtual IyDragDropEvent {
public:
    virtual int32_t getX() = 0;
    virtual int32_t getY() = 0;
    virtual QString getText() = 0;
};

class IyDragDropURLsEvent : public virtual IyDragDropEvent {
public:
    virtual int32_t getX() = 0;
    virtual int32_t getY() = 0;
    virtual TyArrayOfString getURLs() = 0;
};

class IyDragEnterTextEvent : public virtual IyDragDropTextEvent {};
class IyDragEnterURLsEvent : public virtual IyDragDropURLsEvent {};
class IyDragLeaveTextEvent : public virtual IyDragDropEvent {};
class IyDragLeaveURLsEvent : public virtual IyDragDropEvent {};
class IyDragOverTextEvent : public virtual IyDragDropTextEvent {};
class IyDragOverURLsEvent : public virtual IyDragDropURLsEvent {};
class IyDropTextEvent : public virtual IyDragDropTextEvent {};
class IyDropURLsEvent : public virtual IyDragDropURLsEvent {};

class CyDragDropEvent : public CyObject, public virtual IyDragDropEvent {};

template <class I, TyDragDropEventType Type> class CyDragDropTextEventOf : public CyDragDropEvent, public virtual I {
public:
    CyDragDropTextEventOf(TyDragDropActionType ActionType, int32_t X, int32_t Y, const QString &Text)
        : _ActionType(ActionType), _X(X), _Y(Y), _Text(Text) {}
    TyDragDropActionType getActionType() override { return _ActionType; }
    TyDragDropEventType getEventType() override { return Type; }
    int32_t getX() override { return _X; }
    int32_t getY() override { return _Y; }
    QString getText() override { return _Text; }

private:
    const TyDragDropActionType _ActionType;
    const int32_t _X, _Y;
    const QString _Text;
};

template <class I, TyDragDropEventType Type> class CyDragDropURLsEventOf : public CyDragDropEvent, public virtual I {
public:
    CyDragDropURLsEventOf(TyDragDropActionType ActionType, int32_t X, int32_t Y, const TyArrayOfString &URLs)
        : _ActionType(ActionType), _X(X), _Y(Y), _URLs(URLs) {}
    TyDragDropActionType getActionType() override { return _ActionType; }
    TyDragDropEventType getEventType() override { return Type; }
    int32_t getX() override { return _X; }
    int32_t getY() override { return _Y; }
    TyArrayOfString getURLs() override { return _URLs; }

private:
    const TyDragDropActionType _ActionType;
    const int32_t _X, _Y;
    const TyArrayOfString _URLs;
};

template <class I, TyDragDropEventType Type> class CyDragLeaveEventOf : public CyDragDropEvent, public virtual I {
public:
    TyDragDropActionType getActionType() override { return TyDragDropActionType::daCancel; }
    TyDragDropEventType getEventType() override { return Type; }
};

using CyDragEnterTextEvent = CyDragDropTextEventOf<IyDragEnterTextEvent, TyDragDropEventType::ddDragEnterText>;
using CyDragEnterURLsEvent = CyDragDropURLsEventOf<IyDragEnterURLsEvent, TyDragDropEventType::ddDragEnterURLs>;
using CyDragLeaveTextEvent = CyDragLeaveEventOf<IyDragLeaveTextEvent, TyDragDropEventType::ddDragLeaveText>;
using CyDragLeaveURLsEvent = CyDragLeaveEventOf<IyDragLeaveURLsEvent, TyDragDropEventType::ddDragLeaveURLs>;
using CyDragOverTextEvent = CyDragDropTextEventOf<IyDragOverTextEvent, TyDragDropEventType::ddDragOverText>;
using CyDragOverURLsEvent = CyDragDropURLsEventOf<IyDragOverURLsEvent, TyDragDropEventType::ddDragOverURLs>;
using CyDropTextEvent = CyDragDropTextEventOf<IyDropTextEvent, TyDragDropEventType::ddDropText>;
using CyDropURLsEvent = CyDragDropURLsEventOf<IyDropURLsEvent, TyDragDropEventType::ddDropURLs>;

class CyDropTarget;
using TyDropTargetDragDropEvent =
    std::function<void(CyDropTarget *Sender, const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept)>;

class IyDropTarget : public virtual IyObject {
public:
    // Each answers the event: accepted with the chosen action, or refused.
    // Reading the dragged data may raise out of DragEnter.
    virtual void DragEnter(QDragEnterEvent *Event) = 0;
    virtual void DragOver(QDragMoveEvent *Event) = 0;
    virtual void DragLeave(QDragLeaveEvent *Event) = 0;
    virtual void Drop(QDropEvent *Event) = 0;
    virtual TyDropTargetDragDropEvent getOnDragDrop() = 0;
    virtual void setOnDragDrop(const TyDropTargetDragDropEvent &OnDragDrop) = 0;
};

class CyDropTarget : public CyObject, public virtual IyDropTarget {
public:
    explicit CyDropTarget(QWidget *WinControl);
    ~CyDropTarget() override;

    void DragEnter(QDragEnterEvent *Event) override;
    void DragOver(QDragMoveEvent *Event) override;
    void DragLeave(QDragLeaveEvent *Event) override;
    void Drop(QDropEvent *Event) override;
    TyDropTargetDragDropEvent getOnDragDrop() override { return _OnDragDrop; }
    void setOnDragDrop(const TyDropTargetDragDropEvent &OnDragDrop) override { _OnDragDrop = OnDragDrop; }

    // Lets the window accept drops and hands its drag events to this object
    // (a drag whose data cannot be read is refused); Revoke undoes it.
    void Register();
    void Revoke();

    virtual void DragDrop(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept);
    // Ctrl asks for a copy, else a move; no fall-back from one to the other.
    virtual Qt::DropAction ChooseEffect(Qt::KeyboardModifiers KeyState, Qt::DropActions Effect);

    // The data of the current drag; none once the drag has ended.
    Ref<IyClipData> getClipData() const { return _ClipData; }

private:
    Qt::DropAction Step(QDropEvent *Event, int Kind);

    Ref<IyClipData> _ClipData;
    QPointer<QWidget> _WinControl;
    TyDropTargetDragDropEvent _OnDragDrop;
    std::unique_ptr<QObject> _Filter;
};

TyDragDropActionType DragDropActionOfEffect(Qt::DropAction Effect);
