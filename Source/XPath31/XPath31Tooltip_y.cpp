/*
 * Builds the tooltip for one XPath token: a heading, a description and a link to the matching
 * place in a W3C specification, separated by line breaks. GetXPath31TooltipByToken tries its cases
 * in a fixed order and the first that matches wins, from tables for axes, tests and operators to
 * lookups for functions and variables. Functions and variables declared in the stylesheet are
 * found through an installable interface, which is the only state shared between calls and is
 * guarded by a mutex. An empty result means there is no tooltip.
 */
#include "XPath31/XPath31Tooltip_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/ClarkName_y.h"
#include "XPath31/XPath31Functions_y.h"

#include <mutex>

namespace {
using X = TyXPath31Token;
using T = TyXPath31TokenType;

// Yields the address of a resource string object chosen by unit name and text at compile time, so
// the tables hold pointers and rows with the same text share one object. The text itself is
// fetched with get() when a tooltip is built.
#define RS(Text) (&::ResourceStringDetail::TyDeclared<"XPath31Tooltip_y", Text>::Instance)

// A row for a token that has the same tooltip wherever it stands. The token type is not looked at,
// so a token may only be listed here if all its uses fit the one description.
struct TyFixedText {
    TyXPath31Token Token;
    // Shown instead of the token's own text, because it tells the ALT forms apart: the text "map"
    // becomes "map{}", "map($x, $y)" or "map(*)".
    const char *Heading;
    const ResourceString *Description;
    // The anchor with its leading "#", appended as it is to the address of the XPath
    // specification.
    const char *Fragment;
};

// A row for an operator. It has no heading, since the tooltip is headed by the operator as
// written.
struct TyOperatorText {
    TyXPath31Token Token;
    const ResourceString *Description;
    const char *Fragment;
};

// Axes and constructors, kind and type tests: heading, description, fragment.
const TyFixedText FixedTextsXPath31Tooltip[] = {
    {X::X_Ancestor, "ancestor::", RS("The ancestor axis selects the ancestors of the context node."),
     "#doc-xpath31-ReverseAxis"},
    {X::X_AncestorOrSelf, "ancestor-or-self::",
     RS("The ancestor-or-self axis selects the context node and the ancestors of the context node."),
     "#doc-xpath31-ReverseAxis"},
    {X::X_At, "@", RS("The attribute axis selects the attributes of the context node."), "#doc-xpath31-ForwardAxis"},
    {X::X_Attribute_ALT_2, "attribute::", RS("The attribute axis selects the attributes of the context node."),
     "#doc-xpath31-ForwardAxis"},
    {X::X_Child, "child::", RS("The child axis selects the children of the context node."), "#doc-xpath31-ForwardAxis"},
    {X::X_Descendant, "descendant::", RS("The descendant axis selects the descendants of the context node."),
     "#doc-xpath31-ForwardAxis"},
    {X::X_DescendantOrSelf, "descendant-or-self::",
     RS("The descendant-or-self axis selects the context node and the descendants of the context node."),
     "#doc-xpath31-ForwardAxis"},
    {X::X_Following,
     "following::", RS("The following axis selects all nodes that occur after the context node in document order."),
     "#doc-xpath31-ForwardAxis"},
    {X::X_FollowingSibling, "following-sibling::",
     RS("The following-sibling axis selects all sibling nodes that occur after the context node."),
     "#doc-xpath31-ForwardAxis"},
    {X::X_Namespace, "namespace::", RS("The namespace axis selects all namespace nodes of the context node."),
     "#doc-xpath31-ForwardAxis"},
    {X::X_Parent, "parent::", RS("The parent axis selects the parent node of the context node."),
     "#doc-xpath31-ReverseAxis"},
    {X::X_Preceding,
     "preceding::", RS("The preceding axis selects all nodes that occur before the context node in document order."),
     "#doc-xpath31-ReverseAxis"},
    {X::X_PrecedingSibling, "preceding-sibling::",
     RS("The preceding-sibling axis selects all sibling nodes that occur before the context node"),
     "#doc-xpath31-ReverseAxis"},
    {X::X_Self, "self::", RS("The self axis selects the context node."), "#doc-xpath31-ForwardAxis"},
    {X::X_Array_ALT_1, "array{}", RS("Array constructor."), "#doc-xpath31-CurlyArrayConstructor"},
    {X::X_Function_ALT_1, "function(){}", RS("Inline function."), "#doc-xpath31-InlineFunctionExpr"},
    {X::X_Map_ALT_1, "map{}", RS("Map constructor."), "#doc-xpath31-MapConstructor"},
    {X::X_Array_ALT_3, "array(*)", RS("Matches any array."), "#doc-xpath31-AnyArrayTest"},
    {X::X_Array_ALT_2, "array($x)", RS("Matches any array in which every array member matches the SequenceType $x."),
     "#doc-xpath31-TypedArrayTest"},
    {X::X_Attribute_ALT_1, "attribute()",
     RS("Matches any single attribute node, regardless of its name or type annotation."), "#doc-xpath31-AttributeTest"},
    {X::X_Comment, "comment()", RS("Matches any comment node."), "#doc-xpath31-CommentTest"},
    {X::X_DocumentNode, "document-node()", RS("Matches any document node."), "#doc-xpath31-DocumentTest"},
    {X::X_Element, "element()", RS("Matches any single element node, regardless of its name or type annotation."),
     "#doc-xpath31-ElementTest"},
    {X::X_EmptySequence, "empty-sequence()", RS("Matches a value that is the empty sequence."),
     "#doc-xpath31-SequenceType"},
    {X::X_Function_ALT_3, "function(*)", RS("Matches any function, including maps and arrays."),
     "#doc-xpath31-AnyFunctionTest"},
    {X::X_Function_ALT_2, "function() as SequenceType",
     RS("Matches any function with a signature that is a subtype of this signature."),
     "#doc-xpath31-TypedFunctionTest"},
    {X::X_Item, "item()", RS("Matches any single item."), "#doc-xpath31-ItemType"},
    {X::X_Map_ALT_3, "map(*)", RS("Matches any map."), "#doc-xpath31-AnyMapTest"},
    {X::X_Map_ALT_2, "map($x, $y)",
     RS("Matches any map where the type of every key is an instance of $x and the type of every value is an instance "
        "of $y."),
     "#doc-xpath31-TypedMapTest"},
    {X::X_NamespaceNode, "namespace-node()", RS("Matches any namespace node."), "#doc-xpath31-NamespaceNodeTest"},
    {X::X_Node, "node()", RS("Matches any node."), "#doc-xpath31-AnyKindTest"},
    {X::X_ProcessingInstruction, "processing-instruction()", RS("Matches any processing-instruction node."),
     "#doc-xpath31-PITest"},
    {X::X_SchemaAttribute, "schema-attribute($attributeDeclaration)",
     RS("Matches an attribute node against a corresponding attribute declaration found in the in-scope attribute "
        "declarations."),
     "#doc-xpath31-SchemaAttributeTest"},
    {X::X_SchemaElement, "schema-element($elementDeclaration)",
     RS("Matches an element node against a corresponding element declaration found in the in-scope element "
        "declarations."),
     "#doc-xpath31-SchemaElementTest"},
    {X::X_Text, "text()", RS("Matches any text node."), "#doc-xpath31-TextTest"},
};

// Consulted only for tokens of type xtOperator, because several of them have other uses: "+" may
// also be a sign or an occurrence indicator. Each token stands here once, so the order of the rows
// does not matter. Cast, castable, treat and instance of are missing on purpose of the lookup:
// OperatorText handles them before it reaches this table.
const TyOperatorText OperatorTexts[] = {
    {X::X_And, RS("Logical expression operator."), "#id-logical-expressions"},
    {X::X_Or, RS("Logical expression operator."), "#id-logical-expressions"},
    {X::X_Asterisk, RS("Multiplication operator."), "#id-arithmetic"},
    {X::X_Div, RS("Division operator."), "#id-arithmetic"},
    {X::X_IDiv, RS("Integer division operator."), "#id-arithmetic"},
    {X::X_Mod, RS("Modulus operator."), "#id-arithmetic"},
    {X::X_Plus, RS("Addition operator."), "#id-arithmetic"},
    {X::X_Minus, RS("Subtraction operator."), "#id-arithmetic"},
    {X::X_Union, RS("Union operator."), "#combining_seq"},
    {X::X_VBar, RS("Union operator."), "#combining_seq"},
    {X::X_Intersect, RS("Intersect operator."), "#combining_seq"},
    {X::X_Except, RS("Except operator."), "#combining_seq"},
    {X::X_FortranEq, RS("Value comparison operator."), "#id-value-comparisons"},
    {X::X_FortranNe, RS("Value comparison operator."), "#id-value-comparisons"},
    {X::X_FortranLt, RS("Value comparison operator."), "#id-value-comparisons"},
    {X::X_FortranLe, RS("Value comparison operator."), "#id-value-comparisons"},
    {X::X_FortranGt, RS("Value comparison operator."), "#id-value-comparisons"},
    {X::X_FortranGe, RS("Value comparison operator."), "#id-value-comparisons"},
    {X::X_Equal, RS("General comparison operator."), "#id-general-comparisons"},
    {X::X_NotEqual, RS("General comparison operator."), "#id-general-comparisons"},
    {X::X_Lt, RS("General comparison operator."), "#id-general-comparisons"},
    {X::X_LtEqual, RS("General comparison operator."), "#id-general-comparisons"},
    {X::X_Gt, RS("General comparison operator."), "#id-general-comparisons"},
    {X::X_GtEqual, RS("General comparison operator."), "#id-general-comparisons"},
    {X::X_Is, RS("Node comparison operator."), "#id-node-comparisons"},
    {X::X_LtLt, RS("Node comparison operator."), "#id-node-comparisons"},
    {X::X_GtGt, RS("Node comparison operator."), "#id-node-comparisons"},
    {X::X_To, RS("To operator."), "#construct_seq"},
    {X::X_Comma, RS("Comma operator."), "#construct_seq"},
    {X::X_VBarVBar, RS("String concatenation operator."), "#id-string-concat-expr"},
};

// Separates the lines of a tooltip and is also the sequence that gets replaced inside string
// literals, so that a heading does not break into several lines.
const QString CRLFXPath31Tooltip = QStringLiteral("\r\n");

// The common layout of heading, description and link. An empty description still leaves its line,
// so the link stays on the third one.
QString Three(const QString &Heading, const QString &Description, const QString &Link) {
    return Heading + CRLFXPath31Tooltip + Description + CRLFXPath31Tooltip + Link;
}

// The installed stylesheet lookup together with the mutex that guards it. Declarations may only be
// touched while Lock is held; it is null until something is installed.
struct TyHook {
    std::mutex Lock;
    Ref<IyXPath31StylesheetDeclarations> Declarations;
};

// Made on first use and never deleted, so the mutex exists whenever it is needed, also during the
// start and the exit of the process.
TyHook &Hook() {
    static TyHook *const Made = new TyHook;
    return *Made;
}

// Until the processor layer installs its own, no stylesheet declares anything.
class CyNoStylesheetDeclarations : public CyObject, public virtual IyXPath31StylesheetDeclarations {
public:
    // Answering false lets FunctionText end with an empty result.
    bool FindFunction(const Ref<IyURL> &, int32_t, int32_t, bool, const QString &) override { return false; }
    // Leaves the three output strings untouched; VariableText reads them only after a true result
    // and otherwise falls back to its general text.
    bool FindVariable(const Ref<IyURL> &, int32_t, int32_t, bool, const QString &, QString &, QString &,
                      QString &) override {
        return false;
    }
};

// Lets callers pass null for "no mappings": ToClarkName then gets a freshly made mapping object
// instead of a null reference.
Ref<IyXMLPrefixMappings> OrEmpty(const Ref<IyXMLPrefixMappings> &Mappings) {
    return Mappings ? Mappings : Ref<IyXMLPrefixMappings>(New<CyXMLPrefixMappings>());
}

// Looks for the function in three places in turn: the built-in catalogue, the XML Schema namespace
// and the stylesheet. An empty result means that none of them knows the name, and the caller then
// shows nothing.
QString FunctionText(const Ref<IyURL> &StylesheetURL, const Ref<IyXMLPrefixMappings> &PrefixMappings,
                     int32_t ContextLine, int32_t ContextLinepos, bool MustBeStatic, const QString &Text, int32_t Arity,
                     bool Arrow) {
    // The catalogue is keyed by the name as written plus the arity, so concat with arity 3 is
    // looked up as "concat#3". Prefixes are not resolved at this point.
    const QString key = Text + u'#' + QString::number(Arity);
    // Arrow calls have a catalogue of their own. The same key is used for both, so RuleArity has
    // to be counted the way the chosen catalogue expects.
    const QString fromCatalogue = (Arrow ? XSLT30ArrowFunctionPaper() : XSLT30FunctionPaper())->getTooltipByArity(key);
    if (!fromCatalogue.isEmpty())
        return fromCatalogue;
    // From here on the name is compared by namespace, not by the prefix the user happened to
    // choose.
    const QString name = ToClarkName(Text, OrEmpty(PrefixMappings), false);
    // The namespace alone decides that a name is a constructor function. The arrow form skips this
    // case and goes on to the stylesheet.
    if (!Arrow && GetClarkNameNamespaceURI(name) == u"http://www.w3.org/2001/XMLSchema")
        return Three(name + QStringLiteral("()"), RESOURCE_STRING("XPath31Tooltip_y", "Constructor function."),
                     XPathFunctionsLink(QStringLiteral("#constructor-functions")));
    // An empty name is never passed to the lookup. The position and MustBeStatic go along
    // unchanged, so it is the installed object that decides which declarations count at that
    // place.
    if (!name.isEmpty() && GetXPath31StylesheetDeclarations()->FindFunction(StylesheetURL, ContextLine, ContextLinepos,
                                                                            MustBeStatic, name))
        return Three(name + QStringLiteral("()"), RESOURCE_STRING("XPath31Tooltip_y", "Stylesheet function."),
                     XSLT30Link(QStringLiteral("#element-function")));
    return QString();
}

// Unlike FunctionText this always gives a tooltip: the declaration if the stylesheet has one, else
// a general text headed by the name as written.
QString VariableText(const Ref<IyURL> &StylesheetURL, const Ref<IyXMLPrefixMappings> &PrefixMappings,
                     int32_t ContextLine, int32_t ContextLinepos, bool MustBeStatic, const QString &Text) {
    const QString name = ToClarkName(Text, OrEmpty(PrefixMappings), false);
    // Filled by FindVariable and used only if it returns true. An empty one of the first two means
    // that its part of the heading is left out.
    QString as, select, annotation;
    if (!name.isEmpty() &&
        GetXPath31StylesheetDeclarations()->FindVariable(StylesheetURL, ContextLine, ContextLinepos, MustBeStatic, name,
                                                         as, select, annotation)) {
        // Puts the heading together like a declaration. With name x, as "xs:integer" and select "1
        // + 2" it becomes "$x as xs:integer = 1 + 2"; with only the select it is "$x = 1 + 2".
        QString heading = u'$' + name;
        if (!as.isEmpty())
            heading += QStringLiteral(" as ") + as;
        if (!select.isEmpty())
            heading += QStringLiteral(" = ") + select;
        // The annotation found with the declaration takes the place of the description.
        return Three(heading, annotation, XPath31Link(QStringLiteral("#doc-xpath31-VarRef")));
    }
    return Three(u'$' + Text, RESOURCE_STRING("XPath31Tooltip_y", "Variable reference."),
                 XPath31Link(QStringLiteral("#doc-xpath31-VarRef")));
}

// Describes an operator from its token and, for two-word operators, from the token before it. The
// heading is Text in all cases, even where the description belongs to the previous token.
QString OperatorText(TyXPath31Token Token, TyXPath31Token Previous, const QString &Text) {
    TyXPath31Token key = Token;
    // "as" and "of" take the text of the operator they complete.
    if ((Token == X::X_As && (Previous == X::X_Cast || Previous == X::X_Castable || Previous == X::X_Treat)) ||
        (Token == X::X_Of && Previous == X::X_Instance))
        key = Previous;
    // These four have no row in OperatorTexts. For the "as" of "cast as", Token is X_As and
    // Previous is X_Cast, so key is X_Cast and the tooltip reads "as", then "Cast operator.".
    switch (key) {
    case X::X_Cast:
        return Three(Text, RESOURCE_STRING("XPath31Tooltip_y", "Cast operator."), XPath31Link(u"#id-cast"_qs));
    case X::X_Castable:
        return Three(Text, RESOURCE_STRING("XPath31Tooltip_y", "Castable operator."), XPath31Link(u"#id-castable"_qs));
    case X::X_Treat:
        return Three(Text, RESOURCE_STRING("XPath31Tooltip_y", "Treat operator."), XPath31Link(u"#id-treat"_qs));
    case X::X_Instance:
        return Three(Text, RESOURCE_STRING("XPath31Tooltip_y", "Instance of operator."),
                     XPath31Link(u"#id-instance-of"_qs));
    default:
        break;
    }
    for (const TyOperatorText &o : OperatorTexts)
        if (o.Token == key)
            return Three(Text, o.Description->get(), XPath31Link(QString::fromLatin1(o.Fragment)));
    // For an operator without a row, such as X_Arrow: two lines only, as there is no place to link
    // to.
    return Text + CRLFXPath31Tooltip + RESOURCE_STRING("XPath31Tooltip_y", "Operator.");
}
} // namespace

