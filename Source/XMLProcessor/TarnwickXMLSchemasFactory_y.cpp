/*
 * Gives Java a list of XML schemas by the same template as the other list kinds. Only the
 * interface, the Java class name and the native table are its own; reading and index checks lie in
 * the base.
 */
#include "XMLProcessor/TarnwickXMLSchemasFactory_y.h"

namespace {
const JNINativeMethod cXMLSchemasNatives[] = {TARNWICK_SCHEMAS_NATIVES(XML, IyXMLSchemas)};
} // namespace

class CyTarnwickXMLSchemasFactory : public CyTarnwickSchemasFactoryOf<IyXMLSchemas>,
                                    public virtual IyTarnwickXMLSchemasFactory {
public:
    CyTarnwickXMLSchemasFactory() : CyTarnwickSchemasFactoryOf("TarnwickXMLSchemas", cXMLSchemasNatives) {}
    Ref<IyJavaObject> CreateJavaTarnwickXMLSchemas(const Ref<IyXMLSchemas> &XMLSchemas) override {
        // Answers a null list without lending a handle.
        return XMLSchemas ? Create(XMLSchemas) : JavaObject(nullptr);
    }
};

Ref<IyTarnwickXMLSchemasFactory> TarnwickXMLSchemasFactory() {
    return JavaFactoryInstance<IyTarnwickXMLSchemasFactory, CyTarnwickXMLSchemasFactory>();
}
