#pragma once
// The XPath completors as the error improvers see them: per attribute that
// holds an expression, the grammar rule it follows and the reason texts its
// checks report with. The registry lives in the completion library above;
// it reaches down through the hook below, installed at start-up.

#include "Collections/Quintle_y.h"
#include "XPath31/XPath31ParserRules_y.h"

#include <functional>

class IyXPathCodeCompletor : public virtual IyObject {
public:
    virtual QString getReasonDoc() = 0;
    virtual QString getReasonID() = 0;
    // The rule the attribute's expression follows.
    virtual TyXPath31ParserRule getXPath31ParserRule() = 0;
};

class IyXPathCodeCompletors : public virtual IyObject {
public:
    // The completor of the attribute XMLAttribute (local name) of elements
    // XMLElement (local name) in Namespace, else the one registered for any
    // element of Namespace with that attribute ("*"), else null.
    virtual Ref<IyXPathCodeCompletor> FindByNamespace(const QString &Namespace, const QString &XMLElement,
                                                      const QString &XMLAttribute) = 0;
};

using TyXPathCodeCompletorsHook = std::function<Ref<IyXPathCodeCompletors>()>;
// Installs the source of the process-wide registry; an empty hook restores
// the default, a registry that finds nothing.
void SetXPathCodeCompletorsHook(TyXPathCodeCompletorsHook Hook);
// The process-wide registry of XPath completors, never null.
Ref<IyXPathCodeCompletors> XPathCodeCompletors();
