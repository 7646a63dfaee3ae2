#pragma once
// libfreexl, reached through a module of the program's own that links it
// (libtarnwick_freexl.so, Excel_y_freexl.cpp): the module is loaded when
// the first old binary workbook (.xls) is read, so a start that reads none
// loads neither. The entries keep libfreexl's own signatures.

#include <freexl.h>

struct TyFreeXLEntry {
    decltype(&::freexl_open) open;
    decltype(&::freexl_close) close;
    decltype(&::freexl_get_info) get_info;
    decltype(&::freexl_get_worksheet_name) get_worksheet_name;
    decltype(&::freexl_select_active_worksheet) select_active_worksheet;
    decltype(&::freexl_worksheet_dimensions) worksheet_dimensions;
    decltype(&::freexl_get_cell_value) get_cell_value;
};

inline constexpr char cFreeXLModuleFile[] = "libtarnwick_freexl.so";
inline constexpr char cFreeXLEntryName[] = "TarnwickFreeXLOpen";

// libfreexl's entry points; null when the module or libfreexl cannot be
// loaded (no workbook opens).
const TyFreeXLEntry *FreeXL();
