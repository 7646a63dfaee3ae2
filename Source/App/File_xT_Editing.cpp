// Editing and navigation commands of one document: most go straight to the
// editor; printing asks the print dialog first, and the browser preview
// serves the saved document through the program's loopback web service.
#include "App/File_xT.h"

#include "App/PreviewServer_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Drawing/DC_xT_PrintSupport.h"
#include "Services/Wait_y.h"
#include "System/WebBrowsers_y.h"
#include "Text/EuroReplacer11_xI.h"
#include "Text/EuroSearcher40_xI.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Editor_xT_Search.h"
#include "Windows/Editor/FoldingService_y.h"
#include "Windows/Editor/Printer_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/XMLErrImprovers_y.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>

namespace {

// Shown by Print when the choice names no output file and its printer does not exist.
const ResourceString SNoDefaultPrinter("File_xT", "There is no default printer currently selected.");
// The place holder takes the document's long caption, which PreviewInDefaultBrowser passes to
// FileIsSaved as the only argument.
const ResourceString SPreviewSaveFirst("File_xT", "%s\r\n\r\nTo view the file in a browser, the file must first be "
                                                  "saved.\r\nDo you want to save the file?");
const ResourceString SPreviewLocalOnly("File_xT",
                                       "%s\r\n\r\nOnly a file in a local folder can be viewed in a browser.");

// The hook lives in a function so that it is built at first use, whatever the order of static
// initialisation. The reference lets the setter assign to it and Print test it; an empty function
// counts as false and selects the system's dialog.
TyPrintDialogHook &PrintDialogHook() {
    static TyPrintDialogHook hook;
    return hook;
}

// Kept like the dialog hook, but set on its own: a test may replace the dialog and still ask the
// system about printers, or the other way round.
TyPrinterExistsHook &PrinterExistsHook() {
    static TyPrinterExistsHook hook;
    return hook;
}

// The system's print dialog over the remembered printer, all pages allowed,
// page numbers on and "from 1 to 1" proposed.
bool RunSystemPrintDialog(TyPrintChoice &Choice) {
    // Only the printer and the file name go in; the page fields of Choice are not read.
    TyPrintDialogChoice choice{Choice.PrinterName, Choice.OutputFileName};
    // On cancel Choice stays as the caller filled it.
    if (!PrintSupport().RunPrintDialog(QApplication::activeWindow(), choice))
        return false;
    // The values are matched by position to the fields of TyPrintChoice. Swapping the two strings
    // or the two page numbers there would still compile, so the order must be kept in step with
    // the struct.
    Choice = TyPrintChoice{choice.PrinterName, choice.OutputFileName, choice.PageRange, choice.FromPage, choice.ToPage};
    return true;
}

bool SystemPrinterExists(const QString &PrinterName) { return PrintSupport().PrinterExists(PrinterName); }

} // namespace

// The hook is copied and stays until the next call, so whatever it captures by reference must live
// as long.
void SetPrintDialogHook(const TyPrintDialogHook &Hook) { PrintDialogHook() = Hook; }

void SetPrinterExistsHook(const TyPrinterExistsHook &Hook) { PrinterExistsHook() = Hook; }

// --- Forwarded to the editor.

bool TxFile::CanFollowHyperlink() { return getEditor()->getCanFollowHyperlink(); }

bool TxFile::FollowHyperlink() { return getEditor()->FollowHyperlink(); }

bool TxFile::CanCopyXPath() { return getEditor()->getCanCopyXPath(); }

bool TxFile::CopyXPath() {
    // XPath 1.0 takes a name without prefix as one in no namespace, so elements under a default
    // namespace need a prefix in the copied path. It is asked for at each call, not stored here.
    return getEditor()->CopyXPath(CyProcessorSelector::GetXPathPrefixDefaultNamespaceForViewing());
}

