#pragma once
// The single entry of the explicit, user-started tools: check
// well-formedness, validate, validate all open documents, validate a file or
// folder URL and run an XSLT transformation. The tool is picked by the file
// type of the active document, read afresh on every call, and runs at once on
// the UI thread. Each operation may run only when its Can query answers true;
// anything else is a programming error.

#include "IO/URL_y.h"
#include "XML/Filetype_y.h"

class IyTool : public virtual IyObject {
public:
    // ActualURL is the file or folder of the URL tools; the tools of the
    // active document get null and ignore it.
    virtual bool CanRun(const Ref<IyURL> &ActualURL) = 0;
    virtual void Run(const Ref<IyURL> &ActualURL) = 0;
};

class IyTools : public virtual IyObject {
public:
    virtual bool CanCheckActiveFile() = 0;
    virtual bool CanValidateActiveFile() = 0;
    virtual bool CanValidateAllFiles() = 0;
    virtual bool CanValidateURL(const Ref<IyURL> &ActualURL) = 0;
    virtual bool CanXSLTTransformActiveFile() = 0;
    virtual void CheckActiveFile() = 0;
    virtual void ValidateActiveFile() = 0;
    virtual void ValidateAllFiles() = 0;
    virtual void ValidateURL(const Ref<IyURL> &ActualURL) = 0;
    virtual void XSLTTransformActiveFile() = 0;
};

class CyTools : public CyObject, public virtual IyTools {
public:
    CyTools();

    bool CanCheckActiveFile() override;
    bool CanValidateActiveFile() override;
    bool CanValidateAllFiles() override;
    bool CanValidateURL(const Ref<IyURL> &ActualURL) override;
    bool CanXSLTTransformActiveFile() override;
    void CheckActiveFile() override;
    void ValidateActiveFile() override;
    void ValidateAllFiles() override;
    void ValidateURL(const Ref<IyURL> &ActualURL) override;
    void XSLTTransformActiveFile() override;

private:
    enum class TyToolKind { tkCheck, tkValidate, tkTransform };
    // The tool for the active document, null when there is none or its kind
    // offers none.
    Ref<IyTool> ActiveFileTool(TyToolKind Kind);
    bool CanRunActiveFileTool(TyToolKind Kind);
    void RunActiveFileTool(TyToolKind Kind, int Line);

    const Ref<IyTool> _CheckActiveJSONFileTool;
    const Ref<IyTool> _CheckActiveXMLFileTool;
    const Ref<IyTool> _CheckActiveXSLTFileTool;
    const Ref<IyTool> _ValidateActiveDTDFileTool;
    const Ref<IyTool> _ValidateActiveJSONFileTool;
    const Ref<IyTool> _ValidateActiveXMLFileTool;
    const Ref<IyTool> _ValidateActiveXSLTFileTool;
    const Ref<IyTool> _ValidateAllFilesTool;
    const Ref<IyTool> _ValidateFileURLTool;
    const Ref<IyTool> _ValidateFolderURLTool;
    const Ref<IyTool> _XSLTTransformActiveXMLFileTool;
    const Ref<IyTool> _XSLTTransformActiveXSLTFileTool;
};

// The process-wide facade, made by the first call, released at the end.
Ref<IyTools> Tools();

// The file type of the active document's editor; null when no document with
// an editor is active.
Ref<IyFiletype> ActiveEditorFiletype();
