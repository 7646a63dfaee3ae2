#include "Workbench/FontManager_y.h"

namespace {

class CyFontManager : public CyObject, public virtual IyFontManager {
public:
    void Start() override {}
};

} // namespace

Ref<IyFontManager> FontManager() {
    static const Ref<IyFontManager> manager = New<CyFontManager>();
    return manager;
}

void RegisterFonts() {}
