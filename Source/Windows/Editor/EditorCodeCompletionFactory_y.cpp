/*
 * Keeps two replaceable factories, one for completion by file type and grammar and one for XPath,
 * and creates completions through them. One mutex guards both. Where no factory is set, or it
 * returns null, the caller gets a NIL completion object instead of a null reference.
 */
#include "Windows/Editor/EditorCodeCompletionFactory_y.h"

#include <mutex>

namespace {
std::mutex CodeCompletionFactoryLock;
TyEditorCodeCompletionFactory &CodeCompletionFactory() {
    static TyEditorCodeCompletionFactory Factory;
    return Factory;
}
TyEditorXPathCodeCompletionFactory &XPathCodeCompletionFactory() {
    static TyEditorXPathCodeCompletionFactory Factory;
    return Factory;
}
} // namespace

void SetEditorCodeCompletionFactory(TyEditorCodeCompletionFactory Factory) {
    std::lock_guard<std::mutex> lock(CodeCompletionFactoryLock);
    CodeCompletionFactory() = std::move(Factory);
}

Ref<IxXMLCodeCompletion> CreateEditorCodeCompletion(TxEditor *Editor, TyFiletypeID ID, const Ref<IySyntax> &Grammar) {
    TyEditorCodeCompletionFactory factory;
    {
        // Copied under the lock but called after its release: a factory that itself calls a Set or
        // Create function here would otherwise deadlock, as std::mutex is not recursive.
        std::lock_guard<std::mutex> lock(CodeCompletionFactoryLock);
        factory = CodeCompletionFactory();
    }
    if (factory)
        if (Ref<IxXMLCodeCompletion> completion = factory(Editor, ID, Grammar))
            return completion;
    return New<TxXMLCodeCompletionNIL>();
}

void SetEditorXPathCodeCompletionFactory(TyEditorXPathCodeCompletionFactory Factory) {
    std::lock_guard<std::mutex> lock(CodeCompletionFactoryLock);
    XPathCodeCompletionFactory() = std::move(Factory);
}

Ref<IxXMLCodeCompletion> CreateEditorXPathCodeCompletion(TxEditor *Editor) {
    TyEditorXPathCodeCompletionFactory factory;
    {
        std::lock_guard<std::mutex> lock(CodeCompletionFactoryLock);
        factory = XPathCodeCompletionFactory();
    }
    if (factory)
        if (Ref<IxXMLCodeCompletion> completion = factory(Editor))
            return completion;
    // This fallback takes the editor, unlike the one for grammar completion.
    return New<TxXPathCodeCompletionNIL>(Editor);
}
