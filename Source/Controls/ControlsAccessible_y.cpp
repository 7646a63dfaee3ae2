/*
 * Connects the program's controls to Qt's accessibility layer. Qt passes an object to the factory,
 * which wraps it if it is both a widget and a TyAccessibleControl; the wrapper then asks the
 * control afresh at each query and leaves the rest to QAccessibleWidget.
 */
#include "Controls/ControlsAccessible_y.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

class TyControlAccessibleInterface : public QAccessibleWidget {
public:
    TyControlAccessibleInterface(QWidget *Widget, TyAccessibleControl *Control)
        : QAccessibleWidget(Widget, Control->getAccessibleRole()), _Control(Control) {}

    QAccessible::Role role() const override { return _Control->getAccessibleRole(); }

    QString text(QAccessible::Text Kind) const override {
        switch (Kind) {
        case QAccessible::Name: {
            const QString Name = _Control->getAccessibleName();
            // An unnamed control falls back to the name Qt finds itself.
            return Name.isEmpty() ? QAccessibleWidget::text(Kind) : Name;
        }
        case QAccessible::Value:
            // A password field reports an empty value, so its text is not read aloud.
            return _Control->getAccessiblePassword() ? QString() : _Control->getAccessibleValue();
        default:
            return QAccessibleWidget::text(Kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        const int Checked = _Control->getAccessibleChecked();
        // At -1 the base state stays as it is; 0 gives checkable but unchecked.
        if (Checked != -1) {
            State.checkable = true;
            State.checked = Checked == 1;
        }
        State.readOnly = _Control->getAccessibleReadOnly();
        State.passwordEdit = _Control->getAccessiblePassword();
        State.editable = role() == QAccessible::EditableText && !State.readOnly;
        return State;
    }

private:
    // Not owned; it is the widget itself, seen through its other base class.
    TyAccessibleControl *_Control;
};

QAccessibleInterface *ControlsAccessibleFactory(const QString &, QObject *Object) {
    auto *Widget = qobject_cast<QWidget *>(Object);
    auto *Control = dynamic_cast<TyAccessibleControl *>(Object);
    // Null tells Qt that this factory does not handle the object.
    return Widget && Control ? new TyControlAccessibleInterface(Widget, Control) : nullptr;
}

} // namespace

void InstallControlsAccessible() {
    static const bool Installed = [] {
        QAccessible::installFactory(ControlsAccessibleFactory);
        return true;
    }();
    (void)Installed;
}

QString CaptionWithoutAccelerator(const QString &Caption) {
    QString Result;
    for (qsizetype I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == u'&') {
            if (I + 1 < Caption.size() && Caption[I + 1] == u'&')
                Result += u'&';
            ++I;
            // The second mark of a pair was already added above, so "A&&B" gives "A&B", while
            // "&File" gives "File" and a trailing "&" is dropped.
            if (I < Caption.size() && Caption[I] != u'&')
                Result += Caption[I];
            continue;
        }
        Result += Caption[I];
    }
    return Result;
}
