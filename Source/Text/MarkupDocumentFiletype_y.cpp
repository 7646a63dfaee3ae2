/*
 * Supplies file-type records through a replaceable factory, with a plain one as fallback.
 * SetMarkupDocumentFiletypeFactory and MarkupDocumentFiletypeFactory share one installed
 * reference, guarded by one mutex, so both may be called from different threads.
 */
#include "Text/MarkupDocumentFiletype_y.h"

#include <mutex>

namespace {

// The record the text model uses until a higher layer installs its own.
class CyMarkupDocumentFiletype : public CyObject, public virtual IyMarkupDocumentFiletype {
public:
    // A null encoding becomes UTF-8 here, so getEncoding can rely on a default.
    CyMarkupDocumentFiletype(const Ref<IyURL> &URL, bool URLIsReal, bool BOM, const Ref<IyEncoding> &Encoding,
                             bool EncodingFixed)
        : _URL(URL), _URLIsReal(URLIsReal), _BOM(BOM), _Encoding(Encoding ? Encoding : UTF8Encoding()),
          _EncodingFixed(EncodingFixed) {}

    Ref<IyURL> getURL() override { return _URL; }
    bool getURLIsReal() override { return _URLIsReal; }
    bool getBOM() override { return _BOM; }
    Ref<IyEncoding> getEncoding() override { return _Encoding; }
    bool getEncodingFixed() override { return _EncodingFixed; }

private:
    // The fields are const: a changed value means a new record, made through Renew.
    const Ref<IyURL> _URL;
    const bool _URLIsReal;
    const bool _BOM;
    const Ref<IyEncoding> _Encoding;
    const bool _EncodingFixed;
};

class CyPlainFiletypeFactory : public CyObject, public virtual IyMarkupDocumentFiletypeFactory {
public:
    // The current record is ignored because a plain record holds nothing beyond the values passed
    // in.
    Ref<IyMarkupDocumentFiletype> Renew(const Ref<IyMarkupDocumentFiletype> &, const Ref<IyURL> &URL, bool URLIsReal,
                                        bool BOM, const Ref<IyEncoding> &Encoding, bool EncodingFixed) override {
        return New<CyMarkupDocumentFiletype>(URL, URLIsReal, BOM, Encoding, EncodingFixed);
    }
    Ref<IyMarkupDocumentFiletype> Binary(const Ref<IyURL> &URL) override {
        // The URL counts as real exactly when one is given.
        return New<CyMarkupDocumentFiletype>(URL, URL != nullptr, false, UTF8Encoding(), false);
    }
};

std::mutex &FactoryMutex() {
    static std::mutex m;
    return m;
}

// Callers must hold FactoryMutex. As a local static, the reference is constructed on first use,
// even during static initialisation.
Ref<IyMarkupDocumentFiletypeFactory> &Installed() {
    static Ref<IyMarkupDocumentFiletypeFactory> f;
    return f;
}

} // namespace

void SetMarkupDocumentFiletypeFactory(const Ref<IyMarkupDocumentFiletypeFactory> &Factory) {
    std::lock_guard<std::mutex> guard(FactoryMutex());
    Installed() = Factory;
}

Ref<IyMarkupDocumentFiletypeFactory> MarkupDocumentFiletypeFactory() {
    {
        // The returned reference is copied under the lock, so a later installation cannot disturb
        // it.
        std::lock_guard<std::mutex> guard(FactoryMutex());
        if (Installed())
            return Installed();
    }
    // Needs no lock, since C++ initialises a local static once even with concurrent callers.
    static const Ref<IyMarkupDocumentFiletypeFactory> plain = New<CyPlainFiletypeFactory>();
    return plain;
}
