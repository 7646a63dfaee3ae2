// The module that links libfreexl (Excel_y_freexl.h): its one export answers
// libfreexl's entry points.
#include "Dialogs/Excel_y_freexl.h"

extern "C" __attribute__((visibility("default"))) const TyFreeXLEntry *TarnwickFreeXLOpen() {
    static const TyFreeXLEntry entry{&freexl_open,
                                     &freexl_close,
                                     &freexl_get_info,
                                     &freexl_get_worksheet_name,
                                     &freexl_select_active_worksheet,
                                     &freexl_worksheet_dimensions,
                                     &freexl_get_cell_value};
    return &entry;
}
