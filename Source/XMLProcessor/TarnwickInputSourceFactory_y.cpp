#include "XMLProcessor/TarnwickInputSourceFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/TarnwickFileNotFoundInputStreamFactory_y.h"
#include "XMLProcessor/TarnwickMalformedURLInputStreamFactory_y.h"

class CyTarnwickInputSourceFactory : public CyJavaBridgeFactory, public virtual IyTarnwickInputSourceFactory {
public:
    CyTarnwickInputSourceFactory() : CyJavaBridgeFactory("TarnwickInputSource") {}

    Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundInputSource(const QString &URL) override {
        return JavaFailingSource(
            Construct3(), TarnwickFileNotFoundInputStreamFactory()->CreateJavaTarnwickFileNotFoundInputStream(URL),
            URL);
    }
    Ref<IyJavaObject> CreateJavaTarnwickRefusedInputSource(const QString &URL, const QString &Why) override {
        return JavaFailingSource(
            Construct3(), TarnwickFileNotFoundInputStreamFactory()->CreateJavaTarnwickRefusedInputStream(URL, Why),
            URL);
    }
    Ref<IyJavaObject> CreateJavaTarnwickMalformedURLInputSource(const QString &MalformedURL) override {
        return JavaFailingSource(
            Construct3(),
            TarnwickMalformedURLInputStreamFactory()->CreateJavaTarnwickMalformedURLInputStream(MalformedURL),
            MalformedURL);
    }
    Ref<IyJavaObject> CreateJavaTarnwickInputSource__REDIRECTED__(const QString &SystemID) override {
        const Ref<IyJavaString> id = JavaText(SystemID);
        jvalue arg;
        arg.l = id->getID();
        return NewJavaObject("(Ljava/lang/String;)V", &arg);
    }

private:
    std::function<Ref<IyJavaObject>(const jvalue *)> Construct3() {
        return [this](const jvalue *Args) {
            return NewJavaObject("(Ljava/io/InputStream;Ljava/lang/String;Ljava/lang/String;)V", Args);
        };
    }
};

Ref<IyTarnwickInputSourceFactory> TarnwickInputSourceFactory() {
    return JavaFactoryInstance<IyTarnwickInputSourceFactory, CyTarnwickInputSourceFactory>();
}
