#include "XMLProcessor/TarnwickFileNotFoundInputStreamFactory_y.h"

CyTarnwickFailingInputStreamFactory::CyTarnwickFailingInputStreamFactory()
    : CyJavaBridgeFactory("TarnwickFailingInputStream") {}

Ref<IyJavaObject> CyTarnwickFailingInputStreamFactory::NewFailingStream(const QString &URL, const QString &Message,
                                                                        bool MalformedURL) {
    const Ref<IyJavaString> url = JavaText(URL);
    const Ref<IyJavaString> message = JavaText(Message);
    jvalue args[3];
    args[0].l = url->getID();
    args[1].l = message->getID();
    args[2].z = MalformedURL ? JNI_TRUE : JNI_FALSE;
    return NewJavaObject("(Ljava/lang/String;Ljava/lang/String;Z)V", args);
}

class CyTarnwickFileNotFoundInputStreamFactory : public CyTarnwickFailingInputStreamFactory,
                                                 public virtual IyTarnwickFileNotFoundInputStreamFactory {
public:
    Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundInputStream(const QString &URL) override {
        return NewFailingStream(URL, JavaFileNotFoundMessage(URL), false);
    }
    Ref<IyJavaObject> CreateJavaTarnwickRefusedInputStream(const QString &URL, const QString &Why) override {
        return NewFailingStream(URL, Why, false);
    }
};

Ref<IyTarnwickFileNotFoundInputStreamFactory> TarnwickFileNotFoundInputStreamFactory() {
    return JavaFactoryInstance<IyTarnwickFileNotFoundInputStreamFactory, CyTarnwickFileNotFoundInputStreamFactory>();
}
