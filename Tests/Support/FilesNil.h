/*
 * Gives code that needs an IxFiles a complete object to call, without an application behind it.
 * Queries answer false, zero, null or a default value, and commands return at once, leaving their
 * reference arguments as the caller passed them. The requests for a file are the exception: they
 * hand out a fresh TxFileNil. The sole state is the set of event handlers, which the setters store
 * and the getters return, and which nothing here calls. No order of calls is needed, since no
 * method depends on another having run.
 */
#pragma once
// An application command object for tests of the libraries below the command
// layer: no documents, nothing available, every command does nothing, and
// the events keep what is assigned. A test overrides what it watches.

#include "System/FileNil_xT.h"

// Each method is marked override, so a changed signature in the interface fails to compile here
// instead of leaving a stray method behind. A new pure virtual method there needs an answer here
// too, or New can no longer create this class. The virtual base lets a test's subclass add another
// class that also derives virtually from IxFiles and still have one shared interface part.
class TxTestFilesNil : public TxObject, public virtual IxFiles {
public:
    void ActivateEvent() override {}
    void DeactivateEvent() override {}
    bool CanToggleAlwaysOnTop() override { return false; }
    bool IsAlwaysOnTop() override { return false; }
    // Keeps no state: IsAlwaysOnTop still answers false after a toggle. A test that needs the
    // change must override both methods.
    void ToggleAlwaysOnTop() override {}
    bool CanToggleFullScreen() override { return false; }
    bool IsFullScreen() override { return false; }
    void ToggleFullScreen() override {}
    // Begin and end are not counted, so a missing or surplus end goes unnoticed; a test of the
    // pairing has to count in its own overrides.
    void EditorBeginBlockUpdate(TxEditorBlockUpdates) override {}
    void EditorEndBlockUpdate(TxEditorBlockUpdates) override {}
    void EditorGoToLine(int32_t, int32_t) override {}
    bool CanReplaceTextInOpenDocuments() override { return false; }
    void ReplaceTextInOpenDocuments() override {}
    bool CanLoadTemplate() override { return false; }
    // The stream is not read, so its position is the same after the call.
    bool LoadOrReloadBufferedInputStream(const QString &, bool, const Ref<IyBufferedInputStream> &,
                                         const Ref<IyFiletype> &) override {
        return false;
    }
    // The string argument is not written on failure: a caller that passes "abc" still has "abc"
    // after the false.
    bool LoadTemplate(const QString &, TyModel *, QString &) override { return false; }
    bool LoadTemplateZip(const QString &, TyModel *, QString &) override { return false; }
    bool LoadText(const QString &) override { return false; }
    // A subclass that overrides one of these overloads hides the others of the same name for calls
    // through its own type, unless it adds a using declaration. Calls through IxFiles still reach
    // all of them.
    bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &, const TyArrayOfString &) override { return false; }
    bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &, const Ref<IyFastObjectList<IyURL>> &) override { return false; }
    bool OpenURLs(const TyArrayOfString &) override { return false; }
    bool OpenURL(const Ref<IyPageIndex_GLOBAL_> &, const Ref<IyURL> &, QString &,
                 const Ref<IyUTF8ToCharErrorHandler> &) override {
        return false;
    }
    bool OpenURL(const Ref<IyURL> &, QString &, const Ref<IyUTF8ToCharErrorHandler> &) override { return false; }
    bool OpenURL(const QString &, TyXMLErrSeverity, bool, const Ref<IyGUID> &, bool, bool, QString &) override {
        return false;
    }
    bool LoadFromAnyPath() override { return false; }
    bool LoadFromAnyURL() override { return false; }
    bool LoadFromServer(TyModel *) override { return false; }
    bool OpenFolder(const Ref<IyURL> &) override { return false; }
    bool OpenZip(const Ref<IyURL> &) override { return false; }
    // The conversions return nothing, so a caller can't tell from the call that no output was
    // written.
    void ConvertCSVToXML(TyModel *) override {}
    void ConvertCSVToXML(const Ref<IyImportCSVScenario> &, const Ref<IyURL> &) override {}
    void ConvertCSVToXML(const QString &, const Ref<IyURL> &) override {}
    void ConvertExcelToXML(TyModel *) override {}
    void ConvertExcelToXML(const Ref<IyImportExcelScenario> &, const Ref<IyURL> &) override {}
    void ConvertExcelToXML(const QString &, const Ref<IyURL> &) override {}
    // Saving reports false although there is nothing to save. Code that goes on only after a
    // successful save stops here, so a test of the later steps must override this to return true.
    bool SaveAll() override { return false; }
    bool SaveAllWithAsking(bool) override { return false; }
    bool CloseAll(bool, bool) override { return false; }
    bool CloseAllWithoutAsking(bool, bool) override { return false; }
    bool NewProject() override { return false; }
    bool OpenAnyProject() override { return false; }
    bool OpenProject(const Ref<IyURL> &) override { return false; }
    bool SaveProjectAs() override { return false; }
    bool SaveProjectAs(const Ref<IyURL> &, QString &) override { return false; }
    bool SaveProjectIfUntitled() override { return false; }
    bool CloseProject() override { return false; }
    void OpenExplorer(const TyArrayOfString &) override {}
    bool EvalShortcut(uint16_t, TShiftState) override { return false; }
    // The flag is not set here. A caller that hands it on to EndNoAutomaticValidation must
    // initialise it first, or it reads an indeterminate value.
    void BeginNoAutomaticValidation(bool &) override {}
    void EndNoAutomaticValidation(bool) override {}
    void BeginNoPaint() override {}
    void EndNoPaint() override {}
    bool CanCopyToClipboard() override { return false; }
    void CopyToClipboard() override {}
    bool CanCutToClipboard() override { return false; }
    void CutToClipboard() override {}
    bool CanPasteFromClipboard() override { return false; }
    void PasteFromClipboard() override {}
    bool CanUndo() override { return false; }
    void Undo() override {}
    bool CanRedo() override { return false; }
    void Redo() override {}
    // A null result reference stays null, and one that already held a number keeps it, so the
    // return value alone says whether something was found.
    bool Find(const QString &, Ref<IyInteger> &) override { return false; }
    bool Find(const Ref<IyURL> &, Ref<IyInteger> &) override { return false; }
    // As the reference is left alone, a caller must look at the returned false before using the
    // data.
    bool OpenXMLInputData(const Ref<IyURL> &, Ref<IyXMLInputData> &) override { return false; }
    bool OpenXMLInputDataWithoutContent(const Ref<IyURL> &, Ref<IyXMLInputData> &) override { return false; }
    bool OpenXOMInputTree(const Ref<IyURL> &, Ref<IyXOMInputTree> &) override { return false; }
    bool CanCheckWellformedness() override { return false; }
    void CheckWellformedness() override {}
    bool CanValidate() override { return false; }
    void Validate() override {}
    bool CanValidateAll() override { return false; }
    void ValidateAll() override {}
    bool CanValidateURL(const Ref<IyURL> &) override { return false; }
    void ValidateURL(const Ref<IyURL> &) override {}
    bool CanXSLTransform() override { return false; }
    void XSLTransform() override {}
    bool CanSetupXSLTransformation() override { return false; }
    void SetupXSLTransformation() override {}
    bool CanFormatAll() override { return false; }
    void FormatAll() override {}
    // The result is null, not an empty dictionary, so a caller that looks up or iterates without a
    // null check fails with this object.
    Ref<IyStringDictionary> GetXMLScenarios() override { return nullptr; }
    Ref<IyStringDictionary> GetXSLTScenarios() override { return nullptr; }
    void CleanUpXMLScenarios() override {}
    void CleanUpXSLTScenarios() override {}
    void UpdateXMLScenarios(const Ref<IyURL> &, const Ref<IyURL> &) override {}
    void UpdateXSLTScenarios(const Ref<IyURL> &, const Ref<IyURL> &) override {}
    // The GUID reference is not filled in: a caller that starts with a null one still has null
    // afterwards and has no marker to pass to DestroyMarker.
    void CreateMarker(const QString &, const Ref<IyXMLLocation> &, bool, const Ref<IyXMLErr> &,
                      Ref<IyGUID> &) override {}
    void CreateMarker(const Ref<IyXMLErr> &, bool, Ref<IyGUID> &) override {}
    void CreateMarker(const Ref<IyXMLErr> &, bool, Ref<IyGUID> &, Ref<IyXMLErr> &) override {}
    // False even when the same error is passed twice, in line with CreateMarker creating nothing.
    bool MarkerIsCurrent(const Ref<IyXMLErr> &, const Ref<IyGUID> &, const Ref<IyXMLErr> &) override { return false; }
    void DestroyAllMarkers(const QString &) override {}
    void DestroyMarker(const QString &, const Ref<IyGUID> &) override {}
    void UpdateFiletypeAfterChangeInSettings() override {}
    void UpdateXMLCatalog(TyModel *) override {}
    // From here on the Can methods and their commands are independent: calling a command without
    // asking first is harmless, and overriding the Can method alone gives a command that is
    // available but still does nothing.
    bool CanOpenGeneralOptionsDialog() override { return false; }
    void OpenGeneralOptionsDialog() override {}
    bool CanCustomizeColors() override { return false; }
    void CustomizeColors() override {}
    bool CanCustomizeFrameworks() override { return false; }
    void CustomizeFrameworks(TyModel *, TyModel *) override {}
    bool CanOpenEditorOptionsDialog() override { return false; }
    void OpenEditorOptionsDialog() override {}
    bool CanCustomizeFonts() override { return false; }
    // The Customize methods that return bool answer false, so code that refreshes only after true
    // does no refresh.
    bool CustomizeFonts() override { return false; }
    bool CanOpenWorkspaceOptionsDialog() override { return false; }
    void OpenWorkspaceOptionsDialog() override {}
    bool CanCustomizeIndentation() override { return false; }
    bool CustomizeIndentation() override { return false; }
    bool CanCustomizeShortcuts() override { return false; }
    bool CustomizeShortcuts() override { return false; }
    bool CanCustomizeServers() override { return false; }
    void CustomizeServers(TyModel *) override {}
    bool CanCustomizeLanguage() override { return false; }
    void CustomizeLanguage() override {}
    bool CanCustomizeSnippets() override { return false; }
    void CustomizeSnippets(TyModel *) override {}
    bool CanOpenXMLCompletionOptionsDialog() override { return false; }
    void OpenXMLCompletionOptionsDialog() override {}
    bool CanOpenXMLFormattingOptionsDialog() override { return false; }
    void OpenXMLFormattingOptionsDialog() override {}
    bool CanOpenXMLValidationOptionsDialog() override { return false; }
    void OpenXMLValidationOptionsDialog() override {}
    bool CanOpenXPathEvaluationOptionsDialog() override { return false; }
    void OpenXPathEvaluationOptionsDialog() override {}
    bool CanOpenXSLTTransformationOptionsDialog() override { return false; }
    void OpenXSLTTransformationOptionsDialog() override {}
    bool CanOpenSchemaViewerDialog() override { return false; }
    void OpenSchemaViewerDialog() override {}
    bool CanCustomizeXMLCatalogs() override { return false; }
    bool CustomizeXMLCatalogs(TyModel *, TyModel *) override { return false; }
    bool CanShowHelpContents() override { return false; }
    void ShowHelpContents() override {}
    bool CanShowHelpSearch() override { return false; }
    void ShowHelpSearch() override {}
    bool CanShowOnlineContactUs() override { return false; }
    void ShowOnlineContactUs() override {}
    bool CanShowOnlineFAQ() override { return false; }
    void ShowOnlineFAQ() override {}
    bool CanShowAbout() override { return false; }
    void ShowAbout() override {}
    // The commands for these queries stand further up, such as LoadFromAnyPath and OpenFolder. A
    // test that makes one available has to override both places.
    bool CanLoadFromAnyPath() override { return false; }
    bool CanLoadFromAnyURL() override { return false; }
    bool CanLoadFromServer() override { return false; }
    bool CanOpenFolder() override { return false; }
    bool CanOpenZip() override { return false; }
    bool CanConvertCSVToXML() override { return false; }
    bool CanConvertExcelToXML() override { return false; }
    bool CanOpen() override { return false; }
    bool CanSaveAll() override { return false; }
    bool CanCloseAll() override { return false; }
    bool CanCloseAllButActive() override { return false; }
    bool CanNewProject() override { return false; }
    bool CanOpenAnyProject() override { return false; }
    bool CanOpenProject() override { return false; }
    bool CanSaveProjectAs() override { return false; }
    bool CanCloseProject() override { return false; }
    bool CanEvalShortcut() override { return false; }
    bool CanScanForDTDsXSDs() override { return false; }
    // Not null, so callers may use the result directly. Each call creates another object, though:
    // two calls give unequal references, and whatever is set on the first is not seen on the
    // second. A test that needs a lasting active file must keep one and return it from an
    // override.
    Ref<IxFile> getActive() override { return New<TxFileNil>(); }
    bool getIsComServer() override { return false; }
    bool getIsVisible() override { return false; }
    void setIsVisible(bool) override {}
    // Returns value-initialised options each time. The setter drops its arguments, so setting and
    // then reading gives the defaults again.
    TyEditorOptions getEditorOptions() override { return {}; }
    void setEditorOptions(const TyEditorOptions &, TyEditorOptionSet) override {}
    TxWorkspaceOptions getWorkspaceOptions() override { return {}; }
    void setWorkspaceOptions(TxWorkspaceOptions) override {}
    // Agrees with the absence of documents: a loop from 0 to getCount() - 1 runs no step.
    int32_t getCount() override { return 0; }
    // The index is ignored, so getFiles(0) and getFiles(-1) both return a new object although the
    // count is 0. An index error in the tested code does not show up here.
    Ref<IxFile> getFiles(int32_t) override { return New<TxFileNil>(); }
    // The template getters return null, not empty groups; callers have to check before walking
    // them.
    Ref<IyTemplateGroup> getFiletypeTemplates() override { return nullptr; }
    Ref<IyTemplateGroup> getFixedTemplates() override { return nullptr; }
    Ref<IyTemplateFile> getNewFileTemplate() override { return nullptr; }
    Ref<IyTemplateGroup> getUserTemplates() override { return nullptr; }
    // Each event has room for one handler, and setting another replaces it. To see a handler run,
    // a test must fetch it through the getter and call it itself, because OpenURL, SaveAll and the
    // other commands don't.
    TxFilesOpenEvent getOnOpen() override { return _OnOpen; }
    void setOnOpen(const TxFilesOpenEvent &Value) override { _OnOpen = Value; }
    TxFilesOpenWithTemplateEvent getOnOpenWithTemplate() override { return _OnOpenWithTemplate; }
    void setOnOpenWithTemplate(const TxFilesOpenWithTemplateEvent &Value) override { _OnOpenWithTemplate = Value; }
    TxFilesOpenProjectEvent getOnOpenProject() override { return _OnOpenProject; }
    void setOnOpenProject(const TxFilesOpenProjectEvent &Value) override { _OnOpenProject = Value; }
    TxFilesOpenZipEvent getOnOpenZip() override { return _OnOpenZip; }
    void setOnOpenZip(const TxFilesOpenZipEvent &Value) override { _OnOpenZip = Value; }
    TxFilesReopenEvent getOnReopen() override { return _OnReopen; }
    void setOnReopen(const TxFilesReopenEvent &Value) override { _OnReopen = Value; }
    TxFilesSaveEvent getOnSave() override { return _OnSave; }
    void setOnSave(const TxFilesSaveEvent &Value) override { _OnSave = Value; }
    TxFilesSaveAsEvent getOnSaveAs() override { return _OnSaveAs; }
    void setOnSaveAs(const TxFilesSaveAsEvent &Value) override { _OnSaveAs = Value; }
    TxFilesCloseEvent getOnClose() override { return _OnClose; }
    void setOnClose(const TxFilesCloseEvent &Value) override { _OnClose = Value; }

private:
    // Default-constructed until a setter runs. They are private, so a test's subclass reaches them
    // through the getters and setters as well.
    TxFilesOpenEvent _OnOpen;
    TxFilesOpenWithTemplateEvent _OnOpenWithTemplate;
    TxFilesOpenProjectEvent _OnOpenProject;
    TxFilesOpenZipEvent _OnOpenZip;
    TxFilesReopenEvent _OnReopen;
    TxFilesSaveEvent _OnSave;
    TxFilesSaveAsEvent _OnSaveAs;
    TxFilesCloseEvent _OnClose;
};
