#pragma once
// Throws away everything built from the old colours when the colours change
// and repaints every window: the process-wide colourings, the colours of the
// controls that show document content, the caret and the image lists.

#include "Collections/Quintle_y.h"
#include "Drawing/Colors_y.h"

#include <vector>

class IyColoringInvalidator : public virtual IyObject {
public:
    virtual void Invalidate() = 0;
};

class CyColoringInvalidator : public CyObject, public virtual IyColoringInvalidator {
public:
    void Invalidate() override;
    virtual void InvalidateAllColorings();
    virtual void UpdateBackgroundColorsAndTextColors(TColor BackgroundColor, TColor TextColor);
    virtual void UpdateCaretColors();
    virtual void UpdateImageListColors();
};

// The release operations of the process-wide colourings, in the order they
// are called.
struct TyColoringReleaseOperation {
    const char *Name;
    void (*Release)();
};
const std::vector<TyColoringReleaseOperation> &ColoringReleaseOperations();

Ref<IyColoringInvalidator> ColoringInvalidator();
// Installs the invalidator as the colouring manager's invalidation (and
// removes it again).
void InitializeColoringInvalidator();
void FinalizeColoringInvalidator();
