#pragma once
// The tooltip of the text under the mouse, which the editor services
// provide: the editor asks through a factory installed at start-up when its
// hint is about to show.

#include "Collections/Quintle_y.h"

#include <QRect>
#include <QString>

#include <functional>

class TxEditor;

class IyEditorTooltip : public virtual IyObject {
public:
    // The text for the mouse's position and, when there is one, the editor's
    // client rectangle it belongs to; empty: no tooltip.
    virtual QString GetAnnotationByMouse(TxEditor *Editor, QRect &Rect) = 0;
};

// Each hint gets a new object. Without an installed factory there is no
// tooltip.
using TyEditorTooltipFactory = std::function<Ref<IyEditorTooltip>()>;
void SetEditorTooltipFactory(TyEditorTooltipFactory Factory);
Ref<IyEditorTooltip> CreateEditorTooltip();
