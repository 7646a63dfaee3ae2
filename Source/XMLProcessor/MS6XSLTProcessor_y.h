#pragma once
// XSLT 1.0 on the DOM layer over libxslt (the MSXML 6 XSLT processor). Each
// run parses and compiles the stylesheet anew. A stylesheet writes no file,
// creates no folder and runs no script; its document() reads through the
// program's fetch, which lets remote content reach no local file.

#include "XMLProcessor/MS6XOMProcessor_y.h"
#include "XMLProcessor/XSLTProcessor_y.h"

class CyMS6XSLTProcessor : public CyXSLTProcessor {
public:
    CyMS6XSLTProcessor();
    // XOMInputTree null: the stylesheet runs on "<root/>". Parameter values
    // are XPath expressions ("'v'" the string v); a value that is the
    // stylesheet's own default, or empty, is left to the stylesheet. No
    // trace and no messages. A failure gives one error at the stylesheet's
    // URL and null messages; success leaves both lists as they were.
    bool TransformFromXOMInputTree(const Ref<IyXMLInputData> &XSLTInputData,
                                   const Ref<IyXSLTParameters> &XSLTParameters, const Ref<IyXOMInputTree> &XOMInputTree,
                                   const Ref<IyOutputStream> &OutputStream,
                                   const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, bool ResultDocumentResolver,
                                   Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) override;
    using CyXSLTProcessor::TransformFromXOMInputTree;
    // Runs the stylesheet on "<root/>" and drops the output.
    bool Validate(const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
                  bool XMLInputDataOK, Ref<IyXMLErrs> &XMLErrs) override;
    // XSLT stylesheets only.
    bool CanValidate(const Ref<IyFiletype> &Filetype) override;
    Ref<IyXOMProcessor> OpenXOMProcessor() override { return New<CyMS6XOMProcessor>(); }
    Ref<IyProcessorInfo> getProcessorInfo() override { return MSXMLProcessorInfo(_MSXMLFactory); }

private:
    Ref<IyMSXMLFactory> _MSXMLFactory;
};
