/*
 * Carries out the calls that outside programs make, turning path or URL arguments into URLs first
 * and reporting failures by raising QuintleException with a text for the caller. Opening,
 * converting, visibility and the document calls go through one lookup of the Files command object,
 * which raises while that object is not there. Validation and XSLT work straight from URLs and
 * need no open document. Document objects remember the page they were made for and look it up
 * among the open documents again before acting, because it can close between two calls.
 * RegisterAutomationClasses makes the classes creatable.
 */
#include "App/Automation_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/PageControl_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URL_y.h"
#include "System/Command_xI.h"
#include "System/FileNil_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Workbench/WindowManager_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/ProcessorOptions_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLValidator_y.h"

#include <QSaveFile>
#include <QStringList>
#include <QTimer>

static const ResourceString SAutomationInvalidPathOrURL("Automation_y",
                                                        "Invalid absolute path or absolute url \"%1\".");
static const ResourceString SAutomationCouldNotWrite("Automation_y", "Could not write to \"%1\".");
// Used when a failed save gave a reason, which becomes %2; without a reason the shorter text above
// is used, so the message does not end in blank lines.
static const ResourceString SAutomationNotSaved("Automation_y", "Could not write to \"%1\".\r\n\r\n%2");
// This text and the next start with the stylesheet's location and a colon, the same shape
// AutomationErrorLines gives an error without a line number.
static const ResourceString SAutomationBadXSLTVersion("Automation_y", "%1:Invalid XSLT version %2.");
static const ResourceString SAutomationNoXSLT("Automation_y", "%1:No XSLT.");
static const ResourceString SAutomationNotFound("Automation_y", "\"%1\" could not be found.");
static const ResourceString SAutomationNotAvailable("Automation_y", "\"%1\" is not available.");
static const ResourceString SAutomationNotReady("Automation_y", "The program is not ready for automation yet.");
static const ResourceString SAutomationNoActive("Automation_y", "No document is open.");
static const ResourceString SAutomationNoItem("Automation_y",
                                              "There is no document number %1: %2 document(s) are open, "
                                              "numbered from 0.");
static const ResourceString SAutomationNoDocument("Automation_y", "This Document object stands for no document.");
static const ResourceString SAutomationDocumentClosed("Automation_y", "The document is no longer open.");
static const ResourceString SAutomationNoConversion("Automation_y",
                                                    "The conversion made no document, so nothing was written to "
                                                    "\"%1\".");

namespace {

// The way the code here reaches Files: asking FilesAssigned first turns a call that comes too
// early into an error the caller can read.
Ref<IxFiles> AutomationFiles() {
    if (!FilesAssigned())
        throw QuintleException(SAutomationNotReady.get());
    return Files();
}

// A path or URL argument as a URL; the text is quoted as the caller gave it.
Ref<IyURL> AutomationArgumentURL(const QString &PathOrURL) {
    // The check comes before the conversion, so a relative path or other unusable text is reported
    // as typed and no URL is made from it.
    if (!IsValidPathOrURL(PathOrURL))
        throw QuintleException(SAutomationInvalidPathOrURL.get().arg(PathOrURL));
    return New<CyURL>(PathOrURLToURL(PathOrURL));
}

// Expects a URL, not a path; callers holding a path convert it first. The error text OpenURL fills
// in is not passed on: a failure is reported as not found, with the URL in its display form.
void AutomationOpen(const QString &URLText) {
    QString error;
    if (!AutomationFiles()->OpenURL(New<CyURL>(URLText), error, nullptr))
        throw QuintleException(SAutomationNotFound.get().arg(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URLText)));
}

