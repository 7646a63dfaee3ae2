#include "Text/MarkupDocumentFiletype_y.h"

#include <mutex>

namespace {

// The record the text model uses until a higher layer installs its own.
class CyMarkupDocumentFiletype : public CyObject {
public:
    CyMarkupDocumentFiletype(const Ref<IyURL> &URL, bool URLIsReal, bool BOM, const Ref<IyEncoding> &Encoding,
                             bool EncodingFixed)
        : _URL(URL), _URLIsReal(URLIsReal), _BOM(BOM), _Encoding(Encoding), _EncodingFixed(EncodingFixed) {}

    const Ref<IyURL> _URL;
    const bool _URLIsReal;
    const bool _BOM;
    const Ref<IyEncoding> _Encoding;
    const bool _EncodingFixed;
};

CyMarkupDocumentFiletype *Plain(const Ref<IyObject> &Filetype) {
    return dynamic_cast<CyMarkupDocumentFiletype *>(Filetype.get());
}

TyMarkupDocumentFiletypeHooks DefaultHooks() {
    TyMarkupDocumentFiletypeHooks h;
    h.Renew = [](const Ref<IyObject> &, const Ref<IyURL> &URL, bool URLIsReal, bool BOM,
                 const Ref<IyEncoding> &Encoding, bool EncodingFixed) -> Ref<IyObject> {
        return New<CyMarkupDocumentFiletype>(URL, URLIsReal, BOM, Encoding, EncodingFixed);
    };
    h.Binary = [](const Ref<IyURL> &URL) -> Ref<IyObject> {
        return New<CyMarkupDocumentFiletype>(URL, URL != nullptr, false, UTF8Encoding(), false);
    };
    h.getURL = [](const Ref<IyObject> &F) { return Plain(F) ? Plain(F)->_URL : Ref<IyURL>(); };
    h.getURLIsReal = [](const Ref<IyObject> &F) { return Plain(F) && Plain(F)->_URLIsReal; };
    h.getBOM = [](const Ref<IyObject> &F) { return Plain(F) && Plain(F)->_BOM; };
    h.getEncoding = [](const Ref<IyObject> &F) { return Plain(F) ? Plain(F)->_Encoding : UTF8Encoding(); };
    h.getEncodingFixed = [](const Ref<IyObject> &F) { return Plain(F) && Plain(F)->_EncodingFixed; };
    return h;
}

std::mutex &HooksMutex() {
    static std::mutex m;
    return m;
}

TyMarkupDocumentFiletypeHooks &Hooks() {
    static TyMarkupDocumentFiletypeHooks h = DefaultHooks();
    return h;
}

template <class F>
void Take(F &Into, const F &From, const F &Default) {
    Into = From ? From : Default;
}

}  // namespace

void SetMarkupDocumentFiletypeHooks(const TyMarkupDocumentFiletypeHooks &Value) {
    const TyMarkupDocumentFiletypeHooks d = DefaultHooks();
    std::lock_guard<std::mutex> guard(HooksMutex());
    TyMarkupDocumentFiletypeHooks &h = Hooks();
    Take(h.Renew, Value.Renew, d.Renew);
    Take(h.Binary, Value.Binary, d.Binary);
    Take(h.getURL, Value.getURL, d.getURL);
    Take(h.getURLIsReal, Value.getURLIsReal, d.getURLIsReal);
    Take(h.getBOM, Value.getBOM, d.getBOM);
    Take(h.getEncoding, Value.getEncoding, d.getEncoding);
    Take(h.getEncodingFixed, Value.getEncodingFixed, d.getEncodingFixed);
}

TyMarkupDocumentFiletypeHooks MarkupDocumentFiletypeHooks() {
    std::lock_guard<std::mutex> guard(HooksMutex());
    return Hooks();
}
