#pragma once
// Java streams that stand for a resource that cannot be opened: reading
// fails with "%s (%s)", the display form of the URL and the system's text
// for a missing file.

#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickFileNotFoundInputStreamFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundInputStream(const QString &URL) = 0;
    // One the program refused to read: reading fails with Why.
    virtual Ref<IyJavaObject> CreateJavaTarnwickRefusedInputStream(const QString &URL, const QString &Why) = 0;
};

Ref<IyTarnwickFileNotFoundInputStreamFactory> TarnwickFileNotFoundInputStreamFactory();

// The base of this factory and of the not-valid URL one: both make the one
// failing stream class "TarnwickFailingInputStream", which fails as a
// missing file or, with MalformedURL, as a reference that is no valid URL.
class CyTarnwickFailingInputStreamFactory : public CyJavaBridgeFactory {
protected:
    CyTarnwickFailingInputStreamFactory();
    Ref<IyJavaObject> NewFailingStream(const QString &URL, const QString &Message, bool MalformedURL);
};
