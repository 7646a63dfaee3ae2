#include "XMLProcessor/TarnwickFileNotFoundInputStreamFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"

class CyTarnwickFileNotFoundInputStreamFactory : public CyJavaBridgeFactory,
                                                 public virtual IyTarnwickFileNotFoundInputStreamFactory {
public:
    CyTarnwickFileNotFoundInputStreamFactory() : CyJavaBridgeFactory("TarnwickFileNotFoundInputStream") {}

    Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundInputStream(const QString &URL) override {
        const Ref<IyJavaString> url = JavaText(URL);
        const Ref<IyJavaString> message = JavaText(JavaFileNotFoundMessage(URL));
        jvalue args[2];
        args[0].l = url->getID();
        args[1].l = message->getID();
        return NewJavaObject("(Ljava/lang/String;Ljava/lang/String;)V", args);
    }
};

Ref<IyTarnwickFileNotFoundInputStreamFactory> TarnwickFileNotFoundInputStreamFactory() {
    return JavaFactoryInstance<IyTarnwickFileNotFoundInputStreamFactory, CyTarnwickFileNotFoundInputStreamFactory>();
}
