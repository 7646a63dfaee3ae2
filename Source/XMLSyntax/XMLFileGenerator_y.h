#pragma once
// Sample XML from grammar items under the user's options: attributes,
// elements with their content, the particles of content models and simple
// values; with the caret mark "|", the recursion limit and the preview cap.
// Attribute values are escaped as attribute values and simple content as
// text, so a value holding "&", "<" or a quote still gives well-formed XML.
// One output is capped at MaxSampleLength characters: past it the
// generation stops with CySampleTooLargeException instead of filling memory.

#include "Collections/Fast/FastList_y.h"
#include "XMLSyntax/XMLFileGeneratorRecursionDepths_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include <QSet>

#include <map>

constexpr int64_t MaxSampleLength = 10 * 1024 * 1024;
constexpr int64_t MaxPreviewLength = 10000;

enum class TyAddValueOption : uint8_t { avFirst, avLast, avRandom, avNone, avTEST_ONLY };
enum class TyOptionalElementOption : uint8_t { opYes, opNo, opForced_INVALID };
enum class TyOptionalRepetitionOption : uint8_t { orYes, orNo, orForced_INVALID };
enum class TyAddElementInChoiceOption : uint8_t { ecFirst, ecLast, ecRandom, ecAll_INVALID, ecForced_INVALID, ecNone };

struct TyXMLFileGeneratorOptions {
    TyAddValueOption AddAttributeValues = TyAddValueOption::avNone;
    bool AddOptionalAttributes = false;
    TyAddValueOption AddElementValues = TyAddValueOption::avNone;
    TyOptionalElementOption AddOptionalElements = TyOptionalElementOption::opNo;
    TyOptionalRepetitionOption AddOptionalRepetitions = TyOptionalRepetitionOption::orNo;
    TyAddElementInChoiceOption AddElementInChoice = TyAddElementInChoiceOption::ecNone;
    bool AddAny = false;
    int32_t PreferredNumberOfRepeatingElements = 1;
    int32_t MaxRecursionDepth = 1;
    bool IsPreview = false;
};

void InitXMLFileGeneratorOptions(TyXMLFileGeneratorOptions &Options);
TyXMLFileGeneratorOptions DefaultXMLFileGeneratorOptions();

// The text one generator writes: lines end in CR LF.
class TySampleOutput {
public:
    void Write(const QString &Text);
    void WriteLine(const QString &Text = QString());
    int64_t getCount() const { return _Text.size(); }
    const QString &getText() const { return _Text; }

private:
    QString _Text;
};

class IyXMLFileGenerator : public virtual IyObject {
public:
    virtual void Write(const Ref<IyXMLSyntaxItem> &Item, bool IsRoot, const QString &Offset,
                       const Ref<IyFastStringList> &IDs, bool &UseStartPoint) = 0;
    virtual bool GenerateSimpleTypeValue(const Ref<IyNodeWithType> &NodeWithType, const Ref<IySimpleType> &SimpleType,
                                         const Ref<IyFastStringList> &IDs, QString &SimpleTypeValue) = 0;
};

class CyXMLFileGenerator : public CyObject, public virtual IyXMLFileGenerator {
public:
    CyXMLFileGenerator(const QString &Indent, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                       const TyXMLFileGeneratorOptions &XMLFileGeneratorOptions, TySampleOutput &Stream,
                       bool WriteComment);
    void Write(const Ref<IyXMLSyntaxItem> &Item, bool IsRoot, const QString &Offset, const Ref<IyFastStringList> &IDs,
               bool &UseStartPoint) override;
    bool GenerateSimpleTypeValue(const Ref<IyNodeWithType> &NodeWithType, const Ref<IySimpleType> &SimpleType,
                                 const Ref<IyFastStringList> &IDs, QString &SimpleTypeValue) override;
    // A namespace declaration for the prefix of a QName-like value, once
    // per start tag; empty where none is needed or known.
    QString PrefixDeclaration(const Ref<IyXMLSyntaxItem> &Item, const QString &Value);

private:
    void WriteAttribute(const Ref<IyAttribute> &Attribute, bool IsRoot, const Ref<IyFastStringList> &IDs,
                        bool &UseStartPoint);
    void WriteElement(const Ref<IyElement> &Element, bool IsRoot, const QString &Offset,
                      const Ref<IyFastStringList> &IDs, bool &UseStartPoint);
    void WriteChoice(const Ref<IyChoice> &Choice, bool IsRoot, const QString &Offset, const Ref<IyFastStringList> &IDs,
                     bool &UseStartPoint);
    void WriteOptional(const Ref<IyOptional> &Optional, bool IsRoot, const QString &Offset,
                       const Ref<IyFastStringList> &IDs, bool &UseStartPoint);
    void WriteRepetition(const Ref<IyRepetition> &Repetition, bool IsRoot, const QString &Offset,
                         const Ref<IyFastStringList> &IDs, bool &UseStartPoint);
    void WriteComment(const QString &Comment, const QString &Offset);
    // The fewest levels of elements a valid form of Element takes (with
    // Element itself), cShortestFormNone when every form recurses forever;
    // of an item, the levels below it.
    int32_t ShortestHeight(const Ref<IyElement> &Element);
    bool GenerateSimpleTypeValueOf(const Ref<IyNodeWithType> &NodeWithType, const Ref<IySimpleType> &SimpleType,
                                   const Ref<IyFastStringList> &IDs, QString &SimpleTypeValue);
    int32_t ShortestHeightOf(const Ref<IyXMLSyntaxItem> &Item);
    // Text to the stream, checking the cap.
    void Put(const QString &Text);
    void PutLine(const QString &Text = QString());