// Converts a table, then saves and closes the document the conversion made,
// and only that one: a conversion that made none (the command layer may have
// reported why in a box of its own) touches no other document.
void AutomationConvert(bool Excel, const QString &ScenarioName, const QString &InputPathOrURL,
                       const QString &OutputPathOrURL) {
    // Both arguments are checked before the conversion starts, so a bad output location fails the
    // call before a new document has been opened.
    const Ref<IyURL> input = AutomationArgumentURL(InputPathOrURL);
    const Ref<IyURL> output = AutomationArgumentURL(OutputPathOrURL);
    const Ref<IxFiles> files = AutomationFiles();
    // Held weakly because the conversion may destroy this page. The pointer then reads as null, so
    // a new page that happens to get the same address is not mistaken for the old one.
    const QPointer<TPageW> before = files->getActive()->getPage();
    const int32_t countBefore = files->getCount();
    if (Excel)
        files->ConvertExcelToXML(ScenarioName, input);
    else
        files->ConvertCSVToXML(ScenarioName, input);
    const Ref<IxFile> made = files->getActive();
    TPageW *page = made->getPage();
    // A new document counts as made only if there is an active page, it differs from the earlier
    // one and the number of documents grew. With 2 open before, 3 afterwards and another page
    // active, the code goes on; with still 2, it raises, even if the active page changed.
    if (!page || page == before.data() || files->getCount() <= countBefore)
        throw QuintleException(
            SAutomationNoConversion.get().arg(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(output->getToStr())));
    // Raising here skips the Close below, so a converted document that could not be written stays
    // open.
    if (!made->SaveToURL(output->getToStr()))
        throw QuintleException(
            SAutomationCouldNotWrite.get().arg(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(output->getToStr())));
    made->Close();
}

// Saves the document at URL with its own byte-order mark, encoding and
// newline; a save that did not happen fails the call with the reason a
// user's save shows in its box.
void AutomationSave(const Ref<IxFile> &File, const QString &URL) {
    TxEditor *editor = File->getEditor();
    // Without an editor the file type stays null, and the call ends in the plain "could not write"
    // error below.
    const Ref<IyFiletype> filetype = editor ? editor->getFiletypeRecord() : nullptr;
    QString error;
    // The order of the conditions matters: a file type exists only when there is an editor, so
    // testing it first also protects the editor->getNL() call.
    if (filetype && File->Save(URL, filetype->getBOM(), filetype->getEncoding(), editor->getNL(), error))
        return;
    const QString shown = CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL);
    if (error.isEmpty())
        throw QuintleException(SAutomationCouldNotWrite.get().arg(shown));
    throw QuintleException(SAutomationNotSaved.get().arg(shown, error));
}

// A local file is replaced in one step (a temporary file renamed over it);
// another file system writes through its own stream.
void AutomationWrite(const Ref<IyURL> &Output, const QByteArray &Bytes) {
    if (Output->getIsLocal()) {
        const QString path = URLToPathOrURL(Output->getToStr());
        QSaveFile file(path);
        // The three steps run in order and stop at the first failure. The target is replaced only
        // by commit(); if opening, writing or committing fails, QSaveFile drops its temporary file
        // and the existing target keeps its contents.
        if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size() || !file.commit())
            throw QuintleException(
                SAutomationCouldNotWrite.get().arg(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(Output->getToStr())));
        return;
    }
    Ref<IyOutputStream> stream = FileSystems()->OpenOutputStream(Output);
    stream->Write(Bytes.constData(), Bytes.size());
    // Finishing is an optional interface of the stream, so it is asked for after the last byte is
    // written and skipped where the stream does not offer it.
    if (const Ref<IyFinishable> finish = stream.as<IyFinishable>())
        finish->Finish();
}

// Marked as not returning so that members can consist of this call alone.
[[noreturn]] void AutomationNotAvailable(const char *Member) {
    throw QuintleException(SAutomationNotAvailable.get().arg(QString::fromLatin1(Member)));
}

} // namespace

QString AutomationErrorLines(const std::vector<Ref<IyXMLErrs>> &Lists) {
    QStringList lines;
    for (const Ref<IyXMLErrs> &list : Lists)
        for (int32_t i = 0; list && i < list->getCount(); ++i) {
            const Ref<IyXMLErr> error = list->getXMLErr(i);
            const Ref<IyXMLLocation> location = error->getLocation();
            const QString where = location ? URLToPathOrURL(location->getURL()) : QString();
            // -1 stands for "not known", both when the location is missing and when it reports -1
            // itself; the branches below choose the format by it.
            const int32_t line = location ? location->getLine() : -1;
            const int32_t column = location ? location->getLinepos() : -1;
            if (line == -1)
                lines << QStringLiteral("%1:%2").arg(where, error->getReason());
            else if (column == -1)
                lines << QStringLiteral("%1:%2:%3").arg(where).arg(line).arg(error->getReason());
            else
                lines << QStringLiteral("%1:%2:%3:%4").arg(where).arg(line).arg(column).arg(error->getReason());
        }
    return lines.join(QStringLiteral("\r\n"));
}

