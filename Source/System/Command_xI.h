#pragma once
// The command layer: every action of the main window ends here, in the
// application command object (IxFiles, the global Files) or in the command
// object of one open document (IxFile).

#include "Collections/Fast/FastList_y.h"
#include "Collections/GUID_y.h"
#include "Collections/StringDictionary_y.h"
#include "IO/Decoder_y.h"
#include "IO/URL_y.h"
#include "System/Templates_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLInputData_y.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// A node tree of the Java side; none exists until the Java host is built.
class IyXOMInputTree;
class IyPageIndex_GLOBAL_;
class IyBufferedInputStream;
class IyEncoding;
class IyXMLAddress;
class IyXMLLocation;
class IyImportCSVScenario;
class IyImportExcelScenario;
class TxEditor;
class TPageW;
class TyModel;
class TyXMLElementNavigator;
class TyXMLErrorBar;
struct TxEditorSearchReport;
struct TxEditorReplaceReport;

// The editor's text options (the editors read them from here too).
enum class TxTextOption : uint8_t {
    toBlockUndoRedo,
    toFolding,
    toHyperlinkDetection,
    toTextWrap,
    toWhitespaceVisible,
    toXMLElementNavigatorVisible,
    toXMLErrorBarVisible
};
using TxTextOptions = TySet<TxTextOption>;
enum class TxWorkspaceOption { woLargeToolbarIcons, woStatusBarVisible, woToolbarVisible };
using TxWorkspaceOptions = TySet<TxWorkspaceOption>;

// The other option sets belong to the editor, the formatter and the text
// model; the command layer only passes them through, so their members are
// declared there.
enum class TxIndentationOption;
using TxIndentationOptions = TySet<TxIndentationOption>;
enum class TxMarginOption;
using TxMarginOptions = TySet<TxMarginOption>;
enum class TxXMLCompletionOption;
using TxXMLCompletionOptions = TySet<TxXMLCompletionOption>;
enum class TyXMLFormattingOption : uint8_t;
using TyXMLFormattingOptions = TySet<TyXMLFormattingOption>;
enum class TyXMLLayoutOption : uint8_t;
using TyXMLLayoutOptions = TySet<TyXMLLayoutOption>;
enum class TxEditorBlockUpdate;
using TxEditorBlockUpdates = TySet<TxEditorBlockUpdate>;
enum class TShiftStateMember;
using TShiftState = TySet<TShiftStateMember>;
enum class TyFoldingOperation;
enum class TyFoldingSelection;

// The editor options a document has and new documents get, as one value.
struct TyEditorOptions {
    bool IsXMLElementNavigatorVisible = false;
    bool IsXMLErrorBarVisible = false;
    TxIndentationOptions IndentationOptions;
    TxMarginOptions MarginOptions;
    TxTextOptions TextOptions;
    TxXMLCompletionOptions XMLCompletionOptions;
    TyXMLFormattingOptions XMLFormattingOptions;
    QString XMLFormattingTextDefault;
    QString XMLFormattingTextPreserve;
    TyXMLLayoutOptions XMLLayoutOptions;
    bool IndentUsingSpaces = false;
    int32_t IndentWidth = 4;
    bool operator==(const TyEditorOptions &) const = default;
};
// Each field of TyEditorOptions, to name those a setter changes.
enum class TyEditorOption : uint8_t {
    eoIsXMLElementNavigatorVisible,
    eoIsXMLErrorBarVisible,
    eoIndentationOptions,
    eoMarginOptions,
    eoTextOptions,
    eoXMLCompletionOptions,
    eoXMLFormattingOptions,
    eoXMLFormattingTextDefault,
    eoXMLFormattingTextPreserve,
    eoXMLLayoutOptions,
    eoIndentUsingSpaces,
    eoIndentWidth,
};
using TyEditorOptionSet = TySet<TyEditorOption>;
inline constexpr TyEditorOptionSet cAllEditorOptions = TyEditorOptionSet::FromBits((1u << 12) - 1);
// Copies the options Which names from From to To.
inline void AssignEditorOptions(TyEditorOptions &To, const TyEditorOptions &From, TyEditorOptionSet Which) {
    using enum TyEditorOption;
    if (Which.contains(eoIsXMLElementNavigatorVisible))
        To.IsXMLElementNavigatorVisible = From.IsXMLElementNavigatorVisible;
    if (Which.contains(eoIsXMLErrorBarVisible))
        To.IsXMLErrorBarVisible = From.IsXMLErrorBarVisible;
    if (Which.contains(eoIndentationOptions))
        To.IndentationOptions = From.IndentationOptions;
    if (Which.contains(eoMarginOptions))
        To.MarginOptions = From.MarginOptions;
    if (Which.contains(eoTextOptions))
        To.TextOptions = From.TextOptions;
    if (Which.contains(eoXMLCompletionOptions))
        To.XMLCompletionOptions = From.XMLCompletionOptions;
    if (Which.contains(eoXMLFormattingOptions))
        To.XMLFormattingOptions = From.XMLFormattingOptions;
    if (Which.contains(eoXMLFormattingTextDefault))
        To.XMLFormattingTextDefault = From.XMLFormattingTextDefault;
    if (Which.contains(eoXMLFormattingTextPreserve))
        To.XMLFormattingTextPreserve = From.XMLFormattingTextPreserve;
    if (Which.contains(eoXMLLayoutOptions))
        To.XMLLayoutOptions = From.XMLLayoutOptions;
    if (Which.contains(eoIndentUsingSpaces))
        To.IndentUsingSpaces = From.IndentUsingSpaces;
    if (Which.contains(eoIndentWidth))
        To.IndentWidth = From.IndentWidth;
}

