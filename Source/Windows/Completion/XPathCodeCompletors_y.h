#pragma once
// The registry of XPath completors, as far as the error improvers need it:
// one completor for every attribute the XPath-valued attribute registry
// knows, carrying that attribute's grammar rule and empty reason texts. Keys
// are "/Q{namespace}element/@attribute" with local names.

#include "Collections/Quintle_y.h"
#include "XPath31/XPath31ParserRules_y.h"

#include <QHash>

class IyXPathCodeCompletor : public virtual IyObject {
public:
    virtual QString getReasonDoc() = 0;
    virtual QString getReasonID() = 0;
    // The rule the attribute's expression follows.
    virtual TyXPath31ParserRule getXPath31ParserRule() = 0;
};

class IyXPathCodeCompletors : public virtual IyObject {
public:
    // The completor of the attribute XMLAttribute of elements XMLElement in
    // Namespace (names compared by their local parts), else the one of that
    // attribute on any element of Namespace ("*"), else null.
    virtual Ref<IyXPathCodeCompletor> FindByNamespace(const QString &Namespace, const QString &XMLElement,
                                                      const QString &XMLAttribute) = 0;
};

class CyXPathCodeCompletor : public CyObject, public virtual IyXPathCodeCompletor {
public:
    CyXPathCodeCompletor(const QString &ReasonDoc, const QString &ReasonID, TyXPath31ParserRule XPath31ParserRule)
        : _ReasonDoc(ReasonDoc), _ReasonID(ReasonID), _XPath31ParserRule(XPath31ParserRule) {}

    QString getReasonDoc() override { return _ReasonDoc; }
    QString getReasonID() override { return _ReasonID; }
    TyXPath31ParserRule getXPath31ParserRule() override { return _XPath31ParserRule; }

private:
    QString _ReasonDoc;
    QString _ReasonID;
    TyXPath31ParserRule _XPath31ParserRule;
};

class CyXPathCodeCompletors : public CyObject, public virtual IyXPathCodeCompletors {
public:
    Ref<IyXPathCodeCompletor> FindByNamespace(const QString &Namespace, const QString &XMLElement,
                                              const QString &XMLAttribute) override;

private:
    // The completor of one key, made the first time the key is asked;
    // null when the registry holds no expression there.
    Ref<IyXPathCodeCompletor> Find(const QString &Namespace, const QString &ElementLocalName,
                                   const QString &AttributeLocalName);

    // Every key asked so far, null where there is no completor.
    QHash<QString, Ref<IyXPathCodeCompletor>> _Completors;
};

// The process-wide registry, made on first use (UI thread).
Ref<IyXPathCodeCompletors> XPathCodeCompletors();

// Lets the error improvers below find completors in the registry (module
// list), and takes that away again.
void InstallXPathCodeCompletors();
void UninstallXPathCodeCompletors();
