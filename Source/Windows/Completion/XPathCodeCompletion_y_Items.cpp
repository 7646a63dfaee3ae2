// The providers whose candidates are fixed words of the grammar.
#include "Collections/ResourceStrings_y.h"
#include "Collections/StringCompare_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Windows/Completion/XPathCodeCompletion_y.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLPrefixMappings_y.h"

namespace {

using T = TyXPath31Token;
// Each use defines one constant in the group XPathCodeCompletion_y. The tables below store its
// address and read the text with get() when an item is added, so a table row never holds a copy of
// the text.
#define XPC_RS(Name, Text) const ResourceString Name("XPathCodeCompletion_y", Text)

XPC_RS(SAncestor, "The ancestor axis contains the ancestors of the context node.");
XPC_RS(SAncestorOrSelf, "The ancestor-or-self axis contains the context node and the ancestors of the context node.");
XPC_RS(SAttributeAxis, "The attribute axis contains the attributes of the context node.");
XPC_RS(SChild, "The child axis contains the children of the context node.");
XPC_RS(SDescendant, "The descendant axis contains the descendants of the context node.");
XPC_RS(SDescendantOrSelf,
       "The descendant-or-self axis contains the context node and the descendants of the context node.");
XPC_RS(SFollowing, "The following axis contains all nodes that occur after the context node in document order.");
XPC_RS(SFollowingSibling, "The following-sibling axis contains all sibling nodes that occur after the context node.");
XPC_RS(SNamespaceAxis, "The namespace axis contains all namespace nodes of the context node.");
XPC_RS(SParent, "The parent axis contains the parent node of the context node.");
XPC_RS(SPreceding, "The preceding axis contains all nodes that occur before the context node in document order.");
XPC_RS(SPrecedingSibling, "The preceding-sibling axis contains all sibling nodes that occur before the context node");
XPC_RS(SSelf, "The self axis contains the context node.");
// The three constructor texts each serve two rows in Constructors, the empty form and the one with
// argument marks, so their wording has to fit both.
XPC_RS(SArrayConstructor, "Array constructor.");
XPC_RS(SInlineFunction, "Inline function.");
XPC_RS(SMapConstructor, "Map constructor.");
XPC_RS(SQuantified, "Quantified expression.");
XPC_RS(SForExpression, "For expression.");
XPC_RS(SIfExpression, "If expression.");
XPC_RS(SLetExpression, "Let expression.");
// One text for all schema types: AddXPath31SchemaTypeItems gives it to every name it offers.
XPC_RS(SBuiltInDatatype, "Built-in XML Schema datatype.");
XPC_RS(SAnyArray, "Matches any array.");
// The $ names in this text and the ones below refer to the parameters in the Header column of
// ItemTypes, here array($x). Rename a parameter in both places or the description stops making
// sense.
XPC_RS(STypedArray, "Matches any array in which every array member matches the SequenceType $x.");
XPC_RS(SAnyAttribute, "Matches any single attribute node, regardless of its name or type annotation.");
XPC_RS(SNamedAttribute, "Matches any attribute node whose name is $attributeName, regardless of its type annotation.");
XPC_RS(STypedAttribute, "Matches an attribute node whose name is $attributeName if derives-from($at, $typeName) is "
                        "true, where $at is the type annotation of the attribute node.");
XPC_RS(SAnyTypedAttribute, "Matches an attribute node regardless of its name, if derives-from($at, $typeName) is "
                           "true, where $at is the type annotation of the attribute node.");
XPC_RS(SComment, "Matches any comment node.");
XPC_RS(SDocument, "Matches any document node.");
XPC_RS(SDocumentElement,
       "Matches any document node that contains exactly one element node, optionally accompanied by one or more "
       "comment and processing instruction nodes, if $e is an ElementTest or SchemaElementTest that matches the "
       "element node.");
XPC_RS(SAnyElement, "Matches any single element node, regardless of its name or type annotation.");
XPC_RS(SNamedElement,
       "Matches any element node whose name is $elementName, regardless of its type annotation or nilled property.");
XPC_RS(STypedElement, "Matches an element node whose name is $elementName if derives-from($at, $typeName) is true, "
                      "where $at is the type annotation of the element node, and the nilled property of the node is "
                      "false.");
XPC_RS(STypedElementNilled, "Matches an element node whose name is $elementName if derives-from($at, $typeName) is "
                            "true, where $at is the type annotation of the element node. The nilled property of the "
                            "node may be either true or false.");
XPC_RS(SAnyTypedElement, "Matches an element node regardless of its name, if derives-from($at, $typeName) is true, "
                         "where $at is the type annotation of the element node, and the nilled property of the node "
                         "is false.");
XPC_RS(SAnyTypedElementNilled, "Matches an element node regardless of its name, if derives-from($at, $typeName) is "
                               "true, where $at is the type annotation of the element node. The nilled property of "
                               "the node may be either true or false.");
XPC_RS(SEmptySequence, "Matches a value that is the empty sequence.");
XPC_RS(SAnyFunction, "Matches any function, including maps and arrays.");
XPC_RS(STypedFunction, "Matches any function with a signature that is a subtype of this signature.");
XPC_RS(SItem, "Matches any single item.");
XPC_RS(SAnyMap, "Matches any map.");
XPC_RS(STypedMap, "Matches any map where the type of every key is an instance of $x and the type of every value is "
                  "an instance of $y.");
XPC_RS(SNamespaceNode, "Matches any namespace node.");
XPC_RS(SNode, "Matches any node.");
XPC_RS(SPI, "Matches any processing-instruction node.");
XPC_RS(SNamedPI, "Matches any processing-instruction node whose PITarget is equal to fn:normalize-space($n).");
XPC_RS(SSchemaAttribute, "Matches an attribute node against a corresponding attribute declaration found in the "
                         "in-scope attribute declarations.");
XPC_RS(SSchemaElement, "Matches an element node against a corresponding element declaration found in the in-scope "
                       "element declarations.");
XPC_RS(SText, "Matches any text node.");

// One fixed candidate. Token is what the parser must expect for the row to apply, Text is both
// what is matched against the typed prefix and what is added to the list, and Description may be
// null, which AddWords turns into an empty text. Text is read as Latin-1, so keep it to ASCII.
struct TyWord {
    T Token;
    const char *Text;
    const ResourceString *Description;
};

// The "::" belongs to the text, so a fully typed "child" still gets "child::" offered. The
// attribute axis has its own token, X_Attribute_ALT_2; the attribute(...) tests in ItemTypes use
// X_Attribute_ALT_1, which keeps the two apart when just one of them is expected.
const TyWord Axes[] = {
    {T::X_Ancestor, "ancestor::", &SAncestor},
    {T::X_AncestorOrSelf, "ancestor-or-self::", &SAncestorOrSelf},
    {T::X_Attribute_ALT_2, "attribute::", &SAttributeAxis},
    {T::X_Child, "child::", &SChild},
    {T::X_Descendant, "descendant::", &SDescendant},
    {T::X_DescendantOrSelf, "descendant-or-self::", &SDescendantOrSelf},
    {T::X_Following, "following::", &SFollowing},
    {T::X_FollowingSibling, "following-sibling::", &SFollowingSibling},
    {T::X_Namespace, "namespace::", &SNamespaceAxis},
    {T::X_Parent, "parent::", &SParent},
    {T::X_Preceding, "preceding::", &SPreceding},
    {T::X_PrecedingSibling, "preceding-sibling::", &SPrecedingSibling},
    {T::X_Self, "self::", &SSelf},
};

// Two rows share each token, so an expected X_Map_ALT_1 with the prefix "ma" adds "map{}" and then
// "map{#:#}". The first is for an empty constructor, the second marks the places of key and value.
const TyWord Constructors[] = {
    {T::X_Array_ALT_1, "array{}", &SArrayConstructor},
    {T::X_Array_ALT_1, "array{#}", &SArrayConstructor},
    {T::X_Function_ALT_1, "function(){}", &SInlineFunction},
    {T::X_Function_ALT_1, "function(#){#}", &SInlineFunction},
    {T::X_Map_ALT_1, "map{}", &SMapConstructor},
    {T::X_Map_ALT_1, "map{#:#}", &SMapConstructor},
};

// Words that can follow an operand, including the inner keywords of if, for, let and quantified
// expressions. Two-word operators hang on the token of their first word, as "instance of" on
// X_Instance; "of" and "as" also have rows of their own for a caret that already stands behind the
// first word. The descriptions are null because the items show none.
const TyWord Operators[] = {
    {T::X_And, "and", nullptr},
    {T::X_As, "as", nullptr},
    {T::X_Cast, "cast as", nullptr},
    {T::X_Castable, "castable as", nullptr},
    {T::X_Div, "div", nullptr},
    {T::X_Else, "else", nullptr},
    {T::X_Except, "except", nullptr},
    {T::X_FortranEq, "eq", nullptr},
    {T::X_FortranGe, "ge", nullptr},
    {T::X_FortranGt, "gt", nullptr},
    {T::X_FortranLe, "le", nullptr},
    {T::X_FortranLt, "lt", nullptr},
    {T::X_FortranNe, "ne", nullptr},
    {T::X_IDiv, "idiv", nullptr},
    {T::X_In, "in", nullptr},
    {T::X_Instance, "instance of", nullptr},
    {T::X_Intersect, "intersect", nullptr},
    {T::X_Is, "is", nullptr},
    {T::X_Mod, "mod", nullptr},
    {T::X_Of, "of", nullptr},
    {T::X_Or, "or", nullptr},
    {T::X_Return, "return", nullptr},
    {T::X_Satisfies, "satisfies", nullptr},
    {T::X_Then, "then", nullptr},
    {T::X_To, "to", nullptr},
    {T::X_Treat, "treat as", nullptr},
    {T::X_Union, "union", nullptr},
};

// In these texts the dollar sign is written out and the mark follows it, so the variable's name is
// filled in without the sign. "for $# in # return #" thus has three places: name, sequence and
// result.
const TyWord Templates[] = {
    {T::X_Every, "every $# in # satisfies #", &SQuantified}, {T::X_For, "for $# in # return #", &SForExpression},
    {T::X_If, "if (#) then # else #", &SIfExpression},       {T::X_Let, "let $# := # return #", &SLetExpression},
    {T::X_Some, "some $# in # satisfies #", &SQuantified},
};

// Like TyWord, but with the parts of a longer description. Text goes into the list with its
// argument marks, Header is the same form with named parameters for the reader, and Fragment is
// the anchor in the XPath 3.1 specification. Annotation is dereferenced without a test, so every
// row needs one.
struct TyItemType {
    T Token;
    const char *Text, *Header;
    const ResourceString *Annotation;
    const char *Fragment;
};

// A token may own several rows, and all of them are offered when it is expected: X_Element alone
// brings seven. The ALT number matters, since array(*) hangs on X_Array_ALT_3, array(#) on
// X_Array_ALT_2 and the array constructor on X_Array_ALT_1. A new row must carry the alternative
// the parser reports for that form, or it appears in the wrong place or not at all.
const TyItemType ItemTypes[] = {
    {T::X_Array_ALT_3, "array(*)", "array(*)", &SAnyArray, "doc-xpath31-AnyArrayTest"},
    {T::X_Array_ALT_2, "array(#)", "array($x)", &STypedArray, "doc-xpath31-TypedArrayTest"},
    {T::X_Attribute_ALT_1, "attribute()", "attribute()", &SAnyAttribute, "doc-xpath31-AttributeTest"},
    {T::X_Attribute_ALT_1, "attribute(*)", "attribute(*)", &SAnyAttribute, "doc-xpath31-AttributeTest"},
    {T::X_Attribute_ALT_1, "attribute(#)", "attribute($attributeName)", &SNamedAttribute, "doc-xpath31-AttributeTest"},
    {T::X_Attribute_ALT_1, "attribute(#, #)", "attribute($attributeName, $typeName)", &STypedAttribute,
     "doc-xpath31-AttributeTest"},
    {T::X_Attribute_ALT_1, "attribute(*, #)", "attribute(*, $typeName)", &SAnyTypedAttribute,
     "doc-xpath31-AttributeTest"},
    {T::X_Comment, "comment()", "comment()", &SComment, "doc-xpath31-CommentTest"},
    {T::X_DocumentNode, "document-node()", "document-node()", &SDocument, "doc-xpath31-DocumentTest"},
    {T::X_DocumentNode, "document-node(#)", "document-node($e)", &SDocumentElement, "doc-xpath31-DocumentTest"},
    {T::X_Element, "element()", "element()", &SAnyElement, "doc-xpath31-ElementTest"},
    {T::X_Element, "element(*)", "element(*)", &SAnyElement, "doc-xpath31-ElementTest"},
    {T::X_Element, "element(#)", "element($elementName)", &SNamedElement, "doc-xpath31-ElementTest"},
    {T::X_Element, "element(#, #)", "element($elementName, $typeName)", &STypedElement, "doc-xpath31-ElementTest"},
    {T::X_Element, "element(#, #?)", "element($elementName, $typeName?)", &STypedElementNilled,
     "doc-xpath31-ElementTest"},
    {T::X_Element, "element(*, #)", "element(*, $typeName)", &SAnyTypedElement, "doc-xpath31-ElementTest"},
    {T::X_Element, "element(*, #?)", "element(*, $typeName?)", &SAnyTypedElementNilled, "doc-xpath31-ElementTest"},
    {T::X_EmptySequence, "empty-sequence()", "empty-sequence()", &SEmptySequence, "doc-xpath31-SequenceType"},
    {T::X_Function_ALT_3, "function(*)", "function(*)", &SAnyFunction, "doc-xpath31-AnyFunctionTest"},
    {T::X_Function_ALT_2, "function() as #", "function() as SequenceType", &STypedFunction,
     "doc-xpath31-TypedFunctionTest"},
    {T::X_Function_ALT_2, "function(#) as #", "function($sequenceType) as SequenceType", &STypedFunction,
     "doc-xpath31-TypedFunctionTest"},
    {T::X_Item, "item()", "item()", &SItem, "doc-xpath31-ItemType"},
    {T::X_Map_ALT_3, "map(*)", "map(*)", &SAnyMap, "doc-xpath31-AnyMapTest"},
    {T::X_Map_ALT_2, "map(#, #)", "map($x, $y)", &STypedMap, "doc-xpath31-TypedMapTest"},
    {T::X_NamespaceNode, "namespace-node()", "namespace-node()", &SNamespaceNode, "doc-xpath31-NamespaceNodeTest"},
    {T::X_Node, "node()", "node()", &SNode, "doc-xpath31-AnyKindTest"},
    {T::X_ProcessingInstruction, "processing-instruction()", "processing-instruction()", &SPI, "doc-xpath31-PITest"},
    {T::X_ProcessingInstruction, "processing-instruction(#)", "processing-instruction($n)", &SNamedPI,
     "doc-xpath31-PITest"},
    {T::X_SchemaAttribute, "schema-attribute(#)", "schema-attribute($attributeDeclaration)", &SSchemaAttribute,
     "doc-xpath31-SchemaAttributeTest"},
    {T::X_SchemaElement, "schema-element(#)", "schema-element($elementDeclaration)", &SSchemaElement,
     "doc-xpath31-SchemaElementTest"},
    {T::X_Text, "text()", "text()", &SText, "doc-xpath31-TextTest"},
};

// Local names without a prefix, in character order with capitals before small letters; the popup
// list is not sorted later, so this is the order the user sees. AddXPath31SchemaTypeItems
// recognises ENTITY, IDREF and NMTOKEN by their text to place the list types next to them, so
// dropping one of these rows also drops its list type.
const char *const AtomicTypes[] = {
    "ENTITY",
    "ID",
    "IDREF",
    "NCName",
    "NMTOKEN",
    "Name",
    "QName",
    "anyURI",
    "base64Binary",
    "boolean",
    "byte",
    "date",
    "dateTime",
    "dateTimeStamp",
    "dayTimeDuration",
    "decimal",
    "double",
    "duration",
    "error",
    "float",
    "gDay",
    "gMonth",
    "gMonthDay",
    "gYear",
    "gYearMonth",
    "hexBinary",
    "int",
    "integer",
    "language",
    "long",
    "negativeInteger",
    "nonNegativeInteger",
    "nonPositiveInteger",
    "normalizedString",
    "positiveInteger",
    "short",
    "string",
    "time",
    "token",
    "unsignedByte",
    "unsignedInt",
    "unsignedLong",
    "unsignedShort",
    "untypedAtomic",
    "yearMonthDuration",
};

// Serves both the membership test and the prefix lookup, so both ask about the same namespace.
const QString XMLSchemaNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// Offered are candidates that add characters to the prefix.
bool Passes(const QString &Candidate, const QString &Prefix) {
    // Case is ignored, so the prefix "CH" finds "child::". A word already typed in full, such as
    // "div", is not offered again because choosing it would change nothing.
    return CyStringCompare::StartsWithButNotSameIgnoreCase(Candidate, Prefix);
}

// Adds the rows from First up to but not including Last whose token the parser expects and whose
// text extends the prefix. The expected tokens form the outer loop, so the items come in the
// parser's order and the table's order decides only between rows with the same token: with X_Or
// expected before X_And, "or" comes before "and" although the table has them the other way round.
void AddWords(const TyXPath31CompletionContext &C, const TyWord *First, const TyWord *Last,
              const TyItemMarkup &Markup) {
    const Ref<IyXPath31ParserExpectedTokens> &expected = C.ExpectedTokens;
    // Tokens without a row in the given range add nothing, which lets each provider pass the same
    // full set of expectations and pick out its own words.
    for (int32_t i = 0; i < expected->getCount(); ++i) {
        const T token = expected->getXPath31Tokens(i);
        for (const TyWord *w = First; w != Last; ++w) {
            if (w->Token != token)
                continue;
            const QString text = QString::fromLatin1(w->Text);
            if (Passes(text, C.XPath31Right))
                AddPopupItem(text, Markup, TyPopupUse::usageNormal, w->Description ? w->Description->get() : QString());
        }
    }
}

} // namespace