bool TxFile::CanCopyPathToClipboard() { return getEditor()->Query(TxEditorQuery::cmdCanCopyPathToClipboard).toBool(); }

bool TxFile::CopyPathToClipboard() {
    return getEditor()->Exec(NewEditorCMD<TxEditorCommand::cmdCopyPathToClipboard>()).toBool();
}

bool TxFile::CanCopyURLToClipboard() { return getEditor()->Query(TxEditorQuery::cmdCanCopyURLToClipboard).toBool(); }

bool TxFile::CopyURLToClipboard() {
    return getEditor()->Exec(NewEditorCMD<TxEditorCommand::cmdCopyURLToClipboard>()).toBool();
}

bool TxFile::CanSnippet() { return getEditor()->getCanSnippet(); }

// Like the other forwards below, this does not ask its Can query first; a caller that depends on
// the answer has to ask before calling.
void TxFile::Snippet(const QString &SnippetText) { getEditor()->Snippet(SnippetText); }

bool TxFile::CanClearAllBookmarks() { return getEditor()->getCanClearAllBookmarks(); }

void TxFile::ClearAllBookmarks() { getEditor()->ClearAllBookmarks(); }

// The bookmark number goes on as it came; no range is checked here.
bool TxFile::CanCreateBookmark(int32_t Bookmark) { return getEditor()->getCanCreateBookmark(Bookmark); }

void TxFile::CreateBookmark(int32_t Bookmark) { getEditor()->CreateBookmark(Bookmark); }

bool TxFile::CanGoToBookmark(int32_t Bookmark) { return getEditor()->getCanGoToBookmark(Bookmark); }

void TxFile::GoToBookmark(int32_t Bookmark) { getEditor()->GoToBookmark(Bookmark); }

bool TxFile::CanGoToBeginOfCurrentElement() { return getEditor()->getCanGoToBeginOfCurrentElement(); }

void TxFile::GoToBeginOfCurrentElement() { getEditor()->GoToBeginOfCurrentElement(); }

bool TxFile::CanGoToEndOfCurrentElement() { return getEditor()->getCanGoToEndOfCurrentElement(); }

void TxFile::GoToEndOfCurrentElement() { getEditor()->GoToEndOfCurrentElement(); }

bool TxFile::CanSelectCurrentElement() { return getEditor()->getCanSelectCurrentElement(); }

void TxFile::SelectCurrentElement() { getEditor()->SelectCurrentElement(); }

bool TxFile::CanSelectElementByXMLAddressWithText() { return getEditor()->getCanSelectElementByXMLAddressWithText(); }

void TxFile::SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) {
    getEditor()->SelectElementByXMLAddressWithText(XMLAddressWithText);
}

// Folding works at the first point of the selection; a document of a kind
// that folds nothing has no service.
bool TxFile::CanExecuteFoldingService(TyFoldingOperation Operation, TyFoldingSelection Selection) {
    TxEditor *editor = getEditor();
    const Ref<IyFoldingService> folding = editor->getFoldingService();
    // The service is tested first, so a document without one answers false before the selection is
    // touched.
    return folding && folding->getCanExecute(Operation, Selection, editor->getMarkupSelection()->getMarkupPoint1());
}

void TxFile::ExecuteFoldingService(TyFoldingOperation Operation, TyFoldingSelection Selection) {
    TxEditor *editor = getEditor();
    // Without a service nothing happens. With one the operation is run without asking
    // getCanExecute, at the point the selection has now, which may differ from the one the Can
    // query saw.
    if (const Ref<IyFoldingService> folding = editor->getFoldingService())
        folding->Execute(Operation, Selection, editor->getMarkupSelection()->getMarkupPoint1());
}

void TxFile::ZoomIn() {
    TxEditor *editor = getEditor();
    // Zoom is a signed count of steps around 0: from 0 this gives 1, and ZoomOut gives -1. No
    // limit is applied here, in keeping with the Can queries that always answer true.
    editor->setFontZoom(editor->getFontZoom() + 1);
}

