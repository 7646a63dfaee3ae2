#pragma once
// Redirection of the program's replaceable functions. Hooks do not patch
// machine code here: every function that may be redirected is called through
// an entry point of its platform layer (TyCallEntryPoint), a slot that holds
// the code to run. Redirecting swaps the slot's code for a replacement and can
// undo, redo and lift it for a call of the original, so the Begin/End pairs of
// the hooks work as with code patching.
//
// A layer declares its entry point once, with a static lifetime, under a
// module and an export name by which BeginCallRedirection finds it:
//
//     int ShowBoxImpl(const QString &Text);
//     TyCallEntry<int(const QString &)> ShowBox("Platform/Dialogs", "ShowBox", &ShowBoxImpl);
//     ... ShowBox(text) ...   // calls whatever the slot holds now

#include "System/CriticalSection_y.h"

#include <atomic>
#include <utility>

// The address of some code; function pointers of any signature travel as it.
using TyCodeAddress = void (*)();

template <class F> TyCodeAddress CodeAddress(F *Function) { return reinterpret_cast<TyCodeAddress>(Function); }

// One redirectable entry point: a named slot with the code it runs.
class TyCallEntryPoint {
public:
    // Registers the entry point under Module and Name (it must be the only one
    // of that name while it lives); Code is its own implementation.
    TyCallEntryPoint(const char *Module, const char *Name, TyCodeAddress Code);
    ~TyCallEntryPoint();
    TyCallEntryPoint(const TyCallEntryPoint &) = delete;
    TyCallEntryPoint &operator=(const TyCallEntryPoint &) = delete;

    TyCodeAddress getCode() const { return _Code.load(std::memory_order_acquire); }
    // Puts Code in the slot and returns what it held.
    TyCodeAddress Exchange(TyCodeAddress Code) { return _Code.exchange(Code, std::memory_order_acq_rel); }
    const QString &getModule() const { return _Module; }
    const QString &getName() const { return _Name; }

private:
    QString _Module;
    QString _Name;
    std::atomic<TyCodeAddress> _Code;
};

// The typed form: calling it runs the code in the slot.
template <class F> class TyCallEntry;

template <class R, class... A> class TyCallEntry<R(A...)> : public TyCallEntryPoint {
public:
    using Function = R (*)(A...);
    TyCallEntry(const char *Module, const char *Name, Function Code)
        : TyCallEntryPoint(Module, Name, CodeAddress(Code)) {}
    R operator()(A... Args) const { return reinterpret_cast<Function>(getCode())(std::forward<A>(Args)...); }
};

// One record per redirected function, owned by the module that redirects it.
struct TyCallRedirectionData {
    Ref<IyCriticalSection> CriticalSection; // held while the original runs for a replacement
    TyCallEntryPoint *Method = nullptr;     // the redirected entry point
    TyCodeAddress NewCode = nullptr;        // the replacement
    TyCodeAddress OldCode = nullptr;        // what the entry point ran before
};

// Redirects the entry point Name of Module to Replacement. An unknown module
// or name raises QuintleException and changes nothing.
void BeginCallRedirection(const QString &ModuleName, const QString &ExportName, TyCodeAddress Replacement,
                          TyCallRedirectionData &Data);
// Redirects a known entry point.
void BeginCallRedirectionAt(TyCallEntryPoint &Method, TyCodeAddress Replacement, TyCallRedirectionData &Data);
// The entry point runs its saved code again.
void EndCallRedirection(const TyCallRedirectionData &Data);
// The entry point runs the replacement again after EndCallRedirection.
void ResumeCallRedirection(const TyCallRedirectionData &Data);
// Takes the record's lock and puts the saved code back, so that a replacement
// can call the function itself; LeaveOriginalCall redirects again and leaves
// the lock (call it in a finally path).
void EnterOriginalCall(const TyCallRedirectionData &Data);
void LeaveOriginalCall(const TyCallRedirectionData &Data);
// The one routine that changes an entry point: saves its code to SaveTo and
// puts NewCode in.
void SwapCodeBytes(TyCallEntryPoint &Code, TyCodeAddress NewCode, TyCodeAddress &SaveTo);

// The entry point registered under Module and Name, or null.
TyCallEntryPoint *FindCallEntryPoint(const QString &ModuleName, const QString &ExportName);
