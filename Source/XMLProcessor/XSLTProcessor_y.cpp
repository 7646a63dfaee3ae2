/*
 * Runs and validates stylesheets in variants that differ in the source, the output and the errors
 * they forgive. Variants that take XML input data go through TransformIgnoring, which opens the
 * source as a tree and passes it to the stream overload of TransformFromXOMInputTree. Variants
 * with an output URL go through RunIntoURL, which collects the output in temporary storage and
 * returns it as input data. Filtered settles the result: a failed run counts as successful when
 * its filter leaves no errors.
 */
#include "XMLProcessor/XSLTProcessor_y.h"

#include "IO/TemporaryStorage_y.h"
#include "XMLProcessor/XMLErrFilters_y.h"

namespace {

// A constructor can't be passed as a TyFilter; &Make<F> can, and it returns the new F as a plain
// IyXMLErrs.
template <class F> Ref<IyXMLErrs> Make(const Ref<IyXMLErrs> &XMLErrs) { return New<F>(XMLErrs); }

} // namespace

// True with a null tree means that no source was given, which is not an error. Callers must
// therefore test the return value, not the tree.
bool CyXSLTProcessor::OpenTree(const Ref<IyXMLInputData> &XMLInputData, bool Positions,
                               Ref<IyXOMInputTree> &XOMInputTree, Ref<IyXMLErrs> &XMLErrs,
                               Ref<IyXMLErrs> &XSLTMessages) {
    XOMInputTree = nullptr;
    if (!XMLInputData)
        return true;
    const Ref<IyXOMProcessor> processor = OpenXOMProcessor();
    XOMInputTree = Positions ? processor->OpenXOMInputTreeFromXMLInputData(XMLInputData, XMLErrs)
                             : processor->OpenXOMInputTreeWithoutPositionsFromXMLInputData(XMLInputData, XMLErrs);
    if (XOMInputTree)
        return true;
    // No transformation has run, so messages the caller still holds from an earlier run must not
    // pass for this one's.
    XSLTMessages = nullptr;
    return false;
}

// XMLErrs must be the variable the run filled. It is a reference and is read only after the
// Success argument has been evaluated, so the run may stand inside the argument list. If a failed
// run left two entries and Filter drops both, the result is true; if one remains, the result is
// false and the caller sees only that one.
bool CyXSLTProcessor::Filtered(bool Success, const TyFilter &Filter, Ref<IyXMLErrs> &XMLErrs) {
    if (Success || !Filter)
        return Success;
    XMLErrs = Filter(XMLErrs);
    return XMLErrs->getCount() == 0;
}

// Run must report into the same variable that is passed as XMLErrs, as the lambdas below do by
// capturing it by reference; otherwise the filter would judge a different list. On failure
// OutputXMLInputData keeps its former value.
bool CyXSLTProcessor::RunIntoURL(const TyStreamRun &Run, const Ref<IyURL> &OutputURL, const TyFilter &Filter,
                                 Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<CyTemporaryStorage> storage = New<CyTemporaryStorage>();
    if (!Filtered(Run(Ref<IyOutputStream>(storage)), Filter, XMLErrs))
        return false;
    // The storage that was just written is now to be read, so its position must go back to the
    // start of the output.
    storage->Seek(0);
    OutputXMLInputData = New<CyXMLInputDataFromURL>(OutputURL, Ref<IyRewindableInputStream>(storage));
    return true;
}

bool CyXSLTProcessor::TransformIntoURL(const TyFilter &Filter, const Ref<IyXMLInputData> &XSLTInputData,
                                       const Ref<IyXSLTParameters> &XSLTParameters,
                                       const Ref<IyXMLInputData> &XMLInputData, const Ref<IyURL> &OutputURL,
                                       const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                       Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
                                       Ref<IyXMLErrs> &XSLTMessages) {
    return RunIntoURL(
        [&](const Ref<IyOutputStream> &stream) {
            // The filter is null here because RunIntoURL applies the real one to the outcome;
            // passing it in both places would filter the list twice.
            return TransformIgnoring(nullptr, XSLTInputData, XSLTParameters, XMLInputData, stream, XSLTTraceList, true,
                                     XMLErrs, XSLTMessages);
        },
        OutputURL, Filter, OutputXMLInputData, XMLErrs);
}