// --- Application -------------------------------------------------------------

void CApplication::Check_TODO_() { AutomationNotAvailable("Check"); }
void CApplication::Format_TODO_() { AutomationNotAvailable("Format"); }
void CApplication::GenerateSampleXML_TODO_() { AutomationNotAvailable("GenerateSampleXML"); }
void CApplication::GenerateSchema_TODO_() { AutomationNotAvailable("GenerateSchema"); }

void CApplication::ConvertCSVToXML(const QString &ScenarioName, const QString &CSVPathOrURL,
                                   const QString &OutputPathOrURL) {
    AutomationConvert(false, ScenarioName, CSVPathOrURL, OutputPathOrURL);
}

void CApplication::ConvertExcelToXML(const QString &ScenarioName, const QString &ExcelPathOrURL,
                                     const QString &OutputPathOrURL) {
    AutomationConvert(true, ScenarioName, ExcelPathOrURL, OutputPathOrURL);
}

// Returns quietly for a valid document and otherwise raises with the collected errors. The
// validator's false result alone does not decide: the severities in the cluster are looked at as
// well.
void CApplication::Validate(const QString &XMLPathOrURL) {
    const Ref<IyURL> url = AutomationArgumentURL(XMLPathOrURL);
    const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
    if (New<CyXMLValidator>()->Validate(New<CyXMLInputDataFromURL>(url), cluster))
        return;
    std::vector<Ref<IyXMLErrs>> lists;
    // These two flags work together. onlyOk starts true and would stay true for an empty cluster,
    // so any is needed to keep a failure without entries from passing as success. One errOk entry
    // passes; errOk plus an entry of another severity raises.
    bool onlyOk = true;
    bool any = false;
    for (int32_t i = 0; i < cluster->getCount(); ++i) {
        lists.push_back(cluster->getXMLErrs(i));
        for (int32_t k = 0; k < lists.back()->getCount(); ++k) {
            any = true;
            onlyOk = onlyOk && lists.back()->getXMLErr(k)->getSeverity() == TyXMLErrSeverity::errOk;
        }
    }
    // A document without schema is reported only as well-formed: that is no
    // failure for a caller.
    if (any && onlyOk)
        return;
    // The text lists every collected entry, including those of severity errOk that stand beside
    // the real errors.
    throw QuintleException(AutomationErrorLines(lists));
}

void CApplication::ValidateAgainstSchema(const QString &XMLPathOrURL, const QString &SchemaPathOrURL) {
    const Ref<IyURL> document = AutomationArgumentURL(XMLPathOrURL);
    const Ref<IyURL> schema = AutomationArgumentURL(SchemaPathOrURL);
    Ref<IyXMLErrs> errors;
    // The errors come back through the third argument. It may still be null after a failure as far
    // as this call is concerned, since AutomationErrorLines skips null lists.
    if (!New<CyXMLValidator>()->ValidateAgainstSchema(document, schema, errors))
        throw QuintleException(AutomationErrorLines({errors}));
}

