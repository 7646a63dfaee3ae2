#include "Windows/Editor/EditorTooltipFactory_y.h"

#include <mutex>

namespace {
class CyEditorTooltipNil : public CyObject, public virtual IyEditorTooltip {
public:
    QString GetAnnotationByMouse(TxEditor *, QRect &) override { return QString(); }
};

struct TyFactory {
    std::mutex Lock;
    TyEditorTooltipFactory Factory;
};

TyFactory &Factory() {
    static TyFactory instance;
    return instance;
}
} // namespace

void SetEditorTooltipFactory(TyEditorTooltipFactory Factory_) {
    std::lock_guard<std::mutex> lock(Factory().Lock);
    Factory().Factory = std::move(Factory_);
}

Ref<IyEditorTooltip> CreateEditorTooltip() {
    TyEditorTooltipFactory factory;
    {
        std::lock_guard<std::mutex> lock(Factory().Lock);
        factory = Factory().Factory;
    }
    Ref<IyEditorTooltip> tooltip = factory ? factory() : nullptr;
    return tooltip ? tooltip : Ref<IyEditorTooltip>(New<CyEditorTooltipNil>());
}
