/*
 * Turns a workbook file and its scenario into a table writer, or into parameters for the whole
 * table.
 */
#include "Dialogs/ImportExcel_y.h"

#include "Dialogs/TableExcel_y.h"

Ref<IyTableWriter> CreateExcelTableWriter(const Ref<IyImportExcelScenario> &Scenario, const Ref<IyURL> &URL,
                                          int32_t MaxRowCount, bool MustBeValid) {
    // The worksheet name is read inside the callback because Scenario may be null.
    return CreateScenarioTableWriter(Scenario, MaxRowCount, [&]() -> Ref<IyTable> {
        return New<CyTableExcel>(URL, Scenario->getWorksheet(), MustBeValid);
    });
}

Ref<IyParameters> CreateExcelToXMLParameters(const Ref<IyImportExcelScenario> &Scenario, const Ref<IyURL> &URL) {
    return CreateXMLParametersFromTableWriter(CreateExcelTableWriter(Scenario, URL, -1, true));
}