void CApplication::XSLT(const QString &XSLTPathOrURL, const QString &XMLPathOrURL, const QString &OutputPathOrURL) {
    const Ref<IyURL> stylesheet = AutomationArgumentURL(XSLTPathOrURL);
    const Ref<IyURL> document = AutomationArgumentURL(XMLPathOrURL);
    const Ref<IyURL> output = AutomationArgumentURL(OutputPathOrURL);
    const Ref<IyXMLInputData> xsltInput = New<CyXMLInputDataFromURL>(stylesheet);
    const Ref<IyXMLInputData> xmlInput = New<CyXMLInputDataFromURL>(document);

    // The processor is chosen before the output is touched, so a stylesheet
    // that cannot run leaves the output as it was.
    const Ref<IyFiletype> type = xsltInput->getFiletype();
    // The namespace is compared only for XML files, and the stylesheet view on the next line is
    // requested only when both tests hold. Anything else gets an empty version and so no
    // processor.
    const bool isXSLT = type->getID() == TyFiletypeID::idXML &&
                        type->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet;
    const QString version = isXSLT ? type->getAsXMLAsXSLTStylesheet()->getVersion() : QString();
    const Ref<IyXSLTTransformationOptions> options = XSLTTransformationOptions();
    Ref<IyXSLTProcessor> processor;
    // The version must match as exact text: "2.0" selects a processor, while "2" or "1.1" leaves
    // it null and leads to the version error below.
    if (version == QLatin1String("1.0"))
        processor = options->getXSLT10Processor();
    else if (version == QLatin1String("2.0"))
        processor = options->getXSLT20Processor();
    else if (version == QLatin1String("3.0"))
        processor = options->getXSLT30Processor();
    // Both errors are about the stylesheet argument: it is the file that is
    // no stylesheet, or whose version no processor runs.
    const QString where = URLToPathOrURL(stylesheet->getToStr());
    // A null processor has two meanings, told apart by isXSLT: a stylesheet whose version cannot
    // be run, or an input that is no stylesheet at all.
    if (!processor)
        throw QuintleException(isXSLT ? SAutomationBadXSLTVersion.get().arg(where, version)
                                      : SAutomationNoXSLT.get().arg(where));

    // The result is gathered first and written only after a transformation
    // that did not fail.
    void *block = nullptr;
    // The memory stream gets references to block, count and size, so these are declared outside
    // the inner scope and outlive it.
    Int64 count = 0;
    Int64 size = 0;
    QByteArray result;
    {
        // Declared before the stream, so if the transformation throws, the stream is destroyed
        // first and the block it wrote to is freed afterwards.
        TyScopeGuard freeBlock([&] { std::free(block); });
        Ref<IyOutputStream> memory = New<CyMemoryOutputStream>(block, count, size);
        Ref<IyXMLErrs> errors;
        Ref<IyXMLErrs> messages;
        const bool done = processor->TransformFromXMLInputData(xsltInput, New<CyXSLTParameters>(), xmlInput, memory,
                                                               nullptr, true, errors, messages);
        // The reference to the stream is dropped before block and count are read, so the result is
        // taken after this code has finished with the stream.
        memory = nullptr;
        // The constructor copies count bytes, so result does not depend on the block any more.
        result = QByteArray(static_cast<const char *>(block), qsizetype(count));
        freeBlock.Done();
        if (!done) {
            // Errors take precedence; messages are reported only when the failed transformation
            // left no errors.
            if (errors && errors->getCount() > 0)
                throw QuintleException(AutomationErrorLines({errors}));
            if (messages && messages->getCount() > 0)
                throw QuintleException(AutomationErrorLines({messages}));
            // A failure without errors or messages writes nothing either.
            return;
        }
    }
    AutomationWrite(output, result);
}

void CApplication::Quit() {
    // After the reply has gone out: closing runs the saving questions and the
    // shut-down, which must not happen inside the caller's call.
    QTimer::singleShot(0, [] {
        // The main window is looked up when the timer fires, not when Quit is called, so a window
        // that has gone in the meantime is not touched. Without a window manager or main window
        // nothing happens.
        if (TyWindow *main = WindowManager() ? WindowManager()->getWindows()->getMainWindow() : nullptr)
            main->close();
    });
}

bool CApplication::getVisible() { return AutomationFiles()->getIsVisible(); }

void CApplication::setVisible(bool Visible) { AutomationFiles()->setIsVisible(Visible); }

// --- Document ----------------------------------------------------------------

CDocument::CDocument(const Ref<IxFile> &File_) : _File(File_) {
    // The page is remembered only for a real document. For a missing or nil file it stays null,
    // and File() raises before it would be used.
    if (_File && !_File.supports<TxFileNil>())
        _Page = _File->getPage();
}

CDocument::~CDocument() = default;

// Null for an object that stands for no document, and also once the page has been destroyed,
// because the pointer is weak.
TPageW *CDocument::getPage() const { return _Page.data(); }

// Called by the members that act on the document, anew for each call, so the answer is never older
// than the call. An object that never had a document and one whose document was closed raise
// different texts.
Ref<IxFile> CDocument::File() {
    if (!_File || _File.supports<TxFileNil>())
        throw QuintleException(SAutomationNoDocument.get());
    // The page must still be one of the open documents: a command object
    // whose page was closed would act on freed widgets.
    if (!FileOnPage(_Page.data()))
        throw QuintleException(SAutomationDocumentClosed.get());
    return _File;
}

