/*
 * Turns a CSV file and its scenario into a table writer, or into parameters for the whole table.
 */
#include "Dialogs/ImportCSV_y.h"

#include "Dialogs/TableCSV_y.h"
#include "IO/Encoding_y.h"

Ref<IyTableWriter> CreateCSVTableWriter(const Ref<IyImportCSVScenario> &Scenario, const Ref<IyURL> &URL,
                                        int32_t MaxRowCount, bool MustBeValid) {
    // Scenario is dereferenced only inside the callback, so a null one reaches
    // CreateScenarioTableWriter unread.
    return CreateScenarioTableWriter(Scenario, MaxRowCount, [&]() -> Ref<IyTable> {
        return New<CyTableCSV>(URL, Scenario->getDelimiter(), Encodings()->getEncodingByName(Scenario->getEncoding()),
                               MustBeValid);
    });
}

Ref<IyParameters> CreateCSVToXMLParameters(const Ref<IyImportCSVScenario> &Scenario, const Ref<IyURL> &URL) {
    return CreateXMLParametersFromTableWriter(CreateCSVTableWriter(Scenario, URL, -1, true));
}
