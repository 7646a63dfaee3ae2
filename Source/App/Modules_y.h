#pragma once
// The start-up and shut-down of the program's modules. C++ fixes no order for
// the initialisation of globals across libraries, so the modules whose set-up
// must happen in order are listed here: they are initialised in list order
// before the program body runs and finalised in reverse order after it.

#include <cstddef>
#include <utility>
#include <vector>

struct TyModule {
    const char *Name;     // the library whose code the entry sets up
    void (*Initialize)(); // may be null
    void (*Finalize)();   // may be null
};

class TyModuleSequence {
public:
    explicit TyModuleSequence(std::vector<TyModule> Modules) : _Modules(std::move(Modules)) {}

    // Initialises the modules in order. When one raises, the modules already
    // initialised are finalised in reverse order and the failure goes on.
    void Initialize();
    // Finalises the initialised modules in reverse order. A failing
    // finalisation is reported on stderr and the others still run.
    void Finalize();
    std::size_t getInitializedCount() const { return _Initialized; }

private:
    std::vector<TyModule> _Modules;
    std::size_t _Initialized = 0;
};

// The program's modules, in their initialisation order: by the floors of the
// libraries they set up, lowest first, each named after its library.
std::vector<TyModule> ProgramModules();

// The module list's progress window for archives and server transfers
// (SetZipProgressHooks, SetTransferProgressHooks): it shows once one has
// taken more than a second on the UI thread, with Cancel.
void InstallZipProgress();
