#include "XMLProcessor/TarnwickRedirectorFactory_y.h"

#include "IO/FileSystemTracer30_y.h"
#include "XML/Redirector_y.h"
#include "XML/XXEChecker_y.h"
#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/TarnwickLSInputFactory_y.h"

namespace {

const JNINativeMethod cRedirectorNatives[] = {
    {const_cast<char *>("TarnwickRedirector_open"),
     const_cast<char *>("(Ljava/lang/String;Ljava/lang/String;)Lorg/w3c/dom/ls/LSInput;"),
     reinterpret_cast<void *>(&TarnwickRedirector_open)},
};

} // namespace

class CyTarnwickRedirectorFactory : public CyJavaBridgeFactory, public virtual IyTarnwickRedirectorFactory {
public:
    CyTarnwickRedirectorFactory() : CyJavaBridgeFactory("TarnwickRedirector", cRedirectorNatives, 1) {}
    Ref<IyJavaObject> CreateJavaTarnwickRedirector() override { return NewJavaObject("()V", nullptr); }
};

Ref<IyTarnwickRedirectorFactory> TarnwickRedirectorFactory() {
    return JavaFactoryInstance<IyTarnwickRedirectorFactory, CyTarnwickRedirectorFactory>();
}

jobject JNICALL TarnwickRedirector_open(JNIEnv *Env, jclass, jstring JavaBaseURL, jstring JavaURL) {
    return JavaNative(Env, jobject(nullptr), [&]() -> jobject {
        const QString base = ProgramText(Env, JavaBaseURL);
        const QString text = ProgramText(Env, JavaURL);
        Ref<IyJavaObject> answer;
        try {
            const Ref<IyURL> url = New<CyURL>(text);
            try {
                // A shipped or catalogued copy reads nothing remote.
                if (!base.isEmpty() && !HasLocalCopy(url->getToStr()))
                    CyXXEChecker::Check(base, url->getToStr());
                answer = TarnwickLSInputFactory()->CreateJavaTarnwickLSInput__REDIRECTED__(
                    Redirector()->OpenAsXMLInputData(url));
            } catch (const CyJavaException &) {
                throw;
            } catch (const std::exception &) {
                answer = TarnwickLSInputFactory()->CreateJavaTarnwickFileNotFoundLSInput(text);
            }
        } catch (const CyJavaException &) {
            throw;
        } catch (const std::exception &) {
            FileSystemTracer30()->OpenInputFail(text, TyFileSystemTracer30Reason::reURLInvalid);
            answer = TarnwickLSInputFactory()->CreateJavaTarnwickMalformedURLLSInput(text);
        }
        return answer->NewLocalRef();
    });
}
