#include "XMLProcessor/TarnwickOutputStreamFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"

namespace {

const JNINativeMethod cOutputStreamNatives[] = {
    {const_cast<char *>("TarnwickOutputStream_close"), const_cast<char *>("(J)V"),
     reinterpret_cast<void *>(&TarnwickOutputStream_close)},
    {const_cast<char *>("TarnwickOutputStream_write_0"), const_cast<char *>("(JI)V"),
     reinterpret_cast<void *>(&TarnwickOutputStream_write_0)},
    {const_cast<char *>("TarnwickOutputStream_write_1"), const_cast<char *>("(J[BII)V"),
     reinterpret_cast<void *>(&TarnwickOutputStream_write_1)},
};

// A failed write is an I/O failure for Java, with the program's message.
template <class F> void Writing(F &&Work) {
    try {
        Work();
    } catch (const CyJavaThrow &) {
        throw;
    } catch (const CyJavaException &) {
        throw;
    } catch (const std::exception &e) {
        throw CyJavaThrow("java/io/IOException", GetExceptionMessage(e));
    }
}

} // namespace

class CyTarnwickOutputStreamFactory : public CyJavaBridgeFactory, public virtual IyTarnwickOutputStreamFactory {
public:
    CyTarnwickOutputStreamFactory() : CyJavaBridgeFactory("TarnwickOutputStream", cOutputStreamNatives, 3) {}

    Ref<IyJavaObject> CreateJavaTarnwickOutputStream(const Ref<IyOutputStream> &OutputStream) override {
        return NewJavaObjectOwningHandle(OutputStream);
    }
};

Ref<IyTarnwickOutputStreamFactory> TarnwickOutputStreamFactory() {
    return JavaFactoryInstance<IyTarnwickOutputStreamFactory, CyTarnwickOutputStreamFactory>();
}

void JNICALL TarnwickOutputStream_close(JNIEnv *Env, jclass, jlong TarnwickOutputStreamID) {
    JavaNativeVoid(Env, [&] {
        Ref<IyObject> stream = TyJavaHandles::Remove(TarnwickOutputStreamID);
        // The last reference delivers what the stream holds back; its failure
        // is the close's.
        Writing([&] { ReleaseStream(stream); });
    });
}

void JNICALL TarnwickOutputStream_write_0(JNIEnv *Env, jclass, jlong TarnwickOutputStreamID, jint Data) {
    JavaNativeVoid(Env, [&] {
        const Ref<IyOutputStream> stream = TyJavaHandles::Get<IyOutputStream>(TarnwickOutputStreamID);
        const uint8_t byte = uint8_t(Data & 0xFF);
        Writing([&] { stream->Write(&byte, 1); });
    });
}

void JNICALL TarnwickOutputStream_write_1(JNIEnv *Env, jclass, jlong JavaTarnwickOutputStreamID,
                                          jbyteArray JavaByteArray, jint JavaOff, jint JavaLen) {
    JavaNativeVoid(Env, [&] {
        const Ref<IyOutputStream> stream = TyJavaHandles::Get<IyOutputStream>(JavaTarnwickOutputStreamID);
        JavaCheckArrayRange(Env, JavaByteArray, JavaOff, JavaLen);
        auto *storage = static_cast<uint8_t *>(Env->GetPrimitiveArrayCritical(JavaByteArray, nullptr));
        if (!storage)
            throw CyJavaThrow("java/lang/OutOfMemoryError", QString());
        std::exception_ptr failure;
        try {
            stream->Write(storage + JavaOff, JavaLen);
        } catch (...) {
            failure = std::current_exception();
        }
        Env->ReleasePrimitiveArrayCritical(JavaByteArray, storage, 0);
        if (failure)
            Writing([&] { std::rethrow_exception(failure); });
    });
}
