/*
 * Makes the Java sources that the resolver returns, of two Java classes. A readable document is
 * first wrapped as Java input data and then joined with its resolver and error writer. Missing,
 * refused and malformed references share one failing class and differ only in the message it is
 * built with.
 */
#include "XMLProcessor/TarnwickSAXSourceFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/TarnwickXMLInputDataFactory_y.h"

class CyTarnwickSAXSourceFactory : public CyJavaBridgeFactory, public virtual IyTarnwickSAXSourceFactory {
public:
    CyTarnwickSAXSourceFactory() : CyJavaBridgeFactory("TarnwickSAXSource") {
        const Ref<IyJavaClass> failing = JavaEnv()->FindClass(QStringLiteral("TarnwickFileNotFoundSAXSource"));
        // FindClass gives a reference that may end with the current native call. The global one
        // lets the member serve later calls and other threads.
        _FailingClass = New<CyJavaClass>(failing->NewGlobalRef(), true);
    }

    Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundSAXSource(const QString &SystemID) override {
        return Failing(JavaFileNotFoundMessage(SystemID));
    }
    Ref<IyJavaObject> CreateJavaTarnwickRefusedSAXSource(const QString &Why) override { return Failing(Why); }
    Ref<IyJavaObject> CreateJavaTarnwickMalformedURLSAXSource(const QString &SystemID) override {
        return Failing(JavaMalformedURLMessage(SystemID));
    }
    Ref<IyJavaObject> CreateJavaTarnwickSAXSource(const Ref<IyXMLInputData> &XMLInputData,
                                                  const Ref<IyJavaObject> &JavaTarnwickResolver,
                                                  const Ref<IyJavaObject> &JavaTarnwickErrorWriter) override {
        const Ref<IyJavaObject> data = TarnwickXMLInputDataFactory()->CreateJavaTarnwickXMLInputData__REDIRECTED__(
            XMLInputData);
        // The array follows the order of the constructor signature below. It holds raw references,
        // so the local data object must live until the call is done.
        jvalue args[3];
        args[0].l = data->getID();
        args[1].l = JavaTarnwickResolver->getID();
        args[2].l = JavaTarnwickErrorWriter->getID();
        return NewJavaObject("(LTarnwickXMLInputData;LTarnwickResolver;LTarnwickErrorWriter;)V", args);
    }

private:
    Ref<IyJavaClass> _FailingClass;

    Ref<IyJavaObject> Failing(const QString &Message) {
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaString> message = env->StringToJavaString(Message);
        jvalue arg;
        arg.l = message->getID();
        // The constructor takes the finished message, so the Java class need not know which kind
        // of failure it reports.
        return env->NewObjectA(_FailingClass, env->GetMethodID(_FailingClass, "<init>", "(Ljava/lang/String;)V"), &arg);
    }
};

Ref<IyTarnwickSAXSourceFactory> TarnwickSAXSourceFactory() {
    return JavaFactoryInstance<IyTarnwickSAXSourceFactory, CyTarnwickSAXSourceFactory>();
}
