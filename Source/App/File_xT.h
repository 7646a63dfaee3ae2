#pragma once
// The command object of one open document. It keeps its owner and its page
// and nothing else: every answer is read from the page's editor, element
// navigator and error bar (children 0, 1 and 2) at the moment of the call, so
// any number of these may stand for one page.

#include "System/Command_xI.h"
#include "ToolWindows/EditorToolWindow_y.h"

#include <functional>

class TxFiles;
class IxXMLRefactory;

// The editor property that holds the schema reference of a new document that
// is to name its DTD or schema relative to itself: the reference is written
// whole while the document is untitled, and made relative to the file at its
// first Save As.
inline constexpr const char *cRelativeSchemaReferenceProperty = "TarnwickRelativeSchemaReference";

class TxFile : public TxObject, public virtual IxFile {
public:
    TxFile(TxFiles *Files, TPageW *Page);

    // A file deleted by another program is asked about (save under a name,
    // close, keep unsaved); one changed is reloaded, after a question when
    // the page holds unsaved text.
    void CheckReloadFromURLNeeded() override;
    void UpdateAfterActivation() override;
    void UpdateAfterSave() override;
    void UpdateAfterSaveAs() override;
    void UpdateFiletypeAfterChangeInSettings() override;
    bool getIsActive() override;
    void setIsActive(bool IsActive) override;
    bool getIsBinary() override;
    bool getIsFocused() override;
    bool getIsReadOnly() override;
    // Read from the editor and its page's bars at call time.
    TyEditorOptions getEditorOptions() override;
    void setEditorOptions(const TyEditorOptions &Value, TyEditorOptionSet Which = cAllEditorOptions) override;
    QString getCaptionLong() override;
    QString getCaptionShortUSER() override;
    TyArrayOfString getStatus() override;
    TxEditor *getEditor() override;
    TyXMLElementNavigator *getXMLElementNavigator() override;
    TyXMLErrorBar *getXMLErrorBar() override;
    TPageW *getPage() override;

