/*
 * Gathers the rows that an XPath completion list offers at the caret. CompleteXPath31 splits the
 * expression there and passes the left text and the token at the caret to
 * GatherXPath31CompletionItems, which parses the left text alone to learn which tokens could come
 * next. Those expectations travel in one context, with both texts and the document focus, to the
 * functions that add rows for one kind of item each. Rows go straight into the popup through
 * AddPopupItem, so nothing is returned and an early return just means fewer rows.
 */
#include "Windows/Completion/XPathCodeCompletion_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/StringCompare_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XPath31/XPath31Functions_y.h"
#include "XPath31/XPath31SplitAtCaret_y.h"

#include <QHash>

#include <limits>

namespace {

using T = TyXPath31Token;

const ResourceString SStylesheetFunction("XPathCodeCompletion_y", "Stylesheet function.");

// A candidate equal to the token is turned down, since choosing it would add nothing to what is
// typed.
bool Offered(const QString &Candidate, const QString &Prefix) {
    return CyStringCompare::StartsWithButNotSameIgnoreCase(Candidate, Prefix);
}

// The functions of XPath 1.0 and those XSLT 1.0 adds, each with the most
// arguments it takes there (later versions add collations and the like).
bool IsXPath10Function(const QString &Signature) {
    // Built on the first call and kept for later ones.
    static const QHash<QString, int> most = {
        {u"last"_qs, 0},
        {u"position"_qs, 0},
        {u"count"_qs, 1},
        {u"id"_qs, 1},
        {u"local-name"_qs, 1},
        {u"namespace-uri"_qs, 1},
        {u"name"_qs, 1},
        {u"string"_qs, 1},
        {u"concat"_qs, std::numeric_limits<int>::max()},
        {u"starts-with"_qs, 2},
        {u"contains"_qs, 2},
        {u"substring-before"_qs, 2},
        {u"substring-after"_qs, 2},
        {u"substring"_qs, 3},
        {u"string-length"_qs, 1},
        {u"normalize-space"_qs, 1},
        {u"translate"_qs, 3},
        {u"boolean"_qs, 1},
        {u"not"_qs, 1},
        {u"true"_qs, 0},
        {u"false"_qs, 0},
        {u"lang"_qs, 1},
        {u"number"_qs, 1},
        {u"sum"_qs, 1},
        {u"floor"_qs, 1},
        {u"ceiling"_qs, 1},
        {u"round"_qs, 1},
        {u"document"_qs, 2},
        {u"key"_qs, 2},
        {u"format-number"_qs, 3},
        {u"current"_qs, 0},
        {u"unparsed-entity-uri"_qs, 1},
        {u"generate-id"_qs, 1},
        {u"system-property"_qs, 1},
        {u"element-available"_qs, 1},
        {u"function-available"_qs, 1},
    };
    // The name is the text before "(" and each "#" counts as one argument. "substring(#, #, #)"
    // gives 3 against a limit of 3 and passes; "contains(#, #, #)" gives 3 against 2 and is
    // refused, as is a name that is not in the table.
    const auto it = most.constFind(Signature.left(Signature.indexOf(u'(')));
    return it != most.constEnd() && int(Signature.count(u'#')) <= it.value();
}

// Each signature is judged by itself, so with XPath10 set a function can keep its short form and
// lose a longer one. The prefix is compared with the whole signature, which is also the text of
// the row.
void OfferPaper(const Ref<IyXPath31Paper> &Paper, const QString &Prefix, const TyItemMarkup &Markup,
                bool XPath10 = false) {
    const Ref<IyXPath31PaperItemList> list = Paper->getList();
    for (int32_t i = 0; i < list->getCount(); ++i) {
        const Ref<IyXPath31PaperItem> item = list->getItems(i);
        const QString signature = item->getSignature();
        if (XPath10 && !IsXPath10Function(signature))
            continue;
        if (Offered(signature, Prefix))
            AddPopupItem(signature, Markup, TyPopupUse::usageNormal, item->getAnnotation());
    }
}

// MustBeStatic is left to the focus, which collects the names; without a focus there is no
// stylesheet to ask. The annotation has three parts, parted by CR LF as in a multi-line hint.
void OfferStylesheetFunctions(const TyXPath31CompletionContext &C, bool MustBeStatic, const TyItemMarkup &Markup) {
    if (!C.XMLFocus)
        return;
    const Ref<IyFastStringDictionary> functions = C.XMLFocus->CollectFunctionNames(MustBeStatic);
    for (int32_t i = 0; i < functions->getCount(); ++i) {
        const QString name = functions->getValues(i);
        if (Offered(name, C.XPath31Right))
            AddPopupItem(name, Markup, TyPopupUse::usageNormal,
                         name + QStringLiteral("\r\n") + SStylesheetFunction.get() +
                             QStringLiteral("\r\nhttps://www.w3.org/TR/xslt-30/#element-function"));
    }
}

// MarkupOf is asked for each offered name, so one list can mix colours.
void OfferNames(const Ref<IyFastStringDictionary> &Names, const QString &Prefix,
                const std::function<TyItemMarkup(const QString &)> &MarkupOf) {
    for (int32_t i = 0; i < Names->getCount(); ++i) {
        const QString name = Names->getValues(i);
        if (Offered(name, Prefix))
            AddPopupItem(name, MarkupOf(name), TyPopupUse::usageNormal);
    }
}

} // namespace

