#pragma once
// XPath completion: the expression is cut at the caret, the text left of the
// token is parsed, and the providers append what the grammar expects there
// (names from the focus, variables, axes, constructors, functions, item and
// schema types, operators, expression templates) to the completion list, in
// that order and unsorted. "#" in an item marks where an argument goes.

#include "Collections/Set_y.h"
#include "Windows/Completion/XMLFocus_y.h"
#include "XPath31/XPath31Parser_y.h"

// xcXPath10: the expression is XPath 1.0 (an XSLT 1.0 stylesheet's), which
// knows only its own functions, operators and node tests.
enum class TyXPathCodeCompletionOption : uint8_t { xcAddPath, xcAddXSLTFunctions, xcXPath10 };
using TyXPathCodeCompletionOptions = TySet<TyXPathCodeCompletionOption>;

// What every provider reads: the parser's expectations at the end of the
// left text, the focus, the left text and the typed prefix.
struct TyXPath31CompletionContext {
    Ref<IyXPath31ParserExpectedTokens> ExpectedTokens;
    Ref<IyXPath31ParserExpectedTokenTypes> ExpectedTokenTypes;
    Ref<IyXMLFocus> XMLFocus;
    QString XPath31Left;
    QString XPath31Right;
    bool XPath10 = false;
};

void AddXPath31AxisItems(const TyXPath31CompletionContext &C);
void AddXPath31ConstructorItems(const TyXPath31CompletionContext &C);
void AddXPath31OperatorItems(const TyXPath31CompletionContext &C);
void AddXPath31TemplateItems(const TyXPath31CompletionContext &C);
void AddXPath31ItemTypeItems(const TyXPath31CompletionContext &C);
void AddXPath31SchemaTypeItems(const TyXPath31CompletionContext &C);
void AddXPath31FunctionItems(TyXPath31ParserRule XPath31ParserRule, const TyXPath31CompletionContext &C,
                             TyXPathCodeCompletionOptions Options, bool MustBeStatic);
void AddXPath31VariableItems(const TyXPath31CompletionContext &C, bool MustBeStatic);
void AddXPath31ElementNameItems(const TyXPath31CompletionContext &C);
void AddXPath31AttributeNameItems(const TyXPath31CompletionContext &C);

// Appends the items for the caret to the completion list. Nothing when the
// prefix is a literal or the left text has a syntax error before its end.
void GatherXPath31CompletionItems(const QString &XPath31Left, const QString &XPath31Right,
                                  TyXPath31ParserRule XPath31ParserRule, bool ShadowAttribute,
                                  const Ref<IyXMLFocus> &XMLFocus, TyXPathCodeCompletionOptions Options);

// Splits XPath31 at the caret (SplitXPath31AtCaret) and gathers the items.
// Disabled: nothing happens and the four texts keep their values.
void CompleteXPath31(const QString &XPath31, int32_t XPath31Offset, TyXPath31ParserRule XPath31ParserRule,
                     bool ShadowAttribute, bool Enabled, const Ref<IyXMLFocus> &XMLFocus,
                     TyXPathCodeCompletionOptions Options, QString &XPath31Left, QString &XPath31Right,
                     QString &XPath31RightGroup, QString &XPath31RightNonGroup);
