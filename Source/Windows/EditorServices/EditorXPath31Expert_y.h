#pragma once
// The XPath token at an editor position: whether the position lies in an
// attribute value that holds XPath (an expression, pattern, sequence type or
// attribute value template, as the registry of such attributes knows), which
// rule reads the value, and which token of it lies under the position with
// its range in the editor. Made for one question and dropped.

#include "XML/Location_y.h"
#include "XML/XMLDOM_xI.h"
#include "XPath31/XPath31ParserRules_y.h"
#include "XPath31/XPath31Tokenizer_y.h"

class TxEditor;
class IyFiletype;
class IyXMLFootprint;

class IyEditorXPath31Expert : public virtual IyObject {
public:
    // True when the position lies in an attribute of a start tag (its name,
    // "=" or value). The editor holds an XML document with a footprint.
    virtual bool GetXPath31Information(TxEditor *Editor, int32_t Line, int32_t Linepos, Ref<IxXMLNode> &XMLRoot,
                                       Ref<IxXMLNode> &XMLElement, Ref<IxXMLNode> &XMLElementAttribute) = 0;
    // Also true only when the attribute's value is XPath-valued.
    virtual bool GetXPath31Information(TxEditor *Editor, int32_t Line, int32_t Linepos, Ref<IxXMLNode> &XMLRoot,
                                       Ref<IxXMLNode> &XMLElement, Ref<IxXMLNode> &XMLElementAttribute,
                                       TyXPath31ParserRule &XPath31ParserRule) = 0;
    // Also true only when a token other than an error lies under the
    // position; Location is its range on the position's line.
    virtual bool GetXPath31Information(TxEditor *Editor, int32_t Line, int32_t Linepos, Ref<IxXMLNode> &XMLRoot,
                                       Ref<IxXMLNode> &XMLElement, Ref<IxXMLNode> &XMLElementAttribute,
                                       TyXPath31ParserRule &XPath31ParserRule, TyXPath31Step &XPath31Step,
                                       Ref<IyLocation> &Location) = 0;
};

class CyEditorXPath31Expert : public CyObject, public virtual IyEditorXPath31Expert {
public:
    bool GetXPath31Information(TxEditor *Editor, int32_t Line, int32_t Linepos, Ref<IxXMLNode> &XMLRoot,
                               Ref<IxXMLNode> &XMLElement, Ref<IxXMLNode> &XMLElementAttribute) override;
    bool GetXPath31Information(TxEditor *Editor, int32_t Line, int32_t Linepos, Ref<IxXMLNode> &XMLRoot,
                               Ref<IxXMLNode> &XMLElement, Ref<IxXMLNode> &XMLElementAttribute,
                               TyXPath31ParserRule &XPath31ParserRule) override;
    bool GetXPath31Information(TxEditor *Editor, int32_t Line, int32_t Linepos, Ref<IxXMLNode> &XMLRoot,
                               Ref<IxXMLNode> &XMLElement, Ref<IxXMLNode> &XMLElementAttribute,
                               TyXPath31ParserRule &XPath31ParserRule, TyXPath31Step &XPath31Step,
                               Ref<IyLocation> &Location) override;
};

// The footprint of a file type's XML document; none when it has none.
Ref<IyXMLFootprint> XMLFootprintOf(const Ref<IyFiletype> &Filetype);
// The editor's.
Ref<IyXMLFootprint> EditorXMLFootprint(TxEditor *Editor);

// An attribute value as the XPath parser reads it: its line breaks as "\r\n".
QString XPathValueOfAttribute(const Ref<IxXMLNode> &XMLAttribute);
