/*
 * Maps the active document's file type and the kind of work asked for to one of the tool objects
 * that the constructor makes once. The Can queries and the operations share this choice, so what a
 * query allows is what the operation runs, as long as the active document stays the same.
 * Validation of all files or of a URL bypasses the file type and goes to its own tools. Each
 * operation asserts its Can query before it runs.
 */
#include "Sync/Tools_y.h"

#include "Collections/Assert_y.h"
#include "Sync/ToolsCheckValidate_y.h"
#include "Sync/ToolsXSLT_y.h"
#include "System/Command_xI.h"
#include "Windows/Editor/Editor_xT.h"

static const char *const cToolsModule = "Sync/Tools_y.cpp";

// Each step passes a null on, so no file list, no active file and a file without an editor all
// give the same null result.
Ref<IyFiletype> ActiveEditorFiletype() {
    const Ref<IxFiles> files = Files();
    const Ref<IxFile> active = files ? files->getActive() : nullptr;
    TxEditor *editor = active ? active->getEditor() : nullptr;
    return editor ? editor->getFiletypeRecord() : nullptr;
}

CyTools::CyTools()
    : _CheckActiveJSONFileTool(New<CyCheckActiveJSONFileTool>()),
      _CheckActiveXMLFileTool(New<CyCheckActiveXMLFileTool>()),
      _CheckActiveXSLTFileTool(New<CyCheckActiveXSLTFileTool>()),
      _ValidateActiveDTDFileTool(New<CyValidateActiveDTDFileTool>()),
      _ValidateActiveJSONFileTool(New<CyValidateActiveJSONFileTool>()),
      _ValidateActiveXMLFileTool(New<CyValidateActiveXMLFileTool>()),
      _ValidateActiveXSLTFileTool(New<CyValidateActiveXSLTFileTool>()),
      _ValidateAllFilesTool(New<CyValidateAllFilesTool>()), _ValidateFileURLTool(New<CyValidateFileURLTool>()),
      _ValidateFolderURLTool(New<CyValidateFolderURLTool>()),
      _XSLTTransformActiveXMLFileTool(New<CyXSLTTransformActiveXMLFileTool>()),
      _XSLTTransformActiveXSLTFileTool(New<CyXSLTTransformActiveXSLTFileTool>()) {}

Ref<IyTool> CyTools::ActiveFileTool(TyToolKind Kind) {
    const Ref<IyFiletype> filetype = ActiveEditorFiletype();
    if (!filetype)
        return nullptr;
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when a file type is added.
    switch (filetype->getID()) {
    case TyFiletypeID::idJSON:
        if (Kind == TyToolKind::tkCheck)
            return _CheckActiveJSONFileTool;
        // Checking is dealt with above, so tkTransform is what ends in null: a JSON document
        // cannot be transformed, and CanXSLTTransformActiveFile answers false for it.
        return Kind == TyToolKind::tkValidate ? _ValidateActiveJSONFileTool : nullptr;
    case TyFiletypeID::idXML:
        // The namespace kind, not the tools, keeps stylesheets away from the
        // plain XML tools.
        if (filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet) {
            if (Kind == TyToolKind::tkCheck)
                return _CheckActiveXSLTFileTool;
            // Whatever is neither check nor validate gets the transformation tool, here and for
            // plain XML below. A new TyToolKind would land there too unless it is tested first.
            return Kind == TyToolKind::tkValidate ? _ValidateActiveXSLTFileTool : _XSLTTransformActiveXSLTFileTool;
        }
        if (Kind == TyToolKind::tkCheck)
            return _CheckActiveXMLFileTool;
        return Kind == TyToolKind::tkValidate ? _ValidateActiveXMLFileTool : _XSLTTransformActiveXMLFileTool;
    case TyFiletypeID::idDTD:
        // A DTD can only be validated; check and transform give null.
        return Kind == TyToolKind::tkValidate ? _ValidateActiveDTDFileTool : nullptr;
    case TyFiletypeID::idBinary:
    case TyFiletypeID::idHTML:
    case TyFiletypeID::idRelaxNCSchema:
    case TyFiletypeID::idText:
        break;
    }
    return nullptr;
}

bool CyTools::CanRunActiveFileTool(TyToolKind Kind) {
    const Ref<IyTool> tool = ActiveFileTool(Kind);
    return tool && tool->CanRun(nullptr);
}

// Line comes from the public operation, so the assertion names that caller and not this shared
// helper. The tool is looked up a second time after the assertion and used without a null test,
// which relies on the active document not changing in between.
void CyTools::RunActiveFileTool(TyToolKind Kind, int Line) {
    yAssert(CanRunActiveFileTool(Kind), cToolsModule, Line);
    ActiveFileTool(Kind)->Run(nullptr);
}

bool CyTools::CanCheckActiveFile() { return CanRunActiveFileTool(TyToolKind::tkCheck); }
bool CyTools::CanValidateActiveFile() { return CanRunActiveFileTool(TyToolKind::tkValidate); }
bool CyTools::CanXSLTTransformActiveFile() { return CanRunActiveFileTool(TyToolKind::tkTransform); }
bool CyTools::CanValidateAllFiles() { return _ValidateAllFilesTool->CanRun(nullptr); }

// A null URL, or one that is neither file nor folder, gives false.
bool CyTools::CanValidateURL(const Ref<IyURL> &ActualURL) {
    if (!ActualURL)
        return false;
    if (ActualURL->getIsFile())
        return _ValidateFileURLTool->CanRun(ActualURL);
    if (ActualURL->getIsFolder())
        return _ValidateFolderURLTool->CanRun(ActualURL);
    return false;
}

void CyTools::CheckActiveFile() { RunActiveFileTool(TyToolKind::tkCheck, __LINE__); }
void CyTools::ValidateActiveFile() { RunActiveFileTool(TyToolKind::tkValidate, __LINE__); }
void CyTools::XSLTTransformActiveFile() { RunActiveFileTool(TyToolKind::tkTransform, __LINE__); }

void CyTools::ValidateAllFiles() {
    yAssert(CanValidateAllFiles(), cToolsModule, __LINE__);
    _ValidateAllFilesTool->Run(nullptr);
}

void CyTools::ValidateURL(const Ref<IyURL> &ActualURL) {
    // Comes first because the lines below use ActualURL without a null test.
    yAssert(CanValidateURL(ActualURL), cToolsModule, __LINE__);
    if (ActualURL->getIsFile())
        _ValidateFileURLTool->Run(ActualURL);
    else {
        // CanValidateURL admits only files and folders, so what is not a file must be a folder
        // here.
        yAssert(ActualURL->getIsFolder(), cToolsModule, __LINE__);
        _ValidateFolderURLTool->Run(ActualURL);
    }
}

Ref<IyTools> Tools() {
    // A function-local static is built on the first call, and only once even if threads race for
    // it.
    static const Ref<IyTools> tools = New<CyTools>();
    return tools;
}
