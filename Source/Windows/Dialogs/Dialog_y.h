#pragma once
// Small modal dialogs described by an XML text: the root element stands for
// the form, each child element for one control ("EditW" makes a TEditW),
// each attribute for a property or an event ("OnClick" names OK or Cancel)
// of it. The caller runs the dialog, reads the named controls back, and may
// run it again. Each dialog has a GUID under which the place the user left
// it is remembered while the program runs.

#include "Collections/Fast/FastAssoc_y.h"
#include "Collections/GUID_y.h"
#include "Collections/Quintle_y.h"

#include <QPointer>

class QWidget;
class TyDialogForm;

class IyDialog : public virtual IyObject {
public:
    // Places, shows modally and remembers the place; true after OK. The
    // dialogs' answer hook (Dialogs_xT.h), when set, answers instead: idOK
    // is OK.
    virtual bool Execute() = 0;
    // The control of that name among the form's direct children; raises
    // "Cannot find control" when there is none.
    virtual QWidget *FindWinControl(const QString &Name) = 0;
    virtual TyDialogForm *getForm() = 0;
    // The text of an edit or a combo box, the caption of a label; other
    // controls raise "Unsupported control".
    virtual QString getValue(const QString &Name) = 0;
    virtual void setValue(const QString &Name, const QString &Value) = 0;
};

class CyDialog : public CyObject, public virtual IyDialog {
public:
    // Format's "%s" places take Args in order, each escaped for XML, so that
    // a name with "<", "&" or a quote is shown as it is. A description that
    // is not well-formed, an unknown control class or method, or a property
    // that cannot be set raises; nothing of the dialog then remains.
    CyDialog(const TyGUID &GUID, const QString &Caption, const QString &Format, const TyArrayOfString &Args);
    ~CyDialog() override;

    bool Execute() override;
    QWidget *FindWinControl(const QString &Name) override;
    TyDialogForm *getForm() override;
    QString getValue(const QString &Name) override;
    void setValue(const QString &Name, const QString &Value) override;

    // The two methods an event attribute can name: each closes the form and
    // sets the result.
    void OK(QObject *Sender);
    void Cancel(QObject *Sender);

private:
    QPointer<TyDialogForm> _Dialog;
    bool _ExecResult = false;
    TyGUID _GUID;
};

// Scales Control and every control inside it from 96 pixels per inch to
// PixelsPerInch: bounds multiplied and divided, rounded, then the fonts.
void ScaleDialogControl(QWidget *Control, int32_t PixelsPerInch);

// ---------------------------------------------------------------------------
// Where each run-time dialog was left, per GUID, in memory only.

class IyDialogLocation : public virtual IyObject {
public:
    virtual QString getMonitorName() = 0;
    // From the monitor's work area, in its pixels.
    virtual int32_t getLeft() = 0;
    virtual int32_t getTop() = 0;
    // In the primary monitor's pixels.
    virtual int32_t getWidth() = 0;
    virtual int32_t getHeight() = 0;
};

class CyDialogLocation : public CyObject, public virtual IyDialogLocation {
public:
    CyDialogLocation(const QString &MonitorName, int32_t Left, int32_t Top, int32_t Width, int32_t Height)
        : _MonitorName(MonitorName), _Left(Left), _Top(Top), _Width(Width), _Height(Height) {}

    QString getMonitorName() override { return _MonitorName; }
    int32_t getLeft() override { return _Left; }
    int32_t getTop() override { return _Top; }
    int32_t getWidth() override { return _Width; }
    int32_t getHeight() override { return _Height; }

private:
    const QString _MonitorName;
    const int32_t _Left, _Top, _Width, _Height;
};

class IyDialogLocations : public virtual IyObject {
public:
    // Where it was left, kept inside the work area; centred on the main
    // window's monitor the first time or when that monitor is gone.
    virtual void Position(const TyGUID &GUID, const Ref<IyDialog> &Dialog) = 0;
    virtual void Remember(const TyGUID &GUID, const Ref<IyDialog> &Dialog) = 0;
    // The remembered location, null when there is none.
    virtual Ref<IyDialogLocation> getLocation(const TyGUID &GUID) = 0;
    virtual void setLocation(const TyGUID &GUID, const Ref<IyDialogLocation> &Location) = 0;
};

class CyDialogLocations : public CyObject, public virtual IyDialogLocations {
public:
    CyDialogLocations();

    void Position(const TyGUID &GUID, const Ref<IyDialog> &Dialog) override;
    void Remember(const TyGUID &GUID, const Ref<IyDialog> &Dialog) override;
    Ref<IyDialogLocation> getLocation(const TyGUID &GUID) override;
    void setLocation(const TyGUID &GUID, const Ref<IyDialogLocation> &Location) override;

private:
    Ref<IyFastObjectAssoc<IyGUID, IyDialogLocation>> _Locations;
};

// The program's one set, made on first use; UI thread only.
Ref<IyDialogLocations> DialogLocations();
