#include "XMLProcessor/TarnwickRelaxNCSchemasFactory_y.h"

namespace {
const JNINativeMethod cRelaxNCSchemasNatives[] = {TARNWICK_SCHEMAS_NATIVES(RelaxNC, IyRelaxNCSchemas)};
} // namespace

class CyTarnwickRelaxNCSchemasFactory : public CyTarnwickSchemasFactoryOf<IyRelaxNCSchemas>,
                                        public virtual IyTarnwickRelaxNCSchemasFactory {
public:
    CyTarnwickRelaxNCSchemasFactory() : CyTarnwickSchemasFactoryOf("TarnwickRelaxNCSchemas", cRelaxNCSchemasNatives) {}
    Ref<IyJavaObject> CreateJavaTarnwickRelaxNCSchemas(const Ref<IyRelaxNCSchemas> &RelaxNCSchemas) override {
        return RelaxNCSchemas ? Create(RelaxNCSchemas) : JavaObject(nullptr);
    }
};

Ref<IyTarnwickRelaxNCSchemasFactory> TarnwickRelaxNCSchemasFactory() {
    return JavaFactoryInstance<IyTarnwickRelaxNCSchemasFactory, CyTarnwickRelaxNCSchemasFactory>();
}
