/*
 * Turns one opened document into the Java object that an engine reads it from. Encoding name and
 * URL come from the detected file type, the bytes from a stream reopened at the start of the text.
 */
#include "XMLProcessor/TarnwickXMLInputDataFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/TarnwickInputStreamFactory_y.h"

class CyTarnwickXMLInputDataFactory : public CyJavaBridgeFactory, public virtual IyTarnwickXMLInputDataFactory {
public:
    CyTarnwickXMLInputDataFactory() : CyJavaBridgeFactory("TarnwickXMLInputData") {}

    Ref<IyJavaObject> CreateJavaTarnwickXMLInputData__REDIRECTED__(const Ref<IyXMLInputData> &XMLInputData) override {
        const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
        const Ref<IyJavaString> encoding = JavaText(filetype->getEncoding()->getName());
        // The stream is past the byte-order mark, so Java can no longer tell the encoding from it
        // and depends on the name passed alongside.
        const Ref<IyJavaObject> stream = TarnwickInputStreamFactory()->CreateJavaTarnwickInputStream(
            XMLInputData->OpenRewindableInputStreamAndSkipBOM(), filetype->getURL());
        const Ref<IyJavaString> url = JavaText(filetype->getURL()->getToStr());
        // Encoding and URL are both strings in the signature, so swapping them would go unnoticed
        // by JNI.
        jvalue args[3];
        args[0].l = encoding->getID();
        args[1].l = stream->getID();
        args[2].l = url->getID();
        return NewJavaObject("(Ljava/lang/String;Ljava/io/InputStream;Ljava/lang/String;)V", args);
    }
};

Ref<IyTarnwickXMLInputDataFactory> TarnwickXMLInputDataFactory() {
    return JavaFactoryInstance<IyTarnwickXMLInputDataFactory, CyTarnwickXMLInputDataFactory>();
}