    QString _Indent;
    Ref<IyXMLFileGeneratorRecursionDepths> _RecursionDepths;
    TySampleOutput &_Stream;
    bool _WriteComment;
    TyXMLFileGeneratorOptions _XMLFileGeneratorOptions;
    Ref<IyXMLPrefixMappings> _XMLPrefixMappings;
    // Past the recursion limit an element still needed is written in its
    // shortest valid form: no optional part, each repetition its minimum,
    // each choice the branch that ends soonest.
    bool _Shortest = false;
    std::map<UInt64, int32_t> _ShortestHeights;
    // The IDs that references written before any ID name (ID-1 up to this):
    // optional ID attributes are written until the IDs made reach it.
    int32_t _ReferencedIDs = 0;
    QSet<QString> _DeclaredPrefixes;
};

// The core: the three texts for an element declaration and its type. The
// attributes text is a run of ' name="value"'; the content complete lines
// at Offset; the value the simple content without line end. The entry
// points below take the declaration and type as grammar nodes or as the
// values of XMLSyntaxDeclarations_y.h.
void GenerateSampleParts(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                         const TyXMLFileGeneratorOptions &Options, const Ref<IyElement> &Element,
                         const Ref<IyType> &ElementType, bool IsRoot, const QString &Offset, const QString &Indent,
                         bool UseStartPoint, QString &Attributes, QString &Content, QString &Value);
void GenerateSampleAttributes(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                              const TyXMLFileGeneratorOptions &Options, const Ref<IyDOMNode> &ElementNode,
                              const Ref<IyDOMNode> &TypeNode, bool IsRoot, QString &Attributes);
void GenerateSampleContent(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                           const TyXMLFileGeneratorOptions &Options, const Ref<IyDOMNode> &ElementNode,
                           const Ref<IyDOMNode> &TypeNode, bool IsRoot, const QString &Offset, const QString &Indent,
                           QString &Content);
void GenerateSampleContentWithoutStartPoint(const Ref<IxXMLSyntax> &XMLSyntax,
                                            const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                            const TyXMLFileGeneratorOptions &Options, const Ref<IyDOMNode> &ElementNode,
                                            const Ref<IyDOMNode> &TypeNode, bool IsRoot, const QString &Offset,
                                            const QString &Indent, QString &Content);
// The same from the declaration values of the element, as its grammar
// lookup gives them.
void GenerateSampleAttributes(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                              const TyXMLFileGeneratorOptions &Options, const TyXMLSyntaxElementDeclaration &Element,
                              const TyXMLSyntaxType &Type, bool IsRoot, QString &Attributes);
void GenerateSampleContent(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                           const TyXMLFileGeneratorOptions &Options, const TyXMLSyntaxElementDeclaration &Element,
                           const TyXMLSyntaxType &Type, bool IsRoot, const QString &Offset, const QString &Indent,
                           QString &Content);
void GenerateSampleContentWithoutStartPoint(const Ref<IxXMLSyntax> &XMLSyntax,
                                            const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                            const TyXMLFileGeneratorOptions &Options,
                                            const TyXMLSyntaxElementDeclaration &Element, const TyXMLSyntaxType &Type,
                                            bool IsRoot, const QString &Offset, const QString &Indent,
                                            QString &Content);
// The global element named Namespace and LocalName, found by comparing names
// (never by XPath text holding the name); three empty texts when there is
// none. Any failure raises QuintleException "Cannot create sample XML" with
// the cause as first message.
void GenerateSampleXMLForGlobalElement(const Ref<IxXMLSyntax> &XMLSyntax, const TyXMLFileGeneratorOptions &Options,
                                       const QString &GlobalElementPrefix, const QString &Namespace,
                                       const QString &LocalName, bool IsRoot, const QString &Offset,
                                       const QString &Indent, bool UseStartPoint, QString &Attributes, QString &Content,
                                       QString &Value);
