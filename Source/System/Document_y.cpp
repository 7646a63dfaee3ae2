#include "System/Document_y.h"

#include "System/Tarnwick_y.h"

void CyDocument::SetFocus() {
    try {
        if (const auto &f = ApplicationFacadeTargets().ActiveEditorSetFocus)
            f();
    } catch (...) {
        // Focus is a courtesy: a failing change is not the caller's problem.
    }
}

void CyDocument::ExecuteSnippet(const QString &SnippetText) {
    if (const auto &f = ApplicationFacadeTargets().ActiveSnippet)
        f(SnippetText);
}

bool CyDocument::CanExecuteSnippet() {
    const auto &f = ApplicationFacadeTargets().ActiveCanSnippet;
    return f && f();
}
