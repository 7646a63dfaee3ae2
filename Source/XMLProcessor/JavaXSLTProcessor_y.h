#pragma once
// XSLT processors of the Java host. A transformation is one call of the
// engine: the stylesheet read through the program, the source a Java XOM
// input tree (null: the stylesheet starts at its initial template), the
// output written into the program's stream as the stylesheet's xsl:output
// asks. Errors and warnings become XMLErrs, xsl:message output XSLTMessages
// (reasons as the engine wrote them); neither decides the result. A
// throwable that escapes the engine (a stylesheet that overflows the Java
// stack) gives false and one errFatal error; the program goes on.
//
// xsl:result-document writes through the program only: a validation drops
// every result document, a transformation refuses every one but the
// principal result with an error.

#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/XSLTProcessor_y.h"

#include <functional>
#include <memory>

class TyJavaEngine;

class CyJavaXSLTProcessor : public CyXSLTProcessor {
public:
    // The tree and the trace list must be Java-backed (std::bad_cast
    // otherwise, before any Java call); null passes Java null.
    bool TransformFromXOMInputTree(const Ref<IyXMLInputData> &XSLTInputData,
                                   const Ref<IyXSLTParameters> &XSLTParameters, const Ref<IyXOMInputTree> &XOMInputTree,
                                   const Ref<IyOutputStream> &OutputStream,
                                   const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, bool ResultDocumentResolver,
                                   Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) override;
    using CyXSLTProcessor::TransformFromXOMInputTree;
    // Runs the stylesheet on "<root/>" (XMLInputDataOK) or on no source,
    // into the null stream.
    bool Validate(const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
                  bool XMLInputDataOK, Ref<IyXMLErrs> &XMLErrs) override;
    // XML files that the footprint took for XSLT stylesheets.
    bool CanValidate(const Ref<IyFiletype> &Filetype) override;
    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }

protected:
    CyJavaXSLTProcessor(const Ref<IyJavaObject> &JavaXSLTProcessor, const QString &Name);
    // The engine's Java object made at its first call or the first ask for
    // its version: the processor can be listed and named before the VM is.
    CyJavaXSLTProcessor(std::function<Ref<IyJavaObject>()> MakeJavaXSLTProcessor, const QString &Name);

private:
    Ref<IyJavaObject> JavaXSLTProcessor();

    std::shared_ptr<TyJavaEngine> _Engine;
    Ref<IyProcessorInfo> _ProcessorInfo;
};

class CySaxonHE12XSLTProcessor : public CyJavaXSLTProcessor {
public:
    CySaxonHE12XSLTProcessor();
    Ref<IyXOMProcessor> OpenXOMProcessor() override;
};