void TxFile::ZoomOut() {
    TxEditor *editor = getEditor();
    editor->setFontZoom(editor->getFontZoom() - 1);
}

// Goes back to 0 in one call, however many steps were taken in either direction.
void TxFile::ResetZoom() { getEditor()->setFontZoom(0); }

// --- Find and replace with the find dialogs' options.

namespace {

TxEuroSearcherOptions SearcherOptions(bool CaseSensitive, int32_t Direction, bool RegExpr, bool WholeWordOnly,
                                      bool WrapAround) {
    TxEuroSearcherOptions options;
    if (CaseSensitive)
        options += TxEuroSearcherOption::eusCaseSensitive;
    // Only 1 means forward. Any other value, such as -1 or 0, leaves the flag out.
    if (Direction == 1)
        options += TxEuroSearcherOption::eusForward;
    if (RegExpr)
        options += TxEuroSearcherOption::eusRegExpr;
    if (WholeWordOnly)
        options += TxEuroSearcherOption::eusWholeWordOnly;
    if (WrapAround)
        options += TxEuroSearcherOption::eusWrapAround;
    return options;
}

// The replacer has an option set of its own, hence a second translation. It has no wrap-around
// here, and takes the direction as a bool because ReplaceAll has no direction to give.
TxEuroReplacerOptions ReplacerOptions(bool CaseSensitive, bool Forward, bool RegExpr, bool WholeWordOnly) {
    TxEuroReplacerOptions options;
    if (CaseSensitive)
        options += TxEuroReplacerOption::eurCaseSensitive;
    if (Forward)
        options += TxEuroReplacerOption::eurForward;
    if (RegExpr)
        options += TxEuroReplacerOption::eurRegExpr;
    if (WholeWordOnly)
        options += TxEuroReplacerOption::eurWholeWordOnly;
    return options;
}

} // namespace

// An empty search text is refused, as there would be nothing to look for.
bool TxFile::CanSearch(const QString &SearchWhat) { return !getIsBinary() && !SearchWhat.isEmpty(); }

// The replacement is left unnamed because it does not matter to the answer: an empty one is
// allowed.
bool TxFile::CanReplace(const QString &SearchWhat, const QString &) { return !getIsBinary() && !SearchWhat.isEmpty(); }

// The replace dialog only reaches text documents: the binary state is not
// asked again.
bool TxFile::CanReplaceAll(const QString &SearchWhat, const QString &) { return !SearchWhat.isEmpty(); }

bool TxFile::CanReplaceRest(const QString &SearchWhat, const QString &) { return !SearchWhat.isEmpty(); }

bool TxFile::Search(const QString &SearchWhat, bool CaseSensitive, int32_t Direction, bool RegExpr, bool WholeWordOnly,
                    bool WrapAround, TxEditorSearchReport &Report) {
    return getEditor()->Search(SearchWhat,
                               SearcherOptions(CaseSensitive, Direction, RegExpr, WholeWordOnly, WrapAround), Report);
}

// A single replacement takes the searcher's options, not the replacer's, so that wrap-around can
// be passed along with the direction.
bool TxFile::Replace(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, int32_t Direction,
                     bool RegExpr, bool WholeWordOnly, bool WrapAround, TxEditorSearchReport &Report) {
    return getEditor()->Replace(SearchWhat, ReplaceWith,
                                SearcherOptions(CaseSensitive, Direction, RegExpr, WholeWordOnly, WrapAround), Report);
}

bool TxFile::ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, bool RegExpr,
                        bool WholeWordOnly, TxEditorReplaceReport &Report) {
    // The whole text is covered, so there is no direction to pass and the forward flag stays off.
    return getEditor()->ReplaceAll(SearchWhat, ReplaceWith,
                                   ReplacerOptions(CaseSensitive, false, RegExpr, WholeWordOnly), Report);
}