// The table holds the thirteen axes that XPath 1.0 already has, so no test of C.XPath10 is needed
// here.
void AddXPath31AxisItems(const TyXPath31CompletionContext &C) {
    AddWords(C, std::begin(Axes), std::end(Axes), XPathColoring()->getAxis());
}

void AddXPath31ConstructorItems(const TyXPath31CompletionContext &C) {
    // Maps, arrays and inline functions do not exist in XPath 1.0.
    if (C.XPath10)
        return;
    AddWords(C, std::begin(Constructors), std::end(Constructors), XPathColoring()->getConstructor_());
}

void AddXPath31OperatorItems(const TyXPath31CompletionContext &C) {
    // Operators follow a finished operand, which the user ends with a space.
    if (C.XPath31Left.isEmpty())
        return;
    // QString::back() requires a non-empty string, so the test for an empty left text has to stay
    // in front of it.
    const QChar last = C.XPath31Left.back();
    // These four are the white space characters of XML. With "1 " on the left and "di" as prefix,
    // "div" can be offered; with the caret directly behind an operand the left text does not end
    // in a space and nothing is added.
    if (last != u' ' && last != u'\t' && last != u'\n' && last != u'\r')
        return;
    if (!C.XPath10) {
        AddWords(C, std::begin(Operators), std::end(Operators), XPathColoring()->getOperator_());
        return;
    }
    // The operators of XPath 1.0 that are written as words. The value comparisons, "to", "union",
    // "is" and the type operators came with later versions.
    const auto isXPath10 = [](const TyWord &W) {
        return W.Token == T::X_And || W.Token == T::X_Or || W.Token == T::X_Div || W.Token == T::X_Mod;
    };
    // Each matching row is passed as a range of one, so AddWords still checks the expectations and
    // the prefix. The table is the outer loop here, which makes the order and, div, mod, or,
    // whatever order the parser reports.
    for (const TyWord &w : Operators)
        if (isXPath10(w))
            AddWords(C, &w, &w + 1, XPathColoring()->getOperator_());
}

