/*
 * Binds a control to a document node in both directions. Changes of model, XPath or Active run an
 * update through the view's tree node, while user edits reach the document through WriteBack. The
 * data and current nodes are resolved on each call and not kept, so a replaced document node is
 * picked up at the next lookup.
 */
#include "ModelView/View_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Quintle_y.h"

#include <QPaintEvent>
#include <QPainter>

TyView::TyView(QWidget *Owner) : TWinControlWrapper(Owner) { _MV = New<CyComponentMV<TyView>>(this); }

TyView::~TyView() { _MV->Detach(); }

void TyView::DoubleClickEvent(QObject *) {
    if (_OnDoubleClick)
        _OnDoubleClick(this);
}

Ref<IyDOMNode> TyView::getXMLData() { return _Model ? SelectBelow(_Model->getXMLData(), _XPath) : nullptr; }

Ref<IyDOMNode> TyView::getXMLCurrent() {
    const int32_t index = getCurrentIndex();
    // A negative index means no current item, and the data is then not looked up.
    const Ref<IyDOMNode> data = index >= 0 ? getXMLData() : nullptr;
    if (!data)
        return nullptr;
    const Ref<IyDOMNodeList> children = data->getChildNodes();
    // With three children, index 3 already answers null.
    return children && index < children->getLength() ? children->getItem(index) : nullptr;
}

QRect TyView::getBackgroundRect() {
    // In a view 100 wide and 50 high, an inner control of height 20 leaves rows 20 to 49. At
    // height 50 the rectangle is empty and paintEvent draws nothing.
    const int32_t top = getWinControl() ? getWinControl()->height() : 0;
    return QRect(QPoint(0, top), QPoint(width() - 1, height() - 1));
}

void TyView::setActive(bool Value) {
    if (Value == _Active)
        return;
    _Active = Value;
    _MV->Update(true);
}

void TyView::setEnabledExtra(bool Value) {
    _EnabledExtra = Value;
    Synchronize(false);
}

void TyView::setModel(TyModel *Model) { RebindMV(this, _MV, _Model, Model, _ModelWatch); }

void TyView::setXPath(const QString &XPath) {
    _XPath = XPath.isEmpty() ? QStringLiteral(".") : XPath;
    _MV->Update(true);
}

void TyView::ApplyEnablingRule() { setEnabled(_Active && _EnabledExtra && bool(_MV->getXMLData())); }

void TyView::WriteBack(const std::function<void()> &Write) {
    try {
        Write();
        // Only a successful write re-arms the message: fail, fail, success, fail shows two.
        _WriteFailureShown = false;
    } catch (const CyNilObjectException &) {
        // No data node: the control keeps what the user did; there is
        // nothing to write into and nothing went wrong.
    } catch (const std::exception &E) {
        // One message for a run of failing writes (each keystroke writes).
        if (!_WriteFailureShown) {
            _WriteFailureShown = true;
            ShowException(E);
        }
    }
}

void TyView::paintEvent(QPaintEvent *Event) {
    const QRect rect = getBackgroundRect();
    if (rect.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(rect.intersected(Event->rect()), palette().window());
}
