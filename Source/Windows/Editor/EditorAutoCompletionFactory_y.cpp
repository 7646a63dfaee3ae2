/*
 * Keeps one process-wide pair of factories behind a mutex and makes the editor's completion
 * objects from it. The setter replaces both together. Each creator copies its factory under the
 * lock, calls the copy after the lock is released, and falls back to a null object when no factory
 * is set or it answers null.
 */
#include "Windows/Editor/EditorAutoCompletionFactory_y.h"

#include <mutex>

namespace {
struct TyAutoCompletionFactories {
    std::mutex Lock;
    TyEditorAutoCompletionFactory AutoCompletion;
    TyEditorSmartCompletionFactory SmartCompletion;
};

TyAutoCompletionFactories &AutoCompletionFactories() {
    // Built on the first call, so a setter that runs during another unit's static initialisation
    // still finds it ready.
    static TyAutoCompletionFactories instance;
    return instance;
}
} // namespace

void SetEditorAutoCompletionFactory(TyEditorAutoCompletionFactory AutoCompletion,
                                    TyEditorSmartCompletionFactory SmartCompletion) {
    TyAutoCompletionFactories &f = AutoCompletionFactories();
    std::lock_guard<std::mutex> lock(f.Lock);
    f.AutoCompletion = std::move(AutoCompletion);
    f.SmartCompletion = std::move(SmartCompletion);
}

Ref<IxXMLAutoCompletion> CreateEditorAutoCompletion(TxEditor *Editor, TyFiletypeID ID, const Ref<IySyntax> &Syntax) {
    // The copy lets the factory run unlocked: std::mutex is not recursive, so a factory that
    // called the setter would otherwise deadlock.
    TyEditorAutoCompletionFactory factory;
    {
        TyAutoCompletionFactories &f = AutoCompletionFactories();
        std::lock_guard<std::mutex> lock(f.Lock);
        factory = f.AutoCompletion;
    }
    Ref<IxXMLAutoCompletion> made = factory ? factory(Editor, ID, Syntax) : nullptr;
    return made ? made : Ref<IxXMLAutoCompletion>(New<TxXMLAutoCompletionNIL>());
}

Ref<IxXMLSmartCompletion> CreateEditorSmartCompletion(TxEditor *Editor, TyFiletypeID ID) {
    TyEditorSmartCompletionFactory factory;
    {
        TyAutoCompletionFactories &f = AutoCompletionFactories();
        std::lock_guard<std::mutex> lock(f.Lock);
        factory = f.SmartCompletion;
    }
    Ref<IxXMLSmartCompletion> made = factory ? factory(Editor, ID) : nullptr;
    return made ? made : Ref<IxXMLSmartCompletion>(New<TxXMLSmartCompletionNIL>());
}
