#pragma once
// Where XPath completion takes names from: the document an expression will
// be evaluated against (element and attribute names) and the document that
// holds the expression (functions and variables in scope). One focus serves
// one completion request and keeps nothing between calls.

#include "Collections/Fast/FastDictionary_y.h"
#include "Windows/Completion/XMLPrefixMappingsTranslator_y.h"
#include "XPath31/XPath31ParserRules_y.h"

#include <functional>

class TxEditor;
class IyFiletype;
class IyURL;
class IyXMLInputData;
class IyXMLPrefixMappings;

class IyXMLFocus : public virtual IyObject {
public:
    // Each fills a fresh sorted, duplicate-free dictionary: "@name" for
    // attributes, the QName as written for elements, "name()" for functions,
    // "$name" for variables.
    virtual Ref<IyFastStringDictionary> CollectAttributeNames(const QString &XPath31Left) = 0;
    // The values of the attributes at the caret's context nodes, as written.
    virtual Ref<IyFastStringDictionary> CollectAttributeValues(const QString &XPath31Left) = 0;
    virtual Ref<IyFastStringDictionary> CollectElementNames(const QString &XPath31Left) = 0;
    virtual Ref<IyFastStringDictionary> CollectFunctionNames(bool MustBeStatic) = 0;
    virtual Ref<IyFastStringDictionary> CollectVariableNames(bool MustBeStatic) = 0;
    // The file type of the document that holds the expression (null: none).
    virtual Ref<IyFiletype> getFiletype() = 0;
};

// A focus that knows nothing: no document open, or a vocabulary without
// names to offer.
class CyXMLFocusNIL : public CyObject, public virtual IyXMLFocus {
public:
    Ref<IyFastStringDictionary> CollectAttributeNames(const QString &) override;
    Ref<IyFastStringDictionary> CollectAttributeValues(const QString &) override;
    Ref<IyFastStringDictionary> CollectElementNames(const QString &) override;
    Ref<IyFastStringDictionary> CollectFunctionNames(bool) override;
    Ref<IyFastStringDictionary> CollectVariableNames(bool) override;
    Ref<IyFiletype> getFiletype() override;
};

// What a focus is asked for.
enum class TyXMLFocusAsk : uint8_t { fqElementNames, fqAttributeNames, fqAttributeValues };

// Names and values of a focus document at the caret's context nodes, read
// off the UI thread: the reading stops waiting after the limit, and the
// request then goes on without them.
class CyXMLFocusDocument : public CyXMLFocusNIL {
public:
    // Editor: the editor whose document holds the expression (may be null).
    explicit CyXMLFocusDocument(TxEditor *Editor) : _Editor(Editor) {}
    Ref<IyFastStringDictionary> CollectAttributeNames(const QString &XPath31Left) override;
    Ref<IyFastStringDictionary> CollectAttributeValues(const QString &XPath31Left) override;
    Ref<IyFastStringDictionary> CollectElementNames(const QString &XPath31Left) override;
    Ref<IyFiletype> getFiletype() override;

protected:
    // The expression that lists what Ask names at the end of XPath31Left;
    // empty: nothing can be offered there.
    virtual QString FocusExpression(TyXMLFocusAsk Ask, const QString &XPath31Left);
    // The focus document; null: none.
    virtual Ref<IyURL> FocusURL() = 0;
    // Rewrites the focus document's names into the prefixes the expression
    // is written with; null: offered as the focus document writes them.
    virtual Ref<IyXMLPrefixMappingsTranslator> Translator(const Ref<IyXMLInputData> &) { return nullptr; }

    TxEditor *_Editor;

private:
    Ref<IyFastStringDictionary> Collect(TyXMLFocusAsk Ask, const QString &XPath31Left);
};

