#pragma once
// The global parameters of an XSLT stylesheet as a grid of names and values:
// what the stylesheet and its modules declare, overlaid with the values a
// scenario or the user gave. A parameter that keeps its declared default
// shows it in italics; values are XPath expressions. The setup dialog shows
// the grid read-only; the parameters dialog is where values are changed.

#include "IO/URL_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"
#include "XMLProcessor/XSLTParameters_y.h"

#include <functional>

class QTableWidget;
class TActionManagerW;
class TPushButtonW;

class TyXSLTParametersInspector : public QWidget {
    Q_OBJECT
public:
    explicit TyXSLTParametersInspector(QWidget *Owner = nullptr);

    // The declarations of the stylesheet at XSLTURL (none: no stylesheet),
    // then the values of the parameter data text OldParameters.
    void Open(const Ref<IyURL> &XSLTURL, const QString &OldParameters);
    void Close();

    bool getReadOnly() const { return _ReadOnly; }
    void setReadOnly(bool Value) { _ReadOnly = Value; }
    Ref<IyXSLTParameters> getXSLTParameters() const { return _XSLTParameters; }
    QTableWidget *getTreeView() const { return _TreeView; }
    // Whether a value is being edited.
    bool getIsEditing() const;
    // A value typed for row Index, as the cell editor stores it.
    void NewText(int32_t Index, const QString &Text);

    std::function<void()> OnLeftButtonDoubleClick;

private:
    void Reload();

    bool _ReadOnly = false;
    bool _Loading = false;
    Ref<IyXSLTParameters> _XSLTParameters;
    Ref<IyURL> _XSLTURL;
    QTableWidget *_TreeView = nullptr;
};

class TyXSLTParametersDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyXSLTParametersDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }
    TyXSLTParametersInspector *getXSLTParametersInspector() const { return _XSLTParametersInspector; }
    // False while a value is being edited: OK and Cancel (Enter and Escape)
    // then end the edit, keeping or dropping the value, and close the dialog
    // the next time.
    bool getOKEnabled() const;
    void OKActionExecute();
    void CancelActionExecute();

    // The first value cell takes the focus, its editor open.
    int ShowModal() override;

protected:
    void keyPressEvent(QKeyEvent *Event) override;

private:
    TActionManagerW *_ActionManagerW = nullptr;
    TyXSLTParametersInspector *_XSLTParametersInspector = nullptr;
};

// The one instance, made at the first call.
TyXSLTParametersDialog *GetXSLTParametersDialog(TActionManagerW *ActionManager);
