/*
 * Gives Java a list of RELAX NG schemas as an object whose contents are read back through three
 * static natives. The table binds those natives to this list interface, and the template base
 * registers them and lends the handle.
 */
#include "XMLProcessor/TarnwickRelaxNGSchemasFactory_y.h"

namespace {
const JNINativeMethod cRelaxNGSchemasNatives[] = {TARNWICK_SCHEMAS_NATIVES(RelaxNG, IyRelaxNGSchemas)};
} // namespace

class CyTarnwickRelaxNGSchemasFactory : public CyTarnwickSchemasFactoryOf<IyRelaxNGSchemas>,
                                        public virtual IyTarnwickRelaxNGSchemasFactory {
public:
    CyTarnwickRelaxNGSchemasFactory() : CyTarnwickSchemasFactoryOf("TarnwickRelaxNGSchemas", cRelaxNGSchemasNatives) {}
    Ref<IyJavaObject> CreateJavaTarnwickRelaxNGSchemas(const Ref<IyRelaxNGSchemas> &RelaxNGSchemas) override {
        // Create is reached only with a list, so a null one lends no handle.
        return RelaxNGSchemas ? Create(RelaxNGSchemas) : JavaObject(nullptr);
    }
};

Ref<IyTarnwickRelaxNGSchemasFactory> TarnwickRelaxNGSchemasFactory() {
    return JavaFactoryInstance<IyTarnwickRelaxNGSchemasFactory, CyTarnwickRelaxNGSchemasFactory>();
}
