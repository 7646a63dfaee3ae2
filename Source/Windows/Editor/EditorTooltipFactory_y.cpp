#include "Windows/Editor/EditorTooltipFactory_y.h"

#include <mutex>

namespace {
class CyEditorTooltipNil : public CyObject, public virtual IyEditorTooltip {
public:
    QString GetAnnotationByMouse(TxEditor *, QRect &) override { return QString(); }
};

struct TyFactoryEditorTooltipFactory {
    std::mutex Lock;
    TyEditorTooltipFactory FactoryEditorTooltipFactory;
};

TyFactoryEditorTooltipFactory &FactoryEditorTooltipFactory() {
    static TyFactoryEditorTooltipFactory instance;
    return instance;
}
} // namespace

void SetEditorTooltipFactory(TyEditorTooltipFactory Factory_) {
    std::lock_guard<std::mutex> lock(FactoryEditorTooltipFactory().Lock);
    FactoryEditorTooltipFactory().FactoryEditorTooltipFactory = std::move(Factory_);
}

Ref<IyEditorTooltip> CreateEditorTooltip() {
    TyEditorTooltipFactory factory;
    {
        // The factory is copied under the lock and called after its release, so one that installs
        // another factory does not deadlock on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(FactoryEditorTooltipFactory().Lock);
        factory = FactoryEditorTooltipFactory().FactoryEditorTooltipFactory;
    }
    Ref<IyEditorTooltip> tooltip = factory ? factory() : nullptr;
    return tooltip ? tooltip : Ref<IyEditorTooltip>(New<CyEditorTooltipNil>());
}
