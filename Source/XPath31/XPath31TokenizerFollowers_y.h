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
