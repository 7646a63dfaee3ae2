#include "Dialogs/ImportCSV_y.h"

#include "Dialogs/TableCSV_y.h"
#include "IO/Blob_y.h"
#include "IO/Encoding_y.h"
#include "IO/TextOutputStream_y.h"

Ref<IyTableWriter> CreateCSVTableWriter(const Ref<IyImportCSVScenario> &Scenario, const Ref<IyURL> &URL,
                                        int32_t MaxRowCount, bool MustBeValid) {
    if (!Scenario)
        return New<CyTableWriter>(New<CyTableNIL>());
    const Ref<IyTable> table = New<CyTableCSV>(URL, Scenario->getDelimiter(),
                                               Encodings()->getEncodingByName(Scenario->getEncoding()), MustBeValid);
    const Ref<IyTableWriter> writer = New<CyTableWriter>(table);
    writer->setMaxRowCount(MaxRowCount);
    writer->setRowContainingHeaders(Scenario->getRowContainingHeaders());
    writer->setRowDataStarts(Scenario->getRowDataStarts());
    writer->setRowDataEnds(Scenario->getRowDataEnds());
    writer->setTemplate(Scenario->getTemplate());
    return writer;
}

Ref<IyParameters> CreateCSVToXMLParameters(const Ref<IyImportCSVScenario> &Scenario, const Ref<IyURL> &URL) {
    const Ref<IyBlob> blob = New<CyBlob>();
    const Ref<IyTableWriter> writer = CreateCSVTableWriter(Scenario, URL, -1, true);
    {
        const Ref<CyTextOutputStream> stream = New<CyTextOutputStream>(blob->CreateOutputStream());
        writer->WriteToTextOutputStream(stream);
        stream->Finish();
    }
    const Ref<IyParameters> parameters = New<CyParameters>();
    parameters->Add(QStringLiteral("XML"), blob);
    return parameters;
}