// The grammar expects a function name after "=>" and one that starts an ordinary call as different
// tokens. They are tested separately, and each draws on its own paper.
void AddXPath31FunctionItems(TyXPath31ParserRule XPath31ParserRule, const TyXPath31CompletionContext &C,
                             TyXPathCodeCompletionOptions Options, bool MustBeStatic) {
    const TyItemMarkup markup = XPathColoring()->getFunctionCall();
    const bool arrow = C.ExpectedTokens->Find(T::X_EQName_ALT_2);
    const bool call = C.ExpectedTokens->Find(T::X_EQName_ALT_3);
    // Patterns allow only a limited set of functions, so they have their own papers and return
    // before the XSLT option or the stylesheet functions are looked at.
    if (XPath31ParserRule == TyXPath31ParserRule::xprPattern30) {
        if (arrow && !C.XPath10)
            OfferPaper(XSLT30PatternArrowFunctionPaper(), C.XPath31Right, markup);
        if (call)
            OfferPaper(XSLT30PatternFunctionPaper(), C.XPath31Right, markup, C.XPath10);
        return;
    }
    const bool xslt = Options.contains(TyXPathCodeCompletionOption::xcAddXSLTFunctions);
    if (C.XPath10) {
        // No arrows and no stylesheet functions before XSLT 2.0.
        if (call)
            OfferPaper(xslt ? XSLT30FunctionPaper() : XPath31FunctionPaper(), C.XPath31Right, markup, true);
        return;
    }
    if (arrow) {
        OfferPaper(xslt ? XSLT30ArrowFunctionPaper() : XPath31ArrowFunctionPaper(), C.XPath31Right, markup);
        if (xslt)
            OfferStylesheetFunctions(C, MustBeStatic, markup);
    }
    if (call) {
        OfferPaper(xslt ? XSLT30FunctionPaper() : XPath31FunctionPaper(), C.XPath31Right, markup);
        if (xslt)
            OfferStylesheetFunctions(C, MustBeStatic, markup);
    }
}

// Finding "$" among the expected tokens would not be enough: after "for" a "$" introduces a new
// name, and existing variables are no candidates there. The token still has its "$", so only
// collected names that begin with it can match.
void AddXPath31VariableItems(const TyXPath31CompletionContext &C, bool MustBeStatic) {
    if (!C.XMLFocus || !C.ExpectedTokenTypes->Find(T::X_Dollar, TyXPath31TokenType::xtVariableRef))
        return;
    const TyItemMarkup markup = XPathColoring()->getVariable();
    OfferNames(C.XMLFocus->CollectVariableNames(MustBeStatic), C.XPath31Right, [&](const QString &) { return markup; });
}

// The left text goes to the focus as well, so that the names can depend on the path already
// written.
void AddXPath31ElementNameItems(const TyXPath31CompletionContext &C) {
    if (!C.XMLFocus || !C.ExpectedTokenTypes->Find(T::X_EQName, TyXPath31TokenType::xtNameTest))
        return;
    const Ref<IyXMLColoring> coloring = XMLColoring();
    const TyItemMarkup prefixed = coloring->getStartTagNameWithPrefix();
    const TyItemMarkup plain = coloring->getStartTagNameWithoutPrefix();
    OfferNames(C.XMLFocus->CollectElementNames(C.XPath31Left), C.XPath31Right,
               [&](const QString &Name) { return Name.contains(u':') ? prefixed : plain; });
}

