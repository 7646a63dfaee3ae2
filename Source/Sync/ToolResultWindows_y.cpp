/*
 * Holds three process-wide getters and calls the matching one on every request, so no window
 * pointer is kept here and a newly installed getter counts from the next call.
 */
#include "Sync/ToolResultWindows_y.h"

namespace {
TyToolsErrorsWindowGetter &ErrorsGetter() {
    static TyToolsErrorsWindowGetter Getter;
    return Getter;
}
TyToolsOutputWindowGetter &OutputGetter() {
    static TyToolsOutputWindowGetter Getter;
    return Getter;
}
TyShownErrorTreeGetter &ShownErrorTreeGetter() {
    static TyShownErrorTreeGetter Getter;
    return Getter;
}
} // namespace

void SetToolsResultWindows(TyToolsErrorsWindowGetter Errors, TyToolsOutputWindowGetter Output) {
    ErrorsGetter() = std::move(Errors);
    OutputGetter() = std::move(Output);
}

// The test comes first because calling an empty std::function throws std::bad_function_call; the
// two lookups below rely on it too.
IyToolsErrorsWindow *ToolsErrorsWindow() { return ErrorsGetter() ? ErrorsGetter()() : nullptr; }

IyToolsOutputWindow *ToolsOutputWindow() { return OutputGetter() ? OutputGetter()() : nullptr; }

void SetShownErrorTree(TyShownErrorTreeGetter Getter) { ShownErrorTreeGetter() = std::move(Getter); }

TyXMLErrorTreeView *ShownErrorTree() { return ShownErrorTreeGetter() ? ShownErrorTreeGetter()() : nullptr; }
