/*
 * Reads and changes a widget's font one property at a time. Nothing is cached: getters ask the
 * widget, and setters copy its current font, change one attribute and set the copy, so the other
 * attributes survive. Once the widget is gone, getters give empty, 0 or false and setters do
 * nothing.
 */
#include "Controls/ControlFont_y.h"

#include <QFont>
#include <QWidget>

TyControlFont::TyControlFont(QWidget *Control) : QObject(Control), _Control(Control) {
    setObjectName(QStringLiteral("Font"));
}

QString TyControlFont::getName() const { return _Control ? _Control->font().family() : QString(); }

void TyControlFont::setName(const QString &Value) {
    if (!_Control)
        return;
    QFont Font = _Control->font();
    Font.setFamily(Value);
    _Control->setFont(Font);
}

// Gives -1 when the font's size was set in pixels, as QFont does.
int TyControlFont::getSize() const { return _Control ? _Control->font().pointSize() : 0; }

void TyControlFont::setSize(int Value) {
    if (Value < 1 || !_Control)
        return;
    QFont Font = _Control->font();
    Font.setPointSize(Value);
    _Control->setFont(Font);
}

bool TyControlFont::getBold() const { return _Control && _Control->font().bold(); }

void TyControlFont::setBold(bool Value) {
    if (!_Control)
        return;
    QFont Font = _Control->font();
    Font.setBold(Value);
    _Control->setFont(Font);
}

bool TyControlFont::getItalic() const { return _Control && _Control->font().italic(); }

void TyControlFont::setItalic(bool Value) {
    if (!_Control)
        return;
    QFont Font = _Control->font();
    Font.setItalic(Value);
    _Control->setFont(Font);
}

TyControlFont *ControlFontOf(QWidget *Control) {
    // Direct children only, or a nested control's font object could be returned instead.
    if (auto *Existing = Control->findChild<TyControlFont *>(QString(), Qt::FindDirectChildrenOnly))
        return Existing;
    return new TyControlFont(Control);
}
