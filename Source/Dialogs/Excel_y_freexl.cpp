// The libfreexl entry points the reader of old binary workbooks calls,
// resolved in libfreexl when the first one is called: a start that reads no
// .xls workbook does not load and relocate it. Each keeps libfreexl's own
// signature, so the reader is written against <freexl.h> as usual. Without
// libfreexl no workbook opens (freexl_open fails and gives no handle), so the
// other calls are never reached.
#include "Remote/LoadedOnFirstUse.h"

#include <freexl.h>

namespace {

// The run-time name of the library the header describes.
constexpr char cLibFreeXL[] = "libfreexl.so.1";

} // namespace

// The entry point of libfreexl of this name, with the signature of ours.
#define TW_FREEXL(Name) TW_LOADED_ON_FIRST_USE(cLibFreeXL, Name)

extern "C" {

int freexl_open(const char *path, const void **xls_handle) {
    auto *f = TW_FREEXL(freexl_open);
    return f ? f(path, xls_handle) : FREEXL_FILE_NOT_FOUND;
}

int freexl_close(const void *xls_handle) { return TW_FREEXL(freexl_close)(xls_handle); }

int freexl_get_info(const void *xls_handle, unsigned short what, unsigned int *info) {
    return TW_FREEXL(freexl_get_info)(xls_handle, what, info);
}

int freexl_get_worksheet_name(const void *xls_handle, unsigned short sheet_index, const char **string) {
    return TW_FREEXL(freexl_get_worksheet_name)(xls_handle, sheet_index, string);
}

int freexl_select_active_worksheet(const void *xls_handle, unsigned short sheet_index) {
    return TW_FREEXL(freexl_select_active_worksheet)(xls_handle, sheet_index);
}

int freexl_worksheet_dimensions(const void *xls_handle, unsigned int *rows, unsigned short *columns) {
    return TW_FREEXL(freexl_worksheet_dimensions)(xls_handle, rows, columns);
}

int freexl_get_cell_value(const void *xls_handle, unsigned int row, unsigned short column, FreeXL_CellValue *value) {
    return TW_FREEXL(freexl_get_cell_value)(xls_handle, row, column, value);
}
}
