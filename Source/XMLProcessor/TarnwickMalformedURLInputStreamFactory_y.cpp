#include "XMLProcessor/TarnwickMalformedURLInputStreamFactory_y.h"

#include "XMLProcessor/TarnwickFileNotFoundInputStreamFactory_y.h"

class CyTarnwickMalformedURLInputStreamFactory : public CyTarnwickFailingInputStreamFactory,
                                                 public virtual IyTarnwickMalformedURLInputStreamFactory {
public:
    Ref<IyJavaObject> CreateJavaTarnwickMalformedURLInputStream(const QString &URL) override {
        return NewFailingStream(URL, JavaMalformedURLMessage(URL), true);
    }
};

Ref<IyTarnwickMalformedURLInputStreamFactory> TarnwickMalformedURLInputStreamFactory() {
    return JavaFactoryInstance<IyTarnwickMalformedURLInputStreamFactory, CyTarnwickMalformedURLInputStreamFactory>();
}
