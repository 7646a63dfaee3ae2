#include "XMLProcessor/TarnwickLSInputFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/TarnwickFileNotFoundInputStreamFactory_y.h"
#include "XMLProcessor/TarnwickInputStreamFactory_y.h"
#include "XMLProcessor/TarnwickMalformedURLInputStreamFactory_y.h"

class CyTarnwickLSInputFactory : public CyJavaBridgeFactory, public virtual IyTarnwickLSInputFactory {
public:
    CyTarnwickLSInputFactory() : CyJavaBridgeFactory("TarnwickLSInput") {
        const Ref<IyJavaEnv> env = JavaEnv();
        _Method1 = env->GetMethodID(_Class, "<init>", "(Ljava/lang/String;)V");
        _Method2 = env->GetMethodID(_Class, "<init>", "(Ljava/io/InputStream;Ljava/lang/String;Ljava/lang/String;)V");
    }

    Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundLSInput(const QString &URL) override {
        return JavaFailingSource(
            Construct2(), TarnwickFileNotFoundInputStreamFactory()->CreateJavaTarnwickFileNotFoundInputStream(URL),
            URL);
    }
    Ref<IyJavaObject> CreateJavaTarnwickRefusedLSInput(const QString &URL, const QString &Why) override {
        return JavaFailingSource(
            Construct2(), TarnwickFileNotFoundInputStreamFactory()->CreateJavaTarnwickRefusedInputStream(URL, Why),
            URL);
    }
    Ref<IyJavaObject> CreateJavaTarnwickMalformedURLLSInput(const QString &MalformedURL) override {
        return JavaFailingSource(
            Construct2(),
            TarnwickMalformedURLInputStreamFactory()->CreateJavaTarnwickMalformedURLInputStream(MalformedURL),
            MalformedURL);
    }
    Ref<IyJavaObject> CreateJavaTarnwickLSInput__REDIRECTED__(const QString &SystemID) override {
        const Ref<IyJavaString> id = JavaText(SystemID);
        jvalue arg;
        arg.l = id->getID();
        return JavaEnv()->NewObjectA(_Class, _Method1, &arg);
    }
    Ref<IyJavaObject> CreateJavaTarnwickLSInput__REDIRECTED__(const Ref<IyXMLInputData> &XMLInputData) override {
        const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
        const Ref<IyJavaObject> stream = TarnwickInputStreamFactory()->CreateJavaTarnwickInputStream(
            XMLInputData->OpenRewindableInputStreamAndSkipBOM(), filetype->getURL());
        const Ref<IyJavaString> encoding = JavaText(filetype->getEncoding()->getName());
        const Ref<IyJavaString> url = JavaText(filetype->getURL()->getToStr());
        jvalue args[3];
        args[0].l = stream->getID();
        args[1].l = encoding->getID();
        args[2].l = url->getID();
        return JavaEnv()->NewObjectA(_Class, _Method2, args);
    }

private:
    jmethodID _Method1 = nullptr;
    jmethodID _Method2 = nullptr;

    std::function<Ref<IyJavaObject>(const jvalue *)> Construct2() {
        return [this](const jvalue *Args) { return JavaEnv()->NewObjectA(_Class, _Method2, Args); };
    }
};

Ref<IyTarnwickLSInputFactory> TarnwickLSInputFactory() {
    return JavaFactoryInstance<IyTarnwickLSInputFactory, CyTarnwickLSInputFactory>();
}
