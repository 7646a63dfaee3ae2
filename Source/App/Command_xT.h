#pragma once
// The application command object (see Command_xI.h) and the global Files.
// It keeps no list of documents: every answer about them is asked of the
// editor groups at the moment of the call.

#include <optional>

#include "IO/Parameters_y.h"
#include "System/CommandPromptBuilder_y.h"
#include "System/Command_xI.h"
#include "System/FileNil_xT.h"
#include "ToolWindows/EditorGroups_y.h"

class TOpenFileDialog;
class TSaveFileDialog;
class TSaveFileDialogForXMLFiles;
class TyOpenFromFTPOrWebDAVServerDialog;
class TySaveToFTPOrWebDAVServerDialog;

class TxFiles : public TxObject, public virtual IxFiles {
public:
    // The documents are those of EditorGroups unless another manager is given.
    explicit TxFiles(const Ref<IyEditorGroups> &EditorGroups = nullptr);
    ~TxFiles() override;

    void ActivateEvent() override;
    void DeactivateEvent() override;
    bool CanToggleAlwaysOnTop() override { return true; }
    bool IsAlwaysOnTop() override;
    void ToggleAlwaysOnTop() override;
    bool CanToggleFullScreen() override { return true; }
    bool IsFullScreen() override;
    void ToggleFullScreen() override;
    void EditorBeginBlockUpdate(TxEditorBlockUpdates EditorBlockUpdates) override;
    void EditorEndBlockUpdate(TxEditorBlockUpdates EditorBlockUpdates) override;
    void EditorGoToLine(int32_t Line, int32_t Linepos) override;
    bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const TyArrayOfString &URLs) override;
    bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyFastObjectList<IyURL>> &URLs) override;
    bool OpenURLs(const TyArrayOfString &URLs) override;
    bool OpenURL(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyURL> &URL, QString &Error,
                 const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override;
    bool OpenURL(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override;
    bool NewProject() override;
    bool OpenProject(const Ref<IyURL> &ProjectURL) override;
    bool EvalShortcut(uint16_t CharCode, TShiftState Keys) override;
    void BeginNoAutomaticValidation(bool &AutomaticValidationREM) override;
    void EndNoAutomaticValidation(bool AutomaticValidationREM) override;
    void BeginNoLayoutAndPaint() override;
    void EndNoLayoutAndPaint() override;
    void BeginNoPaint() override;
    void EndNoPaint() override;
    bool CanCopyToClipboard() override;
    void CopyToClipboard() override;
    bool CanCutToClipboard() override;
    void CutToClipboard() override;
    bool CanPasteFromClipboard() override;
    void PasteFromClipboard() override;
    bool CanUndo() override;
    void Undo() override;
    bool CanRedo() override;
    void Redo() override;
    bool Find(const QString &URL, Ref<IyInteger> &Where) override;
    bool Find(const Ref<IyURL> &URL, Ref<IyInteger> &Where) override;
    bool OpenXMLInputData(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XMLInputData) override;
    bool OpenXMLInputDataWithoutContent(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XMLInputData) override;
    bool OpenXOMInputTree(const Ref<IyURL> &URL, Ref<IyXOMInputTree> &XOMInputTree) override;
    void CreateMarker(const QString &URL, const Ref<IyXMLLocation> &Location, bool Visible, const Ref<IyXMLErr> &XMLErr,
                      Ref<IyGUID> &Marker) override;
    void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker) override;
    void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker,
                      Ref<IyXMLErr> &XMLErrImproved) override;
    bool MarkerIsCurrent(const Ref<IyXMLErr> &XMLErr, const Ref<IyGUID> &Marker,
                         const Ref<IyXMLErr> &XMLErrShown) override;
    void DestroyAllMarkers(const QString &URL) override;
    void DestroyMarker(const QString &URL, const Ref<IyGUID> &Marker) override;
    void UpdateFiletypeAfterChangeInSettings() override;
    bool CanNewProject() override { return true; }
    bool CanOpenProject() override { return true; }
    bool CanEvalShortcut() override { return true; }
    bool CanScanForDTDsXSDs() override;
    Ref<IxFile> getActive() override;
    bool getIsComServer() override;
    bool getIsVisible() override;
    void setIsVisible(bool IsVisible) override;
    TyEditorOptions getEditorOptions() override { return _EditorOptions; }
    void setEditorOptions(const TyEditorOptions &Value, TyEditorOptionSet Which = cAllEditorOptions) override;
    TxWorkspaceOptions getWorkspaceOptions() override;
    void setWorkspaceOptions(TxWorkspaceOptions WorkspaceOptions) override;
    int32_t getCount() override;
    Ref<IxFile> getFiles(int32_t Index) override;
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

    // Held by a document while its page is being replaced, so that the new
    // page does not ask about outside changes again.
    void BeginReloading() { ++_Reloading; }
    void EndReloading() { --_Reloading; }
    bool getIsReloading() const { return _Reloading > 0; }

    // The command line of a second process: the program file, then the
    // option "new-project" (ProjectURL none) or "project" with the URL.
    static Ref<IyCommandPromptBuilder> SecondProcessCommandPrompt(const Ref<IyURL> &ProjectURL);

    // Opening, saving and closing documents (Command_xT.cpp). Folders open
    // in the Files window, archives in the Archive window, URLs and server
    // files through their dialogs: until those exist, these answer false.
    bool LoadOrReloadBufferedInputStream(const QString &BaseURL, bool BaseURLIsReal,
                                         const Ref<IyBufferedInputStream> &BufferedInputStream,
                                         const Ref<IyFiletype> &Filetype) override;
    bool LoadText(const QString &Text) override;
    bool OpenURL(const QString &URL, TyXMLErrSeverity ErrSeverity, bool HyperAllowed, const Ref<IyGUID> &Marker,
                 bool MarkerVisible, bool FocusEditor, QString &Error) override;
    bool LoadFromAnyPath() override;
    bool LoadFromAnyURL() override;
    bool LoadFromServer(TyModel *ServersModel) override;
    bool OpenFolder(const Ref<IyURL> &URL) override;
    bool OpenZip(const Ref<IyURL> &URL) override;
    void OpenExplorer(const TyArrayOfString &Tab) override;
    bool SaveAll() override;
    bool SaveAllWithAsking(bool SaveActive) override;
    bool CloseAll(bool CloseActive, bool AppTerminating) override;
    bool CloseAllWithoutAsking(bool CloseActive, bool AppTerminating) override;
    bool CanOpen() override { return true; }
    bool CanLoadFromAnyPath() override { return true; }
    bool CanLoadFromAnyURL() override { return true; }
    bool CanLoadFromServer() override { return true; }
    bool CanOpenFolder() override { return true; }
    bool CanOpenZip() override { return true; }
    bool CanSaveAll() override;
    bool CanCloseAll() override { return getCount() > 0; }
    bool CanCloseAllButActive() override { return getCount() > 1; }
    // Nothing reads workbooks yet: asked once, the answer is no.
    bool CanConvertExcelToXML() override;

    // Projects (Command_xT_Projects.cpp).
    bool OpenAnyProject() override;
    bool SaveProjectAs() override;
    bool SaveProjectAs(const Ref<IyURL> &ProjectURL, QString &Error) override;
    bool SaveProjectIfUntitled() override;
    bool CloseProject() override;
    bool CanOpenAnyProject() override { return true; }
    bool CanSaveProjectAs() override { return true; }
    bool CanCloseProject() override;

    // The editor groups the documents are asked of.
    Ref<IyEditorGroups> getEditorGroups() { return Groups(); }
    // The folder of the last active document ("TN:file_last_active"), with
    // a trailing "/"; the documents folder when none is recorded.
    static QString LastActiveFolder();
    // The folder of the last active document as a URL, without a password
    // (the login manager asks for it); else the documents folder.
    static QString LastActiveFolderURL();
    // A file name typed without extension gets the pattern's of the chosen
    // filter ("*.xml" adds ".xml"; "*.*" adds nothing).
    static QString WithFilterExtension(const QString &FileName, const QString &Filter, int32_t FilterIndex);

    // Templates, tools, preferences and help come with their own commands;
    // until then they are not available and do nothing.
    // Any document whose replace command is offered (Command_xT_Find.cpp).
    bool CanReplaceTextInOpenDocuments() override;
    void ReplaceTextInOpenDocuments() override;
    bool CanLoadTemplate() override { return true; }
    bool LoadTemplate(const QString &URL, TyModel *ServersModel, QString &Error) override;
    // Copies an archive template to a file the user names and opens that.
    bool LoadTemplateZip(const QString &URL, TyModel *ServersModel, QString &Error) override;
    // The choose-file and choose-scenario dialogs, then the conversion.
    void ConvertCSVToXML(TyModel *ServersModel) override;
    // A new document from the XML template holding the file converted by the
    // scenario; a file that cannot be read raises before anything is made.
    void ConvertCSVToXML(const Ref<IyImportCSVScenario> &CSVScenario, const Ref<IyURL> &CSVURL) override;
    // Raises "Scenario "%s" could not be found." for an unknown name.
    void ConvertCSVToXML(const QString &CSVScenarioName, const Ref<IyURL> &CSVURL) override;
    // The same three for workbooks: the scenario names the worksheet.
    void ConvertExcelToXML(TyModel *ServersModel) override;
    void ConvertExcelToXML(const Ref<IyImportExcelScenario> &ExcelScenario, const Ref<IyURL> &ExcelURL) override;
    void ConvertExcelToXML(const QString &ExcelScenarioName, const Ref<IyURL> &ExcelURL) override;
    // Command_xT_Tools.cpp: checking, validating and transforming.
    bool CanCheckWellformedness() override;
    void CheckWellformedness() override;
    bool CanValidate() override;
    void Validate() override;
    bool CanValidateAll() override;
    void ValidateAll() override;
    bool CanValidateURL(const Ref<IyURL> &URL) override;
    void ValidateURL(const Ref<IyURL> &URL) override;
    bool CanXSLTransform() override;
    void XSLTransform() override;
    bool CanSetupXSLTransformation() override;
    void SetupXSLTransformation() override;
    // Every open document that can be formatted, checked first; what each
    // answers is not reported.
    bool CanFormatAll() override;
    void FormatAll() override;
    // Command_xT_Scenarios.cpp: the tables of "Scenarios.xml" and Save As.
    Ref<IyStringDictionary> GetXMLScenarios() override;
    Ref<IyStringDictionary> GetXSLTScenarios() override;
    void CleanUpXMLScenarios() override;
    void CleanUpXSLTScenarios() override;
    void UpdateXMLScenarios(const Ref<IyURL> &OldURL, const Ref<IyURL> &NewURL) override;
    void UpdateXSLTScenarios(const Ref<IyURL> &OldURL, const Ref<IyURL> &NewURL) override;
    void UpdateXMLCatalog(TyModel *XMLCatalogsModel) override;   // Command_xT_Help.cpp
    bool CanOpenGeneralOptionsDialog() override { return true; } // Command_xT_Preferences.cpp, with the ones below
    void OpenGeneralOptionsDialog() override;
    bool CanCustomizeColors() override { return true; }
    void CustomizeColors() override;
    bool CanCustomizeFrameworks() override { return true; }
    void CustomizeFrameworks(TyModel *FrameworksModel, TyModel *ServersModel) override; // Command_xT_Frameworks.cpp
    bool CanOpenEditorOptionsDialog() override { return true; }
    void OpenEditorOptionsDialog() override;
    bool CanCustomizeFonts() override { return true; }
    bool CustomizeFonts() override;
    bool CanOpenWorkspaceOptionsDialog() override { return true; }
    void OpenWorkspaceOptionsDialog() override;
    bool CanCustomizeIndentation() override { return true; }
    bool CustomizeIndentation() override;
    bool CanCustomizeShortcuts() override { return true; }
    bool CustomizeShortcuts() override;
    bool CanCustomizeServers() override { return true; }
    void CustomizeServers(TyModel *ServersModel) override;
    bool CanCustomizeLanguage() override { return true; }
    void CustomizeLanguage() override;
    bool CanCustomizeSnippets() override { return true; }
    void CustomizeSnippets(TyModel *SnippetsModel) override; // Command_xT_Frameworks.cpp
    bool CanOpenXMLCompletionOptionsDialog() override { return true; }
    void OpenXMLCompletionOptionsDialog() override;
    bool CanOpenXMLFormattingOptionsDialog() override { return true; }
    void OpenXMLFormattingOptionsDialog() override;
    bool CanOpenXMLValidationOptionsDialog() override { return true; }
    void OpenXMLValidationOptionsDialog() override;
    bool CanOpenXPathEvaluationOptionsDialog() override { return true; }
    void OpenXPathEvaluationOptionsDialog() override;
    bool CanOpenXSLTTransformationOptionsDialog() override { return true; }
    void OpenXSLTTransformationOptionsDialog() override;
    bool CanOpenSchemaViewerDialog() override;
    void OpenSchemaViewerDialog() override;
    bool CanCustomizeXMLCatalogs() override { return true; }
    bool CustomizeXMLCatalogs(TyModel *ServersModel, TyModel *XMLCatalogsModel) override; // Command_xT_Frameworks.cpp
    bool CanShowHelpContents() override; // Command_xT_Help.cpp, with the seven below
    void ShowHelpContents() override;
    bool CanShowHelpSearch() override;
    void ShowHelpSearch() override;
    bool CanShowOnlineContactUs() override;
    void ShowOnlineContactUs() override;
    bool CanShowOnlineFAQ() override;
    void ShowOnlineFAQ() override;
    bool CanShowAbout() override { return true; }
    void ShowAbout() override;
    bool CanConvertCSVToXML() override { return true; }
    // New documents from templates (Command_xT_Templates.cpp); the template
    // sources are read when first asked for.
    Ref<IyTemplateGroup> getFiletypeTemplates() override;
    Ref<IyTemplateGroup> getFixedTemplates() override;
    Ref<IyTemplateFile> getNewFileTemplate() override;
    Ref<IyTemplateGroup> getUserTemplates() override;