void AddXPath31AttributeNameItems(const TyXPath31CompletionContext &C) {
    if (!C.XMLFocus || !C.ExpectedTokens->Find(T::X_At))
        return;
    const TyItemMarkup markup = XMLColoring()->getStartTagAttributeName();
    OfferNames(C.XMLFocus->CollectAttributeNames(C.XPath31Left), C.XPath31Right,
               [&](const QString &) { return markup; });
}

void GatherXPath31CompletionItems(const QString &XPath31Left, const QString &XPath31Right,
                                  TyXPath31ParserRule XPath31ParserRule, bool ShadowAttribute,
                                  const Ref<IyXMLFocus> &XMLFocus, TyXPathCodeCompletionOptions Options) {
    // Inside a string or number literal there is nothing to complete.
    if (!XPath31Right.isEmpty()) {
        const QChar first = XPath31Right.front();
        if (first == u'"' || first == u'\'' || (first >= u'0' && first <= u'9'))
            return;
    }
    // The text from the caret's token on is withheld, so the parser runs out of input just where
    // the completion goes, often with an exception.
    const Ref<IyXPath31Parser> parser = New<CyXPath31Parser>(XPath31Left, XPath31ParserRule, nullptr);
    try {
        parser->Parse();
    } catch (const QuintleException &) {
        // The expectations where the left text ends are what counts.
    }
    // A parse that stopped earlier reports what was expected at that place, not at the caret. With
    // "1 + ) " on the left it stops at ")", and no rows are added.
    if (parser->getXPath31ErrorStep().XPath31Token != T::X_EOF)
        return;
    // XSLT 3.0 evaluates the value template of a shadow attribute statically, so only static
    // variables and functions can be used in it.
    const bool mustBeStatic = ShadowAttribute && XPath31ParserRule == TyXPath31ParserRule::xprAVT;
    const bool path = Options.contains(TyXPathCodeCompletionOption::xcAddPath);
    // Filled by position: the left and right texts are both strings, and swapping them would still
    // compile.
    const TyXPath31CompletionContext c{parser->getXPath31ExpectedTokens(),
                                       parser->getXPath31ExpectedTokenTypes(),
                                       XMLFocus,
                                       XPath31Left,
                                       XPath31Right,
                                       Options.contains(TyXPathCodeCompletionOption::xcXPath10)};
    // An "@" can only begin an attribute name here, so the other kinds are skipped even when
    // xcAddPath is off and nothing is offered.
    if (XPath31Right.startsWith(u'@')) {
        if (path)
            AddXPath31AttributeNameItems(c);
        return;
    }
    if (XPath31Right.startsWith(u'$')) {
        AddXPath31VariableItems(c, mustBeStatic);
        return;
    }
    // From here on the kinds do not exclude each other: at the start of a step an element name, an
    // axis and a function call may all be expected.
    if (path)
        AddXPath31ElementNameItems(c);
    AddXPath31AxisItems(c);
    AddXPath31ConstructorItems(c);
    AddXPath31FunctionItems(XPath31ParserRule, c, Options, mustBeStatic);
    AddXPath31ItemTypeItems(c);
    AddXPath31SchemaTypeItems(c);
    AddXPath31OperatorItems(c);
    AddXPath31TemplateItems(c);
}

void CompleteXPath31(const QString &XPath31, int32_t XPath31Offset, TyXPath31ParserRule XPath31ParserRule,
                     bool ShadowAttribute, bool Enabled, const Ref<IyXMLFocus> &XMLFocus,
                     TyXPathCodeCompletionOptions Options, QString &XPath31Left, QString &XPath31Right,
                     QString &XPath31RightGroup, QString &XPath31RightNonGroup) {
    // The four output strings stay as the caller passed them, so they must be initialised
    // beforehand.
    if (!Enabled)
        return;
    // The caller replaces the non-group text that follows the left text: with 4 characters on the
    // left and a non-group text of 3, offsets 4 to 7.
    SplitXPath31AtCaret(XPath31, XPath31Offset, XPath31ParserRule, XPath31Left, XPath31Right, XPath31RightGroup,
                        XPath31RightNonGroup);
    GatherXPath31CompletionItems(XPath31Left, XPath31Right, XPath31ParserRule, ShadowAttribute, XMLFocus, Options);
}