// What has editor options (a document; the documents, as the defaults of new
// ones): the value is read and set whole, and each option through it under
// its own name.
class IxEditorOptionsHolder : public virtual IxObject {
public:
    virtual TyEditorOptions getEditorOptions() = 0;
    // Sets the options Which names to those of Value; the others stay.
    virtual void setEditorOptions(const TyEditorOptions &Value, TyEditorOptionSet Which = cAllEditorOptions) = 0;

    bool getIsXMLElementNavigatorVisible() { return getEditorOptions().IsXMLElementNavigatorVisible; }
    void setIsXMLElementNavigatorVisible(bool IsXMLElementNavigatorVisible) {
        setEditorOption(&TyEditorOptions::IsXMLElementNavigatorVisible, IsXMLElementNavigatorVisible,
                        TyEditorOption::eoIsXMLElementNavigatorVisible);
    }
    bool getIsXMLErrorBarVisible() { return getEditorOptions().IsXMLErrorBarVisible; }
    void setIsXMLErrorBarVisible(bool IsXMLErrorBarVisible) {
        setEditorOption(&TyEditorOptions::IsXMLErrorBarVisible, IsXMLErrorBarVisible,
                        TyEditorOption::eoIsXMLErrorBarVisible);
    }
    TxIndentationOptions getIndentationOptions() { return getEditorOptions().IndentationOptions; }
    void setIndentationOptions(TxIndentationOptions IndentationOptions) {
        setEditorOption(&TyEditorOptions::IndentationOptions, IndentationOptions, TyEditorOption::eoIndentationOptions);
    }
    TxMarginOptions getMarginOptions() { return getEditorOptions().MarginOptions; }
    void setMarginOptions(TxMarginOptions MarginOptions) {
        setEditorOption(&TyEditorOptions::MarginOptions, MarginOptions, TyEditorOption::eoMarginOptions);
    }
    TxTextOptions getTextOptions() { return getEditorOptions().TextOptions; }
    void setTextOptions(TxTextOptions TextOptions) {
        setEditorOption(&TyEditorOptions::TextOptions, TextOptions, TyEditorOption::eoTextOptions);
    }
    TxXMLCompletionOptions getXMLCompletionOptions() { return getEditorOptions().XMLCompletionOptions; }
    void setXMLCompletionOptions(TxXMLCompletionOptions XMLCompletionOptions) {
        setEditorOption(&TyEditorOptions::XMLCompletionOptions, XMLCompletionOptions,
                        TyEditorOption::eoXMLCompletionOptions);
    }
    TyXMLFormattingOptions getXMLFormattingOptions() { return getEditorOptions().XMLFormattingOptions; }
    void setXMLFormattingOptions(TyXMLFormattingOptions XMLFormattingOptions) {
        setEditorOption(&TyEditorOptions::XMLFormattingOptions, XMLFormattingOptions,
                        TyEditorOption::eoXMLFormattingOptions);
    }
    QString getXMLFormattingTextDefault() { return getEditorOptions().XMLFormattingTextDefault; }
    void setXMLFormattingTextDefault(const QString &XMLFormattingTextDefault) {
        setEditorOption(&TyEditorOptions::XMLFormattingTextDefault, XMLFormattingTextDefault,
                        TyEditorOption::eoXMLFormattingTextDefault);
    }
    QString getXMLFormattingTextPreserve() { return getEditorOptions().XMLFormattingTextPreserve; }
    void setXMLFormattingTextPreserve(const QString &XMLFormattingTextPreserve) {
        setEditorOption(&TyEditorOptions::XMLFormattingTextPreserve, XMLFormattingTextPreserve,
                        TyEditorOption::eoXMLFormattingTextPreserve);
    }
    TyXMLLayoutOptions getXMLLayoutOptions() { return getEditorOptions().XMLLayoutOptions; }
    void setXMLLayoutOptions(TyXMLLayoutOptions XMLLayoutOptions) {
        setEditorOption(&TyEditorOptions::XMLLayoutOptions, XMLLayoutOptions, TyEditorOption::eoXMLLayoutOptions);
    }
    bool getIndentUsingSpaces() { return getEditorOptions().IndentUsingSpaces; }
    void setIndentUsingSpaces(bool IndentUsingSpaces) {
        setEditorOption(&TyEditorOptions::IndentUsingSpaces, IndentUsingSpaces, TyEditorOption::eoIndentUsingSpaces);
    }
    int32_t getIndentWidth() { return getEditorOptions().IndentWidth; }
    void setIndentWidth(int32_t IndentWidth) {
        setEditorOption(&TyEditorOptions::IndentWidth, IndentWidth, TyEditorOption::eoIndentWidth);
    }

private:
    template <class T> void setEditorOption(T TyEditorOptions::*Field, const T &Value, TyEditorOption Which) {
        TyEditorOptions options;
        options.*Field = Value;
        setEditorOptions(options, {Which});
    }
};

