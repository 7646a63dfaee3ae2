#include "json/JSONProcessor_y.h"

#include "Collections/Exception_y.h"
#include "IO/Decoder_y.h"
#include "IO/FiletypeByFileExt_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "json/JSONParser_y.h"

namespace {

// Shown as the documentation of every reason.
const QString cJSONReasonDoc = QStringLiteral("https://www.json.org/json-en.html");

} // namespace

CyJSONProcessor::CyJSONProcessor()
    : _ProcessorInfo(New<CyProcessorInfo>(QStringLiteral("JSON Processor"), QStringLiteral("JSON Processor"))) {}

bool CyJSONProcessor::ValidateJSONDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    QString url;
    Ref<IyXMLLocation> location;
    QString reason, reasonID;
    TyXMLErrSeverity severity = TyXMLErrSeverity::errFatal;
    try {
        const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
        url = filetype->getURL()->getToStr();
        // Invalid bytes are the document's fault and the check's finding:
        // never repaired, never asked about (this runs on background tasks).
        // The text is parsed as it is decoded: only the verdict is wanted,
        // so no more than the stretch being read is held.
        int32_t line = -1, linepos = -1;
        if (ParseJSONStream(filetype->getEncoding(), XMLInputData->OpenRewindableInputStreamAndSkipBOM(),
                            New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail), line, linepos, reason))
            return true;
        location = New<CyXMLLocation>(url, line, linepos);
        reasonID = QStringLiteral("UnspecifiedError");
        severity = TyXMLErrSeverity::errError;
    } catch (const QuintleInvalidCharInStreamException &E) {
        location = New<CyXMLLocation>(url, -1, -1);
        reason = E.getMessage();
        reasonID = QStringLiteral("InvalidCharInStream");
    } catch (const CyExceptionBase &E) {
        location = New<CyXMLLocation>(url, -1, -1);
        reason = E.getMessage();
        reasonID = QStringLiteral("Exception");
    }
    XMLErrs = New<CyXMLErrs>(
        Ref<IyXMLErr>(New<CyXMLErr>(_ProcessorInfo, location, reason, cJSONReasonDoc, reasonID, nullptr, severity)));
    return false;
}

bool CyJSONProcessor::CanValidateJSONDocument(const Ref<IyFiletype> &Filetype) {
    const Ref<IyURL> url = Filetype->getURL();
    return url && CyFiletypeByFileExt::IsJSON(url);
}

Ref<IyJSONProcessor> JSONProcessor() {
    // A function-local static is made exactly once even when two threads
    // ask first at the same time.
    static const Ref<IyJSONProcessor> processor = New<CyJSONProcessor>();
    return processor;
}
