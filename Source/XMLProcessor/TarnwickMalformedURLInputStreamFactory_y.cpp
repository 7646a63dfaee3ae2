#include "XMLProcessor/TarnwickMalformedURLInputStreamFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"

class CyTarnwickMalformedURLInputStreamFactory : public CyJavaBridgeFactory,
                                                 public virtual IyTarnwickMalformedURLInputStreamFactory {
public:
    CyTarnwickMalformedURLInputStreamFactory() : CyJavaBridgeFactory("TarnwickMalformedURLInputStream") {}

    Ref<IyJavaObject> CreateJavaTarnwickMalformedURLInputStream(const QString &URL) override {
        const Ref<IyJavaString> url = JavaText(URL);
        const Ref<IyJavaString> message = JavaText(JavaMalformedURLMessage(URL));
        jvalue args[2];
        args[0].l = url->getID();
        args[1].l = message->getID();
        return NewJavaObject("(Ljava/lang/String;Ljava/lang/String;)V", args);
    }
};

Ref<IyTarnwickMalformedURLInputStreamFactory> TarnwickMalformedURLInputStreamFactory() {
    return JavaFactoryInstance<IyTarnwickMalformedURLInputStreamFactory, CyTarnwickMalformedURLInputStreamFactory>();
}