void AddXPath31TemplateItems(const TyXPath31CompletionContext &C) {
    // XPath 1.0 has no for, let, if or quantified expressions, so each template would insert a
    // syntax error.
    if (C.XPath10)
        return;
    AddWords(C, std::begin(Templates), std::end(Templates), XPathColoring()->getKeyword());
}

// Works like AddWords, in a loop of its own because the rows of ItemTypes have a different shape
// and their description is put together from several columns.
void AddXPath31ItemTypeItems(const TyXPath31CompletionContext &C) {
    const TyItemMarkup markup = XPathColoring()->getItemType();
    const Ref<IyXPath31ParserExpectedTokens> &expected = C.ExpectedTokens;
    for (int32_t i = 0; i < expected->getCount(); ++i) {
        const T token = expected->getXPath31Tokens(i);
        for (const TyItemType &t : ItemTypes) {
            if (t.Token != token)
                continue;
            // XPath 1.0 has node tests only, no types.
            if (C.XPath10 && t.Token != T::X_Node && t.Token != T::X_Text && t.Token != T::X_Comment &&
                t.Token != T::X_ProcessingInstruction)
                continue;
            const QString text = QString::fromLatin1(t.Text);
            if (!Passes(text, C.XPath31Right))
                continue;
            // Three parts joined by CR LF. For "map(#, #)" they are the header "map($x, $y)", the
            // sentence about typed maps and the specification address ending in the row's
            // fragment, doc-xpath31-TypedMapTest.
            const QString description = QString::fromLatin1(t.Header) + QStringLiteral("\r\n") + t.Annotation->get() +
                                        QStringLiteral("\r\nhttps://www.w3.org/TR/xpath-31/#") +
                                        QString::fromLatin1(t.Fragment);
            AddPopupItem(text, markup, TyPopupUse::usageNormal, description);
        }
    }
}