// Shared path for a source given as XML input data. If the source can't be opened, it returns
// before the filter below and before anything is written to OutputStream.
bool CyXSLTProcessor::TransformIgnoring(const TyFilter &Filter, const Ref<IyXMLInputData> &XSLTInputData,
                                        const Ref<IyXSLTParameters> &XSLTParameters,
                                        const Ref<IyXMLInputData> &XMLInputData,
                                        const Ref<IyOutputStream> &OutputStream,
                                        const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, bool ResultDocumentResolver,
                                        Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) {
    // The tree lives for this run only: its nodes' positions are read by a
    // trace alone.
    Ref<IyXOMInputTree> tree;
    if (!OpenTree(XMLInputData, XSLTTraceList != nullptr, tree, XMLErrs, XSLTMessages))
        return false;
    return Filtered(TransformFromXOMInputTree(XSLTInputData, XSLTParameters, tree, OutputStream, XSLTTraceList,
                                              ResultDocumentResolver, XMLErrs, XSLTMessages),
                    Filter, XMLErrs);
}

bool CyXSLTProcessor::TransformFromXMLInputData(const Ref<IyXMLInputData> &XSLTInputData,
                                                const Ref<IyXSLTParameters> &XSLTParameters,
                                                const Ref<IyXMLInputData> &XMLInputData,
                                                const Ref<IyOutputStream> &OutputStream,
                                                const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                bool ResultDocumentResolver, Ref<IyXMLErrs> &XMLErrs,
                                                Ref<IyXMLErrs> &XSLTMessages) {
    // With a null filter a failed run stays failed, whatever its list holds.
    return TransformIgnoring(nullptr, XSLTInputData, XSLTParameters, XMLInputData, OutputStream, XSLTTraceList,
                             ResultDocumentResolver, XMLErrs, XSLTMessages);
}

bool CyXSLTProcessor::TransformFromXMLInputData(const Ref<IyXMLInputData> &XSLTInputData,
                                                const Ref<IyXSLTParameters> &XSLTParameters,
                                                const Ref<IyXMLInputData> &XMLInputData, const Ref<IyURL> &OutputURL,
                                                const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
                                                Ref<IyXMLErrs> &XSLTMessages) {
    return TransformIntoURL(nullptr, XSLTInputData, XSLTParameters, XMLInputData, OutputURL, XSLTTraceList,
                            OutputXMLInputData, XMLErrs, XSLTMessages);
}

// True means that the run succeeded or that the filter left no entry. Nothing written to
// OutputStream is taken back in either case.
bool CyXSLTProcessor::TransformFromXMLInputDataIgnoreWarnings(const Ref<IyXMLInputData> &XSLTInputData,
                                                              const Ref<IyXSLTParameters> &XSLTParameters,
                                                              const Ref<IyXMLInputData> &XMLInputData,
                                                              const Ref<IyOutputStream> &OutputStream,
                                                              const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                              bool ResultDocumentResolver, Ref<IyXMLErrs> &XMLErrs,
                                                              Ref<IyXMLErrs> &XSLTMessages) {
    return TransformIgnoring(&Make<CyXMLErrsIgnoreWarnings>, XSLTInputData, XSLTParameters, XMLInputData, OutputStream,
                             XSLTTraceList, ResultDocumentResolver, XMLErrs, XSLTMessages);
}

// The filter is applied before the output becomes input data, so a failure whose entries are all
// dropped still sets OutputXMLInputData.
bool CyXSLTProcessor::TransformFromXMLInputDataIgnoreWarnings(const Ref<IyXMLInputData> &XSLTInputData,
                                                              const Ref<IyXSLTParameters> &XSLTParameters,
                                                              const Ref<IyXMLInputData> &XMLInputData,
                                                              const Ref<IyURL> &OutputURL,
                                                              const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                              Ref<IyXMLInputData> &OutputXMLInputData,
                                                              Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) {
    return TransformIntoURL(&Make<CyXMLErrsIgnoreWarnings>, XSLTInputData, XSLTParameters, XMLInputData, OutputURL,
                            XSLTTraceList, OutputXMLInputData, XMLErrs, XSLTMessages);
}

