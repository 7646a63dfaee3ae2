#pragma once
// The base of the XSLT processors. An engine supplies one transformation (a
// parsed tree to a stream), the validation of a stylesheet and its parser of
// trees; the base builds the forms from input data, into a URL, and the
// variants that count a run whose only errors are of certain kinds as a
// success. Messages are never filtered.

#include "XMLProcessor/XMLProcessor_y.h"

#include <functional>

class CyXSLTProcessor : public CyObject, public virtual IyXSLTProcessor {
public:
    bool TransformFromXMLInputData(const Ref<IyXMLInputData> &XSLTInputData,
                                   const Ref<IyXSLTParameters> &XSLTParameters, const Ref<IyXMLInputData> &XMLInputData,
                                   const Ref<IyOutputStream> &OutputStream,
                                   const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, bool ResultDocumentResolver,
                                   Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) override;
    bool TransformFromXMLInputData(const Ref<IyXMLInputData> &XSLTInputData,
                                   const Ref<IyXSLTParameters> &XSLTParameters, const Ref<IyXMLInputData> &XMLInputData,
                                   const Ref<IyURL> &OutputURL, const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                   Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
                                   Ref<IyXMLErrs> &XSLTMessages) override;
    bool TransformFromXMLInputDataIgnoreWarnings(const Ref<IyXMLInputData> &XSLTInputData,
                                                 const Ref<IyXSLTParameters> &XSLTParameters,
                                                 const Ref<IyXMLInputData> &XMLInputData,
                                                 const Ref<IyOutputStream> &OutputStream,
                                                 const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                 bool ResultDocumentResolver, Ref<IyXMLErrs> &XMLErrs,
                                                 Ref<IyXMLErrs> &XSLTMessages) override;
    bool TransformFromXMLInputDataIgnoreWarnings(const Ref<IyXMLInputData> &XSLTInputData,
                                                 const Ref<IyXSLTParameters> &XSLTParameters,
                                                 const Ref<IyXMLInputData> &XMLInputData, const Ref<IyURL> &OutputURL,
                                                 const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                 Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
                                                 Ref<IyXMLErrs> &XSLTMessages) override;
    bool TransformFromXMLInputDataIgnoreWarningsFORG0001XTDE0980XPTY0004(
        const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
        const Ref<IyXMLInputData> &XMLInputData, const Ref<IyOutputStream> &OutputStream,
        const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, bool ResultDocumentResolver, Ref<IyXMLErrs> &XMLErrs,
        Ref<IyXMLErrs> &XSLTMessages) override;
    bool TransformFromXMLInputDataIgnoreWarningsFORG0001XTDE0980XPTY0004(
        const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
        const Ref<IyXMLInputData> &XMLInputData, const Ref<IyURL> &OutputURL,
        const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, Ref<IyXMLInputData> &OutputXMLInputData,
        Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) override;
    bool TransformFromXOMInputTree(const Ref<IyXMLInputData> &XSLTInputData,
                                   const Ref<IyXSLTParameters> &XSLTParameters, const Ref<IyXOMInputTree> &XOMInputTree,
                                   const Ref<IyURL> &OutputURL, const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                   Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
                                   Ref<IyXMLErrs> &XSLTMessages) override;
    using IyXSLTProcessor::TransformFromXOMInputTree;
    bool ValidateIgnoreInitialTemplateDoesNotExistAndWarning(const Ref<IyXMLInputData> &XSLTInputData,
                                                             const Ref<IyXSLTParameters> &XSLTParameters,
                                                             bool XMLInputDataOK, Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateIgnoreTermination(const Ref<IyXMLInputData> &XSLTInputData,
                                   const Ref<IyXSLTParameters> &XSLTParameters, bool XMLInputDataOK,
                                   Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateIgnoreWarnings(const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
                                bool XMLInputDataOK, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanTransform(const Ref<IyFiletype> &Filetype) override { return CanValidate(Filetype); }

private:
    using TyFilter = std::function<Ref<IyXMLErrs>(const Ref<IyXMLErrs> &)>;
    using TyStreamRun = std::function<bool(const Ref<IyOutputStream> &)>;

    // The source as a tree (null source: null tree), with the positions of
    // its nodes only when Positions is set. False when it does not parse:
    // XMLErrs from the parser, no messages.
    bool OpenTree(const Ref<IyXMLInputData> &XMLInputData, bool Positions, Ref<IyXOMInputTree> &XOMInputTree,
                  Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages);
    // A run into temporary storage handed back as input data named OutputURL;
    // with a filter, a run whose filtered errors are none counts as success.
    static bool RunIntoURL(const TyStreamRun &Run, const Ref<IyURL> &OutputURL, const TyFilter &Filter,
                           Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs);
    static bool Filtered(bool Success, const TyFilter &Filter, Ref<IyXMLErrs> &XMLErrs);
    // The URL form, filtered when Filter is given.
    bool TransformIntoURL(const TyFilter &Filter, const Ref<IyXMLInputData> &XSLTInputData,
                          const Ref<IyXSLTParameters> &XSLTParameters, const Ref<IyXMLInputData> &XMLInputData,
                          const Ref<IyURL> &OutputURL, const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                          Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
                          Ref<IyXMLErrs> &XSLTMessages);
    // The stream form, filtered when Filter is given.
    bool TransformIgnoring(const TyFilter &Filter, const Ref<IyXMLInputData> &XSLTInputData,
                           const Ref<IyXSLTParameters> &XSLTParameters, const Ref<IyXMLInputData> &XMLInputData,
                           const Ref<IyOutputStream> &OutputStream, const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                           bool ResultDocumentResolver, Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages);
};
