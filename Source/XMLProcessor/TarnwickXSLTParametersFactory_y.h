#pragma once
// Stylesheet parameters read from Java ("TarnwickXSLTParameters") while one
// Java call runs. Values keep their line ends (CR LF stays CR LF).

#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/XSLTParameters_y.h"

class IyTarnwickXSLTParametersFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickXSLTParameters(const Ref<IyXSLTParameters> &XSLTParameters) = 0;
};

Ref<IyTarnwickXSLTParametersFactory> TarnwickXSLTParametersFactory();

jint JNICALL TarnwickXSLTParameters_getCount(JNIEnv *Env, jclass JavaSelf, jlong JavaTarnwickXSLTParametersID);
jstring JNICALL TarnwickXSLTParameters_getValues(JNIEnv *Env, jclass JavaSelf, jlong JavaTarnwickXSLTParametersID,
                                                 jint Index);
