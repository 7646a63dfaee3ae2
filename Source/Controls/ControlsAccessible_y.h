#pragma once
// What the program's own controls tell Qt's accessibility layer (screen
// readers, test tools): their role, name, value and check state. A control
// derives from TyAccessibleControl and answers; one factory, installed by
// the first control made, hands Qt an interface that asks it.

#include <QAccessible>
#include <QString>

class TyAccessibleControl {
public:
    virtual ~TyAccessibleControl() = default;
    virtual QAccessible::Role getAccessibleRole() const = 0;
    // The caption without its accelerator marks, or the label of a field.
    virtual QString getAccessibleName() const { return QString(); }
    // The text of an edit or the shown item of a combo box.
    virtual QString getAccessibleValue() const { return QString(); }
    // -1 for a control without a check state, else 0 or 1.
    virtual int getAccessibleChecked() const { return -1; }
    virtual bool getAccessibleReadOnly() const { return false; }
    virtual bool getAccessiblePassword() const { return false; }
};

// Installs the factory once; every control's constructor calls it.
void InstallControlsAccessible();

// A caption as read aloud: "&&" becomes "&", a single "&" goes.
QString CaptionWithoutAccelerator(const QString &Caption);
