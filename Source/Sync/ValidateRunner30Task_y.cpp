/*
 * Validates the editor's document in one run and shows the outcome in a second step. CalcData
 * registers the run, calls Validate and packs the outcome, or any exception as a one-error
 * cluster, into a task data object together with the run's ID and thread. Ready later asks the
 * registry whether that run may still be shown. If so, it replaces the editor's markers and opens
 * the error bar and the tree view where they exist. Between the two steps a null cluster stands
 * for a valid document, so a failure must never be passed on as null.
 */
#include "Sync/ValidateRunner30Task_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Services/XYZ30_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/RunnerTracer30_y.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/Queen_y.h"
#include "XMLProcessor/XMLErrClusterImprover_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XMLProcessor_y.h"

#include <vector>

static const ResourceString SRunnerIsValid("ValidateRunner30Task_y", "%s is valid.");
static const ResourceString SValidationFailed("ValidateRunner30Task_y", "The validation failed.");

// The title of this task's runs in the runner trace.
static const QString cTitle = QStringLiteral("Validate");

namespace {

// Keeps the cluster's order, one entry per list, in the form ReplaceMarkers takes; an empty
// cluster gives an empty vector.
std::vector<Ref<IyXMLErrs>> ListsOf(const Ref<IyXMLErrCluster> &XMLErrCluster) {
    std::vector<Ref<IyXMLErrs>> lists;
    for (int32_t i = 0; i < XMLErrCluster->getCount(); ++i)
        lists.push_back(XMLErrCluster->getXMLErrs(i));
    return lists;
}

// A run that could not be made: one error of severity fatal with the reason,
// so that a shown failure never reads as a success.
Ref<IyXMLErrCluster> FailureCluster(const QString &Reason) {
    // The error is built from a reason and a severity alone, so it names no location in the
    // document.
    const Ref<IyXMLErr> err = New<CyXMLErr>(Reason, TyXMLErrSeverity::errFatal);
    return New<CyXMLErrCluster>(New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{err}));
}

} // namespace

Ref<IyXMLErrCluster> ImproveXMLErrClusterForEditor(TxEditor *Editor, const Ref<IyXMLErrCluster> &XMLErrCluster) {
    // Each error moves onto the token of the editor's text it is about.
    return XMLErrClusterImprover()->Improve(Ref<IxEditorDocument>(Editor), XMLErrCluster);
}

CyValidateRunner30Task::CyValidateRunner30Task(TxEditor *Editor, TyXMLErrorBar *XMLErrorBar,
                                               TyXMLErrorTreeView *XMLErrorTreeView)
    : _Editor(Editor), _XMLErrorBar(XMLErrorBar), _XMLErrorTreeView(XMLErrorTreeView),
      _XMLValidator(New<CyXMLValidator>()) {}

// Returns null for a valid document, else a cluster with the errors. Exceptions are not caught
// here: CalcData turns them into a result.
Ref<IyXMLErrCluster> CyValidateRunner30Task::Validate() {
    const Ref<IyFiletype> filetype = _Editor->getFiletypeRecord();
    if (filetype->getID() == TyFiletypeID::idXML &&
        filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet) {
        Ref<IyXMLInputData> xslt;
        Ref<IyXSLTParameters> parameters;
        bool xmlInputDataOK = false;
        OpenQueenXSLTInputData(filetype->getURL(), xslt, parameters, xmlInputDataOK);
        // The processor is chosen by the file type of the stylesheet that was opened, which need
        // not be the one in the editor. Whether the input data could be opened is handed on to the
        // processor and not judged here.
        const Ref<IyXMLProcessor> processor = CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_(
            xslt->getFiletype());
        Ref<IyXMLErrs> errs;
        if (processor->ValidateXSLTStylesheet(xslt, parameters, xmlInputDataOK, errs))
            return nullptr;
        return New<CyXMLErrCluster>(errs);
    }
    const Ref<IyXMLInputData> input = Redirector()->OpenAsXMLInputData(filetype->getURL());
    // The validator fills this cluster while it runs. It is returned only when validation fails;
    // on success its content is dropped and null stands for valid.
    const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
    return _XMLValidator->Validate(input, cluster) ? nullptr : cluster;
}

