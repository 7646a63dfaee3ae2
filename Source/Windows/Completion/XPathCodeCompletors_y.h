#pragma once
// The XPath completors: for each kind of XPath-valued attribute of XSLT,
// Schematron and XProc, the rule its value follows, the focus that names
// come from, whether names from the focus document may be offered, and the
// reason an error in such a value is reported with. The registry finds the
// completor of an attribute by namespace, element and attribute; keys are
// "/Q{namespace}element/@attribute" with local names.

#include "Windows/Completion/XPathCodeCompletion_y.h"
#include "XMLSyntax/DALI_y.h"

#include <QHash>
#include <QPoint>

class TxEditor;
class IxXMLNode;

class IyXPathCodeCompletor : public virtual IyObject {
public:
    // Fills the completion list for the caret XPath31Offset characters into
    // XPath31 (the value as written) and cuts it as SplitXPath31AtCaret does.
    // Line and Linepos: where the focus is built (the start tag's end).
    virtual void Complete(TxEditor *Editor, int32_t Line, int32_t Linepos, const QString &XPath31,
                          int32_t XPath31Offset, bool ShadowAttribute, QString &XPath31Left, QString &XPath31Right,
                          QString &XPath31RightGroup, QString &XPath31RightNonGroup) = 0;
    virtual QString getReasonDoc() = 0;
    virtual QString getReasonID() = 0;
    virtual Ref<IyXMLFocus> getXMLFocus(TxEditor *Editor, int32_t Line, int32_t Linepos) = 0;
    // The rule the attribute's expression follows.
    virtual TyXPath31ParserRule getXPath31ParserRule() = 0;
    virtual TyXPathCodeCompletionOptions getXPathCodeCompletionOptions() = 0;
};

// What the eleven completors share; each fixes its rule, focus and reason.
class CyXPathCodeCompletorBase : public CyObject, public virtual IyXPathCodeCompletor {
public:
    void Complete(TxEditor *Editor, int32_t Line, int32_t Linepos, const QString &XPath31, int32_t XPath31Offset,
                  bool ShadowAttribute, QString &XPath31Left, QString &XPath31Right, QString &XPath31RightGroup,
                  QString &XPath31RightNonGroup) override;
    QString getReasonDoc() override;
    QString getReasonID() override { return QStringLiteral("XPST0003"); }
    TyXPathCodeCompletionOptions getXPathCodeCompletionOptions() override { return _XPathCodeCompletionOptions; }

protected:
    // XProc: the path options only; the others add the XSLT functions.
    CyXPathCodeCompletorBase(bool PathAllowed, bool XSLTFunctions);
    // False: nothing is offered and the four texts stay as given.
    virtual bool Enabled(TxEditor *) { return true; }

private:
    TyXPathCodeCompletionOptions _XPathCodeCompletionOptions;
};

#define TW_XPATH_COMPLETOR(Name, Base, Rule)                                                                           \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        explicit Name(bool PathAllowed) : Base(PathAllowed) {}                                                         \
        TyXPath31ParserRule getXPath31ParserRule() override { return TyXPath31ParserRule::Rule; }                      \
    };

class CyXPathCodeCompletorSchematron : public CyXPathCodeCompletorBase {
public:
    explicit CyXPathCodeCompletorSchematron(bool PathAllowed) : CyXPathCodeCompletorBase(PathAllowed, true) {}
    Ref<IyXMLFocus> getXMLFocus(TxEditor *Editor, int32_t Line, int32_t Linepos) override;
};

class CyXPathCodeCompletorXProc : public CyXPathCodeCompletorBase {
public:
    explicit CyXPathCodeCompletorXProc(bool PathAllowed) : CyXPathCodeCompletorBase(PathAllowed, false) {}
    Ref<IyXMLFocus> getXMLFocus(TxEditor *Editor, int32_t Line, int32_t Linepos) override;

protected:
    // Only XProc 3.0 pipelines hold XPath 3.1.
    bool Enabled(TxEditor *Editor) override;
};

class CyXPathCodeCompletorXSLT : public CyXPathCodeCompletorBase {
public:
    explicit CyXPathCodeCompletorXSLT(bool PathAllowed) : CyXPathCodeCompletorBase(PathAllowed, true) {}
    Ref<IyXMLFocus> getXMLFocus(TxEditor *Editor, int32_t Line, int32_t Linepos) override;
};