Ref<IxFile> CDocument::FileOnPage(TPageW *Page) {
    const Ref<IxFiles> files = AutomationFiles();
    // A null page matches nothing, which matters because a destroyed page reads as null here.
    // Files numbers its documents from 1, hence the loop from 1 up to and including the count.
    if (Page)
        for (int32_t i = 1; i <= files->getCount(); ++i)
            if (const Ref<IxFile> file = files->getFiles(i); file->getPage() == Page)
                return file;
    return nullptr;
}

void CDocument::Close() { File()->Close(); }
void CDocument::Print() { File()->Print(); }
// Raises before looking at the document, so the answer is the same for an open, closed or missing
// one.
void CDocument::Save() { AutomationNotAvailable("Save"); }
void CDocument::SaveAs(const QString &Path) {
    // The document is checked before the path, so a closed document is reported as such even when
    // the path is bad too.
    const Ref<IxFile> file = File();
    QString url;
    if (!CyPathSyntax::TryToURLSyntax(Path, url))
        throw QuintleException(SAutomationCouldNotWrite.get().arg(Path));
    AutomationSave(file, url);
}

void CDocument::SaveAsURL(const QString &URL) { AutomationSave(File(), URL); }

// An open document without an editor or without a URL yields an empty string; only a closed or
// missing document raises.
QString CDocument::getURL() {
    TxEditor *editor = File()->getEditor();
    const Ref<IyURL> url = editor ? editor->getURL() : nullptr;
    return url ? url->getToStr() : QString();
}

// --- Documents ---------------------------------------------------------------

void CDocuments::Open(const QString &Path) {
    QString url;
    // A path that cannot be written as a URL gets the same "not found" text as a file that fails
    // to open, quoted as the caller gave it.
    if (!CyPathSyntax::TryToURLSyntax(Path, url))
        throw QuintleException(SAutomationNotFound.get().arg(Path));
    AutomationOpen(url);
}

void CDocuments::OpenURL(const QString &URL) { AutomationOpen(URL); }

Ref<IyDispatch> CDocuments::getActive() {
    const Ref<IxFile> active = AutomationFiles()->getActive();
    // Having no active document can show as a nil command object and not just as a null reference,
    // so both are tested.
    if (!active || active.supports<TxFileNil>())
        throw QuintleException(SAutomationNoActive.get());
    return New<CDocument>(active);
}

int CDocuments::getCount() { return AutomationFiles()->getCount(); }

Ref<IyDispatch> CDocuments::getItem(int Index) {
    const Ref<IxFiles> files = AutomationFiles();
    const int32_t count = files->getCount();
    // Callers count from 0 and Files from 1. With 3 documents open, 0 to 2 are accepted and become
    // 1 to 3 below; -1 and 3 raise, with the count in the text.
    if (Index < 0 || Index >= count)
        throw QuintleException(SAutomationNoItem.get().arg(Index).arg(count));
    return New<CDocument>(files->getFiles(Index + 1));
}

// The iterator gets its own reference to this object, so it can go on counting and fetching after
// the caller has let go of Documents.
Ref<IyScriptObjectIterator> CDocuments::CreateIterator() { return New<CDocumentsIterator>(Ref<CDocuments>(this)); }

// Each entry pairs a factory, which makes a new object per call, with the class ID and name it is
// registered under. Outside callers create objects by these, so changing one breaks programs that
// use it.
void RegisterAutomationClasses() {
    RegisterComClass([]() -> Ref<IyDispatch> { return New<CApplication>(); },
                     QUuid(QStringLiteral("{A8C09DA3-C454-4902-B38E-A50AD9C47532}")), QStringLiteral("Application"));
    RegisterComClass([]() -> Ref<IyDispatch> { return New<CDialogs>(); },
                     QUuid(QStringLiteral("{77483DBC-C117-4BAE-9169-30EB20CB3E68}")), QStringLiteral("Dialogs"));
    // Made this way, a Document has no command object behind it; documents that can be worked with
    // come from Documents, through Active, an item number or enumeration.
    RegisterComClass([]() -> Ref<IyDispatch> { return New<CDocument>(); },
                     QUuid(QStringLiteral("{E63440A2-B540-4926-BC50-988B1341A7B1}")), QStringLiteral("Document"));
    RegisterComClass([]() -> Ref<IyDispatch> { return New<CDocuments>(); },
                     QUuid(QStringLiteral("{0577F8EF-FCE1-48A4-9507-043EC8FA90FD}")), QStringLiteral("Documents"));
}
