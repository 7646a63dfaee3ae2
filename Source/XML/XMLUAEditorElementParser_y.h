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

protected:
    // The markup whose "<" is at (Linepos, Line); none when no markup of the
    // group starts exactly there or it is not closed before the end.
    Ref<IxXMLNode> ParseAt(int32_t Line, int32_t Linepos, bool UseAttributes);

private:
    Ref<IxTextItems> _TextItems;
    Ref<IxXMLParser> _XMLParser;
    TyXMLParserGroup _Group;
    TxXMLType _Type_;
};

class IyXMLUAEditorElementOpenParser : public virtual IyObject {
public:
    virtual void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &ElementOpen) = 0;
};

class CyXMLUAEditorElementOpenParser : public CyXMLUAEditorForwardParser,
                                       public virtual IyXMLUAEditorElementOpenParser {
public:
    CyXMLUAEditorElementOpenParser(const Ref<IxTextItems> &TextItems, const Ref<IxXMLParser> &XMLParser)
        : CyXMLUAEditorForwardParser(TextItems, XMLParser, TyXMLParserGroup::ELEMENT_OPEN,
                                     TxXMLType::xmlTypeELEMENT) {}
    void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &ElementOpen) override {
        ElementOpen = ParseAt(Line, Linepos, UseAttributes);
    }
};

class IyXMLUAEditorXMLDeclarationParser : public virtual IyObject {
public:
    virtual void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &XMLDeclaration) = 0;
};

class CyXMLUAEditorXMLDeclarationParser : public CyXMLUAEditorForwardParser,
                                          public virtual IyXMLUAEditorXMLDeclarationParser {
public:
    CyXMLUAEditorXMLDeclarationParser(const Ref<IxTextItems> &TextItems, const Ref<IxXMLParser> &XMLParser)
        : CyXMLUAEditorForwardParser(TextItems, XMLParser, TyXMLParserGroup::XML,
                                     TxXMLType::xmlTypeXML_DECLARATION) {}
    void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &XMLDeclaration) override {
        XMLDeclaration = ParseAt(Line, Linepos, UseAttributes);
    }
};

class IyXMLUAEditorXMLModelParser : public virtual IyObject {
public:
    virtual void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &XMLModel) = 0;
};

class CyXMLUAEditorXMLModelParser : public CyXMLUAEditorForwardParser, public virtual IyXMLUAEditorXMLModelParser {
public:
    CyXMLUAEditorXMLModelParser(const Ref<IxTextItems> &TextItems, const Ref<IxXMLParser> &XMLParser)
        : CyXMLUAEditorForwardParser(TextItems, XMLParser, TyXMLParserGroup::XMLModel, TxXMLType::xmlTypeXML_MODEL) {
    }
    void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &XMLModel) override {
        XMLModel = ParseAt(Line, Linepos, UseAttributes);
    }
};

class IyXMLUAEditorXMLStylesheetParser : public virtual IyObject {
public:
    virtual void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &XMLStylesheet) = 0;
};

class CyXMLUAEditorXMLStylesheetParser : public CyXMLUAEditorForwardParser,
                                         public virtual IyXMLUAEditorXMLStylesheetParser {
public:
    CyXMLUAEditorXMLStylesheetParser(const Ref<IxTextItems> &TextItems, const Ref<IxXMLParser> &XMLParser)
        : CyXMLUAEditorForwardParser(TextItems, XMLParser, TyXMLParserGroup::XMLStylesheet,
                                     TxXMLType::xmlTypeXML_STYLESHEET) {}
    void Parse(int32_t Line, int32_t Linepos, bool UseAttributes, Ref<IxXMLNode> &XMLStylesheet) override {
        XMLStylesheet = ParseAt(Line, Linepos, UseAttributes);
    }
};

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
    Ref<IxXMLParser> _XMLParser;  // unused: the end tag is read by characters
};