// The command object of one open document: every command that concerns one
// document, each a pair of an availability query (CanX) and the operation X,
// which callers run only after the query said yes. It keeps no state of its
// own; every answer is read from its page at the moment of the call. When no
// document is active the same questions go to the null document (TxFileNil),
// which answers "no".
class IxFiles;

class IxFile : public virtual IxEditorOptionsHolder {
public:
    // Reloads when the file changed outside the program (asking first when
    // there are unsaved changes).
    virtual void CheckReloadFromURLNeeded() = 0;
    // Records the document as the last active file of the workspace.
    virtual void UpdateAfterActivation() = 0;
    virtual void UpdateAfterSave() = 0;
    virtual void UpdateAfterSaveAs() = 0;

    // Saving, reloading and closing.
    virtual bool ReloadFromBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream) = 0;
    virtual bool ReloadFromURL() = 0;
    virtual bool ReloadFromURLWithoutAsking() = 0;
    virtual bool Save(const QString &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL,
                      QString &Error) = 0;
    virtual bool Save(bool MustBeLocal) = 0;
    virtual bool SaveToAnyPath(const QString &Caption) = 0;
    virtual bool SaveToPath(const QString &Path) = 0;
    virtual bool SaveToAnyURL(const QString &Caption, TyModel *ServersModel) = 0;
    virtual bool SaveToURL(const QString &URL) = 0;
    // Closes the page, asking to save unsaved changes.
    virtual bool Close() = 0;
    virtual bool CloseWithoutAsking() = 0;

    // Editing, navigation and markers.
    virtual bool FollowHyperlink() = 0;
    virtual bool Print() = 0;
    virtual bool CopyPathToClipboard() = 0;
    virtual bool CopyURLToClipboard() = 0;
    virtual bool CopyXPath() = 0;
    // True when the document is saved, asking with the formatted message.
    virtual bool FileIsSaved(const QString &Format, const TyArgs &Args) = 0;
    virtual bool PreviewInDefaultBrowser() = 0;
    virtual bool FindAnyText() = 0;
    virtual bool FindPreviousText() = 0;
    virtual bool FindNextText() = 0;
    virtual bool GoToAnyLine() = 0;
    virtual bool SearchAndReplaceAnyText() = 0;
    virtual void CreateMarker(const Ref<IyXMLLocation> &Location, bool Visible, const Ref<IyXMLErr> &XMLErr,
                              Ref<IyGUID> &Marker) = 0;
    virtual void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker) = 0;
    virtual void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker,
                              Ref<IyXMLErr> &XMLErrImproved) = 0;
    // The visible marker the call above made for XMLErr, improved into
    // XMLErrShown, is what the same call would make now.
    virtual bool MarkerIsCurrent(const Ref<IyXMLErr> &XMLErr, const Ref<IyGUID> &Marker,
                                 const Ref<IyXMLErr> &XMLErrShown) = 0;
    virtual void DestroyAllMarkers() = 0;
    // Lets the editor detect its file type again after a settings change.
    virtual void UpdateFiletypeAfterChangeInSettings() = 0;

    // Refactoring.
    virtual void RenameElements() = 0;
    virtual void RenameNamespacePrefix() = 0;
    virtual void CommentSelection() = 0;
    virtual void UncommentSelection() = 0;
    virtual void SurroundWithElementTags() = 0;
    virtual void RemoveElementTags() = 0;
    virtual void DeleteAttributes() = 0;
    virtual void DeleteAttribute() = 0;
    virtual void JoinElements() = 0;
    virtual void SplitElement() = 0;
    virtual void CopyTextInSelection() = 0;
    virtual void DeleteTextInSelection() = 0;
    virtual void LowercaseTextInSelection() = 0;
    virtual void UppercaseTextInSelection() = 0;

    // Search and replace with the find dialogs' options.
    virtual bool CanSearch(const QString &SearchWhat) = 0;
    virtual bool CanReplace(const QString &SearchWhat, const QString &ReplaceWith) = 0;
    virtual bool CanReplaceAll(const QString &SearchWhat, const QString &ReplaceWith) = 0;
    virtual bool CanReplaceRest(const QString &SearchWhat, const QString &ReplaceWith) = 0;
    virtual bool Search(const QString &SearchWhat, bool CaseSensitive, int32_t Direction, bool RegExpr,
                        bool WholeWordOnly, bool WrapAround, TxEditorSearchReport &Report) = 0;
    virtual bool Replace(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, int32_t Direction,
                         bool RegExpr, bool WholeWordOnly, bool WrapAround, TxEditorSearchReport &Report) = 0;
    virtual bool ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, bool RegExpr,
                            bool WholeWordOnly, TxEditorReplaceReport &Report) = 0;
    virtual bool ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive,
                             int32_t Direction, bool RegExpr, bool WholeWordOnly, TxEditorReplaceReport &Report) = 0;

    // Layout, snippets, bookmarks, folding, zoom and element moves.
    virtual void FormatDocument() = 0;
    virtual void SmartIndentDocument() = 0;
    virtual void SmartIndentSelectedLines() = 0;
    virtual void Snippet(const QString &SnippetText) = 0;
    virtual void ClearAllBookmarks() = 0;
    virtual void CreateBookmark(int32_t Bookmark) = 0;
    virtual void GoToBookmark(int32_t Bookmark) = 0;
    virtual void ExecuteFoldingService(TyFoldingOperation Operation, TyFoldingSelection Selection) = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    virtual void ResetZoom() = 0;
    virtual void GoToBeginOfCurrentElement() = 0;
    virtual void GoToEndOfCurrentElement() = 0;
    virtual void SelectCurrentElement() = 0;
    virtual void SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) = 0;

    // Schemas: association, sample documents, generated schemas, learning.
    virtual bool CanAssociateDTDOrSchema() = 0;
    virtual void AssociateDTDOrSchema() = 0;
    virtual bool CanGenerateSampleXMLFromDTD() = 0;
    virtual void GenerateSampleXMLFromDTD() = 0;
    virtual bool CanGenerateSampleXMLFromRelaxNCSchema() = 0;
    virtual void GenerateSampleXMLFromRelaxNCSchema() = 0;
    virtual bool CanGenerateSampleXMLFromRelaxNGSchema() = 0;
    virtual void GenerateSampleXMLFromRelaxNGSchema() = 0;
    virtual bool CanGenerateSampleXMLFromXMLSchema() = 0;
    virtual void GenerateSampleXMLFromXMLSchema() = 0;
    virtual bool CanGenerate() = 0;
    virtual void Generate(const QString &Caption, const QString &OutputFormat) = 0;
    virtual bool CanGenerateDTD() = 0;
    virtual void GenerateDTD() = 0;
    virtual bool CanGenerateRelaxNCSchema() = 0;
    virtual void GenerateRelaxNCSchema() = 0;
    virtual bool CanGenerateRelaxNGSchema() = 0;
    virtual void GenerateRelaxNGSchema() = 0;
    virtual bool CanGenerateXMLSchema() = 0;
    virtual void GenerateXMLSchema() = 0;
    virtual bool CanLearnXMLStructure() = 0;
    virtual void LearnXMLStructure() = 0;

    // Properties, read from and written to the page at call time.
    virtual bool getIsActive() = 0;
    // Makes the page the active page of its page control.
    virtual void setIsActive(bool IsActive) = 0;
    virtual bool getIsBinary() = 0;
    virtual bool getIsFocused() = 0;
    virtual bool getIsReadOnly() = 0;
    // The editor options (IxEditorOptionsHolder) are the page's too: the
    // navigator shows on an XML document only, the error bar on one that
    // validates as you type, and the indent width sets the tab width as well.

    // Availability of the commands above.
    virtual bool CanReloadFromStream() = 0;
    virtual bool CanReloadFromURL() = 0;
    virtual bool CanSave() = 0;
    virtual bool CanSaveToAnyPath() = 0;
    virtual bool CanSaveToAnyURL() = 0;
    virtual bool CanClose() = 0;
    virtual bool CanFollowHyperlink() = 0;
    virtual bool CanPrint() = 0;
    virtual bool CanCopyPathToClipboard() = 0;
    virtual bool CanCopyURLToClipboard() = 0;
    virtual bool CanCopyXPath() = 0;
    virtual bool CanPreviewInDefaultBrowser() = 0;
    virtual bool CanFindAnyText() = 0;
    virtual bool CanFindPreviousText() = 0;
    virtual bool CanFindNextText() = 0;
    virtual bool CanGoToAnyLine() = 0;
    virtual bool CanSearchAndReplaceAnyText() = 0;
    // The scan itself is an application command.
    virtual bool CanScanForDTDsXSDs() = 0;
    virtual bool CanRenameElements() = 0;
    virtual bool CanRenameNamespacePrefix() = 0;
    virtual bool CanCommentSelection() = 0;
    virtual bool CanUncommentSelection() = 0;
    virtual bool CanSurroundWithElementTags() = 0;
    virtual bool CanRemoveElementTags() = 0;
    virtual bool CanDeleteAttributes() = 0;
    virtual bool CanDeleteAttribute() = 0;
    virtual bool CanJoinElements() = 0;
    virtual bool CanSplitElement() = 0;
    virtual bool CanCopyTextInSelection() = 0;
    virtual bool CanDeleteTextInSelection() = 0;
    virtual bool CanLowercaseTextInSelection() = 0;
    virtual bool CanUppercaseTextInSelection() = 0;
    virtual bool CanFormatDocument() = 0;
    virtual bool CanSmartIndentDocument() = 0;
    virtual bool CanSmartIndentSelectedLines() = 0;
    virtual bool CanSnippet() = 0;
    virtual bool CanClearAllBookmarks() = 0;
    virtual bool CanCreateBookmark(int32_t Bookmark) = 0;
    virtual bool CanGoToBookmark(int32_t Bookmark) = 0;
    virtual bool CanExecuteFoldingService(TyFoldingOperation Operation, TyFoldingSelection Selection) = 0;
    virtual bool CanZoomIn() = 0;
    virtual bool CanZoomOut() = 0;
    virtual bool CanResetZoom() = 0;
    virtual bool CanGoToBeginOfCurrentElement() = 0;
    virtual bool CanGoToEndOfCurrentElement() = 0;
    virtual bool CanSelectCurrentElement() = 0;
    virtual bool CanSelectElementByXMLAddressWithText() = 0;

    virtual QString getCaptionLong() = 0;
    // The text of the page tab.
    virtual QString getCaptionShortUSER() = 0;
    // The texts of the status bar.
    virtual TyArrayOfString getStatus() = 0;
    // The page's children 0, 1 and 2, and the page.
    virtual TxEditor *getEditor() = 0;
    virtual TyXMLElementNavigator *getXMLElementNavigator() = 0;
    virtual TyXMLErrorBar *getXMLErrorBar() = 0;
    virtual TPageW *getPage() = 0;
};