bool TxFile::ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, int32_t Direction,
                         bool RegExpr, bool WholeWordOnly, TxEditorReplaceReport &Report) {
    // The test for 1 must stay the same as in SearcherOptions; otherwise the rest would be
    // replaced in another direction than Search and Replace went.
    return getEditor()->ReplaceRest(SearchWhat, ReplaceWith,
                                    ReplacerOptions(CaseSensitive, Direction == 1, RegExpr, WholeWordOnly), Report);
}

// --- Error markers.

// The range is settled before the editor places the marker.
void TxFile::CreateMarker(const Ref<IyXMLLocation> &Location, bool Visible, const Ref<IyXMLErr> &XMLErr,
                          Ref<IyGUID> &Marker) {
    TxEditor *editor = getEditor();
    // Only the location is settled here; XMLErr is handed on unchanged, unlike in the overload
    // below.
    editor->CreateMarker(RangeXMLLocation(editor->getTextList()->getTextItems(), Location), Visible, XMLErr, Marker);
}

void TxFile::CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker) {
    TxEditor *editor = getEditor();
    // Location and error both come from the ranged copy, so the marker and the error it carries
    // agree on the place.
    const Ref<IyXMLErr> ranged = RangeXMLErr(editor->getTextList()->getTextItems(), XMLErr);
    editor->CreateMarker(ranged->getLocation(), Visible, ranged, Marker);
}

void TxFile::CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker,
                          Ref<IyXMLErr> &XMLErrImproved) {
    // The error moves onto its token of the editor's current text.
    TxEditor *editor = getEditor();
    // The caller gets back the very error the marker is made with. MarkerIsCurrent compares
    // against such an error, so it should be kept together with Marker.
    XMLErrImproved = XMLErrImprovers()->Improve(editor->getFiletypeRecord(), editor->getTextList()->getTextItems(),
                                                XMLErr);
    editor->CreateMarker(XMLErrImproved->getLocation(), Visible, XMLErrImproved, Marker);
}

bool TxFile::MarkerIsCurrent(const Ref<IyXMLErr> &XMLErr, const Ref<IyGUID> &Marker, const Ref<IyXMLErr> &XMLErrShown) {
    TxEditor *editor = getEditor();
    // The raw error is improved again over the text as it is now. After an edit the same XMLErr
    // may land on another token or read differently, and then the marker no longer counts as
    // current.
    const Ref<IyXMLErr> improved = XMLErrImprovers()->Improve(editor->getFiletypeRecord(),
                                                              editor->getTextList()->getTextItems(), XMLErr);
    // Both must hold: the fresh error resembles the one shown, and the marker still stands at the
    // fresh location. The markers are asked only when the first test passes.
    return XMLErrsAreAlike(improved, XMLErrShown) &&
           editor->getEditorMarkers().MarkerIsAt(Marker, improved->getLocation(), true, improved);
}

void TxFile::DestroyAllMarkers() { getEditor()->DestroyAllMarkers(); }

// --- Printing.

bool TxFile::CanPrint() { return !getIsBinary(); }