TW_XPATH_COMPLETOR(CyXPathCodeCompletorSchematronExpr, CyXPathCodeCompletorSchematron, xprExpr)
TW_XPATH_COMPLETOR(CyXPathCodeCompletorSchematronPattern30, CyXPathCodeCompletorSchematron, xprPattern30)
TW_XPATH_COMPLETOR(CyXPathCodeCompletorSchematronSequenceType, CyXPathCodeCompletorSchematron, xprSequenceType)
TW_XPATH_COMPLETOR(CyXPathCodeCompletorXProcExpr, CyXPathCodeCompletorXProc, xprExpr)
TW_XPATH_COMPLETOR(CyXPathCodeCompletorXProcSequenceType, CyXPathCodeCompletorXProc, xprSequenceType)
TW_XPATH_COMPLETOR(CyXPathCodeCompletorXProcUnionExprP, CyXPathCodeCompletorXProc, xprUnionExprP)
TW_XPATH_COMPLETOR(CyXPathCodeCompletorXSLTAVT, CyXPathCodeCompletorXSLT, xprAVT)
TW_XPATH_COMPLETOR(CyXPathCodeCompletorXSLTExpr, CyXPathCodeCompletorXSLT, xprExpr)
TW_XPATH_COMPLETOR(CyXPathCodeCompletorXSLTItemType, CyXPathCodeCompletorXSLT, xprItemType)
TW_XPATH_COMPLETOR(CyXPathCodeCompletorXSLTSequenceType, CyXPathCodeCompletorXSLT, xprSequenceType)

// A pattern error of a stylesheet is XSLT's own error.
class CyXPathCodeCompletorXSLTPattern30 : public CyXPathCodeCompletorXSLT {
public:
    explicit CyXPathCodeCompletorXSLTPattern30(bool PathAllowed) : CyXPathCodeCompletorXSLT(PathAllowed) {}
    TyXPath31ParserRule getXPath31ParserRule() override { return TyXPath31ParserRule::xprPattern30; }
    QString getReasonDoc() override;
    QString getReasonID() override { return QStringLiteral("XTSE0340"); }
};

#undef TW_XPATH_COMPLETOR

// Where a chosen item goes in the editor, and where the list hangs: the
// value's first part (the line's text before the value) and the split's
// texts, counted in lines split at CR LF, LF and CR.
struct TyXPathTokenRange {
    int32_t TokenLine = -1, TokenLinepos = -1, TokenLine2 = -1, TokenLinepos2 = -1;
    // The line offset of the list below the caret line, and the text
    // whose width places the list on its line.
    int32_t LineOffset = 0;
    QString LastLineToCaret;
};
TyXPathTokenRange XPathTokenRange(int32_t CaretLine, const QString &XPath31FirstPart, const QString &XPath31Left,
                                  const QString &XPath31Right, const QString &XPath31RightNonGroup);

// Where an expression in a start tag of XMLElement takes its focus: where
// that start tag ends, inside the element; for an empty-element tag, whose
// end lies after the element, at its "/>".
TPoint XPathFocusPosition(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement);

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

class CyXPathCodeCompletors : public CyObject, public virtual IyXPathCodeCompletors {
public:
    // Over the given registry of XPath-valued attributes; null: the
    // process-wide one, asked on first use.
    explicit CyXPathCodeCompletors(const Ref<IyDALI> &DALI = nullptr) : _DALI(DALI) {}

    Ref<IyXPathCodeCompletor> FindByNamespace(const QString &Namespace, const QString &XMLElement,
                                              const QString &XMLAttribute) override;
    void Complete(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const QString &XPath31, const QString &XPath31FirstPart, int32_t XPath31Offset,
                  bool &IsXPathCompletion, QPoint &PopupLayoutOffset, int32_t &TokenLine, int32_t &TokenLinepos,
                  int32_t &TokenLine2, int32_t &TokenLinepos2) override;
    // The completor of XMLAttribute on XMLElement, the element's namespace
    // read through the prefixes of the editor's document; null for a
    // document without an XML footprint.
    Ref<IyXPathCodeCompletor> Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                   const Ref<IxXMLNode> &XMLAttribute);

private:
    // The completor of one key, made the first time the key is asked;
    // null when the registry holds no expression there.
    Ref<IyXPathCodeCompletor> FindKey(const QString &Namespace, const QString &ElementLocalName,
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
