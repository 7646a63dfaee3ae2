#include "json/JSONProcessor_y.h"

#include "IO/Decoder_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "json/JSONScanner_y.h"

bool CyJSONProcessor::ValidateJSONDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    const QString url = filetype->getURL()->getToStr();
    Ref<IyXMLLocation> location;
    QString reason;
    try {
        const Ref<IyJSONMemory> memory = New<CyJSONMemory>(filetype->getEncoding(),
                                                           XMLInputData->OpenRewindableInputStreamAndSkipBOM(),
                                                           New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
        const Ref<IyJSONScanner> scanner = New<CyJSONScanner>(memory);
        do
            scanner->Next();
        while (!scanner->getIsDone());
        return true;
    } catch (const JSONException &e) {
        location = New<CyXMLLocation>(url, e.getLine(), e.getLinepos());
        reason = e.getReason();
    } catch (const QuintleInvalidCharInStreamException &e) {
        // Bytes that are no text in the document's encoding: the document
        // does not read, which is a finding, not a failure of the check.
        location = New<CyXMLLocation>(url);
        reason = QString::fromUtf8(e.what());
    }
    XMLErrs = New<CyXMLErrs>(Ref<IyXMLErr>(New<CyXMLErr>(getProcessorInfo(), location, reason, QString(), QString(),
                                                         nullptr, TyXMLErrSeverity::errError)));
    return false;
}

bool CyJSONProcessor::CanValidateJSONDocument(const Ref<IyFiletype> &Filetype) {
    return Filetype->getID() == TyFiletypeID::idJSON;
}

Ref<IyProcessorInfo> CyJSONProcessor::getProcessorInfo() {
    return New<CyProcessorInfo>(QStringLiteral("JSON Processor"), QStringLiteral("JSON Processor"));
}

Ref<IyJSONProcessor> JSONProcessor() {
    static const Ref<IyJSONProcessor> processor = New<CyJSONProcessor>();
    return processor;
}
