#pragma once
// The image-list manager: keeps every window's icon lists at the sizes of
// the managed fonts and the window's screen, coloured for the theme.
//
// No icon lists are managed yet: starting changes nothing.

#include "Collections/Quintle_y.h"

class IyImageListManager : public virtual IyObject {
public:
    // Called once, after the font manager has started.
    virtual void Start() = 0;
};

// The process-wide manager, made on first use.
Ref<IyImageListManager> ImageListManager();
