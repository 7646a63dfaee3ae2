/*
 * Keeps one process-wide factory for hyperlink detectors behind a mutex and asks it for a new
 * detector on each request. A missing factory, or one that returns null, yields a detector that
 * finds no link, so callers get an object in both cases.
 */
#include "Windows/Editor/EditorHyperlinkLocation_y.h"

#include <mutex>

CyEditorHyperlinkLocation::CyEditorHyperlinkLocation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                                     int32_t Line2, int32_t Linepos2)
    : _URL(URL), _Line(Line), _Linepos(Linepos), _Line2(Line2), _Linepos2(Linepos2) {}

namespace {
class CyEditorHyperlinkDetectorNil : public CyObject, public virtual IyEditorHyperlinkDetector {
public:
    bool Detect(TxEditor *, int32_t, int32_t, Ref<IyEditorHyperlinkLocation> &,
                Ref<IyEditorHyperlinkLocation> &) override {
        return false;
    }
    bool DetectCheckOnly(TxEditor *, int32_t, int32_t, Ref<IyEditorHyperlinkLocation> &) override { return false; }
};

struct TyFactory {
    std::mutex Lock;
    TyEditorHyperlinkDetectorFactory Factory;
};

TyFactory &Factory() {
    static TyFactory instance;
    return instance;
}
} // namespace

void SetEditorHyperlinkDetectorFactory(TyEditorHyperlinkDetectorFactory Factory_) {
    std::lock_guard<std::mutex> lock(Factory().Lock);
    Factory().Factory = std::move(Factory_);
}

Ref<IyEditorHyperlinkDetector> CreateEditorHyperlinkDetector() {
    TyEditorHyperlinkDetectorFactory factory;
    {
        // The factory is copied under the lock and called after its release. The mutex is not
        // recursive, so a factory that installed another one while running under it would
        // deadlock.
        std::lock_guard<std::mutex> lock(Factory().Lock);
        factory = Factory().Factory;
    }
    Ref<IyEditorHyperlinkDetector> detector = factory ? factory() : nullptr;
    return detector ? detector : Ref<IyEditorHyperlinkDetector>(New<CyEditorHyperlinkDetectorNil>());
}
