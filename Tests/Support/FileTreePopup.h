#pragma once
// For tests of a window with a popup over a folder tree: the captions of
// the entries the popup would show for the selection.

#include "Controls/ActionBars_y.h"

#include <QStringList>

#include <string>
#include <vector>

namespace testsupport {

// The captions of the entries the popup would show, separators left out.
inline std::string ShownPopupEntries(const std::vector<TActionW *> &Entries) {
    QStringList shown;
    for (TActionW *action : Entries)
        if (action) {
            action->Update();
            if (action->isVisible())
                shown << action->getCaptionW();
        }
    return shown.join(QStringLiteral(", ")).toStdString();
}

} // namespace testsupport
