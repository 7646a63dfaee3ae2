#include "Workbench/ElbowSplitter_y.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

// The dotted bar over the docking area: it takes no mouse input.
class TyElbowSplitterBar : public QWidget {
public:
    explicit TyElbowSplitterBar(QWidget *Elbow) : QWidget(Elbow) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter Painter(this);
        Painter.fillRect(rect(), Qt::white);
        Painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

// Esc of the control that had the focus when the drag began; every other key
// goes on to the control.
class TyElbowSplitterKeys : public QObject {
public:
    explicit TyElbowSplitterKeys(CyElbowSplitter *Splitter) : _Splitter(Splitter) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        if (Event->type() == QEvent::KeyPress)
            return _Splitter->KeyDownEvent(static_cast<QKeyEvent *>(Event)->key());
        return QObject::eventFilter(Watched, Event);
    }

private:
    CyElbowSplitter *_Splitter;
};

CyElbowSplitter::CyElbowSplitter(TyDockHostDirection Direction, QWidget *Elbow,
                                 const Ref<IyDockHostWrapper> &DockHostWrapper, int32_t XorY_Min, int32_t XorY_Max,
                                 int32_t XorY_Start)
    : _Direction(Direction), _Elbow(Elbow), _DockHostWrapper(DockHostWrapper), _XorY_Min(XorY_Min), _XorY_Max(XorY_Max),
      _XorY_Start(XorY_Start), _XorY_(XorY_Start) {
    _ActiveControl = QApplication::focusWidget();
    _Keys = new TyElbowSplitterKeys(this);
    if (_ActiveControl)
        _ActiveControl->installEventFilter(_Keys);
    _Bar = new TyElbowSplitterBar(Elbow);
    DrawSplitter();
}

CyElbowSplitter::~CyElbowSplitter() {
    if (_ActiveControl)
        _ActiveControl->removeEventFilter(_Keys);
    delete _Keys;
    delete _Bar.data();
}

QWidget *CyElbowSplitter::getBar() { return _Bar && !_Bar->isHidden() ? _Bar.data() : nullptr; }

void CyElbowSplitter::DrawSplitter() {
    if (!_Bar)
        return;
    if (_XorY_Start == -1) {
        _Bar->hide();
        return;
    }
    TyDockHost *Host = _DockHostWrapper->getDockHost();
    if (!Host)
        return;
    QRect R = Host->geometry();
    const int32_t Shift = _XorY_ - _XorY_Start;
    R.translate(_Direction == TyDockHostDirection::dirHorizontal ? QPoint(Shift, 0) : QPoint(0, Shift));
    _Bar->setGeometry(R);
    _Bar->show();
    _Bar->raise();
}

void CyElbowSplitter::MoveTo(int32_t X, int32_t Y) {
    int32_t V = _Direction == TyDockHostDirection::dirVertical ? Y : X;
    if (V < _XorY_Min)
        V = _XorY_Min;
    if (V > _XorY_Max)
        V = _XorY_Max;
    _XorY_ = V;
    DrawSplitter();
}

bool CyElbowSplitter::KeyDownEvent(int Key) {
    if (Key != Qt::Key_Escape)
        return false;
    _XorY_Start = -1;
    DrawSplitter();
    return true;
}
