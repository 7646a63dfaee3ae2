/*
 * Forwards the row's requests to the wrapped dock host, translating a direction into x and width
 * or y and height, and finds a host's position in the list. Apart from the destructor, the wrapper
 * methods here need the host to be alive.
 */
#include "Workbench/DockHostWrapper_y.h"

// The QPointer is null if the host has already been destroyed elsewhere, and deleting null does
// nothing, so the host is not deleted twice.
CyDockHostWrapper::~CyDockHostWrapper() { delete _DockHost.data(); }

void CyDockHostWrapper::DockWindow(TyWindow *Window) { _DockHost->DockControl(Window); }

void CyDockHostWrapper::UndockWindow() {
    // An empty host has no window to release, so the call does nothing.
    if (TyWindow *Window = WindowOf(_DockHost))
        _DockHost->UndockControl(Window);
}

void CyDockHostWrapper::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    _DockHost->SetBounds(Left, Top, Width, Height);
}

int32_t CyDockHostWrapper::getLeftOrTop(TyDockHostDirection Direction) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        return _DockHost->x();
    case TyDockHostDirection::dirVertical:
        return _DockHost->y();
    }
    return 0;
}

int32_t CyDockHostWrapper::getWidthOrHeight(TyDockHostDirection Direction) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        return _DockHost->width();
    case TyDockHostDirection::dirVertical:
        return _DockHost->height();
    }
    return 0;
}

Qt::CursorShape CyDockHostWrapper::getCursor() { return _DockHost->getPanel()->cursor().shape(); }

void CyDockHostWrapper::setCursor(Qt::CursorShape Cursor) { _DockHost->getPanel()->setCursor(Cursor); }

void CyDockHostWrappers::Remove(int32_t Index) { _DockHostWrappers.erase(_DockHostWrappers.begin() + Index); }

// Null is rejected first because a wrapper whose host is gone also reports null and would
// otherwise match.
bool CyDockHostWrappers::Find(TyDockHost *DockHost, int32_t &Where) {
    if (!DockHost)
        return false;
    for (size_t i = 0; i < _DockHostWrappers.size(); ++i)
        if (_DockHostWrappers[i]->getDockHost() == DockHost) {
            Where = int32_t(i);
            return true;
        }
    return false;
}
