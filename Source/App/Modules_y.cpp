#include "App/Modules_y.h"

#include "App/Command_xT.h"
#include "Collections/Log_y.h"
#include "Collections/Profiler_y.h"
#include "Dialogs/MessageBox_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/BuildEnvironment_y.h"
#include "System/ComRedirector_y.h"
#include "System/DDEServer_y.h"
#include "System/ExceptionHandler_y.h"
#include "System/Terminator_y.h"
#include "Windows/Services/VCLFIX_y.h"
#include "Workbench/WindowManager_y.h"

#include <QGuiApplication>
#include <cfenv>
#include <cstdio>
#include <exception>

void TyModuleSequence::Initialize() {
    try {
        for (; _Initialized < _Modules.size(); ++_Initialized)
            if (_Modules[_Initialized].Initialize)
                _Modules[_Initialized].Initialize();
    } catch (...) {
        Finalize();
        throw;
    }
}

void TyModuleSequence::Finalize() {
    while (_Initialized > 0) {
        const TyModule &module = _Modules[--_Initialized];
        if (!module.Finalize)
            continue;
        try {
            module.Finalize();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "Finalising %s failed: %s\n", module.Name, e.what());
        } catch (...) {
            std::fprintf(stderr, "Finalising %s failed.\n", module.Name);
        }
    }
}

// Steps of the order that have nothing to do on Linux: the suppression of
// message pumping (the event loop is never pumped from inside a wait), the
// stream-splitter lock of the form translation (made on first use), the COM
// folder of the remote file-system components (libcurl and minizip take
// their place), the URL protocol class factory (published by its own unit).
// The flicker-suppression tables and the wait cursor's timer are made on
// first use on the UI thread.
std::vector<TyModule> ProgramModules() {
    return {
        // Every box is captioned with the product's name, from the first one on.
        {"ApplicationInfo_y",
         [] {
             SetProductNameHook([] { return ApplicationInfo()->getName(); });
             QGuiApplication::setApplicationDisplayName(ApplicationInfo()->getName());
         },
         [] { SetProductNameHook(nullptr); }},
        {"Terminator_y", &InitializeTerminator, &FinalizeTerminator},
        {"Log_y", [] { Log::Open(); }, [] { Log::Close(); }},
        {"Profiler_y", [] { Profiler(); }, nullptr},
        {"ComRedirector_y", [] { ComRedirector(); }, nullptr},
        {"MessageBox_y", &InitializeMessageBoxes, &FinalizeMessageBoxes},
        // All floating-point exceptions stay masked for the UI thread.
        {"Quintle_y",
         [] {
             std::fenv_t environment;
             std::feholdexcept(&environment);
         },
         nullptr},
        {"ExceptionHandler_y", &InitializeExceptionHandler, &FinalizeExceptionHandler},
        // The fixes stay until the process ends.
        {"VCLFIX_y", &InitializeVCLFixes, nullptr},
        {"DDEServer_y",
         [] {
             if (!BuildEnvironment()->IsDesignTime())
                 InitializeDDEServer();
         },
         &FinalizeDDEServer},
        {"WindowManager_y", &InitializeWindowManager, &FinalizeWindowManager},
        {"Command_xT", nullptr, [] { SetFiles(nullptr); }},
    };
}
