#pragma once
// From a workbook scenario and a file to XML text: the configured writer (the
// conversion and the previews), and the conversion packed as the template
// parameter "XML" of a new document.

#include "Dialogs/ImportExcelScenarios_y.h"
#include "Dialogs/Table_y.h"
#include "IO/Parameters_y.h"
#include "IO/URL_y.h"

// Without a scenario, a writer over the empty table. With one, the
// scenario's worksheet is read now (raising "Cannot open the file." or
// "Cannot open the worksheet." with MustBeValid, an empty table without).
Ref<IyTableWriter> CreateExcelTableWriter(const Ref<IyImportExcelScenario> &Scenario, const Ref<IyURL> &URL,
                                          int32_t MaxRowCount, bool MustBeValid);
// The whole table as UTF-16LE text without byte-order mark in the parameter
// "XML".
Ref<IyParameters> CreateExcelToXMLParameters(const Ref<IyImportExcelScenario> &Scenario, const Ref<IyURL> &URL);
