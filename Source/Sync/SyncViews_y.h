#pragma once
// The page stacks of the inspector windows as the synchronisation manager
// reaches them: the windows live above this library, so the program installs
// a hook that answers the stacks of the windows that exist (null for one not
// made yet). Until then there are none.

#include "Windows/Views/XMLElementInspectorStack_y.h"
#include "Windows/Views/XMLEntitiesInspectorStack_y.h"
#include "Windows/Views/XMLModelInspectorStack_y.h"
#include "Windows/Views/XMLOutlineStack_y.h"
#include "Windows/Views/XPathEvaluatorStack_y.h"

#include <functional>

struct TySyncViewStacks {
    TyXMLOutlineStack *XMLOutlineStack = nullptr;
    TyXMLElementInspectorStack *XMLElementInspectorStack = nullptr;
    TyXMLEntitiesInspectorStack *XMLEntitiesInspectorStack = nullptr;
    TyXMLModelInspectorStack *XMLModelInspectorStack = nullptr;
    TyXPathEvaluatorStack *XPathEvaluatorStack = nullptr;
};

void SetSyncViewStacks(const std::function<TySyncViewStacks()> &Hook);
TySyncViewStacks SyncViewStacks();

class TxEditor;

// The active document's editor; null without one.
TxEditor *ActiveEditor();
// Gives the focus to the active document's editor, if there is one.
void FocusActiveEditor();
// The version of the active document's text; -1 without an editor.
Int64 ActiveEditorVersion();
