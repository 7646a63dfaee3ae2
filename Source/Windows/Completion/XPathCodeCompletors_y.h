#pragma once
// The registry of XPath completors, as far as the error improvers need it:
// one completor for every attribute the XPath-valued attribute registry
// knows, carrying that attribute's grammar rule and empty reason texts. Keys
// are "/Q{namespace}element/@attribute" with local names.

#include "Collections/Quintle_y.h"
#include "XMLSyntax/DALI_y.h"
#include "XPath31/XPath31ParserRules_y.h"

#include <QHash>
#include <QPoint>

class TxEditor;
class IxXMLNode;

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
    // Adds the rows of the expression XPath31 at the offset (from 0) to the
    // completion list; IsXPathCompletion tells whether it did, with the
    // pixel offset of the list from column 1 of the value's first line and
    // the range of the token to replace. Without rows: false, (0, 0), -1s.
    virtual void Complete(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                          const QString &XPath31, const QString &XPath31FirstPart, int32_t XPath31Offset,
                          bool &IsXPathCompletion, QPoint &PopupLayoutOffset, int32_t &TokenLine, int32_t &TokenLinepos,
                          int32_t &TokenLine2, int32_t &TokenLinepos2) = 0;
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
    // Over the given registry of XPath-valued attributes; null: the
    // process-wide one, asked on first use.
    explicit CyXPathCodeCompletors(const Ref<IyDALI> &DALI = nullptr) : _DALI(DALI) {}

    Ref<IyXPathCodeCompletor> FindByNamespace(const QString &Namespace, const QString &XMLElement,
                                              const QString &XMLAttribute) override;
    // No rows yet: the expression's items come with the XPath completion.
    void Complete(TxEditor *, const Ref<IxXMLNode> &, const Ref<IxXMLNode> &, const QString &, const QString &, int32_t,
                  bool &IsXPathCompletion, QPoint &PopupLayoutOffset, int32_t &TokenLine, int32_t &TokenLinepos,
                  int32_t &TokenLine2, int32_t &TokenLinepos2) override {
        IsXPathCompletion = false;
        PopupLayoutOffset = QPoint(0, 0);
        TokenLine = TokenLinepos = TokenLine2 = TokenLinepos2 = -1;
    }

private:
    // The completor of one key, made the first time the key is asked;
    // null when the registry holds no expression there.
    Ref<IyXPathCodeCompletor> Find(const QString &Namespace, const QString &ElementLocalName,
                                   const QString &AttributeLocalName);

    Ref<IyDALI> _DALI;
    // Every key asked so far, null where there is no completor.
    QHash<QString, Ref<IyXPathCodeCompletor>> _Completors;
};

// The process-wide registry, made on first use (UI thread).
Ref<IyXPathCodeCompletors> XPathCodeCompletors();

// Lets the error improvers below find completors in Completors (null: the
// process-wide registry; module list), and takes that away again.
void InstallXPathCodeCompletors(const Ref<IyXPathCodeCompletors> &Completors = nullptr);
void UninstallXPathCodeCompletors();
