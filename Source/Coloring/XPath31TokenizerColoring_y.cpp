/*
 * Turns a list of XPath tokenizer steps into a list of colours of the same length. The type of a
 * step decides most colours; names and numbers also depend on the one or two steps before them.
 * Colours are fetched from the XML and XPath sets for each step and not kept, so the single shared
 * object needs no reset when the scheme changes.
 */
#include "Coloring/XPath31TokenizerColoring_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

#include <mutex>

namespace {

// Every step list begins with three error steps, so that looking two steps
// back from any token stays inside the list; they take the error colours.
constexpr int32_t LeadInSteps = 3;

// A prefixed name takes the prefixed-name colour unless its prefix is the
// "default" of a default-namespace reference.
TyItemMarkup NameTestMarkup(const QString &Text) {
    // "a:b" has the prefix "a" and takes the prefixed colour; "b", ":b" and "default:b" take the
    // other one. A second colon, as in "a:b:c", raises.
    const qsizetype colon = Text.indexOf(u':');
    if (colon >= 0 && Text.indexOf(u':', colon + 1) >= 0)
        throw QuintleException(RESOURCE_STRING("XPath31TokenizerColoring_y", "Illegal qualified name \"%s\"."), {Text});
    const QString prefix = colon < 0 ? QString() : Text.left(colon);
    if (!prefix.isEmpty() && prefix != u"default")
        return XMLColoring()->getStartTagNameWithPrefix();
    return XMLColoring()->getStartTagNameWithoutPrefix();
}

// P is the step just before S, and PP the one before P. The context is tested first, so the text
// of the name, and its check for a second colon, counts only when no case here applies.
TyItemMarkup NameTestMarkup(const TyXPath31Step &S, const TyXPath31Step &P, const TyXPath31Step &PP) {
    using T = TyXPath31Token;
    if (P.XPath31Token == T::X_At)
        return XMLColoring()->getStartTagAttributeName();
    // After "::" the axis in PP decides: the attribute axis gives the attribute colour, the
    // namespace axis the prefixed-name colour, whatever the name looks like. Other axes fall
    // through to the text.
    if (P.XPath31Token == T::X_ColonColon) {
        if (PP.XPath31Token == T::X_Attribute_ALT_2)
            return XMLColoring()->getStartTagAttributeName();
        if (PP.XPath31Token == T::X_Namespace)
            return XMLColoring()->getStartTagNameWithPrefix();
    }
    // The name inside an attribute test, as in attribute(id).
    if (P.XPath31Token == T::X_LParenthesis && PP.XPath31Token == T::X_Attribute_ALT_1)
        return XMLColoring()->getStartTagAttributeName();
    return NameTestMarkup(S.getXPath31TokenText());
}

TyItemMarkup StepMarkup(const TyXPath31Step &S, const TyXPath31Step &P, const TyXPath31Step &PP) {
    using T = TyXPath31TokenType;
    // There is no default case, so a token type not listed here ends in the exception below; a new
    // type needs its own case.
    switch (S.XPath31TokenType) {
    case T::xtAVT:
        return XMLColoring()->getStartTagAttributeValue();
    case T::xtAxis:
        return XPathColoring()->getAxis();
    case T::xtBracket:
        return XPathColoring()->getBracket();
    case T::xtConstructor:
        return XPathColoring()->getConstructor_();
    case T::xtContextItem:
        return XPathColoring()->getContextItem();
    case T::xtError:
        return XPathColoring()->getError();
    case T::xtFunctionCall:
        return XPathColoring()->getFunctionCall();
    case T::xtItemType:
        return XPathColoring()->getItemType();
    case T::xtKeySpecifier:
        return XPathColoring()->getKey();
    case T::xtKeyword:
        return XPathColoring()->getKeyword();
    case T::xtNameTest:
    case T::xtNameTestNoScope:
        return NameTestMarkup(S, P, PP);
    // The arity of a named function reference reads as part of the reference.
    case T::xtNumber:
        // In "f#2" the step before "2" is the hash, so the 2 takes the constructor colour; in "1 +
        // 2" it takes the number colour.
        return P.XPath31Token == TyXPath31Token::X_Hash ? XPathColoring()->getConstructor_()
                                                        : XPathColoring()->getNumber();
    case T::xtOccurrence:
        return XPathColoring()->getOccurrence();
    case T::xtOperator:
        return XPathColoring()->getOperator_();
    case T::xtSchemaAtomicOrUnionType:
    case T::xtSchemaSimpleTypeName:
    case T::xtSchemaTypeName:
        return XPathColoring()->getSchemaType();
    case T::xtSlash:
        return XPathColoring()->getSlash();
    case T::xtString:
        return XPathColoring()->getString_();
    case T::xtSymbol:
        return XPathColoring()->getSymbol();
    case T::xtVariable:
    case T::xtVariableRef:
        return XPathColoring()->getVariable();
    }
    throw CyShouldNeverHappenException();
}

} // namespace

TyXPath31Markups CyXPath31TokenizerColoring::GetMarkup(const TyXPath31Steps &XPath31Steps) {
    const int32_t count = XPath31Steps.Length();
    TyXPath31Markups markups;
    markups.reserve(size_t(count));
    // Results are pushed in step order, so markup i belongs to step i. The lead-in steps are
    // coloured without being read, and the first one examined, i = 3, looks back to steps 2 and 1.
    // An exception from any step abandons the whole list.
    for (int32_t i = 0; i < count; ++i)
        markups.push_back(i < LeadInSteps ? XPathColoring()->getError()
                                          : StepMarkup(XPath31Steps[i], XPath31Steps[i - 1], XPath31Steps[i - 2]));
    return markups;
}

Ref<IyXPath31TokenizerColoring> XPath31TokenizerColoring() {
    static std::once_flag once;
    static Ref<IyXPath31TokenizerColoring> instance;
    // Concurrent first callers wait until the instance is set. If making it throws, the flag stays
    // unset and the next call tries again.
    std::call_once(once, [] { instance = New<CyXPath31TokenizerColoring>(); });
    return instance;
}
