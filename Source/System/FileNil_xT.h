/*
 * Implements the file interface with three kinds of body. Notices and the activation setter do
 * nothing, queries answer false, and operations end in Impossible, which throws. Getters give
 * false, an empty value or null, apart from the long caption, which has a text, and the editor
 * options, which throw. A caller asks the Can method first, gets false and leaves the operation
 * alone; one that skips the question meets the exception. The class adds no data of its own, so no
 * earlier call changes a later answer.
 */
#pragma once
// The null document: it stands for the absence of a document. It answers
// "no" to every availability query and to the four state questions, has the
// caption "Files" and no page; every other operation is an impossible call,
// since callers run an operation only after its query said yes.

#include "System/Command_xI.h"

// IxFile is a virtual base, so a class that reaches it by several virtual paths holds one copy of
// it. The override on the members turns a changed signature in the interface into a compile error
// here, where it would otherwise leave an unrelated method behind.
class TxFileNil : public TxObject, public virtual IxFile {
public:
    // These four notices do nothing instead of throwing: no Can query in this class stands before
    // them, so they may arrive while no document is present.
    void CheckReloadFromURLNeeded() override {}
    void UpdateAfterActivation() override {}
    void UpdateAfterSave() override {}
    void UpdateAfterSaveAs() override {}
    // Impossible never returns, which is why this bool method and those below need no return
    // statement.
    bool ReloadFromBufferedInputStream(const Ref<IyBufferedInputStream> &) override { Impossible(); }
    bool ReloadFromURL() override { Impossible(); }
    bool ReloadFromURLWithoutAsking() override { Impossible(); }
    // The throw comes before the non-const QString is touched, so the caller's text stays as it
    // was.
    bool Save(const QString &, bool, const Ref<IyEncoding> &, const QString &, QString &) override { Impossible(); }
    bool Save(bool) override { Impossible(); }
    bool SaveToAnyPath(const QString &) override { Impossible(); }
    bool SaveToPath(const QString &) override { Impossible(); }
    bool SaveToAnyURL(const QString &, TyModel *) override { Impossible(); }
    bool SaveToURL(const QString &) override { Impossible(); }
    bool Close() override { Impossible(); }
    // There is no query of this exact name. It throws just as Close does, so a caller must rule
    // out the null document beforehand, for instance with CanClose.
    bool CloseWithoutAsking() override { Impossible(); }
    bool FollowHyperlink() override { Impossible(); }
    bool Print() override { Impossible(); }
    bool CopyPathToClipboard() override { Impossible(); }
    bool CopyURLToClipboard() override { Impossible(); }
    bool CopyXPath() override { Impossible(); }
    // Despite its bool result this is not one of the answers of "no": it throws, and no query here
    // can be asked first.
    bool FileIsSaved(const QString &, const TyArgs &) override { Impossible(); }
    bool PreviewInDefaultBrowser() override { Impossible(); }
    bool FindAnyText() override { Impossible(); }
    bool FindPreviousText() override { Impossible(); }
    bool FindNextText() override { Impossible(); }
    bool GoToAnyLine() override { Impossible(); }
    bool SearchAndReplaceAnyText() override { Impossible(); }
    // Markers have no Can query in this class, so a caller must know that it holds a real document
    // before it creates, compares or destroys one. The Ref outputs are not assigned.
    void CreateMarker(const Ref<IyXMLLocation> &, bool, const Ref<IyXMLErr> &, Ref<IyGUID> &) override { Impossible(); }
    void CreateMarker(const Ref<IyXMLErr> &, bool, Ref<IyGUID> &) override { Impossible(); }
    void CreateMarker(const Ref<IyXMLErr> &, bool, Ref<IyGUID> &, Ref<IyXMLErr> &) override { Impossible(); }
    // Throws instead of answering false. No marker can belong to this document, as its
    // CreateMarker overloads never return.
    bool MarkerIsCurrent(const Ref<IyXMLErr> &, const Ref<IyGUID> &, const Ref<IyXMLErr> &) override { Impossible(); }
    void DestroyAllMarkers() override { Impossible(); }
    // Unlike the Update methods at the top this one throws, so a change in the settings must be
    // passed on to real documents only.
    void UpdateFiletypeAfterChangeInSettings() override { Impossible(); }
    void RenameElements() override { Impossible(); }
    void RenameNamespacePrefix() override { Impossible(); }
    void CommentSelection() override { Impossible(); }
    void UncommentSelection() override { Impossible(); }
    void SurroundWithElementTags() override { Impossible(); }
    void RemoveElementTags() override { Impossible(); }
    void DeleteAttributes() override { Impossible(); }
    void DeleteAttribute() override { Impossible(); }
    void JoinElements() override { Impossible(); }
    void SplitElement() override { Impossible(); }
    void CopyTextInSelection() override { Impossible(); }
    void DeleteTextInSelection() override { Impossible(); }
    void LowercaseTextInSelection() override { Impossible(); }
    void UppercaseTextInSelection() override { Impossible(); }
    // These four queries ignore their texts: the answer is false even for an empty search text.
    bool CanSearch(const QString &) override { return false; }
    bool CanReplace(const QString &, const QString &) override { return false; }
    bool CanReplaceAll(const QString &, const QString &) override { return false; }
    bool CanReplaceRest(const QString &, const QString &) override { return false; }
    // The report is not filled in before the throw, so code that catches the exception has no
    // result to read from it.
    bool Search(const QString &, bool, int32_t, bool, bool, bool, TxEditorSearchReport &) override { Impossible(); }
    bool Replace(const QString &, const QString &, bool, int32_t, bool, bool, bool, TxEditorSearchReport &) override {
        Impossible();
    }
    bool ReplaceAll(const QString &, const QString &, bool, bool, bool, TxEditorReplaceReport &) override {
        Impossible();
    }
    bool ReplaceRest(const QString &, const QString &, bool, int32_t, bool, bool, TxEditorReplaceReport &) override {
        Impossible();
    }
    void FormatDocument() override { Impossible(); }
    void SmartIndentDocument() override { Impossible(); }
    void SmartIndentSelectedLines() override { Impossible(); }
    void Snippet(const QString &) override { Impossible(); }
    void ClearAllBookmarks() override { Impossible(); }
    void CreateBookmark(int32_t) override { Impossible(); }
    void GoToBookmark(int32_t) override { Impossible(); }
    void ExecuteFoldingService(TyFoldingOperation, TyFoldingSelection) override { Impossible(); }
    void ZoomIn() override { Impossible(); }
    void ZoomOut() override { Impossible(); }
    void ResetZoom() override { Impossible(); }
    void GoToBeginOfCurrentElement() override { Impossible(); }
    void GoToEndOfCurrentElement() override { Impossible(); }
    void SelectCurrentElement() override { Impossible(); }
    void SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &) override { Impossible(); }
    // From here to LearnXMLStructure each query stands directly before its operation. A new pair
    // needs false in the first and Impossible in the second; a query answering true would lead its
    // caller into the exception.
    bool CanAssociateDTDOrSchema() override { return false; }
    void AssociateDTDOrSchema() override { Impossible(); }
    bool CanGenerateSampleXMLFromDTD() override { return false; }
    void GenerateSampleXMLFromDTD() override { Impossible(); }
    bool CanGenerateSampleXMLFromRelaxNCSchema() override { return false; }
    void GenerateSampleXMLFromRelaxNCSchema() override { Impossible(); }
    bool CanGenerateSampleXMLFromRelaxNGSchema() override { return false; }
    void GenerateSampleXMLFromRelaxNGSchema() override { Impossible(); }
    bool CanGenerateSampleXMLFromXMLSchema() override { return false; }
    void GenerateSampleXMLFromXMLSchema() override { Impossible(); }
    // Answers for Generate whatever its two texts are; the queries that follow answer for their
    // own operations.
    bool CanGenerate() override { return false; }
    void Generate(const QString &, const QString &) override { Impossible(); }
    bool CanGenerateDTD() override { return false; }
    void GenerateDTD() override { Impossible(); }
    bool CanGenerateRelaxNCSchema() override { return false; }
    void GenerateRelaxNCSchema() override { Impossible(); }
    bool CanGenerateRelaxNGSchema() override { return false; }
    void GenerateRelaxNGSchema() override { Impossible(); }
    bool CanGenerateXMLSchema() override { return false; }
    void GenerateXMLSchema() override { Impossible(); }
    bool CanLearnXMLStructure() override { return false; }
    void LearnXMLStructure() override { Impossible(); }
    // Stays false even after setIsActive(true), since nothing is stored.
    bool getIsActive() override { return false; }
    // The value is dropped without an exception, so code that moves the active state between files
    // needs no special case for this one.
    void setIsActive(bool) override {}
    bool getIsBinary() override { return false; }
    bool getIsFocused() override { return false; }
    bool getIsReadOnly() override { return false; }
    // A getter that throws: default options returned here could be read, changed and passed on as
    // if a document had them. The setter refuses in the same way.
    TyEditorOptions getEditorOptions() override { Impossible(); }
    void setEditorOptions(const TyEditorOptions &, TyEditorOptionSet) override { Impossible(); }
    // The queries from here on belong to operations declared further up, so an operation added
    // there needs its false here as well.
    bool CanReloadFromStream() override { return false; }
    bool CanReloadFromURL() override { return false; }
    bool CanSave() override { return false; }
    bool CanSaveToAnyPath() override { return false; }
    bool CanSaveToAnyURL() override { return false; }
    bool CanClose() override { return false; }
    bool CanFollowHyperlink() override { return false; }
    bool CanPrint() override { return false; }
    bool CanCopyPathToClipboard() override { return false; }
    bool CanCopyURLToClipboard() override { return false; }
    bool CanCopyXPath() override { return false; }
    bool CanPreviewInDefaultBrowser() override { return false; }
    bool CanFindAnyText() override { return false; }
    bool CanFindPreviousText() override { return false; }
    bool CanFindNextText() override { return false; }
    bool CanGoToAnyLine() override { return false; }
    bool CanSearchAndReplaceAnyText() override { return false; }
    // No operation of this class goes with this query, so the false is all there is to it.
    bool CanScanForDTDsXSDs() override { return false; }
    bool CanRenameElements() override { return false; }
    bool CanRenameNamespacePrefix() override { return false; }
    bool CanCommentSelection() override { return false; }
    bool CanUncommentSelection() override { return false; }
    bool CanSurroundWithElementTags() override { return false; }
    bool CanRemoveElementTags() override { return false; }
    bool CanDeleteAttributes() override { return false; }
    bool CanDeleteAttribute() override { return false; }
    bool CanJoinElements() override { return false; }
    bool CanSplitElement() override { return false; }
    bool CanCopyTextInSelection() override { return false; }
    bool CanDeleteTextInSelection() override { return false; }
    bool CanLowercaseTextInSelection() override { return false; }
    bool CanUppercaseTextInSelection() override { return false; }
    bool CanFormatDocument() override { return false; }
    bool CanSmartIndentDocument() override { return false; }
    bool CanSmartIndentSelectedLines() override { return false; }
    bool CanSnippet() override { return false; }
    bool CanClearAllBookmarks() override { return false; }
    // The argument is ignored here and in the next two queries, so no value of it gets a yes.
    bool CanCreateBookmark(int32_t) override { return false; }
    bool CanGoToBookmark(int32_t) override { return false; }
    bool CanExecuteFoldingService(TyFoldingOperation, TyFoldingSelection) override { return false; }
    bool CanZoomIn() override { return false; }
    bool CanZoomOut() override { return false; }
    bool CanResetZoom() override { return false; }
    bool CanGoToBeginOfCurrentElement() override { return false; }
    bool CanGoToEndOfCurrentElement() override { return false; }
    bool CanSelectCurrentElement() override { return false; }
    // Takes no address, unlike the operation it stands for, so the answer cannot depend on one.
    bool CanSelectElementByXMLAddressWithText() override { return false; }
    // Defined in the source file, where the resource string lives; the header needs no knowledge
    // of it.
    QString getCaptionLong() override;
    QString getCaptionShortUSER() override { return {}; }
    // An empty list: a loop over it runs zero times, but code that reads a fixed index must check
    // the length first.
    TyArrayOfString getStatus() override { return {}; }
    // The editor, navigator, error bar and page are all null here, so a caller that goes from a
    // file to one of them must test the pointer before using it.
    TxEditor *getEditor() override { return nullptr; }
    TyXMLElementNavigator *getXMLElementNavigator() override { return nullptr; }
    TyXMLErrorBar *getXMLErrorBar() override { return nullptr; }
    TPageW *getPage() override { return nullptr; }

private:
    // The attribute lets the non-void bodies above end without a return. The definition must
    // therefore leave by an exception, since returning from a noreturn function is undefined
    // behaviour. It is static because it uses no state of the object.
    [[noreturn]] static void Impossible();
};