// To the grammar a type name is just an X_EQName, like an element name, so that token is only the
// first condition; ExpectedTokenTypes then tells which kind of type fits. The focus is tested for
// null here because the lines below call it.
void AddXPath31SchemaTypeItems(const TyXPath31CompletionContext &C) {
    if (C.XPath10 || !C.ExpectedTokens->Find(T::X_EQName) || !C.XMLFocus)
        return;
    // Only a stylesheet binds the schema namespace for its expressions; its
    // xpath-default-namespace counts as the empty prefix.
    const Ref<IyFiletype> filetype = C.XMLFocus->getFiletype();
    if (!filetype || !filetype->getAsXML())
        return;
    const Ref<IyXMLFootprintAsXSLTStylesheet> stylesheet = filetype->getAsXMLAsXSLTStylesheet();
    const Ref<IyXMLPrefixMappings> mappings = stylesheet ? stylesheet->getXMLPrefixMappingsWithXPathDefaultNamespace()
                                                         : nullptr;
    // Membership is asked before the prefix, because an empty prefix is a valid answer (the schema
    // namespace as xpath-default-namespace) and so cannot stand for "not bound".
    if (!mappings || !mappings->getIsNamespaceURIMember(XMLSchemaNamespace))
        return;
    QString prefix = mappings->getPrefixByNamespaceURI(XMLSchemaNamespace);
    // With the namespace bound to "xs" the prefix becomes "xs:" and the candidates read "xs:date";
    // with the empty prefix they stay plain "date", without a stray colon.
    if (!prefix.isEmpty())
        prefix += u':';
    const TyItemMarkup markup = XPathColoring()->getSchemaType();
    // The whole name including its prefix is compared with the typed text. Under the binding "xs",
    // typing "xs:da" finds xs:date, xs:dateTime, xs:dateTimeStamp and xs:dayTimeDuration, while
    // "da" alone finds nothing.
    const auto offer = [&](const char *Name) {
        const QString text = prefix + QString::fromLatin1(Name);
        if (Passes(text, C.XPath31Right))
            AddPopupItem(text, markup, TyPopupUse::usageNormal, SBuiltInDatatype.get());
    };
    // Where an atomic or union type is wanted, the list types ENTITIES, IDREFS and NMTOKENS do not
    // fit, so this pass offers the bare table.
    if (C.ExpectedTokenTypes->Find(T::X_EQName, TyXPath31TokenType::xtSchemaAtomicOrUnionType))
        for (const char *name : AtomicTypes)
            offer(name);
    // The simple and complex type names add the three list types.
    for (const TyXPath31TokenType type :
         {TyXPath31TokenType::xtSchemaSimpleTypeName, TyXPath31TokenType::xtSchemaTypeName}) {
        if (!C.ExpectedTokenTypes->Find(T::X_EQName, type))
            continue;
        for (const char *name : AtomicTypes) {
            const QString n = QString::fromLatin1(name);
            // ENTITIES goes in front of ENTITY, while IDREFS and NMTOKENS follow their singular.
            // That keeps the character order of the table ("ENTITI" before "ENTITY", "IDREF"
            // before "IDREFS"), which nothing restores afterwards.
            if (n == u"ENTITY")
                offer("ENTITIES");
            offer(name);
            if (n == u"IDREF")
                offer("IDREFS");
            else if (n == u"NMTOKEN")
                offer("NMTOKENS");
        }
    }
}
