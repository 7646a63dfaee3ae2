/*
 * Runs an XSLT transformation for the active document. Each tool turns the document into its input
 * URL, finds a scenario for it or has one set up, opens the inputs into a TyTransformation and
 * hands that to the shared Transform. The tools differ in the scenario lookup and in where the
 * inputs come from: the scenario's own URLs, or the queen stylesheet. Transform runs the
 * processor, commits the output and reports to an error sink and an output sink.
 */
#include "Sync/ToolsXSLT_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/Blob_y.h"
#include "IO/URLSyntax_y.h"
#include "Sync/ToolXSLTProcessorWrapperExtra_y.h"
#include "Sync/ToolsDialogs_y.h"
#include "Sync/ToolsUA_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/Queen_y.h"

static const ResourceString SNoScenario("ToolsXSLT_y",
                                        "No transformation scenario was found for \"%s\". Nothing was transformed.");

namespace {

// What one run needs, gathered before anything is shown.
struct TyTransformation {
    // A null Scenario ends Run before the other three are opened, so Transform gets a scenario in
    // every case.
    Ref<IyXSLTScenario> Scenario;
    Ref<IyXMLInputData> XSLTInputData;
    Ref<IyXSLTParameters> XSLTParameters;
    Ref<IyXMLInputData> XMLInputData;
};

// Looks the scenario up; without one the setup runs first. When the user
// stored a scenario under another key than the document's own (another
// input document), the run goes on with that scenario; when nothing can be
// found after a confirmed setup the user is told so. Null: nothing runs.
template <class Lookup>
Ref<IyXSLTScenario> FindOrSetUpScenario(const Ref<IyURL> &URL, Ref<IyURL> &ScenarioURL, Lookup Find) {
    // ScenarioURL leaves this function as the document's own URL unless the scenario was found
    // under the stored key.
    ScenarioURL = URL;
    if (Ref<IyXSLTScenario> scenario = Find(URL))
        return scenario;
    QString key;
    if (!ToolsDialogs()->SetupXSLTTransformation(key))
        return nullptr; // cancelled, or refused with a message of its own
    if (Ref<IyXSLTScenario> scenario = Find(URL))
        return scenario;
    // For example, the setup is opened for a.xml and the user stores a scenario for b.xml. The
    // lookup for a.xml still fails, key names b.xml, and both the scenario and ScenarioURL become
    // those of b.xml. A key that is no URL gives null and leads to the message below.
    if (const Ref<IyURL> stored = CyURL::TryNew(key)) {
        if (Ref<IyXSLTScenario> scenario = Find(stored)) {
            ScenarioURL = stored;
            return scenario;
        }
    }
    // The URL appears on screen, so its password is taken out first.
    ShowMessageFormat(SNoScenario.get(), {CyURLSyntax::StripPassword(URL)}, TyMessageKind::mkError);
    return nullptr;
}

// Scenarios are looked up by the URL the redirector arrives at, which can differ from the one in
// the editor. Without an active editor this throws, so it may be called only once a tool has been
// picked for the active document.
Ref<IyURL> ActiveInputURL() {
    const Ref<IyFiletype> filetype = ActiveEditorFiletype();
    if (!filetype)
        throw CyShouldNeverHappenException();
    return Redirector()->OpenAsXMLInputData(filetype->getURL())->getFiletype()->getURL();
}

void Transform(const TyTransformation &T, bool PrepareSinks) {
    const Ref<IyXSLTScenario> &scenario = T.Scenario;
    const bool openInBrowser = yString::ToBoolean(scenario->getOpenOutputInBrowser());
    const bool openInEditor = yString::ToBoolean(scenario->getOpenOutputInEditor());
    const bool openInView = yString::ToBoolean(scenario->getOpenOutputInOutputView());
    const bool saveOutput = yString::ToBoolean(scenario->getSaveOutput());
    // Without a save target the stylesheet's URL is the starting value. The output sink is given
    // what outputURL holds after Commit.
    QString outputURL = saveOutput ? scenario->getSaveOutputURL() : scenario->getXSLTURL();
    const Ref<IyToolsUAError> errorSink = New<CyToolsUAError>();
    if (PrepareSinks)
        errorSink->BeginShowError();
    const Ref<IyToolsUAOutput> outputSink = New<CyToolsUAOutput>(openInBrowser, openInEditor, openInView);
    if (PrepareSinks)
        outputSink->BeginShowOutput();
    const Ref<IyFiletype> xsltFiletype = T.XSLTInputData->getFiletype();
    const Ref<IyXSLTProcessor> processor = CyProcessorSelector::GetXSLTProcessor_SPECIFIED_BY_USER_(xsltFiletype);
    Ref<IyXMLErrs> xmlErrs;
    Ref<IyXMLErrs> xsltMessages;
    TyTransformationOutput outputFile(saveOutput, outputURL);
    Ref<IyOutputStream> output = outputFile.OpenOutputStream();
    const bool transformed = processor->TransformFromXMLInputData(T.XSLTInputData, T.XSLTParameters, T.XMLInputData,
                                                                  output, nullptr, true, xmlErrs, xsltMessages);
    // Released on both paths, before Commit turns the output into a blob.
    ReleaseStream(output);
    // A failed run returns before Commit, so the sinks get errors and messages but no blob.
    if (!transformed) {
        errorSink->EndShowError(xmlErrs);
        outputSink->EndShowOutput(xsltMessages);
        return;
    }
    const Ref<IyXMLFootprint> footprint = xsltFiletype->getAsXML();
    const Ref<IyXMLFootprintAsXSLTStylesheet> stylesheet = footprint ? footprint->getAsXSLTStylesheet() : nullptr;
    // Stays empty when the file has no XML footprint or is not seen as a stylesheet; Commit is
    // called all the same.
    const QString outputMethod = stylesheet ? stylesheet->getOutputMethod() : QString();
    Ref<IyFiletype> outputFiletype;
    // Commit has to come before the output sink, because the browser opens the file at outputURL.
    const Ref<IyBlob> blob = outputFile.Commit(outputMethod, outputURL, outputFiletype);
    errorSink->EndShowError();
    outputSink->EndShowOutput(blob, xsltMessages, saveOutput, outputURL);
}

} // namespace