// Replaces whatever was installed before. Passing null brings back the default that knows no
// declarations.
void SetXPath31StylesheetDeclarations(const Ref<IyXPath31StylesheetDeclarations> &Declarations) {
    std::lock_guard<std::mutex> lock(Hook().Lock);
    Hook().Declarations = Declarations;
}

// Never returns null, so callers use the result directly. The lock covers only the fetching of the
// reference; the lookups that follow run without it and may therefore take their time or call back
// here.
Ref<IyXPath31StylesheetDeclarations> GetXPath31StylesheetDeclarations() {
    std::lock_guard<std::mutex> lock(Hook().Lock);
    if (!Hook().Declarations)
        return New<CyNoStylesheetDeclarations>();
    return Hook().Declarations;
}

// Fragment has to bring its own "#", as nothing is put between it and the path. The three
// functions below work alike for the other specifications.
QString XPath31Link(const QString &Fragment) {
    return QString::fromLatin1(W3CBaseURL) + QStringLiteral("/TR/xpath-31/") + Fragment;
}

QString XPathFunctionsLink(const QString &Fragment) {
    return QString::fromLatin1(W3CBaseURL) + QStringLiteral("/TR/xpath-functions-31/") + Fragment;
}

QString XSLT30Link(const QString &Fragment) {
    return QString::fromLatin1(W3CBaseURL) + QStringLiteral("/TR/xslt-30/") + Fragment;
}