// The document events of the application command object; each has one
// handler, which assigning replaces. GUID is the editor page's.
using TxFilesOpenEvent = std::function<void(IxFiles *Sender, const Ref<IyFiletype> &Filetype)>;
using TxFilesOpenWithTemplateEvent = TxFilesOpenEvent;
using TxFilesOpenProjectEvent = std::function<void(IxFiles *Sender, const QString &URL)>;
using TxFilesOpenZipEvent = std::function<void(IxFiles *Sender, const Ref<IyURL> &URL)>;
using TxFilesReopenEvent = std::function<void(IxFiles *Sender, const QString &GUID, const Ref<IyFiletype> &Filetype)>;
using TxFilesSaveEvent = TxFilesReopenEvent;
using TxFilesSaveAsEvent = std::function<void(IxFiles *Sender, const QString &GUID, const Ref<IyFiletype> &OldFiletype,
                                              const Ref<IyFiletype> &NewFiletype)>;
using TxFilesCloseEvent = TxFilesOpenEvent;

// The application command object: the commands of the main window that do
// not belong to one document, the documents themselves (asked of the editor
// groups on every call, never kept), the defaults every newly opened document
// gets, and the document events. One object, created by the program body, is
// the global Files.
class IxFiles : public virtual IxEditorOptionsHolder {
public:
    // The main window's activation; both repaint the workbench's windows.
    virtual void ActivateEvent() = 0;
    virtual void DeactivateEvent() = 0;
    virtual bool CanToggleAlwaysOnTop() = 0;
    virtual bool IsAlwaysOnTop() = 0;
    virtual void ToggleAlwaysOnTop() = 0;
    virtual bool CanToggleFullScreen() = 0;
    virtual bool IsFullScreen() = 0;
    virtual void ToggleFullScreen() = 0;
    // The active document's editor, when there is one.
    virtual void EditorBeginBlockUpdate(TxEditorBlockUpdates EditorBlockUpdates) = 0;
    virtual void EditorEndBlockUpdate(TxEditorBlockUpdates EditorBlockUpdates) = 0;
    virtual void EditorGoToLine(int32_t Line, int32_t Linepos) = 0;
    virtual bool CanReplaceTextInOpenDocuments() = 0;
    virtual void ReplaceTextInOpenDocuments() = 0;