private:
    Ref<IyTemplateGroup> _FiletypeTemplates, _FixedTemplates, _UserTemplates;
    Ref<IyTemplateFile> _NewFileTemplate;

private:
    Ref<IyEditorGroups> Groups();
    // A new page from the "XML File with XML" template holding the
    // parameter "XML" of a conversion.
    void OpenConvertedTable(const Ref<IyParameters> &Parameters);
    // Each open document from the first, inside the no-paint bracket.
    void ForEachFile(const std::function<void(const Ref<IxFile> &File)> &Action);
    // The document's number when one is open with that URL, else 0.
    int32_t IndexOf(const Ref<IyURL> &URL);
    // One document into the editor groups: brought forward when it is open,
    // else loaded by the active editor window (at the place when one is given).
    bool Load(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyURL> &URL, QString &Error,
              const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    bool LoadChecked(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyURL> &URL, QString &Error,
                     const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    void RaiseOpen(const Ref<IxFile> &File);

    Ref<IyEditorGroups> _EditorGroups;
    int32_t _AutomaticValidationCount = 0;
    std::optional<bool> _ErrorBarWishInBracket;
    void ApplyIsXMLErrorBarVisible(bool IsXMLErrorBarVisible);
    TyEditorOptions _EditorOptions;
    TxWorkspaceOptions _WorkspaceOptions;
    int32_t _Reloading = 0;
    TxFilesOpenEvent _OnOpen;
    TxFilesOpenWithTemplateEvent _OnOpenWithTemplate;
    TxFilesOpenProjectEvent _OnOpenProject;
    TxFilesOpenZipEvent _OnOpenZip;
    TxFilesReopenEvent _OnReopen;
    TxFilesSaveEvent _OnSave;
    TxFilesSaveAsEvent _OnSaveAs;
    TxFilesCloseEvent _OnClose;

    // The dialogs last fetched from the dialog factory for this object or a
    // document's command object; the factory owns them.
    friend class TxFile;
    TOpenFileDialog *_OpenFileDialog = nullptr;
    TSaveFileDialogForXMLFiles *_SaveFileDialogForXMLFiles = nullptr;
    TyOpenFromFTPOrWebDAVServerDialog *_OpenFromFTPOrWebDAVServerDialog = nullptr;
    TySaveToFTPOrWebDAVServerDialog *_SaveToFTPOrWebDAVServerDialog = nullptr;
    TOpenFileDialog *_OpenProjectDialogW = nullptr;
    TSaveFileDialog *_SaveProjectAsDialogW = nullptr;
    // 0 not yet asked, 1 yes, -1 no.
    int32_t _CanConvertExcelToXML = 0;
};
