#include "XMLProcessor/JavaNative_y.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/URLGUI_y.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

const ResourceString SNotOpen("JavaNative_y", "The handle is not open.");
const ResourceString SFileNotFound("JavaNative_y", "%s (%s)");
const ResourceString SNoSuchFile("JavaNative_y", "No such file or directory");
const ResourceString SURLNotValid("JavaNative_y", "The URL is not valid (%s).");
const ResourceString SIndexOutOfBounds("JavaNative_y", "Index %d out of bounds for length %d");
const ResourceString SRangeOutOfBounds("JavaNative_y", "Range [%d, %d + %d) out of bounds for length %d");

struct TyHandleTable {
    std::mutex Lock;
    std::unordered_map<jlong, Ref<IyObject>> Entries;
    jlong Next = 1;
};

TyHandleTable &Handles() {
    static TyHandleTable table;
    return table;
}

void ThrowNewRaw(JNIEnv *Env, const char *ClassName, const QString &Message) {
    jclass cls = Env->FindClass(ClassName);
    if (!cls)
        return; // FindClass left its own exception pending
    Env->ThrowNew(cls, Message.toUtf8().constData());
    Env->DeleteLocalRef(cls);
}

} // namespace

void JavaThrowFromException(JNIEnv *Env, std::exception_ptr E) noexcept {
    try {
        try {
            std::rethrow_exception(E);
        } catch (const CyJavaException &e) {
            if (e.getThrowable())
                Env->Throw(e.getThrowable());
            else
                ThrowNewRaw(Env, "java/lang/RuntimeException", e.getMessage());
        } catch (const CyJavaThrow &e) {
            ThrowNewRaw(Env, e.getClassName(), e.getMessage());
        } catch (const std::exception &e) {
            ThrowNewRaw(Env, "java/lang/RuntimeException", GetExceptionMessage(e));
        } catch (...) {
            ThrowNewRaw(Env, "java/lang/Error", QStringLiteral("Unknown failure in native code"));
        }
    } catch (...) {
        // Building the Java exception failed (memory); the native returns its
        // fallback with whatever JNI left pending.
    }
}

jlong TyJavaHandles::Add(const Ref<IyObject> &Object) {
    TyHandleTable &table = Handles();
    std::lock_guard<std::mutex> lock(table.Lock);
    const jlong handle = table.Next++;
    table.Entries.emplace(handle, Object);
    return handle;
}

Ref<IyObject> TyJavaHandles::Get(jlong Handle) {
    TyHandleTable &table = Handles();
    std::lock_guard<std::mutex> lock(table.Lock);
    const auto it = table.Entries.find(Handle);
    if (it == table.Entries.end())
        throw CyJavaThrow("java/io/IOException", NotOpenMessage());
    return it->second;
}

Ref<IyObject> TyJavaHandles::Remove(jlong Handle) {
    TyHandleTable &table = Handles();
    Ref<IyObject> object;
    {
        std::lock_guard<std::mutex> lock(table.Lock);
        const auto it = table.Entries.find(Handle);
        if (it == table.Entries.end())
            throw CyJavaThrow("java/io/IOException", NotOpenMessage());
        object = std::move(it->second);
        table.Entries.erase(it);
    }
    return object; // released by the caller, outside the lock
}

bool TyJavaHandles::IsOpen(jlong Handle) {
    TyHandleTable &table = Handles();
    std::lock_guard<std::mutex> lock(table.Lock);
    return table.Entries.count(Handle) != 0;
}

QString TyJavaHandles::NotOpenMessage() { return SNotOpen; }

CyJavaHandleObject::~CyJavaHandleObject() {
    try {
        TyJavaHandles::Remove(_Handle);
    } catch (const CyJavaThrow &) {
        // Already out of the table: nothing to give back.
    }
}

void JavaCheckIndex(jint Index, jint Count) {
    if (Index < 0 || Index >= Count)
        throw CyJavaThrow("java/lang/IndexOutOfBoundsException", yString::Format(SIndexOutOfBounds, {Index, Count}));
}

void JavaCheckArrayRange(JNIEnv *Env, jbyteArray Array, jint Off, jint Len) {
    if (!Array)
        throw CyJavaThrow("java/lang/NullPointerException", QString());
    const jsize length = Env->GetArrayLength(Array);
    if (Off < 0 || Len < 0 || Off > length - Len)
        throw CyJavaThrow("java/lang/IndexOutOfBoundsException",
                          yString::Format(SRangeOutOfBounds, {Off, Off, Len, length}));
}

CyJavaBridgeFactory::CyJavaBridgeFactory(const char *ClassName, const JNINativeMethod *Natives, int Count) {
    const Ref<IyJavaClass> cls = JavaEnv()->FindClass(QString::fromLatin1(ClassName));
    _Class = New<CyJavaClass>(cls->NewGlobalRef(), true);
    JavaEnv()->RegisterNatives(_Class, Natives, Count);
}

Ref<IyJavaObject> CyJavaBridgeFactory::NewJavaObject(const char *Signature, const jvalue *Args) {
    const Ref<IyJavaEnv> env = JavaEnv();
    return env->NewObjectA(_Class, env->GetMethodID(_Class, "<init>", Signature), Args);
}

Ref<IyJavaObject> CyJavaBridgeFactory::NewJavaObjectOnHandle(jlong Handle) {
    jvalue arg;
    arg.j = Handle;
    try {
        return NewJavaObject("(J)V", &arg);
    } catch (...) {
        TyJavaHandles::Remove(Handle);
        throw;
    }
}

Ref<IyJavaObject> CyJavaBridgeFactory::NewJavaObjectOwningHandle(const Ref<IyObject> &Object) {
    return NewJavaObjectOnHandle(TyJavaHandles::Add(Object));
}

Ref<IyJavaObject> CyJavaBridgeFactory::NewJavaObjectLendingHandle(const Ref<IyObject> &Object) {
    const jlong handle = TyJavaHandles::Add(Object);
    return New<CyJavaHandleObject>(NewJavaObjectOnHandle(handle)->NewLocalRef(), handle);
}

Ref<IyJavaString> JavaText(const QString &S) { return JavaEnv()->StringToJavaString(S); }

QString ProgramText(JNIEnv *, jstring S) { return JavaEnv()->JavaStringToString(S); }

QString JavaFileNotFoundMessage(const QString &URL) {
    return yString::Format(SFileNotFound, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL), SNoSuchFile.get()});
}

QString JavaMalformedURLMessage(const QString &URL) {
    return yString::Format(SURLNotValid, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)});
}

Ref<IyJavaObject> JavaFailingSource(const std::function<Ref<IyJavaObject>(const jvalue *)> &Construct,
                                    const Ref<IyJavaObject> &Stream, const QString &Text) {
    const Ref<IyJavaString> encoding = JavaText(QStringLiteral("UTF-8"));
    const Ref<IyJavaString> text = JavaText(Text);
    jvalue args[3];
    args[0].l = Stream->getID();
    args[1].l = encoding->getID();
    args[2].l = text->getID();
    return Construct(args);
}
