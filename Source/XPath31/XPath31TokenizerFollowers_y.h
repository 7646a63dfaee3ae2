#pragma once
// The five process-wide sets of rule contexts after which a name plays a given
// role (function name before "(" or "#", plain name, typed function test,
// NCName). Made once on first use, thread-safely; read-only afterwards.

#include "Collections/Fast/FastDictionary_y.h"

Ref<IyFastStringDictionary> NamedFunctionRefFollowers();
Ref<IyFastStringDictionary> FunctionCallFollowers();
Ref<IyFastStringDictionary> EQNameFollowers();
Ref<IyFastStringDictionary> TypedFunctionTestFollowers();
Ref<IyFastStringDictionary> NCNameFollowers();

// The same five sets keyed by (token, rule) as the parser forms its contexts
// (token * 128 + rule), for the tokenizer's fast path.
enum class TyXPath31FollowerSet : uint8_t { NamedFunctionRef, FunctionCall, EQName, TypedFunctionTest, NCName };
bool IsXPath31Follower(TyXPath31FollowerSet Set, int32_t ContextKey);

// The key of a rule context's text ("X_Comma[Expr]"), or -1 for a text that
// names no token and rule.
int32_t XPath31RuleContextKey(const QString &RuleContext);
// The text of a key; empty for -1. Kept for the life of the process.
const QString &XPath31RuleContextText(int32_t ContextKey);
