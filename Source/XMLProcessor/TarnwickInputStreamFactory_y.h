#pragma once
// Program input streams read from Java ("TarnwickInputStream"). The Java
// object holds the stream through a handle entry until it closes it.

#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickInputStreamFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickInputStream(const Ref<IyInputStream> &InputStream,
                                                            const Ref<IyURL> &URL) = 0;
};

Ref<IyTarnwickInputStreamFactory> TarnwickInputStreamFactory();

// The natives, as registered (also called directly by tests).
void JNICALL TarnwickInputStream_close(JNIEnv *Env, jclass JavaSelf, jlong JavaTarnwickInputStreamID);
// 1 to JavaLen bytes stored at JavaOff; 0 when JavaLen is 0; -1 at the end;
// -2 when the stream failed. A range outside the array raises
// java.lang.IndexOutOfBoundsException, a handle that is not open
// java.io.IOException.
jint JNICALL TarnwickInputStream_read_N_bytes(JNIEnv *Env, jclass JavaSelf, jlong JavaTarnwickInputStreamID,
                                              jbyteArray JavaByteArray, jint JavaOff, jint JavaLen);
