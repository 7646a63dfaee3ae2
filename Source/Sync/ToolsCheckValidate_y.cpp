#include "Sync/ToolsCheckValidate_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/Encoder_y.h"
#include "IO/FileSystemID_y.h"
#include "IO/FileSystem_y.h"
#include "Sync/ToolsUA_y.h"
#include "System/Command_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Redirector_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XMLValidator_y.h"

static const ResourceString SIsValid("ToolsCheckValidate_y", "%s is valid.");
static const ResourceString SIsWellFormed("ToolsCheckValidate_y", "%s is well-formed.");

namespace {

enum class TyRunKind { rkCheck, rkCheckWellFormed, rkValidate };

bool ActiveIs(TyFiletypeID ID, bool XSLTOnly = false) {
    const Ref<IyFiletype> filetype = ActiveEditorFiletype();
    if (!filetype || filetype->getID() != ID)
        return false;
    return !XSLTOnly || filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet;
}

Ref<IyURL> ActiveURL() {
    const Ref<IyFiletype> filetype = ActiveEditorFiletype();
    if (!filetype)
        throw CyShouldNeverHappenException();
    return filetype->getURL();
}

// One document into the run's cluster: the facade's lists when it fails,
// else one success list of severity "ok" naming the document.
void RunOne(TyRunKind Kind, const Ref<IyXMLValidator> &Validator, const Ref<IyXMLInputData> &XMLInputData,
            const Ref<IyXMLErrCluster> &XMLErrCluster) {
    const bool passed = Kind == TyRunKind::rkValidate ? Validator->Validate(XMLInputData, XMLErrCluster)
                                                      : Validator->Check(XMLInputData, XMLErrCluster);
    if (!passed)
        return;
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    const QString &message = Kind == TyRunKind::rkCheckWellFormed ? SIsWellFormed.get() : SIsValid.get();
    // The long name is the kind and the quoted short one; the short one is
    // made once, since making it costs more than a whole small validation's
    // bookkeeping.
    const QString shortName = filetype->getShortDisplayName__NEW__();
    const QString kind = filetype->getDisplayNameShort();
    const QString longName = kind + (kind.isEmpty() ? QString() : QStringLiteral(" ")) + u'"' + shortName + u'"';
    const Ref<IyXMLErr> success = New<CyXMLErr>(New<CyXMLLocation>(filetype->getURL()),
                                                yString::Format(message, {longName}));
    const Ref<IyXMLErrs> list = New<CyXMLErrs>(success);
    list->setDescription(shortName);
    XMLErrCluster->Add(list);
}

// One file of a run over many: a file that cannot be read (or whose
// validation fails) gets its error row, and the run goes on.
void RunOneOfMany(const Ref<IyXMLValidator> &Validator, const Ref<IyURL> &URL,
                  const Ref<IyXMLErrCluster> &XMLErrCluster) {
    try {
        RunOne(TyRunKind::rkValidate, Validator, Redirector()->OpenAsXMLInputData(URL), XMLErrCluster);
    } catch (const std::exception &E) {
        const Ref<IyXMLErrs> list = New<CyXMLErrs>(
            Ref<IyXMLErr>(New<CyXMLErr>(New<CyXMLLocation>(URL), GetExceptionMessage(E), TyXMLErrSeverity::errError)));
        list->setDescription(URL->getFileNameExt());
        XMLErrCluster->Add(list);
    }
}

// The input is opened before the sink exists, so a document that cannot be
// read leaves the Errors tool window as it was. A text that holds characters
// its encoding cannot hold (the U+FFFD of a byte repaired on opening) is an
// error of the document at the first of them, as a run over many lists it.
void RunActive(TyRunKind Kind) {
    const Ref<IyURL> url = ActiveURL();
    Ref<IyXMLErrs> unencodable;
    const auto record = [&](const CyUnencodableCharsException &E) {
        unencodable = New<CyXMLErrs>(Ref<IyXMLErr>(New<CyXMLErr>(New<CyXMLLocation>(url, E.getLine(), E.getLinepos()),
                                                                 GetExceptionMessage(E), TyXMLErrSeverity::errError)));
        unencodable->setDescription(url->getFileNameExt());
    };
    Ref<IyXMLInputData> input;
    try {
        input = Redirector()->OpenAsXMLInputData(url);
    } catch (const CyUnencodableCharsException &E) {
        record(E);
    }
    const Ref<IyToolsUAError> sink = New<CyToolsUAError>();
    sink->BeginShowError();
    const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
    if (input)
        try {
            RunOne(Kind, New<CyXMLValidator>(), input, cluster);
        } catch (const CyUnencodableCharsException &E) {
            record(E);
        }
    if (unencodable)
        cluster->Add(unencodable);
    sink->EndShowError(cluster);
}

} // namespace

