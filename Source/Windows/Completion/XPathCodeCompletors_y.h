#pragma once
// The registry of XPath completors, as far as the error improvers need it:
// one completor for every attribute the XPath-valued attribute registry
// knows, carrying that attribute's grammar rule and empty reason texts. Keys
// are "/Q{namespace}element/@attribute" with local names.

#include "XMLProcessor/XPathCodeCompletor_y.h"

#include <QHash>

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

// Installs the process-wide registry, made on first use, as the one the
// lower layers reach; the second takes it away again.
void InstallXPathCodeCompletors();
void UninstallXPathCodeCompletors();