    // Saving, reloading and closing.
    bool ReloadFromBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream) override;
    bool ReloadFromURL() override;
    bool ReloadFromURLWithoutAsking() override;
    bool Save(const QString &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL,
              QString &Error) override;
    bool Save(bool MustBeLocal) override;
    bool SaveToAnyPath(const QString &Caption) override;
    bool SaveToPath(const QString &Path) override;
    // Servers come with the server dialogs; until then this answers false.
    bool SaveToAnyURL(const QString &Caption, TyModel *ServersModel) override;
    bool SaveToURL(const QString &URL) override;
    bool Close() override;
    bool CloseWithoutAsking() override;
    bool FileIsSaved(const QString &Format, const TyArgs &Args) override;
    bool CanReloadFromStream() override { return true; }
    bool CanReloadFromURL() override;
    bool CanSave() override;
    bool CanSaveToAnyPath() override;
    bool CanSaveToAnyURL() override { return CanSaveToAnyPath(); }
    // False while the document prints.
    bool CanClose() override;

    // Editing and navigation (File_xT_Editing.cpp): most go to the editor.
    bool FollowHyperlink() override;
    bool Print() override;
    bool CopyPathToClipboard() override;
    bool CopyURLToClipboard() override;
    bool CopyXPath() override;
    bool PreviewInDefaultBrowser() override;
    void CreateMarker(const Ref<IyXMLLocation> &Location, bool Visible, const Ref<IyXMLErr> &XMLErr,
                      Ref<IyGUID> &Marker) override;
    void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker) override;
    void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker,
                      Ref<IyXMLErr> &XMLErrImproved) override;
    bool MarkerIsCurrent(const Ref<IyXMLErr> &XMLErr, const Ref<IyGUID> &Marker,
                         const Ref<IyXMLErr> &XMLErrShown) override;
    void DestroyAllMarkers() override;
    bool CanSearch(const QString &SearchWhat) override;
    bool CanReplace(const QString &SearchWhat, const QString &ReplaceWith) override;
    bool CanReplaceAll(const QString &SearchWhat, const QString &ReplaceWith) override;
    bool CanReplaceRest(const QString &SearchWhat, const QString &ReplaceWith) override;
    bool Search(const QString &SearchWhat, bool CaseSensitive, int32_t Direction, bool RegExpr, bool WholeWordOnly,
                bool WrapAround, TxEditorSearchReport &Report) override;
    bool Replace(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, int32_t Direction,
                 bool RegExpr, bool WholeWordOnly, bool WrapAround, TxEditorSearchReport &Report) override;
    bool ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, bool RegExpr,
                    bool WholeWordOnly, TxEditorReplaceReport &Report) override;
    bool ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, int32_t Direction,
                     bool RegExpr, bool WholeWordOnly, TxEditorReplaceReport &Report) override;
    void Snippet(const QString &SnippetText) override;
    void ClearAllBookmarks() override;
    void CreateBookmark(int32_t Bookmark) override;
    void GoToBookmark(int32_t Bookmark) override;
    void ExecuteFoldingService(TyFoldingOperation Operation, TyFoldingSelection Selection) override;
    void ZoomIn() override;
    void ZoomOut() override;
    void ResetZoom() override;
    void GoToBeginOfCurrentElement() override;
    void GoToEndOfCurrentElement() override;
    void SelectCurrentElement() override;
    void SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) override;
    bool CanFollowHyperlink() override;
    bool CanPrint() override;
    bool CanCopyPathToClipboard() override;
    bool CanCopyURLToClipboard() override;
    bool CanCopyXPath() override;
    bool CanPreviewInDefaultBrowser() override;
    bool CanSnippet() override;
    bool CanClearAllBookmarks() override;
    bool CanCreateBookmark(int32_t Bookmark) override;
    bool CanGoToBookmark(int32_t Bookmark) override;
    bool CanExecuteFoldingService(TyFoldingOperation Operation, TyFoldingSelection Selection) override;
    bool CanZoomIn() override { return true; }
    bool CanZoomOut() override { return true; }
    bool CanResetZoom() override { return true; }
    bool CanGoToBeginOfCurrentElement() override;
    bool CanGoToEndOfCurrentElement() override;
    bool CanSelectCurrentElement() override;
    bool CanSelectElementByXMLAddressWithText() override;

    // The find, replace and go-to-line commands show the shared modeless
    // dialogs of the factory (File_xT_Find.cpp); the find dialog and the
    // replace dialog are not offered while the other one is on the screen.
    bool FindAnyText() override;
    bool FindPreviousText() override;
    bool FindNextText() override;
    bool GoToAnyLine() override;
    bool SearchAndReplaceAnyText() override;
    bool CanFindAnyText() override;
    bool CanFindPreviousText() override;
    bool CanFindNextText() override;
    bool CanGoToAnyLine() override;
    bool CanSearchAndReplaceAnyText() override;

    // The refactorings of the editor, formatting and re-indenting
    // (File_xT_XML.cpp): available while the editor has the focus and, but
    // for copying, is not read-only.
    void RenameElements() override;
    void RenameNamespacePrefix() override;
    void CommentSelection() override;
    void UncommentSelection() override;
    void SurroundWithElementTags() override;
    void RemoveElementTags() override;
    void DeleteAttributes() override;
    void DeleteAttribute() override;
    void JoinElements() override;
    void SplitElement() override;
    void CopyTextInSelection() override;
    void DeleteTextInSelection() override;
    void LowercaseTextInSelection() override;
    void UppercaseTextInSelection() override;
    void FormatDocument() override;
    void SmartIndentDocument() override;
    void SmartIndentSelectedLines() override;
    // The choose-schema dialog, then the association through the root
    // element's expert (File_xT_XML.cpp).
    bool CanAssociateDTDOrSchema() override;
    void AssociateDTDOrSchema() override;
    // The sample of the grammar's first global element, with values and the
    // first branch of each choice, opens as a new untitled document
    // (File_xT_Samples.cpp).
    bool CanGenerateSampleXMLFromDTD() override;
    void GenerateSampleXMLFromDTD() override;
    // Samples come from RELAX NG's XML syntax only.
    bool CanGenerateSampleXMLFromRelaxNCSchema() override { return false; }
    void GenerateSampleXMLFromRelaxNCSchema() override {}
    bool CanGenerateSampleXMLFromRelaxNGSchema() override;
    void GenerateSampleXMLFromRelaxNGSchema() override;
    bool CanGenerateSampleXMLFromXMLSchema() override;
    void GenerateSampleXMLFromXMLSchema() override;
    // Trang infers the schema from the document and the samples its dialog
    // adds (File_xT_XML.cpp).
    bool CanGenerate() override;
    void Generate(const QString &Caption, const QString &OutputFormat) override;
    bool CanGenerateDTD() override { return CanGenerate(); }
    void GenerateDTD() override;
    // Trang writes no compact syntax here: offered as the others, it does
    // nothing.
    bool CanGenerateRelaxNCSchema() override { return CanGenerate(); }
    void GenerateRelaxNCSchema() override {}
    bool CanGenerateRelaxNGSchema() override { return CanGenerate(); }
    void GenerateRelaxNGSchema() override;
    bool CanGenerateXMLSchema() override { return CanGenerate(); }
    void GenerateXMLSchema() override;
    bool CanLearnXMLStructure() override;
    void LearnXMLStructure() override;
    bool CanScanForDTDsXSDs() override { return true; }
    bool CanRenameElements() override;
    bool CanRenameNamespacePrefix() override;
    bool CanCommentSelection() override;
    bool CanUncommentSelection() override;
    bool CanSurroundWithElementTags() override;
    bool CanRemoveElementTags() override;
    bool CanDeleteAttributes() override;
    bool CanDeleteAttribute() override;
    bool CanJoinElements() override;
    bool CanSplitElement() override;
    bool CanCopyTextInSelection() override;
    bool CanDeleteTextInSelection() override;
    bool CanLowercaseTextInSelection() override;
    bool CanUppercaseTextInSelection() override;
    bool CanFormatDocument() override;
    bool CanSmartIndentDocument() override;
    bool CanSmartIndentSelectedLines() override;