bool CyCheckActiveJSONFileTool::CanRun(const Ref<IyURL> &) { return ActiveIs(TyFiletypeID::idJSON); }
void CyCheckActiveJSONFileTool::Run(const Ref<IyURL> &) { RunActive(TyRunKind::rkCheck); }

bool CyCheckActiveXMLFileTool::CanRun(const Ref<IyURL> &) { return ActiveIs(TyFiletypeID::idXML); }
void CyCheckActiveXMLFileTool::Run(const Ref<IyURL> &) { RunActive(TyRunKind::rkCheckWellFormed); }

bool CyCheckActiveXSLTFileTool::CanRun(const Ref<IyURL> &) { return ActiveIs(TyFiletypeID::idXML, true); }
void CyCheckActiveXSLTFileTool::Run(const Ref<IyURL> &) { RunActive(TyRunKind::rkCheck); }

bool CyValidateActiveDTDFileTool::CanRun(const Ref<IyURL> &) { return ActiveIs(TyFiletypeID::idDTD); }
void CyValidateActiveDTDFileTool::Run(const Ref<IyURL> &) { RunActive(TyRunKind::rkValidate); }

bool CyValidateActiveJSONFileTool::CanRun(const Ref<IyURL> &) { return ActiveIs(TyFiletypeID::idJSON); }
void CyValidateActiveJSONFileTool::Run(const Ref<IyURL> &) { RunActive(TyRunKind::rkValidate); }

bool CyValidateActiveXMLFileTool::CanRun(const Ref<IyURL> &) { return ActiveIs(TyFiletypeID::idXML); }
void CyValidateActiveXMLFileTool::Run(const Ref<IyURL> &) { RunActive(TyRunKind::rkValidate); }

bool CyValidateActiveXSLTFileTool::CanRun(const Ref<IyURL> &) { return ActiveIs(TyFiletypeID::idXML, true); }
void CyValidateActiveXSLTFileTool::Run(const Ref<IyURL> &) { RunActive(TyRunKind::rkValidate); }

bool CyValidateAllFilesTool::CanRun(const Ref<IyURL> &) {
    const Ref<IxFiles> files = Files();
    return files && files->getCount() != 0;
}

void CyValidateAllFilesTool::Run(const Ref<IyURL> &) {
    const Ref<IxFiles> files = Files();
    const Ref<IyToolsUAError> sink = New<CyToolsUAError>();
    sink->BeginShowError();
    const Ref<IyXMLValidator> validator = New<CyXMLValidator>();
    const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
    const int32_t count = files->getCount();
    for (int32_t i = 1; i <= count; ++i) {
        TxEditor *editor = files->getFiles(i)->getEditor();
        // A document without an editor has nothing to validate.
        if (!editor)
            continue;
        RunOneOfMany(validator, editor->getFiletypeRecord()->getURL(), cluster);
    }
    sink->EndShowError(cluster);
}

bool CyValidateFileURLTool::CanRun(const Ref<IyURL> &) { return true; }

void CyValidateFileURLTool::Run(const Ref<IyURL> &ActualURL) {
    const Ref<IyXMLInputData> input = Redirector()->OpenAsXMLInputData(ActualURL);
    const Ref<IyToolsUAError> sink = New<CyToolsUAError>();
    sink->BeginShowError();
    const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
    RunOne(TyRunKind::rkValidate, New<CyXMLValidator>(), input, cluster);
    sink->EndShowError(cluster);
}

bool CyValidateFolderURLTool::CanRun(const Ref<IyURL> &) { return true; }

void CyValidateFolderURLTool::Run(const Ref<IyURL> &ActualURL) {
    const Ref<IyToolsUAError> sink = New<CyToolsUAError>();
    sink->BeginShowError();
    const Ref<IyXMLValidator> validator = New<CyXMLValidator>();
    const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
    const Ref<IyFileSystemIterator> entries = FileSystems()->URLToID(ActualURL)->OpenIterator(QString());
    for (; !entries->getIsDone(); entries->Next()) {
        const Ref<IyURL> url = entries->getCurrentAttributes()->getURL();
        if (url->getIsFile())
            RunOneOfMany(validator, url, cluster);
    }
    sink->EndShowError(cluster);
}
