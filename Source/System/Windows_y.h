#pragma once
// The application facade's windows: show or hide one of three windows.

#include "Collections/Quintle_y.h"

enum class TyWindowID : uint8_t { widFilesToolWindow, widMainToolWindow, widSnippetsToolWindow };

class IyWindows : public virtual IyObject {
public:
    // Hides the window when it exists and is visible, else shows it and gives
    // it the focus; an unknown identifier does nothing.
    virtual void ShowOrHide(TyWindowID WindowID) = 0;
};

class CyWindows : public CyObject, public virtual IyWindows {
public:
    void ShowOrHide(TyWindowID WindowID) override;
};