private:
    // Says "Cannot save the file." when the document's encoding cannot be
    // written; false then.
    bool HasEncoder(const Ref<IyEncoding> &Encoding);
    // The question when the document's file is gone: Save As, Close, Keep.
    void AskAboutDeletedFile();
    // A fresh refactoring object of the editor, and whether its query Query
    // allows the command now.
    Ref<IxXMLRefactory> Refactory();
    bool CanRefactor(bool (IxXMLRefactory::*Query)(), bool ReadOnlyToo = false);
    // Page caption and image after a save.
    void UpdatePageTab();
    // Loads the replacement page in front of this one and frees this one.
    bool Reload(const std::function<bool(TyEditorToolWindow *Window, const Ref<IyPageIndex_LOCAL_> &At,
                                         const TyEditorOptions &Options, QString &Error)> &Load);
    // The sample commands' one road: Can asks again after the save;
    // CannotGenerate is said when the schema gives no valid grammar.
    void GenerateSampleXML(bool (TxFile::*Can)(), const QString &CannotGenerate);

    // The page's own child of type T; a page without one is a programming
    // error.
    template <class T> T *Child();

    TxFiles *_Files;
    TPageW *_Page;
};

// What the print dialog hands back: the chosen printer (empty: the system's
// default) or PDF file, and the pages (all, or FromPage to ToPage).
struct TyPrintChoice {
    QString PrinterName;
    QString OutputFileName;
    bool PageRange = false;
    int32_t FromPage = 1;
    int32_t ToPage = 1;
};
// Tests put these in place of the system's print dialog (false: cancelled)
// and of the question whether a printer exists; none restores the system's.
using TyPrintDialogHook = std::function<bool(TyPrintChoice &Choice)>;
using TyPrinterExistsHook = std::function<bool(const QString &PrinterName)>;
void SetPrintDialogHook(const TyPrintDialogHook &Hook);
void SetPrinterExistsHook(const TyPrinterExistsHook &Hook);
