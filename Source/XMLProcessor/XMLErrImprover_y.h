#pragma once
// Error improvers: each moves a reported error onto the exact token of the
// editor text it is about (an element name, an attribute name or value, a
// character, a reference, the trimmed text of a line). An improver never
// changes the error it is given; it returns a relocated copy, or gives up by
// raising QuintleException with an empty text. Improvers keep nothing but
// their constructor arguments, so one instance may serve many table entries.

#include "Text/TextItems_xI.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLParser_xI.h"
#include "XPath31/XPath31ParserRules_y.h"

#include <functional>
#include <optional>
#include <vector>

class IyXMLErrImprover : public virtual IyObject {
public:
    // Filetype: the document's detected file type; TextItems: the editor's
    // line records the error's location refers to; XMLParser: a tokenizer
    // the improver may drive during the call only. Returns the relocated
    // error (the literal improver: XMLErr itself); never null. Giving up
    // raises QuintleException with an empty text; any other exception out of
    // a service it calls means the same to the caller.
    virtual Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                  const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) = 0;
};

// A copy of XMLErr (processor, reason, reason document, ID, parameters,
// severity) at a new range of the same URL, offset -1, no address, no XPath.
Ref<IyXMLErr> RelocateXMLErr(int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2,
                             const Ref<IyXMLErr> &XMLErr);
Ref<IyXMLErr> RelocateXMLErrWithOffset(int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2, int32_t Offset,
                                       const Ref<IyXMLErr> &XMLErr);
// The local part of "{uri}local" or of "prefix:local" (the whole name
// without a colon); a name with more than one colon raises.
QString GetUniversalOrQualifiedNameLocalName(const QString &Name);

// The shared instances the table falls back to and others hand over to.
Ref<IyXMLErrImprover> XMLErrElementStartTagNameImprover();
Ref<IyXMLErrImprover> XMLErrTextOnLineImprover();

// ---- Alternatives and element improvers ------------------------------------

// Tries its improvers in order; the first that does not raise gives the
// result. An empty or exhausted list gives up.
class CyXMLErrAlternativesImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyXMLErrAlternativesImprover(const std::vector<Ref<IyXMLErrImprover>> &XMLErrImprovers);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    Ref<IyFastObjectList<IyXMLErrImprover>> _XMLErrImprovers;
};

// The name in the start tag of the element at the reported position.
class CyXMLErrElementStartTagNameImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The same, only when the reported point lies on that name (or just after).
class CyXMLErrElementStartTagNameByLocationImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The name in the end tag; an element without one gives up.
class CyXMLErrElementEndTagNameImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The content between start and end tag; empty content goes to text-on-line.
class CyXMLErrElementValueImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The reported lines (Line to Line2) without leading and trailing blanks.
class CyXMLErrTextOnLineImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// ---- Attribute improvers ----------------------------------------------------
// AttributeIndex is a zero-based index into the error's reason parameters.
// Names compare by local name only, exactly.

// The name of the attribute whose local name is that of reason parameter
// AttributeIndex.
class CyXMLErrAttributeNameByIndexForNameImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyXMLErrAttributeNameByIndexForNameImprover(int32_t AttributeIndex);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    int32_t _AttributeIndex;
};

// The name of the attribute whose extent holds the reported point.
class CyXMLErrAttributeNameByLocationImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The name of the attribute with the local name of AttributeName (given
// plain, prefixed or as a universal name).
class CyXMLErrAttributeNameByNameImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyXMLErrAttributeNameByNameImprover(const QString &AttributeName);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    QString _AttributeLocalName;
};

// The name of the namespace declaration that binds Namespace, or binds the
// prefix Prefix (for a reserved prefix or namespace bound wrongly).
class CyXMLErrAttributeNameByPNAImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    CyXMLErrAttributeNameByPNAImprover(const QString &Prefix, const QString &Namespace);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    QString _Prefix;
    QString _Namespace;
};

// The value of the attribute whose local name is that of reason parameter
// AttributeIndex.
class CyXMLErrAttributeValueByIndexForNameImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyXMLErrAttributeValueByIndexForNameImprover(int32_t AttributeIndex);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    int32_t _AttributeIndex;
};

// The value of the attribute whose value is exactly reason parameter
// AttributeIndex.
class CyXMLErrAttributeValueByIndexForValueImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyXMLErrAttributeValueByIndexForValueImprover(int32_t AttributeIndex);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    int32_t _AttributeIndex;
};

// The value of the attribute with the local name of AttributeName.
class CyXMLErrAttributeValueByNameImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyXMLErrAttributeValueByNameImprover(const QString &AttributeName);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    QString _AttributeLocalName;
};

// ---- Text, character, entity and reference improvers ------------------------

// Keeps the error exactly as reported: returns XMLErr itself, never gives up.
class CyXMLErrLiteralImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The character at the reported column.
class CyXMLErrNextCharImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The character before the reported column.
class CyXMLErrPreviousCharImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// From the "&" left of the reported column up to that column.
class CyXMLErrEntityImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The whole entity or parameter-entity reference, semicolon included.
class CyXMLErrReferenceImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// Text ending just before the reported column, when it stands there.
class CyXMLErrTextByLocationImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyXMLErrTextByLocationImprover(const QString &Text);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    QString _Text;
};

// The schema association (xml-model first, then schema location) whose URL
// is reason parameter 0; reads no reported position.
class CyXMLErrURLImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The value of "version" in the XML declaration.
class CyXMLErrXMLDeclarationVersionImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// The value of "version" on the root element.
class CyXMLErrXSLTStylesheetVersionImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;
};

// ---- XPath-valued attribute improvers ---------------------------------------

// The value of the attribute named by reason parameter AttributeIndex, then
// the token inside it through the XPath 3.1 checker, when a completor is
// registered for that attribute.
class CyXMLErrAttributeValueXPathByIndexForNameImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyXMLErrAttributeValueXPathByIndexForNameImprover(int32_t AttributeIndex);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    int32_t _AttributeIndex;
};

// The same, the token found from Saxon's offset into the expression.
class CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover(int32_t AttributeIndex);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) override;

private:
    int32_t _AttributeIndex;
};

// What the XPath-valued attribute improvers need of the XPath completor
// registered for an attribute: the texts a checker error carries and the
// grammar rule of the attribute's value.
struct TyXPathAttributeCompletor {
    QString ReasonDoc;
    QString ReasonID;
    TyXPath31ParserRule XPath31ParserRule = TyXPath31ParserRule::xprExpr;
};
// Finds the completor for an attribute of an element in NamespaceURI; the
// completion layer installs it (the registry lives above this library).
// Until then no attribute has one.
using TyXPathCodeCompletorFinder = std::function<std::optional<TyXPathAttributeCompletor>(
    const QString &NamespaceURI, const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute)>;
void SetXPathCodeCompletorFinder(TyXPathCodeCompletorFinder Finder);
std::optional<TyXPathAttributeCompletor> FindXPathCodeCompletor(const QString &NamespaceURI,
                                                                const Ref<IxXMLNode> &XMLElement,
                                                                const Ref<IxXMLNode> &XMLAttribute);
