/*
 * Creates Java TarnwickErrorWriter objects for C++ callers, who reach the factory only through its
 * interface.
 */
#include "XMLProcessor/TarnwickErrorWriterFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"

class CyTarnwickErrorWriterFactory : public CyJavaBridgeFactory, public virtual IyTarnwickErrorWriterFactory {
public:
    CyTarnwickErrorWriterFactory() : CyJavaBridgeFactory("TarnwickErrorWriter") {}
    // "()V" is the JNI signature of a constructor without parameters, hence the null argument
    // list.
    Ref<IyJavaObject> CreateJavaTarnwickErrorWriter() override { return NewJavaObject("()V", nullptr); }
};

Ref<IyTarnwickErrorWriterFactory> TarnwickErrorWriterFactory() {
    return JavaFactoryInstance<IyTarnwickErrorWriterFactory, CyTarnwickErrorWriterFactory>();
}