// An XPath field or file: the focus document is the active document.
class CyXMLFocus : public CyXMLFocusDocument {
public:
    // ActiveEditor: the active document's editor; null when there is none.
    CyXMLFocus(TxEditor *ActiveEditor, int32_t Line, int32_t Linepos)
        : CyXMLFocusDocument(ActiveEditor), _Line(Line), _Linepos(Linepos) {}

protected:
    Ref<IyURL> FocusURL() override;

private:
    int32_t _Line, _Linepos;
};

// An expression of a stylesheet: names from the XML document of the XSLT
// scenario that reaches the stylesheet, functions and variables from the
// stylesheet at the caret.
class CyXSLTFocus : public CyXMLFocusDocument {
public:
    CyXSLTFocus(TxEditor *Editor, int32_t Line, int32_t Linepos, TyXPath31ParserRule XPath31ParserRule)
        : CyXMLFocusDocument(Editor), _Line(Line), _Linepos(Linepos), _XPath31ParserRule(XPath31ParserRule) {}
    Ref<IyFastStringDictionary> CollectFunctionNames(bool MustBeStatic) override;
    Ref<IyFastStringDictionary> CollectVariableNames(bool MustBeStatic) override;
    TyXPath31ParserRule getXPath31ParserRule() const { return _XPath31ParserRule; }

protected:
    Ref<IyURL> FocusURL() override;
    // Behind the context the enclosing instructions give.
    QString FocusExpression(TyXMLFocusAsk Ask, const QString &XPath31Left) override;
    // Into the stylesheet's prefixes, its xpath-default-namespace as the
    // empty one; a name without a counterpart there is left out.
    Ref<IyXMLPrefixMappingsTranslator> Translator(const Ref<IyXMLInputData> &Data) override;

private:
    Ref<IyFastStringDictionary> CollectDeclared(bool Functions, bool MustBeStatic);

    int32_t _Line, _Linepos;
    TyXPath31ParserRule _XPath31ParserRule;
};

// Schematron schemas and XProc pipelines: no focus document.
class CySchematronFocus : public CyXMLFocusNIL {
public:
    explicit CySchematronFocus(TxEditor *Editor) : _Editor(Editor) {}
    Ref<IyFiletype> getFiletype() override;

private:
    TxEditor *_Editor;
};

class CyXProcFocus : public CySchematronFocus {
public:
    using CySchematronFocus::CySchematronFocus;
};

// How long a completion request waits for the names of a focus document.
inline constexpr int32_t XMLFocusTimeLimitMs = 1000;

// Lists every element name (Attributes false) or attribute name of a
// document; runs on a worker thread, over data read on the UI thread. The
// default parses with the Java host's Saxon; null puts it back.
using TyXMLFocusNameLister = std::function<QStringList(const Ref<IyXMLInputData> &Data, bool Attributes)>;
void SetXMLFocusNameLister(TyXMLFocusNameLister Lister);

// The default listing: the document parsed by the Java host's Saxon and
// every element (or attribute) name of its tree, on the calling thread.
QStringList ListXMLFocusNamesBySaxon(const Ref<IyXMLInputData> &Data, bool Attributes);

// Evaluates a focus expression over a document, with the document's prefix
// mappings; each string result without its delimiters. Runs on a worker
// thread. The default evaluates with the Java host's Saxon; null puts it
// back.
using TyXMLFocusEvaluator = std::function<QStringList(const Ref<IyXMLInputData> &Data, const QString &Expression,
                                                      const Ref<IyXMLPrefixMappings> &PrefixMappings)>;
void SetXMLFocusEvaluator(TyXMLFocusEvaluator Evaluator);
QStringList EvaluateXMLFocusBySaxon(const Ref<IyXMLInputData> &Data, const QString &Expression,
                                    const Ref<IyXMLPrefixMappings> &PrefixMappings);

// Whether a focus expression may be evaluated while the user types: it is
// built from the document's own text, so it must neither reach beyond the
// focus document (doc, unparsed-text, collection…) nor grow beyond a few
// passes over it. Only paths, predicates, comparisons and a few string and
// node functions pass.
bool IsXMLFocusExpressionHarmless(const QString &Expression);
