#pragma once
// Where the editor gets the code completion of a document: the completion
// library installs a factory at start-up; without one every document gets
// the null completion, which never opens a list.

#include "Windows/Editor/XMLCompletion_y.h"
#include "XML/Filetype_y.h"

#include <functional>

class IySyntax;

// Grammar is the keyword grammar that colours the document (null for XML and
// DTD documents).
using TyEditorCodeCompletionFactory =
    std::function<Ref<IxXMLCodeCompletion>(TxEditor *Editor, TyFiletypeID ID, const Ref<IySyntax> &Grammar)>;
void SetEditorCodeCompletionFactory(TyEditorCodeCompletionFactory Factory);
Ref<IxXMLCodeCompletion> CreateEditorCodeCompletion(TxEditor *Editor, TyFiletypeID ID, const Ref<IySyntax> &Grammar);

// The same for documents whose text is one XPath expression (XPath fields,
// ".xpath" files); without a factory they get the null XPath list.
using TyEditorXPathCodeCompletionFactory = std::function<Ref<IxXMLCodeCompletion>(TxEditor *Editor)>;
void SetEditorXPathCodeCompletionFactory(TyEditorXPathCodeCompletionFactory Factory);
Ref<IxXMLCodeCompletion> CreateEditorXPathCodeCompletion(TxEditor *Editor);
