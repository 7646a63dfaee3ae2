#pragma once
// The setup of an XSLT transformation for the active document: by XML file
// (the document is the input, one scenario per input document) or by XSLT
// file (the document is a stylesheet, one scenario per stylesheet, reached
// through the stylesheet that includes or imports it deepest). The setup
// dialog is filled from the stored scenario or with defaults, and what the
// user confirms is stored in "Scenarios.xml".

#include "Collections/Quintle_y.h"

#include <QString>

class IyToolsDialog : public virtual IyObject {
public:
    virtual bool CanShow() = 0;
    virtual void Show() = 0;
    // Show, answering whether a scenario was stored and, when one was, its
    // key (the XML URL by XML file, the XSLT URL by XSLT file).
    virtual bool Show(QString &StoredKey) = 0;
};

class IyToolsDialogs : public virtual IyObject {
public:
    virtual bool CanSetupXSLTTransformation() = 0;
    virtual void SetupXSLTTransformation() = 0;
    virtual bool SetupXSLTTransformation(QString &StoredKey) = 0;
};

class CySetupXSLTTransformationByXMLToolsDialog : public CyObject, public virtual IyToolsDialog {
public:
    bool CanShow() override;
    void Show() override;
    bool Show(QString &StoredKey) override;
};

class CySetupXSLTTransformationByXSLTToolsDialog : public CyObject, public virtual IyToolsDialog {
public:
    bool CanShow() override;
    void Show() override;
    bool Show(QString &StoredKey) override;
};

class CyToolsDialogs : public CyObject, public virtual IyToolsDialogs {
public:
    CyToolsDialogs();
    bool CanSetupXSLTTransformation() override;
    void SetupXSLTTransformation() override;
    bool SetupXSLTTransformation(QString &StoredKey) override;

private:
    // The dialog for the active document; null when it can have none.
    Ref<IyToolsDialog> ActiveDialog();

    const Ref<IyToolsDialog> _SetupXSLTTransformationByXMLToolsDialog;
    const Ref<IyToolsDialog> _SetupXSLTTransformationByXSLTToolsDialog;
};

// The process-wide setup, made by the first call, released at the end.
Ref<IyToolsDialogs> ToolsDialogs();
