#include "App/Modules_y.h"

#include "App/Command_xT.h"
#include "App/Parameters_y.h"
#include "App/Recovery_y.h"
#include "App/SessionEnd_y.h"
#include "Coloring/ColoringManager_y.h"
#include "Windows/Editor/ColoringInvalidator_y.h"
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"
#include "Collections/Log_y.h"
#include "Collections/Profiler_y.h"
#include "Dialogs/MessageBox_y.h"
#include "Dialogs/SchemaKindOfURL_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/BuildEnvironment_y.h"
#include "System/ComRedirector_y.h"
#include "System/DDEServer_y.h"
#include "System/ExceptionHandler_y.h"
#include "System/Folders_y.h"
#include "System/InternetProtocolFactory_y.h"
#include "System/Tasks_y.h"
#include "System/Terminator_y.h"
#include "Text/ObjectCrusher_y.h"
#include "Text/PCRE2Escaper_y.h"
#include "Text/TextList_xT.h"
#include "Text/TextTasks_y.h"
#include "Windows/ModelView/ModelD_y.h"
#include "Windows/Services/VCLFIX_y.h"
#include "Workbench/ImageListManager_y.h"
#include "Workbench/WindowManager_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XSLTExpertDeclarations_y.h"
#include "json/JSONProcessor_y.h"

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
        // The text model's task count and template parameters come from here;
        // its crusher thread is stopped and joined at the end.
        {"ObjectCrusher_y",
         [] {
             SetNumberOfTasksHook([] { return GetNumberOfTasks(); });
             SetTranslateParametersHook([](const Ref<IyObject> &Parameters, const Ref<IyData> &DataDecoded) {
                 const Ref<IyParameters> parameters = Parameters.as<IyParameters>();
                 return parameters ? parameters->Translate(DataDecoded) : DataDecoded;
             });
         },
         [] {
             FinalizeObjectCrusher();
             SetTranslateParametersHook(nullptr);
             SetNumberOfTasksHook(nullptr);
         }},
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
        // The XML layer makes its errors and serves MSXML nodes through these.
        {"XMLErr_y", &InitializeXMLErr, &FinalizeXMLErr},
        {"MSXMLDOM_y", &InitializeMSXMLDOM, &FinalizeMSXMLDOM},
        // The XML processors check JSON documents with the JSON support's processor.
        {"JSONProcessor_y", [] { SetJSONProcessorFactory(&JSONProcessor); }, [] { SetJSONProcessorFactory(nullptr); }},
        // Every file the DOM layer fetches comes from the redirector, origin-checked.
        {"Redirector_y",
         [] {
             SetRedirectorFrameworksFolder(AppURLFrameworks(TyTrailingDelimiter::tdInclude));
             InstallRedirectorAsMSXMLURLOpener();
             PublishInternetProtocolClass([] { return Ref<IyObject>(CreateInternetProtocol()); });
             // Open documents are served with their current text.
             SetRedirectorEditorSource([](const Ref<IyURL> &URL, bool WithoutContent, Ref<IyXMLInputData> &Data) {
                 if (!FilesAssigned())
                     return false;
                 return WithoutContent ? Files()->OpenXMLInputDataWithoutContent(URL, Data)
                                       : Files()->OpenXMLInputData(URL, Data);
             });
         },
         [] {
             SetRedirectorEditorSource(nullptr);
             UninstallRedirectorAsMSXMLURLOpener();
             SetRedirectorFrameworksFolder(QString());
         }},
        // Markup documents hold the XML layer's file-type records.
        {"FiletypeTextHooks_y", &InstallFiletypeTextHooks, &UninstallFiletypeTextHooks},
        // Schema resolution learns a schema's kind from its local or shipped copy.
        {"SchemaKindOfURL_y", &InstallSchemaKindOfURLHook, &UninstallSchemaKindOfURLHook},
        {"SchemaKindOfURL_y folders", &InstallFootprintFoldersHook, &UninstallFootprintFoldersHook},
        // The scheme named in the preferences; it also sets the dark or light mode.
        // Colour changes reach every window through the invalidator, from the
        // first scheme activation on.
        {"ColoringInvalidator_y", &InitializeColoringInvalidator, &FinalizeColoringInvalidator},
        {"ColoringManager_y", &InitializeColoringManager, &FinalizeColoringManager},
        // Editors find Ctrl-click hyperlinks through the editor services.
        {"EditorHyperlinkDetector_y", &InstallEditorHyperlinkDetector, &UninstallEditorHyperlinkDetector},
        // XPath tooltips find stylesheet functions and variables through the XSLT expert.
        {"XSLTExpertDeclarations_y", &InitializeXSLTExpertDeclarations, &FinalizeXSLTExpertDeclarations},
        // The plain-text escaper checks itself against its table once.
        {"PCRE2Escaper_y", &CyPCRE2Escaper::SelfCheck, nullptr},
        // The fixes stay until the process ends.
        {"VCLFIX_y", &InitializeVCLFixes, nullptr},
        {"DDEServer_y",
         [] {
             if (!BuildEnvironment()->IsDesignTime())
                 InitializeDDEServer();
         },
         &FinalizeDDEServer},
        {"WindowManager_y", &InitializeWindowManager, &FinalizeWindowManager},
        // Tab rows draw the window renderer's glyphs at the bar font's size.
        {"ImageListManager_y", &InstallPageControlGlyphs, &UninstallPageControlGlyphs},
        // Logout, `kill` and the session manager close the main window.
        {"SessionEnd_y", &InitializeSessionEnd, &FinalizeSessionEnd},
        // A fatal report writes the unsaved documents' recovery copies first.
        {"Recovery_y", &InitializeRecovery, &FinalizeRecovery},
        // The frameworks table is read on the UI thread into the snapshot workers read.
        {"Frameworks_y", &InitializeFrameworksTable, &FinalizeFrameworksTable},
        {"Command_xT", nullptr, [] { SetFiles(nullptr); }},
    };
}