    // Opening documents, folders and archives.
    virtual bool CanLoadTemplate() = 0;
    virtual bool LoadOrReloadBufferedInputStream(const QString &BaseURL, bool BaseURLIsReal,
                                                 const Ref<IyBufferedInputStream> &BufferedInputStream,
                                                 const Ref<IyFiletype> &Filetype) = 0;
    virtual bool LoadTemplate(const QString &URL, TyModel *ServersModel, QString &Error) = 0;
    virtual bool LoadTemplateZip(const QString &URL, TyModel *ServersModel, QString &Error) = 0;
    virtual bool LoadText(const QString &Text) = 0;
    // Opens the URLs one after the other at a place in an editor group.
    virtual bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const TyArrayOfString &URLs) = 0;
    virtual bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_,
                          const Ref<IyFastObjectList<IyURL>> &URLs) = 0;
    virtual bool OpenURLs(const TyArrayOfString &URLs) = 0;
    virtual bool OpenURL(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyURL> &URL, QString &Error,
                         const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) = 0;
    // Opens the document or folder in the active editor group; false with
    // the message in Error when it cannot (also for none). ErrorHandler may
    // be none. The URL is the value made where the name came in (command
    // line, desktop, dialog).
    virtual bool OpenURL(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) = 0;
    // Goes to an error marker of an open document, opening the document when
    // hyperlinks are allowed.
    virtual bool OpenURL(const QString &URL, TyXMLErrSeverity ErrSeverity, bool HyperAllowed, const Ref<IyGUID> &Marker,
                         bool MarkerVisible, bool FocusEditor, QString &Error) = 0;
    virtual bool LoadFromAnyPath() = 0;
    virtual bool LoadFromAnyURL() = 0;
    virtual bool LoadFromServer(TyModel *ServersModel) = 0;
    virtual bool OpenFolder(const Ref<IyURL> &URL) = 0;
    virtual bool OpenZip(const Ref<IyURL> &URL) = 0;
    virtual void ConvertCSVToXML(TyModel *ServersModel) = 0;
    virtual void ConvertCSVToXML(const Ref<IyImportCSVScenario> &CSVScenario, const Ref<IyURL> &CSVURL) = 0;
    virtual void ConvertCSVToXML(const QString &CSVScenarioName, const Ref<IyURL> &CSVURL) = 0;
    virtual void ConvertExcelToXML(TyModel *ServersModel) = 0;
    virtual void ConvertExcelToXML(const Ref<IyImportExcelScenario> &ExcelScenario, const Ref<IyURL> &ExcelURL) = 0;
    virtual void ConvertExcelToXML(const QString &ExcelScenarioName, const Ref<IyURL> &ExcelURL) = 0;
    virtual bool SaveAll() = 0;
    virtual bool SaveAllWithAsking(bool SaveActive) = 0;
    virtual bool CloseAll(bool CloseActive, bool AppTerminating) = 0;
    virtual bool CloseAllWithoutAsking(bool CloseActive, bool AppTerminating) = 0;

    // Projects. A new or another project is opened by a second process of
    // the program; the running process keeps its own.
    virtual bool NewProject() = 0;
    virtual bool OpenAnyProject() = 0;
    virtual bool OpenProject(const Ref<IyURL> &ProjectURL) = 0;
    virtual bool SaveProjectAs() = 0;
    virtual bool SaveProjectAs(const Ref<IyURL> &ProjectURL, QString &Error) = 0;
    virtual bool SaveProjectIfUntitled() = 0;
    virtual bool CloseProject() = 0;
    virtual void OpenExplorer(const TyArrayOfString &Tab) = 0;
    // Ctrl+Tab and Escape in tool windows; true when handled.
    virtual bool EvalShortcut(uint16_t CharCode, TShiftState Keys) = 0;

    // Brackets, nestable; callers pair each Begin with its End. While no
    // automatic validation is held no open document validates as you type;
    // only the outermost pair's remembered state counts.
    virtual void BeginNoAutomaticValidation(bool &AutomaticValidationREM) = 0;
    virtual void EndNoAutomaticValidation(bool AutomaticValidationREM) = 0;
    // For batch work over many windows (font and DPI changes): while held,
    // the top-level windows neither lay out nor repaint; the last end does
    // both once.
    virtual void BeginNoLayoutAndPaint();
    virtual void EndNoLayoutAndPaint();
    // The editor groups do not repaint, and the wait cursor shows.
    virtual void BeginNoPaint() = 0;
    virtual void EndNoPaint() = 0;

    // The clipboard, undo and redo on the focused control.
    virtual bool CanCopyToClipboard() = 0;
    virtual void CopyToClipboard() = 0;
    virtual bool CanCutToClipboard() = 0;
    virtual void CutToClipboard() = 0;
    virtual bool CanPasteFromClipboard() = 0;
    virtual void PasteFromClipboard() = 0;
    virtual bool CanUndo() = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() = 0;
    virtual void Redo() = 0;

    // The open document with that URL: true and its number (from 1) in
    // Where. The fragment is ignored, a URN is never open, and a document
    // whose URL text is the same wins over one whose URL only equals it.
    virtual bool Find(const QString &URL, Ref<IyInteger> &Where) = 0;
    virtual bool Find(const Ref<IyURL> &URL, Ref<IyInteger> &Where) = 0;
    // The content of the open document with this URL, as the redirector
    // serves it to processing: true when one is open (the out parameter is
    // untouched otherwise).
    virtual bool OpenXMLInputData(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XMLInputData) = 0;
    virtual bool OpenXMLInputDataWithoutContent(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XMLInputData) = 0;
    virtual bool OpenXOMInputTree(const Ref<IyURL> &URL, Ref<IyXOMInputTree> &XOMInputTree) = 0;

    // Tools: well-formedness, validation, transformation, formatting.
    virtual bool CanCheckWellformedness() = 0;
    virtual void CheckWellformedness() = 0;
    virtual bool CanValidate() = 0;
    virtual void Validate() = 0;
    virtual bool CanValidateAll() = 0;
    virtual void ValidateAll() = 0;
    virtual bool CanValidateURL(const Ref<IyURL> &URL) = 0;
    virtual void ValidateURL(const Ref<IyURL> &URL) = 0;
    virtual bool CanXSLTransform() = 0;
    virtual void XSLTransform() = 0;
    virtual bool CanSetupXSLTransformation() = 0;
    virtual void SetupXSLTransformation() = 0;
    virtual bool CanFormatAll() = 0;
    virtual void FormatAll() = 0;
    virtual Ref<IyStringDictionary> GetXMLScenarios() = 0;
    virtual Ref<IyStringDictionary> GetXSLTScenarios() = 0;
    virtual void CleanUpXMLScenarios() = 0;
    virtual void CleanUpXSLTScenarios() = 0;
    virtual void UpdateXMLScenarios(const Ref<IyURL> &OldURL, const Ref<IyURL> &NewURL) = 0;
    virtual void UpdateXSLTScenarios(const Ref<IyURL> &OldURL, const Ref<IyURL> &NewURL) = 0;

    // Error markers of open documents, found by URL.
    virtual void CreateMarker(const QString &URL, const Ref<IyXMLLocation> &Location, bool Visible,
                              const Ref<IyXMLErr> &XMLErr, Ref<IyGUID> &Marker) = 0;
    virtual void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker) = 0;
    virtual void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker,
                              Ref<IyXMLErr> &XMLErrImproved) = 0;
    // The visible markers the call above made for XMLErr, improved into
    // XMLErrShown, are what the same call would make now.
    virtual bool MarkerIsCurrent(const Ref<IyXMLErr> &XMLErr, const Ref<IyGUID> &Marker,
                                 const Ref<IyXMLErr> &XMLErrShown) = 0;
    virtual void DestroyAllMarkers(const QString &URL) = 0;
    // The marker a call above made in the document at URL goes; its own
    // check's markers, lent to the caller, stay.
    virtual void DestroyMarker(const QString &URL, const Ref<IyGUID> &Marker) = 0;
    virtual void UpdateFiletypeAfterChangeInSettings() = 0;

    // Preferences.
    virtual void UpdateXMLCatalog(TyModel *XMLCatalogsModel) = 0;
    virtual bool CanOpenGeneralOptionsDialog() = 0;
    virtual void OpenGeneralOptionsDialog() = 0;
    virtual bool CanCustomizeColors() = 0;
    virtual void CustomizeColors() = 0;
    virtual bool CanCustomizeFrameworks() = 0;
    virtual void CustomizeFrameworks(TyModel *FrameworksModel, TyModel *ServersModel) = 0;
    virtual bool CanOpenEditorOptionsDialog() = 0;
    virtual void OpenEditorOptionsDialog() = 0;
    virtual bool CanCustomizeFonts() = 0;
    virtual bool CustomizeFonts() = 0;
    virtual bool CanOpenWorkspaceOptionsDialog() = 0;
    virtual void OpenWorkspaceOptionsDialog() = 0;
    virtual bool CanCustomizeIndentation() = 0;
    virtual bool CustomizeIndentation() = 0;
    virtual bool CanCustomizeShortcuts() = 0;
    virtual bool CustomizeShortcuts() = 0;
    virtual bool CanCustomizeServers() = 0;
    virtual void CustomizeServers(TyModel *ServersModel) = 0;
    virtual bool CanCustomizeLanguage() = 0;
    virtual void CustomizeLanguage() = 0;
    virtual bool CanCustomizeSnippets() = 0;
    virtual void CustomizeSnippets(TyModel *SnippetsModel) = 0;
    virtual bool CanOpenXMLCompletionOptionsDialog() = 0;
    virtual void OpenXMLCompletionOptionsDialog() = 0;
    virtual bool CanOpenXMLFormattingOptionsDialog() = 0;
    virtual void OpenXMLFormattingOptionsDialog() = 0;
    virtual bool CanOpenXMLValidationOptionsDialog() = 0;
    virtual void OpenXMLValidationOptionsDialog() = 0;
    virtual bool CanOpenXPathEvaluationOptionsDialog() = 0;
    virtual void OpenXPathEvaluationOptionsDialog() = 0;
    virtual bool CanOpenXSLTTransformationOptionsDialog() = 0;
    virtual void OpenXSLTTransformationOptionsDialog() = 0;
    virtual bool CanOpenSchemaViewerDialog() = 0;
    virtual void OpenSchemaViewerDialog() = 0;
    virtual bool CanCustomizeXMLCatalogs() = 0;
    virtual bool CustomizeXMLCatalogs(TyModel *ServersModel, TyModel *XMLCatalogsModel) = 0;

    // Help and the web site.
    virtual bool CanShowHelpContents() = 0;
    virtual void ShowHelpContents() = 0;
    virtual bool CanShowHelpSearch() = 0;
    virtual void ShowHelpSearch() = 0;
    virtual bool CanShowOnlineContactUs() = 0;
    virtual void ShowOnlineContactUs() = 0;
    virtual bool CanShowOnlineFAQ() = 0;
    virtual void ShowOnlineFAQ() = 0;
    virtual bool CanShowAbout() = 0;
    virtual void ShowAbout() = 0;

    // Availability of the commands above.
    virtual bool CanLoadFromAnyPath() = 0;
    virtual bool CanLoadFromAnyURL() = 0;
    virtual bool CanLoadFromServer() = 0;
    virtual bool CanOpenFolder() = 0;
    virtual bool CanOpenZip() = 0;
    virtual bool CanConvertCSVToXML() = 0;
    virtual bool CanConvertExcelToXML() = 0;
    virtual bool CanOpen() = 0;
    virtual bool CanSaveAll() = 0;
    virtual bool CanCloseAll() = 0;
    virtual bool CanCloseAllButActive() = 0;
    virtual bool CanNewProject() = 0;
    virtual bool CanOpenAnyProject() = 0;
    virtual bool CanOpenProject() = 0;
    virtual bool CanSaveProjectAs() = 0;
    virtual bool CanCloseProject() = 0;
    virtual bool CanEvalShortcut() = 0;
    virtual bool CanScanForDTDsXSDs() = 0;

    // The active document (the null document when none).
    virtual Ref<IxFile> getActive() = 0;
    // Started by the desktop's object activation (-Embedding).
    virtual bool getIsComServer() = 0;
    virtual bool getIsVisible() = 0;
    virtual void setIsVisible(bool IsVisible) = 0;

    // The editor options (IxEditorOptionsHolder) are the defaults every
    // newly opened document gets; setting some passes them on to every open
    // document, and setting the error bar's switches validate-as-you-type of
    // each. The workspace options stay here.
    virtual TxWorkspaceOptions getWorkspaceOptions() = 0;
    virtual void setWorkspaceOptions(TxWorkspaceOptions WorkspaceOptions) = 0;

    // The open documents, numbered from 1; the null document outside.
    virtual int32_t getCount() = 0;
    virtual Ref<IxFile> getFiles(int32_t Index) = 0;
    virtual Ref<IyTemplateGroup> getFiletypeTemplates() = 0;
    virtual Ref<IyTemplateGroup> getFixedTemplates() = 0;
    virtual Ref<IyTemplateFile> getNewFileTemplate() = 0;
    virtual Ref<IyTemplateGroup> getUserTemplates() = 0;

    virtual TxFilesOpenEvent getOnOpen() = 0;
    virtual void setOnOpen(const TxFilesOpenEvent &Value) = 0;
    virtual TxFilesOpenWithTemplateEvent getOnOpenWithTemplate() = 0;
    virtual void setOnOpenWithTemplate(const TxFilesOpenWithTemplateEvent &Value) = 0;
    virtual TxFilesOpenProjectEvent getOnOpenProject() = 0;
    virtual void setOnOpenProject(const TxFilesOpenProjectEvent &Value) = 0;
    virtual TxFilesOpenZipEvent getOnOpenZip() = 0;
    virtual void setOnOpenZip(const TxFilesOpenZipEvent &Value) = 0;
    virtual TxFilesReopenEvent getOnReopen() = 0;
    virtual void setOnReopen(const TxFilesReopenEvent &Value) = 0;
    virtual TxFilesSaveEvent getOnSave() = 0;
    virtual void setOnSave(const TxFilesSaveEvent &Value) = 0;
    virtual TxFilesSaveAsEvent getOnSaveAs() = 0;
    virtual void setOnSaveAs(const TxFilesSaveAsEvent &Value) = 0;
    virtual TxFilesCloseEvent getOnClose() = 0;
    virtual void setOnClose(const TxFilesCloseEvent &Value) = 0;

private:
    int32_t _NoLayoutAndPaintCount = 0;
    std::vector<QPointer<QWidget>> _NoLayoutAndPaintWindows;
};

// The global application command object; set once by the program body and
// released at the end (SetFiles(nullptr)).
Ref<IxFiles> Files();
void SetFiles(const Ref<IxFiles> &Files);
// Whether Files is set (before start-up has made it, or after the end, it is
// not).
bool FilesAssigned();