// Differs from TransformFromXMLInputDataIgnoreWarnings only in the filter class. Among the
// standard error codes, FORG0001 is a value that can't be cast, XPTY0004 a type mismatch and
// XTDE0980 an unusable xsl:number value.
bool CyXSLTProcessor::TransformFromXMLInputDataIgnoreWarningsFORG0001XTDE0980XPTY0004(
    const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
    const Ref<IyXMLInputData> &XMLInputData, const Ref<IyOutputStream> &OutputStream,
    const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, bool ResultDocumentResolver, Ref<IyXMLErrs> &XMLErrs,
    Ref<IyXMLErrs> &XSLTMessages) {
    return TransformIgnoring(&Make<CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004>, XSLTInputData, XSLTParameters,
                             XMLInputData, OutputStream, XSLTTraceList, ResultDocumentResolver, XMLErrs, XSLTMessages);
}

bool CyXSLTProcessor::TransformFromXMLInputDataIgnoreWarningsFORG0001XTDE0980XPTY0004(
    const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
    const Ref<IyXMLInputData> &XMLInputData, const Ref<IyURL> &OutputURL,
    const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
    Ref<IyXMLErrs> &XSLTMessages) {
    return TransformIntoURL(&Make<CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004>, XSLTInputData, XSLTParameters,
                            XMLInputData, OutputURL, XSLTTraceList, OutputXMLInputData, XMLErrs, XSLTMessages);
}

// Works on a tree the caller has opened, so nothing is parsed here. A caller that passes a trace
// list needs a tree opened with positions, since the trace reads them.
bool CyXSLTProcessor::TransformFromXOMInputTree(const Ref<IyXMLInputData> &XSLTInputData,
                                                const Ref<IyXSLTParameters> &XSLTParameters,
                                                const Ref<IyXOMInputTree> &XOMInputTree, const Ref<IyURL> &OutputURL,
                                                const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
                                                Ref<IyXMLErrs> &XSLTMessages) {
    return RunIntoURL(
        [&](const Ref<IyOutputStream> &stream) {
            // The stream argument selects the stream overload, so this is not a recursive call.
            return TransformFromXOMInputTree(XSLTInputData, XSLTParameters, XOMInputTree, stream, XSLTTraceList, true,
                                             XMLErrs, XSLTMessages);
        },
        OutputURL, nullptr, OutputXMLInputData, XMLErrs);
}

// Validate finishes before Filtered starts and fills the XMLErrs that Filtered then reads. When a
// failed validation is forgiven, XMLErrs is an empty list rather than null.
bool CyXSLTProcessor::ValidateIgnoreInitialTemplateDoesNotExistAndWarning(const Ref<IyXMLInputData> &XSLTInputData,
                                                                          const Ref<IyXSLTParameters> &XSLTParameters,
                                                                          bool XMLInputDataOK,
                                                                          Ref<IyXMLErrs> &XMLErrs) {
    return Filtered(Validate(XSLTInputData, XSLTParameters, XMLInputDataOK, XMLErrs),
                    &Make<CyXMLErrsIgnoreInitialTemplateDoesNotExistAndWarning>, XMLErrs);
}

// A single entry that the filter keeps is enough to make the result false.
bool CyXSLTProcessor::ValidateIgnoreTermination(const Ref<IyXMLInputData> &XSLTInputData,
                                                const Ref<IyXSLTParameters> &XSLTParameters, bool XMLInputDataOK,
                                                Ref<IyXMLErrs> &XMLErrs) {
    return Filtered(Validate(XSLTInputData, XSLTParameters, XMLInputDataOK, XMLErrs), &Make<CyXMLErrsIgnoreTermination>,
                    XMLErrs);
}

// When Validate itself returns true, the filter is not applied and XMLErrs stays as Validate left
// it.
bool CyXSLTProcessor::ValidateIgnoreWarnings(const Ref<IyXMLInputData> &XSLTInputData,
                                             const Ref<IyXSLTParameters> &XSLTParameters, bool XMLInputDataOK,
                                             Ref<IyXMLErrs> &XMLErrs) {
    return Filtered(Validate(XSLTInputData, XSLTParameters, XMLInputDataOK, XMLErrs), &Make<CyXMLErrsIgnoreWarnings>,
                    XMLErrs);
}
