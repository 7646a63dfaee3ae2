#pragma once
// The font manager: which managed font (content, bar or file-list font) each
// control class uses, applied to every window once started.
//
// The fonts are not managed yet: registering and starting change nothing.

#include "Collections/Quintle_y.h"

class IyFontManager : public virtual IyObject {
public:
    // Applies the fonts to every window from now on; called once after the
    // layout is loaded.
    virtual void Start() = 0;
};

// The process-wide manager, made on first use.
Ref<IyFontManager> FontManager();

// Registers the managed font of each control class; called once before the
// windows are registered.
void RegisterFonts();