// Answers true on every path, also after a cancel, a missing printer or a failed start. The result
// therefore says that the command was dealt with, not that anything was printed; failures reach
// the user as messages.
bool TxFile::Print() {
    TxEditor *editor = getEditor();
    // A copy of the remembered choice is edited, so a cancelled dialog leaves the remembered one
    // alone.
    TyPrintChoice choice{CurrentPrinter().PrinterName, CurrentPrinter().OutputFileName};
    const bool confirmed = PrintDialogHook() ? PrintDialogHook()(choice) : RunSystemPrintDialog(choice);
    if (!confirmed)
        return true;
    // A PDF file needs no printer.
    const bool printerExists = PrinterExistsHook() ? PrinterExistsHook()(choice.PrinterName)
                                                   : SystemPrinterExists(choice.PrinterName);
    // With a file name set the job goes on whatever the printer test said; with an empty one the
    // printer must exist. The return comes before the choice is remembered, so an unusable printer
    // is not proposed next time.
    if (choice.OutputFileName.isEmpty() && !printerExists) {
        ShowMessageText(SNoDefaultPrinter, TyMessageKind::mkWarning);
        return true;
    }
    // Stored before the job starts, so the choice is kept even if printing then fails. The page
    // range is not stored and starts afresh with each Print.
    CurrentPrinter() = TyPrinterChoice{choice.PrinterName, choice.OutputFileName};
    // A pair of -1 stands for all pages. With PageRange set and pages 2 to 5 the editor gets 2 and
    // 5; without it FromPage and ToPage are ignored and it gets -1 and -1.
    const int32_t first = choice.PageRange ? choice.FromPage : -1;
    const int32_t last = choice.PageRange ? choice.ToPage : -1;
    QString error;
    // A failure half-way is told when the job ends.
    const auto done = [](const QString &Failure) {
        // An empty text means the job ended well. The lambda captures nothing, so it may be called
        // after Print has returned.
        if (!Failure.isEmpty())
            ShowMessageText(Failure, TyMessageKind::mkWarning);
    };
    // A false answer means the job was refused at once, with the reason in error; later trouble
    // comes through done instead.
    if (!editor->Print(first, last, error, done))
        ShowMessageText(error, TyMessageKind::mkWarning);
    return true;
}

// --- Browser preview.

bool TxFile::CanPreviewInDefaultBrowser() {
    const Ref<IyFiletype> filetype = getEditor()->getFiletypeRecord();
    // The file type may be null, so it is tested before its ID is read.
    if (!filetype || filetype->getID() != TyFiletypeID::idXML)
        return false;
    const Ref<IyXMLFootprint> footprint = filetype->getAsXML();
    // Only XML that names a stylesheet qualifies. Whether the document is saved and local is not
    // asked here; PreviewInDefaultBrowser settles that, as it may have to put a question to the
    // user.
    return footprint && !footprint->getXMLStylesheet().isEmpty();
}

bool TxFile::PreviewInDefaultBrowser() {
    TxEditor *editor = getEditor();
    // This has to come first: saving may give the document a new name, and the URL and path read
    // below must be those of the saved file. If it answers false, the preview ends without a
    // further message.
    if (!FileIsSaved(SPreviewSaveFirst, {editor->getCaptionLong()}))
        return false;
    // The service serves files of a local folder only.
    const Ref<IyURL> url = editor->getURL();
    // A document without a URL is treated like a remote one.
    if (!url || !url->getIsLocal()) {
        ShowMessageFormat(SPreviewLocalOnly, {editor->getCaptionLong()}, TyMessageKind::mkWarning);
        return false;
    }
    TyPreviewServer *server = PreviewServer();
    QString error;
    // Called at each preview, before the folder is set and the address asked for; if it fails, the
    // browser is not opened.
    if (!server->Listen(error)) {
        ShowMessageText(error, TyMessageKind::mkWarning);
        return false;
    }
    const QFileInfo file(editor->getPath());
    // The service gets the file's folder and the address only its name: for /docs/a/page.xml these
    // are /docs/a and page.xml. A stylesheet lying beside the document can then be reached by a
    // relative reference.
    server->setFolder(file.absolutePath());
    CyWait::BeginWait(true);
    // Ends the wait on every way out, an exception included. The wait begins only after the checks
    // above, so their messages do not appear during it.
    TyScopeGuard endWait([] { CyWait::EndWait(); });
    // Full encoding keeps the address valid for names with blanks or other special characters: "my
    // page.xml" becomes my%20page.xml.
    WebBrowsers()->getDefaultWebBrowser()->OpenNewTab(server->Address(file.fileName()).toString(QUrl::FullyEncoded),
                                                      true);
    return true;
}
