#pragma once
// The application facade's document: always the document active at the time
// of each call.

#include "Collections/Quintle_y.h"

class IyDocument : public virtual IyObject {
public:
    // Focuses the active document's editor; nothing when no document is open,
    // and a failing focus change is dropped.
    virtual void SetFocus() = 0;
    virtual void ExecuteSnippet(const QString &SnippetText) = 0;
    virtual bool CanExecuteSnippet() = 0;
};

class CyDocument : public CyObject, public virtual IyDocument {
public:
    void SetFocus() override;
    void ExecuteSnippet(const QString &SnippetText) override;
    bool CanExecuteSnippet() override;
};
