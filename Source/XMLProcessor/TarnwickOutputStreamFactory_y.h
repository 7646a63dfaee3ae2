#pragma once
// Program output streams written from Java ("TarnwickOutputStream"). The
// Java object holds the stream through a handle entry until it closes it; a
// failed write reaches Java as java.io.IOException.

#include "IO/Streams_y.h"
#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickOutputStreamFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickOutputStream(const Ref<IyOutputStream> &OutputStream) = 0;
};

Ref<IyTarnwickOutputStreamFactory> TarnwickOutputStreamFactory();

void JNICALL TarnwickOutputStream_close(JNIEnv *Env, jclass JavaSelf, jlong TarnwickOutputStreamID);
// Writes the low-order 8 bits of Data.
void JNICALL TarnwickOutputStream_write_0(JNIEnv *Env, jclass JavaSelf, jlong TarnwickOutputStreamID, jint Data);
void JNICALL TarnwickOutputStream_write_1(JNIEnv *Env, jclass JavaSelf, jlong JavaTarnwickOutputStreamID,
                                          jbyteArray JavaByteArray, jint JavaOff, jint JavaLen);
