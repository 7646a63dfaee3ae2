#pragma once
// The typing reactions the editor holds per file type: its auto-completion
// (end tags, indentation on Enter, formatting, re-indenting) and its smart
// completion (start and end tags kept paired). The completion subsystem makes
// them through factories installed at start-up; without one the editor keeps
// the null objects, which change nothing.

#include "Windows/Editor/XMLCompletion_y.h"
#include "Windows/Editor/XMLSmartCompletion_y.h"
#include "XML/FiletypeID_y.h"

#include <functional>

class IySyntax;
class TxEditor;

// Syntax is the keyword grammar of a text document, else null. A factory
// answers null for a kind it has nothing for.
using TyEditorAutoCompletionFactory =
    std::function<Ref<IxXMLAutoCompletion>(TxEditor *Editor, TyFiletypeID ID, const Ref<IySyntax> &Syntax)>;
using TyEditorSmartCompletionFactory = std::function<Ref<IxXMLSmartCompletion>(TxEditor *Editor, TyFiletypeID ID)>;

// Empty functions put the null objects back.
void SetEditorAutoCompletionFactory(TyEditorAutoCompletionFactory AutoCompletion,
                                    TyEditorSmartCompletionFactory SmartCompletion);
// Never null.
Ref<IxXMLAutoCompletion> CreateEditorAutoCompletion(TxEditor *Editor, TyFiletypeID ID, const Ref<IySyntax> &Syntax);
Ref<IxXMLSmartCompletion> CreateEditorSmartCompletion(TxEditor *Editor, TyFiletypeID ID);