// Asks only whether a setup is possible, not whether a scenario exists, since Run can have one
// made.
bool CyXSLTTransformActiveXMLFileTool::CanRun(const Ref<IyURL> &) {
    return ToolsDialogs()->CanSetupXSLTTransformation();
}

void CyXSLTTransformActiveXMLFileTool::Run(const Ref<IyURL> &) {
    Ref<IyURL> scenarioURL;
    TyTransformation t;
    t.Scenario = FindOrSetUpScenario(ActiveInputURL(), scenarioURL, [](const Ref<IyURL> &URL) {
        return Ref<IyXSLTScenario>(GetXMLScenarioForTransform(URL));
    });
    if (!t.Scenario)
        return;
    // Both documents are taken from the scenario, not from the editor. If the user stored a
    // scenario for another input, that input is transformed.
    t.XSLTInputData = Redirector()->OpenAsXMLInputData(New<CyURL>(t.Scenario->getXSLTURL()));
    t.XSLTParameters = New<CyXSLTParameters>(t.Scenario->getParameters());
    t.XMLInputData = Redirector()->OpenAsXMLInputData(New<CyURL>(t.Scenario->getXMLURL()));
    Transform(t, false);
}

bool CyXSLTTransformActiveXSLTFileTool::CanRun(const Ref<IyURL> &) {
    return ToolsDialogs()->CanSetupXSLTTransformation();
}

void CyXSLTTransformActiveXSLTFileTool::Run(const Ref<IyURL> &) {
    Ref<IyURL> scenarioURL;
    TyTransformation t;
    t.Scenario = FindOrSetUpScenario(ActiveInputURL(), scenarioURL,
                                     [](const Ref<IyURL> &URL) { return GetQueenXSLTScenarioForTransform(URL); });
    if (!t.Scenario)
        return;
    // Takes scenarioURL, not the active document's URL, so a scenario stored under another
    // stylesheet runs with that stylesheet.
    OpenQueenXSLTAndXMLInputData(scenarioURL, t.XSLTInputData, t.XSLTParameters, t.XMLInputData);
    Transform(t, true);
}
