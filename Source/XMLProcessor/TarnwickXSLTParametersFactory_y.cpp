/*
 * Lets Java read stylesheet parameters by index through a lent handle. One function template
 * serves the four text getters, with the getter to call as its template argument, and the count
 * has a native of its own. Each native looks the handle up anew, so nothing is kept between calls
 * on this side.
 */
#include "XMLProcessor/TarnwickXSLTParametersFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"

namespace {

// Parameter texts go to Java as they stand, without the line-end change.
template <QString (IyXSLTParameters::*Get)(int32_t)>
jstring JNICALL Entry(JNIEnv *Env, jclass, jlong Handle, jint Index) {
    // The lookup comes first and its Ref keeps the parameters alive while they are read. The index
    // is checked before the getter sees it: with three parameters 0 to 2 pass, and -1 and 3 do
    // not.
    return JavaNative(Env, jstring(nullptr), [&] {
        const Ref<IyXSLTParameters> parameters = TyJavaHandles::Get<IyXSLTParameters>(Handle);
        JavaCheckIndex(Index, parameters->getCount());
        const QString text = ((*parameters).*Get)(Index);
        // The text stays in a named variable because utf16() points into its buffer. The length is
        // passed in UTF-16 units, so a character outside the basic plane counts as two and a null
        // character inside a value does not cut it short.
        return static_cast<jstring>(
            JavaEnv()->NewString(reinterpret_cast<const jchar *>(text.utf16()), jsize(text.size()))->NewLocalRef());
    });
}

// Names and namespaces bind straight to the template, count and values to the functions declared
// in the header.
const JNINativeMethod cXSLTParametersNatives[] = {
    {const_cast<char *>("TarnwickXSLTParameters_getCount"), const_cast<char *>("(J)I"),
     reinterpret_cast<void *>(&TarnwickXSLTParameters_getCount)},
    {const_cast<char *>("TarnwickXSLTParameters_getClarkNames"), const_cast<char *>("(JI)Ljava/lang/String;"),
     reinterpret_cast<void *>(&Entry<&IyXSLTParameters::getClarkNames>)},
    {const_cast<char *>("TarnwickXSLTParameters_getLocalNames"), const_cast<char *>("(JI)Ljava/lang/String;"),
     reinterpret_cast<void *>(&Entry<&IyXSLTParameters::getLocalNames>)},
    {const_cast<char *>("TarnwickXSLTParameters_getNamespaces"), const_cast<char *>("(JI)Ljava/lang/String;"),
     reinterpret_cast<void *>(&Entry<&IyXSLTParameters::getNamespaces>)},
    {const_cast<char *>("TarnwickXSLTParameters_getValues"), const_cast<char *>("(JI)Ljava/lang/String;"),
     reinterpret_cast<void *>(&TarnwickXSLTParameters_getValues)},
};

} // namespace

class CyTarnwickXSLTParametersFactory : public CyJavaBridgeFactory, public virtual IyTarnwickXSLTParametersFactory {
public:
    // The 5 must match the rows of the table.
    CyTarnwickXSLTParametersFactory() : CyJavaBridgeFactory("TarnwickXSLTParameters", cXSLTParametersNatives, 5) {}

    Ref<IyJavaObject> CreateJavaTarnwickXSLTParameters(const Ref<IyXSLTParameters> &XSLTParameters) override {
        return NewJavaObjectLendingHandle(XSLTParameters);
    }
};

Ref<IyTarnwickXSLTParametersFactory> TarnwickXSLTParametersFactory() {
    return JavaFactoryInstance<IyTarnwickXSLTParametersFactory, CyTarnwickXSLTParametersFactory>();
}

jint JNICALL TarnwickXSLTParameters_getCount(JNIEnv *Env, jclass, jlong JavaTarnwickXSLTParametersID) {
    return JavaNative(Env, jint(0), [&] {
        return jint(TyJavaHandles::Get<IyXSLTParameters>(JavaTarnwickXSLTParametersID)->getCount());
    });
}

jstring JNICALL TarnwickXSLTParameters_getValues(JNIEnv *Env, jclass JavaSelf, jlong JavaTarnwickXSLTParametersID,
                                                 jint Index) {
    // Goes through the same template as the names, so values get the same handle and index checks.
    return Entry<&IyXSLTParameters::getValues>(Env, JavaSelf, JavaTarnwickXSLTParametersID, Index);
}
