#include "Windows/Completion/XPathCodeCompletion_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/StringCompare_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XPath31/XPath31Functions_y.h"
#include "XPath31/XPath31SplitAtCaret_y.h"

namespace {

using T = TyXPath31Token;

const ResourceString SStylesheetFunction("XPathCodeCompletion_y", "Stylesheet function.");

bool Offered(const QString &Candidate, const QString &Prefix) {
    return CyStringCompare::StartsWithButNotSameIgnoreCase(Candidate, Prefix);
}

void OfferPaper(const Ref<IyXPath31Paper> &Paper, const QString &Prefix, const TyItemMarkup &Markup) {
    const Ref<IyXPath31PaperItemList> list = Paper->getList();
    for (int32_t i = 0; i < list->getCount(); ++i) {
        const Ref<IyXPath31PaperItem> item = list->getItems(i);
        const QString signature = item->getSignature();
        if (Offered(signature, Prefix))
            AddPopupItem(signature, Markup, TyPopupUse::usageNormal, item->getAnnotation());
    }
}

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

void OfferNames(const Ref<IyFastStringDictionary> &Names, const QString &Prefix,
                const std::function<TyItemMarkup(const QString &)> &MarkupOf) {
    for (int32_t i = 0; i < Names->getCount(); ++i) {
        const QString name = Names->getValues(i);
        if (Offered(name, Prefix))
            AddPopupItem(name, MarkupOf(name), TyPopupUse::usageNormal);
    }
}

} // namespace

void AddXPath31FunctionItems(TyXPath31ParserRule XPath31ParserRule, const TyXPath31CompletionContext &C,
                             TyXPathCodeCompletionOptions Options, bool MustBeStatic) {
    const TyItemMarkup markup = XPathColoring()->getFunctionCall();
    const bool arrow = C.ExpectedTokens->Find(T::X_EQName_ALT_2);
    const bool call = C.ExpectedTokens->Find(T::X_EQName_ALT_3);
    if (XPath31ParserRule == TyXPath31ParserRule::xprPattern30) {
        if (arrow)
            OfferPaper(XSLT30PatternArrowFunctionPaper(), C.XPath31Right, markup);
        if (call)
            OfferPaper(XSLT30PatternFunctionPaper(), C.XPath31Right, markup);
        return;
    }
    const bool xslt = Options.contains(TyXPathCodeCompletionOption::xcAddXSLTFunctions);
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

void AddXPath31VariableItems(const TyXPath31CompletionContext &C, bool MustBeStatic) {
    if (!C.XMLFocus || !C.ExpectedTokenTypes->Find(T::X_Dollar, TyXPath31TokenType::xtVariableRef))
        return;
    const TyItemMarkup markup = XPathColoring()->getVariable();
    OfferNames(C.XMLFocus->CollectVariableNames(MustBeStatic), C.XPath31Right, [&](const QString &) { return markup; });
}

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
    const Ref<IyXPath31Parser> parser = New<CyXPath31Parser>(XPath31Left, XPath31ParserRule, nullptr);
    try {
        parser->Parse();
    } catch (const QuintleException &) {
        // The expectations where the left text ends are what counts.
    }
    if (parser->getXPath31ErrorStep().XPath31Token != T::X_EOF)
        return;
    const bool mustBeStatic = ShadowAttribute && XPath31ParserRule == TyXPath31ParserRule::xprAVT;
    const bool path = Options.contains(TyXPathCodeCompletionOption::xcAddPath);
    const TyXPath31CompletionContext c{parser->getXPath31ExpectedTokens(), parser->getXPath31ExpectedTokenTypes(),
                                       XMLFocus, XPath31Left, XPath31Right};
    if (XPath31Right.startsWith(u'@')) {
        if (path)
            AddXPath31AttributeNameItems(c);
        return;
    }
    if (XPath31Right.startsWith(u'$')) {
        AddXPath31VariableItems(c, mustBeStatic);
        return;
    }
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
    if (!Enabled)
        return;
    SplitXPath31AtCaret(XPath31, XPath31Offset, XPath31ParserRule, XPath31Left, XPath31Right, XPath31RightGroup,
                        XPath31RightNonGroup);
    GatherXPath31CompletionItems(XPath31Left, XPath31Right, XPath31ParserRule, ShadowAttribute, XMLFocus, Options);
}