void CyValidateRunner30Task::CalcData(Ref<IyRunner30TaskData> &Runner30TaskData) {
    // Taken here because Ready runs on another thread, yet has to ask the registry about the
    // thread that did the work.
    const uint32_t thread = CyXYZ30::CurrentThreadID();
    // Reads _RunnersID when it is called, not when it is defined, so a result built after Start
    // carries the new run's ID. If Start itself raises, the member still has its earlier value, -1
    // on the first run.
    const auto result = [&](const Ref<IyXMLErrCluster> &Cluster) {
        return New<CyValidateRunner30TaskData>(_Editor, _RunnersID, thread, _Editor->getURL(), _XMLErrorBar,
                                               _XMLErrorTreeView, Cluster);
    };
    Ref<IyXMLErrCluster> failure;
    try {
        _RunnersID = CyXYZ30::Start(thread);
        RunnerTracer30()->Start(_RunnersID, cTitle, _Editor->getURL());
        // Building the result is inside the try block as well, so an exception from it also ends
        // as a failure cluster.
        Runner30TaskData = result(Validate());
        RunnerTracer30()->Ready(_RunnersID, cTitle, _Editor->getURL());
        return;
    } catch (const CyExceptionBase &E) {
        // The registry's cancel has an empty message; its result is old and
        // dropped anyway.
        failure = FailureCluster(E.getMessage());
    } catch (const std::exception &E) {
        failure = FailureCluster(QString::fromLocal8Bit(E.what()));
    } catch (...) {
        // Nothing can be read from an exception of unknown type, so a general text takes the place
        // of its message.
        failure = FailureCluster(SValidationFailed.get());
    }
    // A failed run's end is not traced.
    Runner30TaskData = result(failure);
}

// ---------------------------------------------------------------------------

CyValidateRunner30TaskData::CyValidateRunner30TaskData(TxEditor *Editor, Int64 RunnersID, uint32_t ThreadID,
                                                       const Ref<IyURL> &URL, TyXMLErrorBar *XMLErrorBar,
                                                       TyXMLErrorTreeView *XMLErrorTreeView,
                                                       const Ref<IyXMLErrCluster> &XMLErrCluster)
    : _Editor(Editor), _RunnersID(RunnersID), _ThreadID(ThreadID), _URL(URL), _XMLErrorBar(XMLErrorBar),
      _XMLErrorTreeView(XMLErrorTreeView), _XMLErrCluster(XMLErrCluster) {}

void CyValidateRunner30TaskData::Ready(bool &Display) {
    // The outcome is joined to the format string before formatting, so it must not contain a
    // percent sign. Run 7 on thread 12 with errors gives "Validate", the URL, then "12 7 ERRORS";
    // a null URL leaves its place empty.
    const auto trace = [&](const char *Outcome) {
        RunnerTracer30()->Display(QStringLiteral("Validate %s %d %d ") + QLatin1String(Outcome),
                                  {_URL ? _URL->getToStr() : QString(), _ThreadID, _RunnersID});
    };
    // Asked before anything is touched: an outdated result leaves markers, bar and tree view as
    // the newer run needs them.
    if (!CyXYZ30::Display(_RunnersID, _ThreadID)) {
        trace("SKIP");
        Display = false;
        return;
    }
    if (_XMLErrCluster) {
        trace("ERRORS");
        // The editor owns the marks of its own check, so that another run's
        // rows replacing these in the Errors window leave them; the rows take
        // the same markers.
        const Ref<IyXMLErrCluster> improved = ImproveXMLErrClusterForEditor(_Editor, _XMLErrCluster);
        _Editor->ReplaceMarkers(ListsOf(improved));
        if (_XMLErrorTreeView)
            _XMLErrorTreeView->Open(_XMLErrCluster, false);
        if (_XMLErrorBar)
            _XMLErrorBar->Open(_Editor);
    } else {
        trace("VALID");
        const Ref<IyFiletype> filetype = _Editor->getFiletypeRecord();
        // With the display name "XML" the text reads "XML is valid."; without a file type record
        // the name is empty and the message is still shown.
        const QString reason = yString::Format(SRunnerIsValid.get(),
                                               {filetype ? filetype->getDisplayNameNew() : QString()});
        // Success travels as a list with one entry located at the document's URL, so markers and
        // tree view take it through the same calls as errors.
        const Ref<IyXMLErrs> list = New<CyXMLErrs>(
            std::vector<Ref<IyXMLErr>>{New<CyXMLErr>(New<CyXMLLocation>(_URL), reason)});
        list->setDescription(_Editor->getCaptionShortUSER());
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>(list);
        // This also removes the error markers of the run before. The bar is given the editor and
        // no cluster, so the markers are replaced before it opens.
        _Editor->ReplaceMarkers(ListsOf(cluster));
        if (_XMLErrorBar)
            _XMLErrorBar->Open(_Editor);
        if (_XMLErrorTreeView)
            _XMLErrorTreeView->Open(cluster, true);
    }
    Display = true;
}