QString XMLSchema11Part2Link(const QString &Fragment) {
    return QString::fromLatin1(W3CBaseURL) + QStringLiteral("/TR/xmlschema11-2/") + Fragment;
}

// The order of the cases matters, because some test only the token, some only the type and some
// both. PrefixMappings resolves the names of functions and variables, NamePrefixMappings those of
// name tests and types; either may be null. RuleArity is used for function names only, and
// RuleText for keyword expressions only.
QString GetXPath31TooltipByToken(const Ref<IyURL> &StylesheetURL, const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                 const Ref<IyXMLPrefixMappings> &NamePrefixMappings, int32_t ContextLine,
                                 int32_t ContextLinepos, TyXPath31ParserRule XPath31ParserRule, bool IsShadowAttribute,
                                 TyXPath31Token XPath31Token, TyXPath31TokenType XPath31TokenType,
                                 const QString &XPath31TokenText, TyXPath31Token PreviousXPath31Token,
                                 int32_t RuleArity, const QString &RuleText) {
    const QString &text = XPath31TokenText;
    // XSLT evaluates the value template of a shadow attribute statically, so only static
    // declarations are visible there. Both conditions are needed: in other rules or other
    // attributes the lookup is not restricted.
    const bool mustBeStatic = IsShadowAttribute && XPath31ParserRule == TyXPath31ParserRule::xprAVT;
    // 1 and 3: axes, constructors, kind and type tests.
    for (const TyFixedText &f : FixedTextsXPath31Tooltip)
        if (f.Token == XPath31Token)
            return Three(QString::fromLatin1(f.Heading), f.Description->get(),
                         XPath31Link(QString::fromLatin1(f.Fragment)));
    // 2: function names.
    if (XPath31Token == X::X_EQName_ALT_2 || XPath31Token == X::X_EQName_ALT_3)
        return FunctionText(StylesheetURL, PrefixMappings, ContextLine, ContextLinepos, mustBeStatic, text, RuleArity,
                            XPath31Token == X::X_EQName_ALT_2);
    // 4: name tests.
    if (XPath31Token == X::X_EQName && XPath31TokenType == T::xtNameTest) {
        // An attribute name test is recognized by the token before the name, "attribute" or "@".
        // It passes false to ToClarkName where the branch below passes true; in XPath the default
        // element namespace does not apply to unprefixed attribute names, so the two calls should
        // not be merged.
        if (PreviousXPath31Token == X::X_Attribute_ALT_2 || PreviousXPath31Token == X::X_At)
            return Three(ToClarkName(text, OrEmpty(NamePrefixMappings), false),
                         RESOURCE_STRING("XPath31Tooltip_y", "Matches any attribute with the same name."),
                         XPath31Link(u"#doc-xpath31-NameTest"_qs));
        return Three(ToClarkName(text, OrEmpty(NamePrefixMappings), true),
                     RESOURCE_STRING("XPath31Tooltip_y", "Matches any node with the same name."),
                     XPath31Link(u"#doc-xpath31-NameTest"_qs));
    }
    // The same description as for xtNameTest, but without a look at the previous token and with a
    // link to the rule for names.
    if (XPath31Token == X::X_EQName && XPath31TokenType == T::xtNameTestNoScope)
        return Three(ToClarkName(text, OrEmpty(NamePrefixMappings), true),
                     RESOURCE_STRING("XPath31Tooltip_y", "Matches any node with the same name."),
                     XPath31Link(u"#doc-xpath31-EQName"_qs));
    // 5: operators.
    if (XPath31TokenType == T::xtOperator)
        return OperatorText(XPath31Token, PreviousXPath31Token, text);
    // 6: type names.
    if (XPath31Token == X::X_EQName &&
        (XPath31TokenType == T::xtSchemaAtomicOrUnionType || XPath31TokenType == T::xtSchemaSimpleTypeName ||
         XPath31TokenType == T::xtSchemaTypeName))
        return Three(ToClarkName(text, OrEmpty(NamePrefixMappings), true),
                     RESOURCE_STRING("XPath31Tooltip_y", "Built-in XML Schema datatype."),
                     XMLSchema11Part2Link(u'#' + text));
    // 7: keyword expressions, headed by the whole expression.
    switch (XPath31Token) {
    // "in" can belong to every, some or for, and "return" to for or let, so the token alone cannot
    // tell which expression it is part of. The start of RuleText does.
    case X::X_Every:
    case X::X_Some:
    case X::X_In:
    case X::X_Satisfies:
    case X::X_For:
    case X::X_Return:
    case X::X_Let:
    case X::X_If:
    case X::X_Then:
    case X::X_Else:
        // RuleText must begin with the keyword of the expression that owns the token, without
        // leading blanks. None of the five keywords is the start of another, so the order of these
        // tests is free.
        if (RuleText.startsWith(u"every"))
            return Three(RuleText, RESOURCE_STRING("XPath31Tooltip_y", "Quantified expression."),
                         XPath31Link(u"#doc-xpath31-QuantifiedExpr"_qs));
        if (RuleText.startsWith(u"for"))
            return Three(RuleText, RESOURCE_STRING("XPath31Tooltip_y", "For expression."),
                         XPath31Link(u"#doc-xpath31-ForExpr"_qs));
        if (RuleText.startsWith(u"if"))
            return Three(RuleText, RESOURCE_STRING("XPath31Tooltip_y", "If expression."),
                         XPath31Link(u"#doc-xpath31-IfExpr"_qs));
        if (RuleText.startsWith(u"let"))
            return Three(RuleText, RESOURCE_STRING("XPath31Tooltip_y", "Let expression."),
                         XPath31Link(u"#doc-xpath31-LetExpr"_qs));
        if (RuleText.startsWith(u"some"))
            return Three(RuleText, RESOURCE_STRING("XPath31Tooltip_y", "Quantified expression."),
                         XPath31Link(u"#doc-xpath31-QuantifiedExpr"_qs));
        // Ends the search when RuleText is empty or starts otherwise: no later case is tried for
        // these keywords.
        return QString();
    default:
        break;
    }
    // 8: variable references.
    if (XPath31Token == X::X_EQName_ALT_1 && XPath31TokenType == T::xtVariableRef)
        return VariableText(StylesheetURL, PrefixMappings, ContextLine, ContextLinepos, mustBeStatic, text);
    // 9: literals.
    if (XPath31Token == X::X_IntegerLiteral)
        return Three(text, RESOURCE_STRING("XPath31Tooltip_y", "Integer literal."),
                     XPath31Link(u"#doc-xpath31-IntegerLiteral"_qs));
    // Literals are recognized by token and before the test for xtNumber, so in "-5" the 5 is
    // described as an integer literal and only the "-" as a sign.
    if (XPath31Token == X::X_NumericLiteral)
        return Three(text, RESOURCE_STRING("XPath31Tooltip_y", "Numeric literal."),
                     XPath31Link(u"#doc-xpath31-NumericLiteral"_qs));
    // A line break in the literal would look like the end of the heading, so 'a', CR LF, 'b' is
    // shown with a pilcrow between the letters. The replacement works on a copy, since text refers
    // to the caller's string.
    if (XPath31Token == X::X_StringLiteral)
        return Three(QString(text).replace(CRLFXPath31Tooltip, QStringLiteral("\u00B6")),
                     RESOURCE_STRING("XPath31Tooltip_y", "String literal."),
                     XPath31Link(u"#doc-xpath31-StringLiteral"_qs));
    // 10 and 11: signs and occurrence indicators.
    if (XPath31TokenType == T::xtNumber)
        return Three(text, RESOURCE_STRING("XPath31Tooltip_y", "Sign."), XPath31Link(u"#doc-xpath31-UnaryExpr"_qs));
    // Reached by type alone, which covers "?", "*" and "+" after a sequence type. The "*" and "+"
    // used as operators have already returned in case 5.
    if (XPath31TokenType == T::xtOccurrence)
        return Three(text, RESOURCE_STRING("XPath31Tooltip_y", "Occurrence Indicator."),
                     XPath31Link(u"#doc-xpath31-OccurrenceIndicator"_qs));
    // No case applies, for example for a parenthesis that is not typed as an operator; the caller
    // gets an empty string and has nothing to show.
    return QString();
}
