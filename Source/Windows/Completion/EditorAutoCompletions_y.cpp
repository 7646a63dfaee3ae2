/*
 * Hands the editor's factory two functions, one for typing reactions and one for smart completion,
 * each choosing its object by the document's file type. Uninstalling passes null for both.
 */
#include "Windows/Completion/EditorAutoCompletions_y.h"

#include "Windows/Completion/SyntaxAutoCompletion_xT.h"
#include "Windows/Completion/XMLAutoCompletion_xT.h"
#include "Windows/Completion/XMLSmartCompletion_xT.h"
#include "Windows/Editor/EditorAutoCompletionFactory_y.h"
#include "Windows/Editor/Editor_xT.h"

void InstallEditorAutoCompletion() {
    SetEditorAutoCompletionFactory(
        [](TxEditor *Editor, TyFiletypeID ID, const Ref<IySyntax> &Syntax) -> Ref<IxXMLAutoCompletion> {
            switch (ID) {
            case TyFiletypeID::idXML:
                return New<TxXMLAutoCompletion>(Editor, Editor->getMarkupDocument());
            case TyFiletypeID::idJSON:
                return New<TxJSONSyntaxAutoCompletion>(Editor);
            default:
                // Any other type depends on its grammar: without a Syntax the answer is null. XML
                // and JSON are decided above and never look at Syntax.
                return Syntax ? Ref<IxXMLAutoCompletion>(New<TxSyntaxAutoCompletion>(Editor, Syntax)) : nullptr;
            }
        },
        [](TxEditor *Editor, TyFiletypeID ID) -> Ref<IxXMLSmartCompletion> {
            return ID == TyFiletypeID::idXML ? Ref<IxXMLSmartCompletion>(New<TxXMLSmartCompletion>(Editor)) : nullptr;
        });
}

void UninstallEditorAutoCompletion() { SetEditorAutoCompletionFactory(nullptr, nullptr); }
