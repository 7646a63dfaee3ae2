/*
 * Keeps one shared command object and points the tool windows' facade at it whenever it is set or
 * cleared. The facade callbacks look the object up again at each call, so they hold no reference
 * to it. The nested layout and paint hold remembers which windows it froze, and its outermost end
 * thaws just those.
 */
#include "System/Command_xI.h"

#include "System/Tarnwick_y.h"

#include <QApplication>
#include <QLayout>

namespace {

Ref<IxFiles> &Global() {
    static Ref<IxFiles> files;
    return files;
}

} // namespace

Ref<IxFiles> Files() { return Global(); }

void SetFiles(const Ref<IxFiles> &Files) {
    Global() = Files;
    // The facade of the tool windows opens documents through Files...
    TyApplicationFacadeTargets targets = ApplicationFacadeTargets();
    // Clearing first means a null Files leaves no callback behind; the other targets read above
    // are written back as they were.
    targets.FilesOpenURL = nullptr;
    targets.FilesCustomizeServers = nullptr;
    targets.FilesCanCustomizeServers = nullptr;
    targets.FilesCustomizeSnippets = nullptr;
    targets.FilesCanCustomizeSnippets = nullptr;
    if (Files) {
        // Inside the lambda the parameter hides the function Files, hence the leading "::".
        targets.FilesOpenURL = [](const Ref<IyURL> &URL, QString &Error) {
            return FilesAssigned() && ::Files()->OpenURL(URL, Error, nullptr);
        };
        // ... and shows the servers dialog through it.
        targets.FilesCustomizeServers = [](TyModel *ServersModel) {
            if (FilesAssigned())
                ::Files()->CustomizeServers(ServersModel);
        };
        targets.FilesCanCustomizeServers = [] { return FilesAssigned() && ::Files()->CanCustomizeServers(); };
        // The Snippets window opens its dialog the same way.
        targets.FilesCustomizeSnippets = [](TyModel *SnippetsModel) {
            if (FilesAssigned())
                ::Files()->CustomizeSnippets(SnippetsModel);
        };
        targets.FilesCanCustomizeSnippets = [] { return FilesAssigned() && ::Files()->CanCustomizeSnippets(); };
    }
    SetApplicationFacadeTargets(targets);
}

bool FilesAssigned() { return bool(Global()); }

void IxFiles::BeginNoLayoutAndPaint() {
    // The count rises even without an application object, so the matching end still balances.
    if (_NoLayoutAndPaintCount++ > 0 || !qApp)
        return;
    for (QWidget *Window : QApplication::topLevelWidgets()) {
        if (!Window->updatesEnabled())
            continue; // held by someone else, who will release it
        Window->setUpdatesEnabled(false);
        if (Window->layout())
            Window->layout()->setEnabled(false);
        _NoLayoutAndPaintWindows.emplace_back(Window);
    }
}

void IxFiles::EndNoLayoutAndPaint() {
    // With two nested begins, the first end takes the count from 2 to 1 and returns; the second
    // reaches 0 and releases. An unmatched end does nothing.
    if (_NoLayoutAndPaintCount <= 0 || --_NoLayoutAndPaintCount > 0)
        return;
    const std::vector<QPointer<QWidget>> Windows = std::move(_NoLayoutAndPaintWindows);
    _NoLayoutAndPaintWindows.clear();
    for (const QPointer<QWidget> &Window : Windows)
        if (Window) {
            if (Window->layout()) {
                // Layout runs before updates return, so the first repaint already has the final
                // geometry.
                Window->layout()->setEnabled(true);
                Window->layout()->activate();
            }
            Window->setUpdatesEnabled(true);
        }
}
