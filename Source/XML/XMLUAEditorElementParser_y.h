#pragma once
// Parsers of one item of markup of the editor text into a node that records
// where each part lies: a start tag, an end tag, the XML declaration and the
// xml-model and xml-stylesheet instructions with their (pseudo-)attributes.
// The forward parsers run the tokenizer from the state saved for the start of
// the markup's line; the end-tag parser reads characters backwards.

#include "Text/TextItems_xI.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLParser_xI.h"

// Shared by the four forward parsers, which differ only in the tokenizer
// group their markup must have and the type of node they make.
class CyXMLUAEditorForwardParser : public CyObject {
public:
    CyXMLUAEditorForwardParser(const Ref<IxTextItems> &TextItems, const Ref<IxXMLParser> &XMLParser,
                               TyXMLParserGroup Group, TxXMLType Type_)
        : _TextItems(TextItems), _XMLParser(XMLParser), _Group(Group), _Type_(Type_) {}

    // A place of the markup's line before its "<" where the tokenizer may
    // begin in the state given, as a long line's restart points keep them.
    void setLineStart(int32_t Head0, Int64 StackG, Int64 StackS) {
        _HasStart = true;
        _StartHead0 = Head0;
        _StartStackG = StackG;
        _StartStackS = StackS;
    }

protected:
    // The markup whose "<" is at (Linepos, Line); none when no markup of the
    // group starts exactly there or it is not closed before the end.
    Ref<IxXMLNode> ParseAt(int32_t Line, int32_t Linepos, bool UseAttributes);

private:
    Ref<IxTextItems> _TextItems;
    Ref<IxXMLParser> _XMLParser;
    TyXMLParserGroup _Group;
    TxXMLType _Type_;
    bool _HasStart = false;
    int32_t _StartHead0 = 0;
    Int64 _StartStackG = 0, _StartStackS = 0;
};

class IyXMLUAEditorElementOpenParser : public virtual IyObject {
public:
    virtual void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &ElementOpen) = 0;
};

class IyXMLUAEditorXMLDeclarationParser : public virtual IyObject {
public:
    virtual void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &XMLDeclaration) = 0;
};

class IyXMLUAEditorXMLModelParser : public virtual IyObject {
public:
    virtual void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &XMLModel) = 0;
};

class IyXMLUAEditorXMLStylesheetParser : public virtual IyObject {
public:
    virtual void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &XMLStylesheet) = 0;
};

// One forward parser: the interface it implements, the group its markup must
// have and the type of node it makes.
template <class I, TyXMLParserGroup Group, TxXMLType Type_>
class CyXMLUAEditorForwardParserOf : public CyXMLUAEditorForwardParser, public virtual I {
public:
    CyXMLUAEditorForwardParserOf(const Ref<IxTextItems> &TextItems, const Ref<IxXMLParser> &XMLParser)
        : CyXMLUAEditorForwardParser(TextItems, XMLParser, Group, Type_) {}
    void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &Node) override {
        Node = ParseAt(Line, Linepos, UseAttributes);
    }
};

using CyXMLUAEditorElementOpenParser =
    CyXMLUAEditorForwardParserOf<IyXMLUAEditorElementOpenParser, TyXMLParserGroup::ELEMENT_OPEN,
                                 TxXMLType::xmlTypeELEMENT>;
using CyXMLUAEditorXMLDeclarationParser =
    CyXMLUAEditorForwardParserOf<IyXMLUAEditorXMLDeclarationParser, TyXMLParserGroup::XML,
                                 TxXMLType::xmlTypeXML_DECLARATION>;
using CyXMLUAEditorXMLModelParser =
    CyXMLUAEditorForwardParserOf<IyXMLUAEditorXMLModelParser, TyXMLParserGroup::XMLModel, TxXMLType::xmlTypeXML_MODEL>;
using CyXMLUAEditorXMLStylesheetParser =
    CyXMLUAEditorForwardParserOf<IyXMLUAEditorXMLStylesheetParser, TyXMLParserGroup::XMLStylesheet,
                                 TxXMLType::xmlTypeXML_STYLESHEET>;

class IyXMLUAEditorElementCloseParser : public virtual IyObject {
public:
    // (Linepos, Line) is one past the end tag's ">" (or one past its last
    // character when ">" is missing). Always a new node; without "<" up to
    // the start of the text it has no Case head.
    virtual void Parse(int32_t Line, int32_t Linepos, Ref<IxXMLNode> &ElementClose) = 0;
};

class CyXMLUAEditorElementCloseParser : public CyObject, public virtual IyXMLUAEditorElementCloseParser {
public:
    CyXMLUAEditorElementCloseParser(const Ref<IxTextItems> &TextItems, const Ref<IxXMLParser> &XMLParser)
        : _TextItems(TextItems), _XMLParser(XMLParser) {}
    void Parse(int32_t Line, int32_t Linepos, Ref<IxXMLNode> &ElementClose) override;

private:
    Ref<IxTextItems> _TextItems;
    Ref<IxXMLParser> _XMLParser; // unused: the end tag is read by characters
};
