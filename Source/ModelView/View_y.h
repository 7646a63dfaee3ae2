#pragma once
// The base of the bound controls: a wrapper around one inner control, bound
// through Model and XPath to one node of a document, with its own node of
// the model-view tree. The concrete views fill the inner control in
// Synchronize and write the user's changes back through the node's
// wrappers. UI thread only.

#include "Controls/WinControl_y.h"
#include "ModelView/Model_y.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <utility>

// Unsets a control's handler for the life of the scope and puts it back,
// also when the scope ends by an error: a synchronisation must not write
// back what it shows.
template <class F> class TyHandlerDetach {
public:
    explicit TyHandlerDetach(F &Slot) : _Slot(Slot), _Kept(std::exchange(Slot, nullptr)) {}
    ~TyHandlerDetach() { _Slot = std::move(_Kept); }
    TyHandlerDetach(const TyHandlerDetach &) = delete;
    TyHandlerDetach &operator=(const TyHandlerDetach &) = delete;

private:
    F &_Slot;
    F _Kept;
};

class TyView : public TWinControlWrapper {
    Q_OBJECT
public:
    using TyDoubleClickEvent = std::function<void(TyView *Sender)>;

    explicit TyView(QWidget *Owner = nullptr);
    ~TyView() override;

    virtual void Synchronize(bool Reset) = 0;
    virtual void DoubleClickEvent(QObject *Sender);
    Ref<IyMV> GetAsMV() { return _MV; }
    Ref<IyMV> SourceMV() { return _Model ? _Model->GetAsMV() : nullptr; }
    // The node at XPath below the model's data; null without one.
    virtual Ref<IyDOMNode> getXMLData();
    // The data node's child at CurrentIndex (every kind of child counts).
    virtual Ref<IyDOMNode> getXMLCurrent();
    // The strip below the inner control, which the view paints itself.
    virtual QRect getBackgroundRect();
    virtual int32_t getCurrentIndex() = 0;
    virtual void setCurrentIndex(int32_t Value) = 0;
    virtual QString getCurrentText() = 0;
    virtual void setCurrentText(const QString &Value) = 0;
    virtual QString getSelectedText() = 0;
    virtual void setSelectedText(const QString &Value) = 0;

    bool getActive() const { return _Active; }
    // A change synchronises the view and everything below it (Reset true).
    void setActive(bool Value);
    bool getEnabledExtra() const { return _EnabledExtra; }
    // Synchronises the view itself (Reset false), changed or not.
    void setEnabledExtra(bool Value);
    TyModel *getModel() const { return _Model; }
    void setModel(TyModel *Model);
    QString getXPath() const { return _XPath; }
    void setXPath(const QString &XPath);
    TyDoubleClickEvent getOnDoubleClick() const { return _OnDoubleClick; }
    void setOnDoubleClick(const TyDoubleClickEvent &Value) { _OnDoubleClick = Value; }

protected:
    // Active and EnabledExtra set and a data node there: the rule most
    // concrete views enable their control by.
    void ApplyEnablingRule();
    // Runs a write-back: an error keeps the user's change in the control and
    // the data as it was, and is shown once until a write succeeds again.
    void WriteBack(const std::function<void()> &Write);
    void paintEvent(QPaintEvent *Event) override;

private:
    Ref<CyMV> _MV;
    QPointer<TyModel> _Model;
    QMetaObject::Connection _ModelWatch;
    QString _XPath = QStringLiteral(".");
    TyDoubleClickEvent _OnDoubleClick;
    bool _Active = true;
    bool _EnabledExtra = true;
    bool _WriteFailureShown = false;
};
