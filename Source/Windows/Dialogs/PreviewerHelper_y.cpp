#include "Windows/Dialogs/PreviewerHelper_y.h"

#include "Coloring/ColoringManager_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Previewer_y.h"

void TyPreviewerHelper::Synchronize(bool) {
    if (!getSynchronizing())
        return;
    // The items are live views of the scheme's nodes; a restored block puts
    // new nodes in place, so the categories are read again, not reset.
    ColoringManager()->Invalidate(false);
    if (_Previewer) {
        _Previewer->update();
        if (TxEditor *Editor = _Previewer->getEditor())
            Editor->update();
    }
}
