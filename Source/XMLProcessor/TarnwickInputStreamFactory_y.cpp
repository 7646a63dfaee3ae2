#include "XMLProcessor/TarnwickInputStreamFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"

namespace {

const JNINativeMethod cInputStreamNatives[] = {
    {const_cast<char *>("TarnwickInputStream_close"), const_cast<char *>("(J)V"),
     reinterpret_cast<void *>(&TarnwickInputStream_close)},
    {const_cast<char *>("TarnwickInputStream_read_N_bytes"), const_cast<char *>("(J[BII)I"),
     reinterpret_cast<void *>(&TarnwickInputStream_read_N_bytes)},
};

} // namespace

class CyTarnwickInputStreamFactory : public CyJavaBridgeFactory, public virtual IyTarnwickInputStreamFactory {
public:
    CyTarnwickInputStreamFactory() : CyJavaBridgeFactory("TarnwickInputStream", cInputStreamNatives, 2) {}

    Ref<IyJavaObject> CreateJavaTarnwickInputStream(const Ref<IyInputStream> &InputStream,
                                                    const Ref<IyURL> &URL) override {
        const Ref<IyJavaString> url = JavaText(URL->getToStr());
        const jlong handle = TyJavaHandles::Add(InputStream);
        try {
            jvalue args[2];
            args[0].j = handle;
            args[1].l = url->getID();
            return NewJavaObject("(JLjava/lang/String;)V", args);
        } catch (...) {
            TyJavaHandles::Remove(handle);
            throw;
        }
    }
};

Ref<IyTarnwickInputStreamFactory> TarnwickInputStreamFactory() {
    return JavaFactoryInstance<IyTarnwickInputStreamFactory, CyTarnwickInputStreamFactory>();
}

void JNICALL TarnwickInputStream_close(JNIEnv *Env, jclass, jlong JavaTarnwickInputStreamID) {
    JavaNativeVoid(Env, [&] { TyJavaHandles::Remove(JavaTarnwickInputStreamID); });
}

jint JNICALL TarnwickInputStream_read_N_bytes(JNIEnv *Env, jclass, jlong JavaTarnwickInputStreamID,
                                              jbyteArray JavaByteArray, jint JavaOff, jint JavaLen) {
    return JavaNative(Env, jint(-2), [&]() -> jint {
        const Ref<IyInputStream> stream = TyJavaHandles::Get<IyInputStream>(JavaTarnwickInputStreamID);
        JavaCheckArrayRange(Env, JavaByteArray, JavaOff, JavaLen);
        if (JavaLen == 0)
            return 0;
        auto *storage = static_cast<uint8_t *>(Env->GetPrimitiveArrayCritical(JavaByteArray, nullptr));
        if (!storage)
            throw CyJavaThrow("java/lang/OutOfMemoryError", QString());
        jint result;
        try {
            const Int64 n = stream->Read(storage + JavaOff, JavaLen);
            result = n != 0 ? jint(n) : -1;
        } catch (const std::exception &) {
            result = -2;
        }
        Env->ReleasePrimitiveArrayCritical(JavaByteArray, storage, 0);
        return result;
    });
}
