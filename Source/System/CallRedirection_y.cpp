#include "System/CallRedirection_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

#include <cerrno>
#include <mutex>
#include <vector>

namespace {

// The registry of entry points: few, registered during static initialisation
// and at module start, looked up when a hook is installed.
struct TyEntryPoints {
    std::mutex Lock;
    std::vector<TyCallEntryPoint *> Items;
};

TyEntryPoints &EntryPoints() {
    static TyEntryPoints *points = new TyEntryPoints; // outlives every static entry point
    return *points;
}

} // namespace

TyCallEntryPoint::TyCallEntryPoint(const char *Module, const char *Name, TyCodeAddress Code)
    : _Module(QString::fromUtf8(Module)), _Name(QString::fromUtf8(Name)), _Code(Code) {
    TyEntryPoints &points = EntryPoints();
    std::lock_guard<std::mutex> guard(points.Lock);
    points.Items.push_back(this);
}

TyCallEntryPoint::~TyCallEntryPoint() {
    TyEntryPoints &points = EntryPoints();
    std::lock_guard<std::mutex> guard(points.Lock);
    std::erase(points.Items, this);
}

TyCallEntryPoint *FindCallEntryPoint(const QString &ModuleName, const QString &ExportName) {
    TyEntryPoints &points = EntryPoints();
    std::lock_guard<std::mutex> guard(points.Lock);
    for (TyCallEntryPoint *p : points.Items)
        if (p->getModule() == ModuleName && p->getName() == ExportName)
            return p;
    return nullptr;
}

void SwapCodeBytes(TyCallEntryPoint &Code, TyCodeAddress NewCode, TyCodeAddress &SaveTo) {
    SaveTo = Code.Exchange(NewCode);
}

void BeginCallRedirection(const QString &ModuleName, const QString &ExportName, TyCodeAddress Replacement,
                          TyCallRedirectionData &Data) {
    TyCallEntryPoint *method = FindCallEntryPoint(ModuleName, ExportName);
    if (!method)
        throw QuintleException(RESOURCE_STRING("CallRedirection_y", "Cannot redirect \"%s\" of \"%s\"."),
                               {ExportName, ModuleName}, QuintleException(int32_t(ENOENT)));
    BeginCallRedirectionAt(*method, Replacement, Data);
}

void BeginCallRedirectionAt(TyCallEntryPoint &Method, TyCodeAddress Replacement, TyCallRedirectionData &Data) {
    Data.CriticalSection = New<CyCriticalSection>();
    Data.Method = &Method;
    Data.NewCode = Replacement;
    SwapCodeBytes(Method, Data.NewCode, Data.OldCode);
}

void EndCallRedirection(const TyCallRedirectionData &Data) {
    TyCallRedirectionData copy = Data;
    SwapCodeBytes(*copy.Method, copy.OldCode, copy.NewCode);
}

void ResumeCallRedirection(const TyCallRedirectionData &Data) {
    TyCallRedirectionData copy = Data;
    SwapCodeBytes(*copy.Method, copy.NewCode, copy.OldCode);
}

void EnterOriginalCall(const TyCallRedirectionData &Data) {
    Data.CriticalSection->Enter();
    TyCallRedirectionData copy = Data;
    SwapCodeBytes(*copy.Method, copy.OldCode, copy.NewCode);
}

void LeaveOriginalCall(const TyCallRedirectionData &Data) {
    TyCallRedirectionData copy = Data;
    SwapCodeBytes(*copy.Method, copy.NewCode, copy.OldCode);
    Data.CriticalSection->Leave();
}
