#include "XPath31/XPath31Functions_y.h"

#include "Collections/Assert_y.h"

#include <map>

const char *const W3CBaseURL = "https://www.w3.org";

namespace {
const char *const MODULE = "XPath31Functions_y";

struct TyFunctionRow {
    const char *Name;
    int Arity;
    const char *Signature;
    const char *Description;
    bool IsXSLT;
    bool IsPattern;
};

// Signatures as the Recommendations (Functions and Operators 3.1, XSLT 3.0)
// state them; descriptions are short summaries of what each function does.
const TyFunctionRow Rows[] = {
    {"array:append", 2, "array:append($array as array(*), $appendage as item()*) as array(*)",
     "Returns an array with one more member, the given value, added at the end.", false, false},
    {"array:filter", 2, "array:filter($array as array(*), $function as function(item()*) as xs:boolean) as array(*)",
     "Returns an array of those members of the input array for which the predicate function is true.", false, false},
    {"array:flatten", 1, "array:flatten($input as item()*) as item()*",
     "Replaces every array in the input sequence by its members, recursively, and returns the resulting sequence.",
     false, false},
    {"array:fold-left", 3,
     "array:fold-left($array as array(*), $zero as item()*, $function as function(item()*, item()*) as item()*) as "
     "item()*",
     "Combines the members of an array from left to right with an accumulating function, starting from a zero value.",
     false, false},
    {"array:fold-right", 3,
     "array:fold-right($array as array(*), $zero as item()*, $function as function(item()*, item()*) as item()*) as "
     "item()*",
     "Combines the members of an array from right to left with an accumulating function, starting from a zero value.",
     false, false},
    {"array:for-each", 2, "array:for-each($array as array(*), $action as function(item()*) as item()*) as array(*)",
     "Returns an array whose members are the results of applying a function to each member of the input array.", false,
     false},
    {"array:for-each-pair", 3,
     "array:for-each-pair($array1 as array(*), $array2 as array(*), $function as function(item()*, item()*) as "
     "item()*) as array(*)",
     "Returns an array made by applying a function to the members of two arrays at the same positions.", false, false},
    {"array:get", 2, "array:get($array as array(*), $position as xs:integer) as item()*",
     "Returns the member of an array at a given position.", false, false},
    {"array:head", 1, "array:head($array as array(*)) as item()*", "Returns the first member of an array.", false,
     false},
    {"array:insert-before", 3,
     "array:insert-before($array as array(*), $position as xs:integer, $member as item()*) as array(*)",
     "Returns an array with a new member inserted at a given position.", false, false},
    {"array:join", 1, "array:join($arrays as array(*)*) as array(*)",
     "Concatenates the members of several arrays into one array.", false, false},
    {"array:put", 3, "array:put($array as array(*), $position as xs:integer, $member as item()*) as array(*)",
     "Returns an array in which the member at a given position is replaced by a new value.", false, false},
    {"array:remove", 2, "array:remove($array as array(*), $positions as xs:integer*) as array(*)",
     "Returns an array without the members at the given positions.", false, false},
    {"array:reverse", 1, "array:reverse($array as array(*)) as array(*)",
     "Returns an array with the members of the input array in reverse order.", false, false},
    {"array:size", 1, "array:size($array as array(*)) as xs:integer", "Returns the number of members of an array.",
     false, false},
    {"array:sort", 1, "array:sort($array as array(*)) as array(*)",
     "Returns an array with the members of the input array sorted by their keys.", false, false},
    {"array:sort", 2, "array:sort($array as array(*), $collation as xs:string?) as array(*)",
     "Returns an array with the members of the input array sorted by their keys.", false, false},
    {"array:sort", 3,
     "array:sort($array as array(*), $collation as xs:string?, $key as function(item()*) as xs:anyAtomicType*) as "
     "array(*)",
     "Returns an array with the members of the input array sorted by their keys.", false, false},
    {"array:subarray", 2, "array:subarray($array as array(*), $start as xs:integer) as array(*)",
     "Returns the part of an array that starts at a given position, optionally with a given length.", false, false},
    {"array:subarray", 3, "array:subarray($array as array(*), $start as xs:integer, $length as xs:integer) as array(*)",
     "Returns the part of an array that starts at a given position, optionally with a given length.", false, false},
    {"array:tail", 1, "array:tail($array as array(*)) as array(*)",
     "Returns an array with all members of the input array except the first.", false, false},
    {"fn:QName", 2, "fn:QName($paramURI as xs:string?, $paramQName as xs:string) as xs:QName",
     "Builds an xs:QName from a namespace URI and a lexical QName.", false, false},
    {"fn:abs", 1, "fn:abs($arg as xs:numeric?) as xs:numeric?", "Returns the absolute value of $arg.", false, false},
    {"fn:adjust-date-to-timezone", 1, "fn:adjust-date-to-timezone($arg as xs:date?) as xs:date?",
     "Moves an xs:date value to another timezone, or removes its timezone.", false, false},
    {"fn:adjust-date-to-timezone", 2,
     "fn:adjust-date-to-timezone($arg as xs:date?, $timezone as xs:dayTimeDuration?) as xs:date?",
     "Moves an xs:date value to another timezone, or removes its timezone.", false, false},
    {"fn:adjust-dateTime-to-timezone", 1, "fn:adjust-dateTime-to-timezone($arg as xs:dateTime?) as xs:dateTime?",
     "Moves an xs:dateTime value to another timezone, or removes its timezone.", false, false},
    {"fn:adjust-dateTime-to-timezone", 2,
     "fn:adjust-dateTime-to-timezone($arg as xs:dateTime?, $timezone as xs:dayTimeDuration?) as xs:dateTime?",
     "Moves an xs:dateTime value to another timezone, or removes its timezone.", false, false},
    {"fn:adjust-time-to-timezone", 1, "fn:adjust-time-to-timezone($arg as xs:time?) as xs:time?",
     "Moves an xs:time value to another timezone, or removes its timezone.", false, false},
    {"fn:adjust-time-to-timezone", 2,
     "fn:adjust-time-to-timezone($arg as xs:time?, $timezone as xs:dayTimeDuration?) as xs:time?",
     "Moves an xs:time value to another timezone, or removes its timezone.", false, false},
    {"fn:analyze-string", 2,
     "fn:analyze-string($input as xs:string?, $pattern as xs:string) as element(fn:analyze-string-result)",
     "Analyzes a string using a regular expression, returning an XML structure that identifies which parts of the "
     "input string matched or failed to match the regular expression, and in the case of matched substrings, which "
     "substrings matched each capturing group in the regular expression.",
     false, false},
    {"fn:analyze-string", 3,
     "fn:analyze-string($input as xs:string?, $pattern as xs:string, $flags as xs:string) as "
     "element(fn:analyze-string-result)",
     "Analyzes a string using a regular expression, returning an XML structure that identifies which parts of the "
     "input string matched or failed to match the regular expression, and in the case of matched substrings, which "
     "substrings matched each capturing group in the regular expression.",
     false, false},
    {"fn:apply", 2, "fn:apply($function as function(*), $array as array(*)) as item()*",
     "Calls a function with the members of an array as its arguments.", false, false},
    {"fn:available-environment-variables", 0, "fn:available-environment-variables() as xs:string*",
     "Returns the names of the environment variables that the processor makes available.", false, false},
    {"fn:avg", 1, "fn:avg($arg as xs:anyAtomicType*) as xs:anyAtomicType?", "Returns the mean of a sequence of values.",
     false, false},
    {"fn:base-uri", 0, "fn:base-uri() as xs:anyURI?", "Returns the base URI of a node, by default the context node.",
     false, false},
    {"fn:base-uri", 1, "fn:base-uri($arg as node()?) as xs:anyURI?",
     "Returns the base URI of a node, by default the context node.", false, false},
    {"fn:boolean", 1, "fn:boolean($arg as item()*) as xs:boolean", "Returns the effective boolean value of a sequence.",
     false, false},
    {"fn:ceiling", 1, "fn:ceiling($arg as xs:numeric?) as xs:numeric?",
     "Rounds a number up to the nearest whole number.", false, false},
    {"fn:codepoint-equal", 2, "fn:codepoint-equal($comparand1 as xs:string?, $comparand2 as xs:string?) as xs:boolean?",
     "Tells whether two strings are equal codepoint by codepoint.", false, false},
    {"fn:codepoints-to-string", 1, "fn:codepoints-to-string($arg as xs:integer*) as xs:string",
     "Builds a string from a sequence of Unicode codepoints.", false, false},
    {"fn:collation-key", 1, "fn:collation-key($key as xs:string) as xs:base64Binary",
     "Returns a binary key that orders strings as the given collation compares them.", false, false},
    {"fn:collation-key", 2, "fn:collation-key($key as xs:string, $collation as xs:string) as xs:base64Binary",
     "Returns a binary key that orders strings as the given collation compares them.", false, false},
    {"fn:collection", 0, "fn:collection() as item()*",
     "Returns the items of a collection identified by a URI, or of the default collection.", false, false},
    {"fn:collection", 1, "fn:collection($arg as xs:string?) as item()*",
     "Returns the items of a collection identified by a URI, or of the default collection.", false, false},
    {"fn:compare", 2, "fn:compare($comparand1 as xs:string?, $comparand2 as xs:string?) as xs:integer?",
     "Compares two strings under a collation and returns -1, 0 or 1.", false, false},
    {"fn:compare", 3,
     "fn:compare($comparand1 as xs:string?, $comparand2 as xs:string?, $collation as xs:string) as xs:integer?",
     "Compares two strings under a collation and returns -1, 0 or 1.", false, false},
    {"fn:concat", 2,
     "fn:concat($arg1 as xs:anyAtomicType?, $arg2 as xs:anyAtomicType?, $... as xs:anyAtomicType?) as xs:string",
     "Returns the concatenation of the string values of the arguments.", false, false},
    {"fn:concat", 3,
     "fn:concat($arg1 as xs:anyAtomicType?, $arg2 as xs:anyAtomicType?, $... as xs:anyAtomicType?) as xs:string",
     "Returns the concatenation of the string values of the arguments.", false, false},
    {"fn:contains", 2, "fn:contains($arg1 as xs:string?, $arg2 as xs:string?) as xs:boolean",
     "Tells whether one string contains another.", false, false},
    {"fn:contains", 3, "fn:contains($arg1 as xs:string?, $arg2 as xs:string?, $collation as xs:string) as xs:boolean",
     "Tells whether one string contains another.", false, false},
    {"fn:contains-token", 2, "fn:contains-token($input as xs:string*, $token as xs:string) as xs:boolean",
     "Tells whether any string of the input, split at whitespace, equals the given token.", false, false},
    {"fn:contains-token", 3,
     "fn:contains-token($input as xs:string*, $token as xs:string, $collation as xs:string) as xs:boolean",
     "Tells whether any string of the input, split at whitespace, equals the given token.", false, false},
    {"fn:count", 1, "fn:count($arg as item()*) as xs:integer", "Returns the number of items in a sequence.", false,
     false},
    {"fn:current-date", 0, "fn:current-date() as xs:date", "Returns the current date, fixed for the whole evaluation.",
     false, false},
    {"fn:current-dateTime", 0, "fn:current-dateTime() as xs:dateTimeStamp",
     "Returns the current date and time, fixed for the whole evaluation.", false, false},
    {"fn:current-time", 0, "fn:current-time() as xs:time", "Returns the current time, fixed for the whole evaluation.",
     false, false},
    {"fn:data", 0, "fn:data() as xs:anyAtomicType*",
     "Returns the typed values of the items of a sequence, by default of the context item.", false, false},
    {"fn:data", 1, "fn:data($arg as item()*) as xs:anyAtomicType*",
     "Returns the typed values of the items of a sequence, by default of the context item.", false, false},
    {"fn:dateTime", 2, "fn:dateTime($arg1 as xs:date?, $arg2 as xs:time?) as xs:dateTime?",
     "Combines a date and a time into an xs:dateTime value.", false, false},
    {"fn:day-from-date", 1, "fn:day-from-date($arg as xs:date?) as xs:integer?",
     "Returns the day of the month of an xs:date value.", false, false},
    {"fn:day-from-dateTime", 1, "fn:day-from-dateTime($arg as xs:dateTime?) as xs:integer?",
     "Returns the day of the month of an xs:dateTime value.", false, false},
    {"fn:days-from-duration", 1, "fn:days-from-duration($arg as xs:duration?) as xs:integer?",
     "Returns the days component of a duration.", false, false},
    {"fn:deep-equal", 2, "fn:deep-equal($parameter1 as item()*, $parameter2 as item()*) as xs:boolean",
     "Tells whether two sequences are equal item by item, comparing nodes, maps and arrays by their contents.", false,
     false},
    {"fn:deep-equal", 3,
     "fn:deep-equal($parameter1 as item()*, $parameter2 as item()*, $collation as xs:string) as xs:boolean",
     "Tells whether two sequences are equal item by item, comparing nodes, maps and arrays by their contents.", false,
     false},
    {"fn:default-collation", 0, "fn:default-collation() as xs:string",
     "Returns the URI of the default collation of the static context.", false, false},
    {"fn:default-language", 0, "fn:default-language() as xs:language",
     "Returns the default language of the dynamic context.", false, false},
    {"fn:distinct-values", 1, "fn:distinct-values($arg as xs:anyAtomicType*) as xs:anyAtomicType*",
     "Returns the values of a sequence with duplicates removed.", false, false},
    {"fn:distinct-values", 2,
     "fn:distinct-values($arg as xs:anyAtomicType*, $collation as xs:string) as xs:anyAtomicType*",
     "Returns the values of a sequence with duplicates removed.", false, false},
    {"fn:doc", 1, "fn:doc($uri as xs:string?) as document-node()?",
     "Retrieves a document using a URI supplied as an xs:string, and returns the corresponding document node.", false,
     true},
    {"fn:doc-available", 1, "fn:doc-available($uri as xs:string?) as xs:boolean",
     "Tells whether a call of fn:doc with the same URI would return a document node.", false, false},
    {"fn:document-uri", 0, "fn:document-uri() as xs:anyURI?",
     "Returns the URI of the document that a node belongs to, by default the context node.", false, false},
    {"fn:document-uri", 1, "fn:document-uri($arg as node()?) as xs:anyURI?",
     "Returns the URI of the document that a node belongs to, by default the context node.", false, false},
    {"fn:element-with-id", 1, "fn:element-with-id($arg as xs:string*) as element()*",
     "Returns the elements whose ID-typed content matches one of the given IDs, like fn:id but selecting the element "
     "rather than its parent.",
     false, true},
    {"fn:element-with-id", 2, "fn:element-with-id($arg as xs:string*, $node as node()) as element()*",
     "Returns the elements whose ID-typed content matches one of the given IDs, like fn:id but selecting the element "
     "rather than its parent.",
     false, true},
    {"fn:empty", 1, "fn:empty($arg as item()*) as xs:boolean", "Tells whether a sequence is empty.", false, false},
    {"fn:encode-for-uri", 1, "fn:encode-for-uri($uri-part as xs:string?) as xs:string",
     "Escapes the characters of a string that may not appear in a URI path segment.", false, false},
    {"fn:ends-with", 2, "fn:ends-with($arg1 as xs:string?, $arg2 as xs:string?) as xs:boolean",
     "Tells whether one string ends with another.", false, false},
    {"fn:ends-with", 3, "fn:ends-with($arg1 as xs:string?, $arg2 as xs:string?, $collation as xs:string) as xs:boolean",
     "Tells whether one string ends with another.", false, false},
    {"fn:environment-variable", 1, "fn:environment-variable($name as xs:string) as xs:string?",
     "Returns the value of an environment variable, if the processor makes it available.", false, false},
    {"fn:error", 0, "fn:error() as none", "Raises a dynamic error with an optional code, description and error object.",
     false, false},
    {"fn:error", 1, "fn:error($code as xs:QName?) as none",
     "Raises a dynamic error with an optional code, description and error object.", false, false},
    {"fn:error", 2, "fn:error($code as xs:QName?, $description as xs:string) as none",
     "Raises a dynamic error with an optional code, description and error object.", false, false},
    {"fn:error", 3, "fn:error($code as xs:QName?, $description as xs:string, $error-object as item()*) as none",
     "Raises a dynamic error with an optional code, description and error object.", false, false},
    {"fn:escape-html-uri", 1, "fn:escape-html-uri($uri as xs:string?) as xs:string",
     "Escapes the non-ASCII characters of a URI as an HTML user agent would.", false, false},
    {"fn:exactly-one", 1, "fn:exactly-one($arg as item()*) as item()",
     "Returns its argument if it is one single item, and raises an error otherwise.", false, false},
    {"fn:exists", 1, "fn:exists($arg as item()*) as xs:boolean", "Tells whether a sequence holds at least one item.",
     false, false},
    {"fn:false", 0, "fn:false() as xs:boolean", "Returns the boolean value false.", false, false},
    {"fn:filter", 2, "fn:filter($seq as item()*, $f as function(item()) as xs:boolean) as item()*",
     "Returns the items of a sequence for which a predicate function returns true.", false, false},
    {"fn:floor", 1, "fn:floor($arg as xs:numeric?) as xs:numeric?", "Rounds a number down to the nearest whole number.",
     false, false},
    {"fn:fold-left", 3,
     "fn:fold-left($seq as item()*, $zero as item()*, $f as function(item()*, item()) as item()*) as item()*",
     "Combines the items of a sequence from left to right with an accumulating function, starting from a zero value.",
     false, false},
    {"fn:fold-right", 3,
     "fn:fold-right($seq as item()*, $zero as item()*, $f as function(item(), item()*) as item()*) as item()*",
     "Combines the items of a sequence from right to left with an accumulating function, starting from a zero value.",
     false, false},
    {"fn:for-each", 2, "fn:for-each($seq as item()*, $action as function(item()) as item()*) as item()*",
     "Applies a function to every item of a sequence and returns the results in order.", false, false},
    {"fn:for-each-pair", 3,
     "fn:for-each-pair($seq1 as item()*, $seq2 as item()*, $action as function(item(), item()) as item()*) as item()*",
     "Applies a function to the items of two sequences at the same positions and returns the results in order.", false,
     false},
    {"fn:format-date", 2, "fn:format-date($value as xs:date?, $picture as xs:string) as xs:string?",
     "Returns a string containing an xs:date value formatted for display.", false, false},
    {"fn:format-date", 5,
     "fn:format-date($value as xs:date?, $picture as xs:string, $language as xs:string?, $calendar as xs:string?, "
     "$place as xs:string?) as xs:string?",
     "Returns a string containing an xs:date value formatted for display.", false, false},
    {"fn:format-dateTime", 2, "fn:format-dateTime($value as xs:dateTime?, $picture as xs:string) as xs:string?",
     "Formats an xs:dateTime value as a string by a picture, with optional language, calendar and place.", false,
     false},
    {"fn:format-dateTime", 5,
     "fn:format-dateTime($value as xs:dateTime?, $picture as xs:string, $language as xs:string?, $calendar as "
     "xs:string?, $place as xs:string?) as xs:string?",
     "Formats an xs:dateTime value as a string by a picture, with optional language, calendar and place.", false,
     false},
    {"fn:format-integer", 2, "fn:format-integer($value as xs:integer?, $picture as xs:string) as xs:string",
     "Formats an integer as a string by a picture, such as a Roman numeral or a word.", false, false},
    {"fn:format-integer", 3,
     "fn:format-integer($value as xs:integer?, $picture as xs:string, $lang as xs:string?) as xs:string",
     "Formats an integer as a string by a picture, such as a Roman numeral or a word.", false, false},
    {"fn:format-number", 2, "fn:format-number($value as xs:numeric?, $picture as xs:string) as xs:string",
     "Formats a number as a string by a decimal picture and an optional decimal format.", false, false},
    {"fn:format-number", 3,
     "fn:format-number($value as xs:numeric?, $picture as xs:string, $decimal-format-name as xs:string?) as xs:string",
     "Formats a number as a string by a decimal picture and an optional decimal format.", false, false},
    {"fn:format-time", 2, "fn:format-time($value as xs:time?, $picture as xs:string) as xs:string?",
     "Formats an xs:time value as a string by a picture, with optional language, calendar and place.", false, false},
    {"fn:format-time", 5,
     "fn:format-time($value as xs:time?, $picture as xs:string, $language as xs:string?, $calendar as xs:string?, "
     "$place as xs:string?) as xs:string?",
     "Formats an xs:time value as a string by a picture, with optional language, calendar and place.", false, false},
    {"fn:function-arity", 1, "fn:function-arity($func as function(*)) as xs:integer",
     "Returns the number of arguments a function item takes.", false, false},
    {"fn:function-lookup", 2, "fn:function-lookup($name as xs:QName, $arity as xs:integer) as function(*)?",
     "Returns the function of a given name and arity, if it exists.", false, false},
    {"fn:function-name", 1, "fn:function-name($func as function(*)) as xs:QName?",
     "Returns the name of a function item, if it has one.", false, false},
    {"fn:generate-id", 0, "fn:generate-id() as xs:string",
     "Returns a string that identifies a node uniquely within the evaluation.", false, false},
    {"fn:generate-id", 1, "fn:generate-id($arg as node()?) as xs:string",
     "Returns a string that identifies a node uniquely within the evaluation.", false, false},
    {"fn:has-children", 0, "fn:has-children() as xs:boolean",
     "Tells whether a node has child nodes, by default the context node.", false, false},
    {"fn:has-children", 1, "fn:has-children($node as node()?) as xs:boolean",
     "Tells whether a node has child nodes, by default the context node.", false, false},
    {"fn:head", 1, "fn:head($arg as item()*) as item()?", "Returns the first item of a sequence.", false, false},
    {"fn:hours-from-dateTime", 1, "fn:hours-from-dateTime($arg as xs:dateTime?) as xs:integer?",
     "Returns the hours component of an xs:dateTime value.", false, false},
    {"fn:hours-from-duration", 1, "fn:hours-from-duration($arg as xs:duration?) as xs:integer?",
     "Returns the hours component of a duration.", false, false},
    {"fn:hours-from-time", 1, "fn:hours-from-time($arg as xs:time?) as xs:integer?",
     "Returns the hours component of an xs:time value.", false, false},
    {"fn:id", 1, "fn:id($arg as xs:string*) as element()*",
     "Returns the elements that carry one of the given ID values, in the document of a node.", false, true},
    {"fn:id", 2, "fn:id($arg as xs:string*, $node as node()) as element()*",
     "Returns the elements that carry one of the given ID values, in the document of a node.", false, true},
    {"fn:idref", 1, "fn:idref($arg as xs:string*) as node()*",
     "Returns the nodes whose IDREF values refer to one of the given IDs.", false, false},
    {"fn:idref", 2, "fn:idref($arg as xs:string*, $node as node()) as node()*",
     "Returns the nodes whose IDREF values refer to one of the given IDs.", false, false},
    {"fn:implicit-timezone", 0, "fn:implicit-timezone() as xs:dayTimeDuration",
     "Returns the implicit timezone of the dynamic context.", false, false},
    {"fn:in-scope-prefixes", 1, "fn:in-scope-prefixes($element as element()) as xs:string*",
     "Returns the namespace prefixes in scope on an element.", false, false},
    {"fn:index-of", 2, "fn:index-of($seq as xs:anyAtomicType*, $search as xs:anyAtomicType) as xs:integer*",
     "Returns the positions at which a value occurs in a sequence.", false, false},
    {"fn:index-of", 3,
     "fn:index-of($seq as xs:anyAtomicType*, $search as xs:anyAtomicType, $collation as xs:string) as xs:integer*",
     "Returns the positions at which a value occurs in a sequence.", false, false},
    {"fn:innermost", 1, "fn:innermost($nodes as node()*) as node()*",
     "Returns the nodes of a sequence that are not ancestors of other nodes of the sequence.", false, false},
    {"fn:insert-before", 3,
     "fn:insert-before($target as item()*, $position as xs:integer, $inserts as item()*) as item()*",
     "Returns a sequence with other items inserted at a given position.", false, false},
    {"fn:iri-to-uri", 1, "fn:iri-to-uri($iri as xs:string?) as xs:string",
     "Escapes the characters of an IRI that are not allowed in a URI.", false, false},
    {"fn:json-doc", 1, "fn:json-doc($href as xs:string?) as item()?",
     "Reads a JSON resource from a URI and returns it as maps, arrays and atomic values.", false, false},
    {"fn:json-doc", 2, "fn:json-doc($href as xs:string?, $options as map(*)) as item()?",
     "Reads a JSON resource from a URI and returns it as maps, arrays and atomic values.", false, false},
    {"fn:json-to-xml", 1, "fn:json-to-xml($json-text as xs:string?) as document-node()?",
     "Converts JSON text into its XML representation.", false, false},
    {"fn:json-to-xml", 2, "fn:json-to-xml($json-text as xs:string?, $options as map(*)) as document-node()?",
     "Converts JSON text into its XML representation.", false, false},
    {"fn:lang", 1, "fn:lang($testlang as xs:string?) as xs:boolean",
     "Tells whether the language of a node, given by xml:lang, matches a language.", false, false},
    {"fn:lang", 2, "fn:lang($testlang as xs:string?, $node as node()) as xs:boolean",
     "Tells whether the language of a node, given by xml:lang, matches a language.", false, false},
    {"fn:last", 0, "fn:last() as xs:integer", "Returns the size of the dynamic context, the position of the last item.",
     false, false},
    {"fn:load-xquery-module", 1, "fn:load-xquery-module($module-uri as xs:string) as map(*)",
     "Loads an XQuery library module and returns its functions and variables as a map.", false, false},
    {"fn:load-xquery-module", 2, "fn:load-xquery-module($module-uri as xs:string, $options as map(*)) as map(*)",
     "Loads an XQuery library module and returns its functions and variables as a map.", false, false},
    {"fn:local-name", 0, "fn:local-name() as xs:string",
     "Returns the local part of the name of a node, by default the context node.", false, false},
    {"fn:local-name", 1, "fn:local-name($arg as node()?) as xs:string",
     "Returns the local part of the name of a node, by default the context node.", false, false},
    {"fn:local-name-from-QName", 1, "fn:local-name-from-QName($arg as xs:QName?) as xs:NCName?",
     "Returns the local part of an xs:QName.", false, false},
    {"fn:lower-case", 1, "fn:lower-case($arg as xs:string?) as xs:string", "Converts a string to lower case.", false,
     false},
    {"fn:matches", 2, "fn:matches($input as xs:string?, $pattern as xs:string) as xs:boolean",
     "Tells whether a string matches a regular expression.", false, false},
    {"fn:matches", 3, "fn:matches($input as xs:string?, $pattern as xs:string, $flags as xs:string) as xs:boolean",
     "Tells whether a string matches a regular expression.", false, false},
    {"fn:max", 1, "fn:max($arg as xs:anyAtomicType*) as xs:anyAtomicType?", "Returns the largest value of a sequence.",
     false, false},
    {"fn:max", 2, "fn:max($arg as xs:anyAtomicType*, $collation as xs:string) as xs:anyAtomicType?",
     "Returns the largest value of a sequence.", false, false},
    {"fn:min", 1, "fn:min($arg as xs:anyAtomicType*) as xs:anyAtomicType?", "Returns the smallest value of a sequence.",
     false, false},
    {"fn:min", 2, "fn:min($arg as xs:anyAtomicType*, $collation as xs:string) as xs:anyAtomicType?",
     "Returns the smallest value of a sequence.", false, false},
    {"fn:minutes-from-dateTime", 1, "fn:minutes-from-dateTime($arg as xs:dateTime?) as xs:integer?",
     "Returns the minutes component of an xs:dateTime value.", false, false},
    {"fn:minutes-from-duration", 1, "fn:minutes-from-duration($arg as xs:duration?) as xs:integer?",
     "Returns the minutes component of a duration.", false, false},
    {"fn:minutes-from-time", 1, "fn:minutes-from-time($arg as xs:time?) as xs:integer?",
     "Returns the minutes component of an xs:time value.", false, false},
    {"fn:month-from-date", 1, "fn:month-from-date($arg as xs:date?) as xs:integer?",
     "Returns the month of an xs:date value.", false, false},
    {"fn:month-from-dateTime", 1, "fn:month-from-dateTime($arg as xs:dateTime?) as xs:integer?",
     "Returns the month of an xs:dateTime value.", false, false},
    {"fn:months-from-duration", 1, "fn:months-from-duration($arg as xs:duration?) as xs:integer?",
     "Returns the months component of a duration.", false, false},
    {"fn:name", 0, "fn:name() as xs:string",
     "Returns the name of a node as written, with its prefix, by default of the context node.", false, false},
    {"fn:name", 1, "fn:name($arg as node()?) as xs:string",
     "Returns the name of a node as written, with its prefix, by default of the context node.", false, false},
    {"fn:namespace-uri", 0, "fn:namespace-uri() as xs:anyURI",
     "Returns the namespace URI of the name of a node, by default the context node.", false, false},
    {"fn:namespace-uri", 1, "fn:namespace-uri($arg as node()?) as xs:anyURI",
     "Returns the namespace URI of the name of a node, by default the context node.", false, false},
    {"fn:namespace-uri-for-prefix", 2,
     "fn:namespace-uri-for-prefix($prefix as xs:string?, $element as element()) as xs:anyURI?",
     "Returns the namespace URI bound to a prefix on an element.", false, false},
    {"fn:namespace-uri-from-QName", 1, "fn:namespace-uri-from-QName($arg as xs:QName?) as xs:anyURI?",
     "Returns the namespace URI of an xs:QName.", false, false},
    {"fn:nilled", 0, "fn:nilled() as xs:boolean", "Tells whether an element is nilled, by default the context node.",
     false, false},
    {"fn:nilled", 1, "fn:nilled($arg as node()?) as xs:boolean?",
     "Tells whether an element is nilled, by default the context node.", false, false},
    {"fn:node-name", 0, "fn:node-name() as xs:QName?",
     "Returns the name of a node as an xs:QName, by default of the context node.", false, false},
    {"fn:node-name", 1, "fn:node-name($arg as node()?) as xs:QName?",
     "Returns the name of a node as an xs:QName, by default of the context node.", false, false},
    {"fn:normalize-space", 0, "fn:normalize-space() as xs:string",
     "Trims leading and trailing whitespace and collapses inner whitespace to single spaces.", false, false},
    {"fn:normalize-space", 1, "fn:normalize-space($arg as xs:string?) as xs:string",
     "Trims leading and trailing whitespace and collapses inner whitespace to single spaces.", false, false},
    {"fn:normalize-unicode", 1, "fn:normalize-unicode($arg as xs:string?) as xs:string",
     "Returns a string in a Unicode normalization form, NFC by default.", false, false},
    {"fn:normalize-unicode", 2,
     "fn:normalize-unicode($arg as xs:string?, $normalizationForm as xs:string) as xs:string",
     "Returns a string in a Unicode normalization form, NFC by default.", false, false},
    {"fn:not", 1, "fn:not($arg as item()*) as xs:boolean",
     "Returns the negation of the effective boolean value of a sequence.", false, false},
    {"fn:number", 0, "fn:number() as xs:double", "Converts a value to an xs:double, giving NaN where it cannot.", false,
     false},
    {"fn:number", 1, "fn:number($arg as xs:anyAtomicType?) as xs:double",
     "Converts a value to an xs:double, giving NaN where it cannot.", false, false},
    {"fn:one-or-more", 1, "fn:one-or-more($arg as item()*) as item()+",
     "Returns its argument if it holds at least one item, and raises an error otherwise.", false, false},
    {"fn:outermost", 1, "fn:outermost($nodes as node()*) as node()*",
     "Returns the nodes of a sequence that have no ancestor in the sequence.", false, false},
    {"fn:parse-ietf-date", 1, "fn:parse-ietf-date($value as xs:string?) as xs:dateTime?",
     "Parses a date in the formats common in Internet mail and HTTP headers.", false, false},
    {"fn:parse-json", 1, "fn:parse-json($json-text as xs:string?) as item()?",
     "Parses JSON text into maps, arrays and atomic values.", false, false},
    {"fn:parse-json", 2, "fn:parse-json($json-text as xs:string?, $options as map(*)) as item()?",
     "Parses JSON text into maps, arrays and atomic values.", false, false},
    {"fn:parse-xml", 1, "fn:parse-xml($arg as xs:string?) as document-node(element(*))?",
     "Parses a string as an XML document and returns its document node.", false, false},
    {"fn:parse-xml-fragment", 1, "fn:parse-xml-fragment($arg as xs:string?) as document-node()?",
     "Parses a string as an XML external entity and returns a document node holding its content.", false, false},
    {"fn:path", 0, "fn:path() as xs:string?",
     "Returns a path expression that selects a node from the root of its tree, by default the context node.", false,
     false},
    {"fn:path", 1, "fn:path($arg as node()?) as xs:string?",
     "Returns a path expression that selects a node from the root of its tree, by default the context node.", false,
     false},
    {"fn:position", 0, "fn:position() as xs:integer",
     "Returns the position of the context item within the items being processed.", false, false},
    {"fn:prefix-from-QName", 1, "fn:prefix-from-QName($arg as xs:QName?) as xs:NCName?",
     "Returns the prefix of an xs:QName.", false, false},
    {"fn:random-number-generator", 0, "fn:random-number-generator() as map(xs:string, item())",
     "Returns a map with a random number, a function for the next generator and a function that permutes a sequence.",
     false, false},
    {"fn:random-number-generator", 1,
     "fn:random-number-generator($seed as xs:anyAtomicType?) as map(xs:string, item())",
     "Returns a map with a random number, a function for the next generator and a function that permutes a sequence.",
     false, false},
    {"fn:remove", 2, "fn:remove($target as item()*, $position as xs:integer) as item()*",
     "Returns a sequence without the item at a given position.", false, false},
    {"fn:replace", 3, "fn:replace($input as xs:string?, $pattern as xs:string, $replacement as xs:string) as xs:string",
     "Replaces the parts of a string that match a regular expression.", false, false},
    {"fn:replace", 4,
     "fn:replace($input as xs:string?, $pattern as xs:string, $replacement as xs:string, $flags as xs:string) as "
     "xs:string",
     "Replaces the parts of a string that match a regular expression.", false, false},
    {"fn:resolve-QName", 2, "fn:resolve-QName($qname as xs:string?, $element as element()) as xs:QName?",
     "Turns a lexical QName into an xs:QName using the namespaces in scope on an element.", false, false},
    {"fn:resolve-uri", 1, "fn:resolve-uri($relative as xs:string?) as xs:anyURI?",
     "Resolves a relative URI against a base URI.", false, false},
    {"fn:resolve-uri", 2, "fn:resolve-uri($relative as xs:string?, $base as xs:string) as xs:anyURI?",
     "Resolves a relative URI against a base URI.", false, false},
    {"fn:reverse", 1, "fn:reverse($arg as item()*) as item()*", "Returns the items of a sequence in reverse order.",
     false, false},
    {"fn:root", 0, "fn:root() as node()",
     "Returns the root of the tree that a node belongs to, by default the context node.", false, true},
    {"fn:root", 1, "fn:root($arg as node()?) as node()?",
     "Returns the root of the tree that a node belongs to, by default the context node.", false, true},
    {"fn:round", 1, "fn:round($arg as xs:numeric?) as xs:numeric?",
     "Rounds a number to the nearest value with a given precision, halves rounding up.", false, false},
    {"fn:round", 2, "fn:round($arg as xs:numeric?, $precision as xs:integer) as xs:numeric?",
     "Rounds a number to the nearest value with a given precision, halves rounding up.", false, false},
    {"fn:round-half-to-even", 1, "fn:round-half-to-even($arg as xs:numeric?) as xs:numeric?",
     "Rounds a number to the nearest value with a given precision, halves rounding to the even neighbour.", false,
     false},
    {"fn:round-half-to-even", 2, "fn:round-half-to-even($arg as xs:numeric?, $precision as xs:integer) as xs:numeric?",
     "Rounds a number to the nearest value with a given precision, halves rounding to the even neighbour.", false,
     false},
    {"fn:seconds-from-dateTime", 1, "fn:seconds-from-dateTime($arg as xs:dateTime?) as xs:decimal?",
     "Returns the seconds component of an xs:dateTime value.", false, false},
    {"fn:seconds-from-duration", 1, "fn:seconds-from-duration($arg as xs:duration?) as xs:decimal?",
     "Returns the seconds component of a duration.", false, false},
    {"fn:seconds-from-time", 1, "fn:seconds-from-time($arg as xs:time?) as xs:decimal?",
     "Returns the seconds component of an xs:time value.", false, false},
    {"fn:serialize", 1, "fn:serialize($arg as item()*) as xs:string",
     "Serializes a sequence to a string with optional serialization parameters.", false, false},
    {"fn:serialize", 2, "fn:serialize($arg as item()*, $params as item()?) as xs:string",
     "Serializes a sequence to a string with optional serialization parameters.", false, false},
    {"fn:sort", 1, "fn:sort($input as item()*) as item()*",
     "Sorts a sequence by the keys of its items, with an optional collation and key function.", false, false},
    {"fn:sort", 2, "fn:sort($input as item()*, $collation as xs:string?) as item()*",
     "Sorts a sequence by the keys of its items, with an optional collation and key function.", false, false},
    {"fn:sort", 3,
     "fn:sort($input as item()*, $collation as xs:string?, $key as function(item()) as xs:anyAtomicType*) as item()*",
     "Sorts a sequence by the keys of its items, with an optional collation and key function.", false, false},
    {"fn:starts-with", 2, "fn:starts-with($arg1 as xs:string?, $arg2 as xs:string?) as xs:boolean",
     "Tells whether one string starts with another.", false, false},
    {"fn:starts-with", 3,
     "fn:starts-with($arg1 as xs:string?, $arg2 as xs:string?, $collation as xs:string) as xs:boolean",
     "Tells whether one string starts with another.", false, false},
    {"fn:static-base-uri", 0, "fn:static-base-uri() as xs:anyURI?", "Returns the base URI of the static context.",
     false, false},
    {"fn:string", 0, "fn:string() as xs:string", "Returns the string value of an item, by default the context item.",
     false, false},
    {"fn:string", 1, "fn:string($arg as item()?) as xs:string",
     "Returns the string value of an item, by default the context item.", false, false},
    {"fn:string-join", 1, "fn:string-join($arg1 as xs:anyAtomicType*) as xs:string",
     "Joins the string values of a sequence, with an optional separator.", false, false},
    {"fn:string-join", 2, "fn:string-join($arg1 as xs:anyAtomicType*, $arg2 as xs:string) as xs:string",
     "Joins the string values of a sequence, with an optional separator.", false, false},
    {"fn:string-length", 0, "fn:string-length() as xs:integer",
     "Returns the number of characters of a string, by default of the context item.", false, false},
    {"fn:string-length", 1, "fn:string-length($arg as xs:string?) as xs:integer",
     "Returns the number of characters of a string, by default of the context item.", false, false},
    {"fn:string-to-codepoints", 1, "fn:string-to-codepoints($arg as xs:string?) as xs:integer*",
     "Returns the Unicode codepoints of the characters of a string.", false, false},
    {"fn:subsequence", 2, "fn:subsequence($sourceSeq as item()*, $startingLoc as xs:double) as item()*",
     "Returns the items of a sequence from a start position, optionally up to a length.", false, false},
    {"fn:subsequence", 3,
     "fn:subsequence($sourceSeq as item()*, $startingLoc as xs:double, $length as xs:double) as item()*",
     "Returns the items of a sequence from a start position, optionally up to a length.", false, false},
    {"fn:substring", 2, "fn:substring($sourceString as xs:string?, $start as xs:double) as xs:string",
     "Returns the characters of a string from a start position, optionally up to a length.", false, false},
    {"fn:substring", 3,
     "fn:substring($sourceString as xs:string?, $start as xs:double, $length as xs:double) as xs:string",
     "Returns the characters of a string from a start position, optionally up to a length.", false, false},
    {"fn:substring-after", 2, "fn:substring-after($arg1 as xs:string?, $arg2 as xs:string?) as xs:string",
     "Returns the part of a string after the first occurrence of another string.", false, false},
    {"fn:substring-after", 3,
     "fn:substring-after($arg1 as xs:string?, $arg2 as xs:string?, $collation as xs:string) as xs:string",
     "Returns the part of a string after the first occurrence of another string.", false, false},
    {"fn:substring-before", 2, "fn:substring-before($arg1 as xs:string?, $arg2 as xs:string?) as xs:string",
     "Returns the part of a string before the first occurrence of another string.", false, false},
    {"fn:substring-before", 3,
     "fn:substring-before($arg1 as xs:string?, $arg2 as xs:string?, $collation as xs:string) as xs:string",
     "Returns the part of a string before the first occurrence of another string.", false, false},
    {"fn:sum", 1, "fn:sum($arg as xs:anyAtomicType*) as xs:anyAtomicType",
     "Returns the sum of a sequence of values, or a zero value for an empty sequence.", false, false},
    {"fn:sum", 2, "fn:sum($arg as xs:anyAtomicType*, $zero as xs:anyAtomicType?) as xs:anyAtomicType?",
     "Returns the sum of a sequence of values, or a zero value for an empty sequence.", false, false},
    {"fn:tail", 1, "fn:tail($arg as item()*) as item()*", "Returns all items of a sequence except the first.", false,
     false},
    {"fn:timezone-from-date", 1, "fn:timezone-from-date($arg as xs:date?) as xs:dayTimeDuration?",
     "Returns the timezone of an xs:date value.", false, false},
    {"fn:timezone-from-dateTime", 1, "fn:timezone-from-dateTime($arg as xs:dateTime?) as xs:dayTimeDuration?",
     "Returns the timezone of an xs:dateTime value.", false, false},
    {"fn:timezone-from-time", 1, "fn:timezone-from-time($arg as xs:time?) as xs:dayTimeDuration?",
     "Returns the timezone of an xs:time value.", false, false},
    {"fn:tokenize", 1, "fn:tokenize($input as xs:string?) as xs:string*",
     "Splits a string at the matches of a regular expression, or at whitespace.", false, false},
    {"fn:tokenize", 2, "fn:tokenize($input as xs:string?, $pattern as xs:string) as xs:string*",
     "Splits a string at the matches of a regular expression, or at whitespace.", false, false},
    {"fn:tokenize", 3, "fn:tokenize($input as xs:string?, $pattern as xs:string, $flags as xs:string) as xs:string*",
     "Splits a string at the matches of a regular expression, or at whitespace.", false, false},
    {"fn:trace", 1, "fn:trace($value as item()*) as item()*",
     "Returns its input unchanged and reports it, with an optional label, for diagnosis.", false, false},
    {"fn:trace", 2, "fn:trace($value as item()*, $label as xs:string) as item()*",
     "Returns its input unchanged and reports it, with an optional label, for diagnosis.", false, false},
    {"fn:transform", 1, "fn:transform($options as map(*)) as map(*)",
     "Runs an XSLT transformation described by a map of options and returns its results as a map.", false, false},
    {"fn:translate", 3,
     "fn:translate($arg as xs:string?, $mapString as xs:string, $transString as xs:string) as xs:string",
     "Replaces or removes single characters of a string by a character mapping.", false, false},
    {"fn:true", 0, "fn:true() as xs:boolean", "Returns the boolean value true.", false, false},
    {"fn:unordered", 1, "fn:unordered($sourceSeq as item()*) as item()*",
     "Returns the items of a sequence in an order the processor chooses.", false, false},
    {"fn:unparsed-text", 1, "fn:unparsed-text($href as xs:string?) as xs:string?",
     "Reads a text resource from a URI and returns it as a string.", false, false},
    {"fn:unparsed-text", 2, "fn:unparsed-text($href as xs:string?, $encoding as xs:string) as xs:string?",
     "Reads a text resource from a URI and returns it as a string.", false, false},
    {"fn:unparsed-text-available", 1, "fn:unparsed-text-available($href as xs:string?) as xs:boolean",
     "Tells whether a call of fn:unparsed-text with the same arguments would succeed.", false, false},
    {"fn:unparsed-text-available", 2,
     "fn:unparsed-text-available($href as xs:string?, $encoding as xs:string) as xs:boolean",
     "Tells whether a call of fn:unparsed-text with the same arguments would succeed.", false, false},
    {"fn:unparsed-text-lines", 1, "fn:unparsed-text-lines($href as xs:string?) as xs:string*",
     "Reads a text resource from a URI and returns its lines.", false, false},
    {"fn:unparsed-text-lines", 2, "fn:unparsed-text-lines($href as xs:string?, $encoding as xs:string) as xs:string*",
     "Reads a text resource from a URI and returns its lines.", false, false},
    {"fn:upper-case", 1, "fn:upper-case($arg as xs:string?) as xs:string", "Converts a string to upper case.", false,
     false},
    {"fn:uri-collection", 0, "fn:uri-collection() as xs:anyURI*",
     "Returns the URIs of the resources of a collection, or of the default collection.", false, false},
    {"fn:uri-collection", 1, "fn:uri-collection($arg as xs:string?) as xs:anyURI*",
     "Returns the URIs of the resources of a collection, or of the default collection.", false, false},
    {"fn:xml-to-json", 1, "fn:xml-to-json($input as node()?) as xs:string?",
     "Converts the XML representation of JSON back into JSON text.", false, false},
    {"fn:xml-to-json", 2, "fn:xml-to-json($input as node()?, $options as map(*)) as xs:string?",
     "Converts the XML representation of JSON back into JSON text.", false, false},
    {"fn:year-from-date", 1, "fn:year-from-date($arg as xs:date?) as xs:integer?",
     "Returns the year of an xs:date value.", false, false},
    {"fn:year-from-dateTime", 1, "fn:year-from-dateTime($arg as xs:dateTime?) as xs:integer?",
     "Returns the year of an xs:dateTime value.", false, false},
    {"fn:years-from-duration", 1, "fn:years-from-duration($arg as xs:duration?) as xs:integer?",
     "Returns the years component of a duration.", false, false},
    {"fn:zero-or-one", 1, "fn:zero-or-one($arg as item()*) as item()?",
     "Returns its argument if it holds at most one item, and raises an error otherwise.", false, false},
    {"map:contains", 2, "map:contains($map as map(*), $key as xs:anyAtomicType) as xs:boolean",
     "Tells whether a map has an entry with a given key.", false, false},
    {"map:entry", 2, "map:entry($key as xs:anyAtomicType, $value as item()*) as map(*)",
     "Returns a map with a single entry.", false, false},
    {"map:find", 2, "map:find($input as item()*, $key as xs:anyAtomicType) as array(*)",
     "Searches a sequence of maps and arrays, at any depth, for the entries with a given key and returns their values "
     "as an array.",
     false, false},
    {"map:for-each", 2,
     "map:for-each($map as map(*), $action as function(xs:anyAtomicType, item()*) as item()*) as item()*",
     "Applies a function to every key and value of a map and returns the results.", false, false},
    {"map:get", 2, "map:get($map as map(*), $key as xs:anyAtomicType) as item()*",
     "Returns the value of the entry with a given key.", false, false},
    {"map:keys", 1, "map:keys($map as map(*)) as xs:anyAtomicType*", "Returns the keys of a map.", false, false},
    {"map:merge", 1, "map:merge($maps as map(*)*) as map(*)",
     "Combines the entries of several maps into one map, with options for duplicate keys.", false, false},
    {"map:merge", 2, "map:merge($maps as map(*)*, $options as map(*)) as map(*)",
     "Combines the entries of several maps into one map, with options for duplicate keys.", false, false},
    {"map:put", 3, "map:put($map as map(*), $key as xs:anyAtomicType, $value as item()*) as map(*)",
     "Returns a map with an entry added or replaced.", false, false},
    {"map:remove", 2, "map:remove($map as map(*), $keys as xs:anyAtomicType*) as map(*)",
     "Returns a map without the entries of the given keys.", false, false},
    {"map:size", 1, "map:size($map as map(*)) as xs:integer", "Returns the number of entries of a map.", false, false},
    {"math:acos", 1, "math:acos($arg as xs:double?) as xs:double?", "Returns the arc cosine of a number, in radians.",
     false, false},
    {"math:asin", 1, "math:asin($arg as xs:double?) as xs:double?", "Returns the arc sine of a number, in radians.",
     false, false},
    {"math:atan", 1, "math:atan($arg as xs:double?) as xs:double?", "Returns the arc tangent of a number, in radians.",
     false, false},
    {"math:atan2", 2, "math:atan2($y as xs:double, $x as xs:double) as xs:double",
     "Returns the angle, in radians, of the point with the given y and x coordinates.", false, false},
    {"math:cos", 1, "math:cos($θ as xs:double?) as xs:double?", "Returns the cosine of an angle given in radians.",
     false, false},
    {"math:exp", 1, "math:exp($arg as xs:double?) as xs:double?", "Returns e raised to the power of a number.", false,
     false},
    {"math:exp10", 1, "math:exp10($arg as xs:double?) as xs:double?", "Returns ten raised to the power of a number.",
     false, false},
    {"math:log", 1, "math:log($arg as xs:double?) as xs:double?", "Returns the natural logarithm of a number.", false,
     false},
    {"math:log10", 1, "math:log10($arg as xs:double?) as xs:double?", "Returns the base-ten logarithm of a number.",
     false, false},
    {"math:pi", 0, "math:pi() as xs:double", "Returns an approximation to the mathematical constant π.", false, false},
    {"math:pow", 2, "math:pow($x as xs:double?, $y as xs:numeric) as xs:double?",
     "Returns one number raised to the power of another.", false, false},
    {"math:sin", 1, "math:sin($θ as xs:double?) as xs:double?", "Returns the sine of an angle given in radians.", false,
     false},
    {"math:sqrt", 1, "math:sqrt($arg as xs:double?) as xs:double?", "Returns the non-negative square root of a number.",
     false, false},
    {"math:tan", 1, "math:tan($θ as xs:double?) as xs:double?", "Returns the tangent of an angle given in radians.",
     false, false},
    {"fn:accumulator-after", 1, "fn:accumulator-after($name as xs:string) as item()*",
     "Returns the value of an accumulator after the context node and its descendants are visited.", true, false},
    {"fn:accumulator-before", 1, "fn:accumulator-before($name as xs:string) as item()*",
     "Returns the value of an accumulator before the context node is visited.", true, false},
    {"fn:available-system-properties", 0, "fn:available-system-properties() as xs:QName*",
     "Returns the names of the system properties the processor offers.", true, false},
    {"fn:copy-of", 0, "fn:copy-of() as item()",
     "Returns a deep copy of its input, by default the context item, which is useful in streaming.", true, false},
    {"fn:copy-of", 1, "fn:copy-of($input as item()*) as item()*",
     "Returns a deep copy of its input, by default the context item, which is useful in streaming.", true, false},
    {"fn:current", 0, "fn:current() as item()",
     "Returns the item that was the context item at the start of the XPath expression.", true, false},
    {"fn:current-group", 0, "fn:current-group() as item()*", "Returns the group being processed by xsl:for-each-group.",
     true, false},
    {"fn:current-grouping-key", 0, "fn:current-grouping-key() as xs:anyAtomicType*",
     "Returns the grouping key of the group being processed by xsl:for-each-group.", true, false},
    {"fn:current-merge-group", 0, "fn:current-merge-group() as item()*",
     "Returns the items of the current merge group, optionally of one merge source.", true, false},
    {"fn:current-merge-group", 1, "fn:current-merge-group($source as xs:string) as item()*",
     "Returns the items of the current merge group, optionally of one merge source.", true, false},
    {"fn:current-merge-key", 0, "fn:current-merge-key() as xs:anyAtomicType*",
     "Returns the merge key of the merge group being processed by xsl:merge.", true, false},
    {"fn:current-output-uri", 0, "fn:current-output-uri() as xs:string?",
     "Returns the URI of the result document being written.", true, false},
    {"fn:document", 1, "fn:document($uri-sequence as item()*) as node()*",
     "Loads the documents named by URIs, resolved against a base node.", true, false},
    {"fn:document", 2, "fn:document($uri-sequence as item()*, $base-node as node()) as node()*",
     "Loads the documents named by URIs, resolved against a base node.", true, false},
    {"fn:element-available", 1, "fn:element-available($element-name as xs:string) as xs:boolean",
     "Tells whether an instruction or extension element is available.", true, false},
    {"fn:function-available", 1, "fn:function-available($function-name as xs:string) as xs:boolean",
     "Tells whether a function of a given name, and optionally arity, is available.", true, false},
    {"fn:function-available", 2,
     "fn:function-available($function-name as xs:string, $arity as xs:integer) as xs:boolean",
     "Tells whether a function of a given name, and optionally arity, is available.", true, false},
    {"fn:key", 2, "fn:key($key-name as xs:string, $key-value as xs:anyAtomicType*) as node()*",
     "Returns the nodes that match a supplied key value.", true, true},
    {"fn:key", 3, "fn:key($key-name as xs:string, $key-value as xs:anyAtomicType*, $top as node()) as node()*",
     "Returns the nodes that match a supplied key value.", true, true},
    {"fn:regex-group", 1, "fn:regex-group($group-number as xs:integer) as xs:string",
     "Returns the part of the current match of xsl:analyze-string that a capturing group matched.", true, false},
    {"fn:snapshot", 0, "fn:snapshot() as item()",
     "Returns a copy of its input, by default the context item, that keeps the ancestors and their attributes.", true,
     false},
    {"fn:snapshot", 1, "fn:snapshot($input as item()*) as item()*",
     "Returns a copy of its input, by default the context item, that keeps the ancestors and their attributes.", true,
     false},
    {"fn:stream-available", 1, "fn:stream-available($uri as xs:string?) as xs:boolean",
     "Tells whether a document can be read by streaming.", true, false},
    {"fn:system-property", 1, "fn:system-property($property-name as xs:string) as xs:string",
     "Returns the value of a system property of the processor.", true, false},
    {"fn:type-available", 1, "fn:type-available($type-name as xs:string) as xs:boolean",
     "Tells whether a schema type of a given name is available.", true, false},
    {"fn:unparsed-entity-public-id", 1, "fn:unparsed-entity-public-id($entity-name as xs:string) as xs:string",
     "Returns the public identifier of an unparsed entity.", true, false},
    {"fn:unparsed-entity-public-id", 2,
     "fn:unparsed-entity-public-id($entity-name as xs:string, $doc as node()) as xs:string",
     "Returns the public identifier of an unparsed entity.", true, false},
    {"fn:unparsed-entity-uri", 1, "fn:unparsed-entity-uri($entity-name as xs:string) as xs:anyURI",
     "Returns the URI of an unparsed entity.", true, false},
    {"fn:unparsed-entity-uri", 2, "fn:unparsed-entity-uri($entity-name as xs:string, $doc as node()) as xs:anyURI",
     "Returns the URI of an unparsed entity.", true, false},
};

using TyStaging = std::map<QString, QString>;

struct TyStagingTables {
    TyStaging ArrayArrow, ArrayCall, FnXPathPrefixedArrow, FnXPathPrefixedCall, FnXPathLocalArrow, FnXPathLocalCall,
        FnXSLTPrefixedArrow, FnXSLTPrefixedCall, FnXSLTLocalArrow, FnXSLTLocalCall, PatternLocalArrow, PatternLocalCall,
        MapArrow, MapCall, MathArrow, MathCall;
};

struct TyPapers {
    Ref<IyXPath31Paper> XPath31Arrow, XPath31Call, XSLT30Arrow, XSLT30Call, PatternArrow, PatternCall;
};

QString CallPattern(int Arity) {
    if (Arity == 0)
        return QStringLiteral("(!)");
    QString p = QStringLiteral("(#");
    for (int i = 1; i < Arity; ++i)
        p += QStringLiteral(", #");
    return p + u')';
}

bool IsClean(const QString &Text) {
    if (Text.isEmpty())
        return false;
    const auto edge = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    return !edge(Text.front()) && !edge(Text.back()) && !Text.contains(QStringLiteral("  ")) && !Text.contains(u'\t') &&
           !Text.contains(u'\n') && !Text.contains(u'\r');
}

QString Link(const char *Path, const QString &Fragment) {
    return QString::fromLatin1(W3CBaseURL) + QString::fromLatin1(Path) + QStringLiteral("#func-") + Fragment;
}

void AddXPath31Function(TyStagingTables &T, const TyFunctionRow &Row) {
    const QString name = QString::fromUtf8(Row.Name);
    const QString signature = QString::fromUtf8(Row.Signature);
    const QString description = QString::fromUtf8(Row.Description);
    yAssert(IsClean(signature) && IsClean(description) && description.endsWith(u'.'), MODULE, __LINE__);
    if (Row.Arity < 0 || Row.Arity > 5)
        throw CyShouldNeverHappenException();
    const qsizetype colon = name.indexOf(u':');
    yAssert(colon > 0, MODULE, __LINE__);
    const QString prefix = name.left(colon + 1);
    const QString local = name.mid(colon + 1);
    QString uri;
    if (prefix == u"array:")
        uri = QStringLiteral("http://www.w3.org/2005/xpath-functions/array");
    else if (prefix == u"fn:")
        uri = QStringLiteral("http://www.w3.org/2005/xpath-functions");
    else if (prefix == u"map:")
        uri = QStringLiteral("http://www.w3.org/2005/xpath-functions/map");
    else if (prefix == u"math:")
        uri = QStringLiteral("http://www.w3.org/2005/xpath-functions/math");
    yAssert(!uri.isEmpty(), MODULE, __LINE__);

    const QString heading = QString(signature).replace(prefix, u'{' + uri + u'}');
    const bool isFn = prefix == u"fn:";
    const QString fragment = isFn ? local : QString(name).replace(u':', u'-');
    const QString crlf = QStringLiteral("\r\n");
    const QString text = heading + crlf + description + crlf +
                         Link(Row.IsXSLT ? "/TR/xslt-30/" : "/TR/xpath-functions-31/", fragment);
    const QString call = CallPattern(Row.Arity);
    const QString arrow = Row.Arity >= 1 ? CallPattern(Row.Arity - 1) : QString();
    const auto put = [&](TyStaging &Call, TyStaging &Arrow, const QString &Key, const QString &Text) {
        Call[Key + call] = Text;
        if (Row.Arity >= 1)
            Arrow[Key + arrow] = Text;
    };
    if (prefix == u"array:") {
        put(T.ArrayCall, T.ArrayArrow, name, text);
    } else if (prefix == u"map:") {
        put(T.MapCall, T.MapArrow, name, text);
    } else if (prefix == u"math:") {
        put(T.MathCall, T.MathArrow, name, text);
    } else {
        if (!Row.IsXSLT) {
            put(T.FnXPathPrefixedCall, T.FnXPathPrefixedArrow, name, text);
            put(T.FnXPathLocalCall, T.FnXPathLocalArrow, local, text);
        }
        put(T.FnXSLTPrefixedCall, T.FnXSLTPrefixedArrow, name, text);
        put(T.FnXSLTLocalCall, T.FnXSLTLocalArrow, local, text);
        if (Row.IsPattern) {
            const QString patternText = heading + crlf + description + crlf + Link("/TR/xslt-30/", fragment);
            put(T.PatternLocalCall, T.PatternLocalArrow, local, patternText);
        }
    }
}

Ref<IyXPath31Paper> Fill(std::initializer_list<const TyStaging *> Tables) {
    Ref<IyXPath31Paper> paper = New<CyXPath31Paper>();
    for (const TyStaging *table : Tables)
        for (const auto &[key, text] : *table)
            paper->Add(QString(key).replace(QStringLiteral("(!)"), QStringLiteral("()")), text);
    return paper;
}

const TyPapers &Papers() {
    // Made once, thread-safely, on the first request; read-only afterwards
    // and kept to the end of the process.
    static const TyPapers *const Made = [] {
        TyStagingTables t;
        for (const TyFunctionRow &row : Rows)
            AddXPath31Function(t, row);
        auto *p = new TyPapers;
        p->XPath31Arrow = Fill(
            {&t.FnXPathLocalArrow, &t.ArrayArrow, &t.FnXPathPrefixedArrow, &t.MapArrow, &t.MathArrow});
        p->XPath31Call = Fill({&t.FnXPathLocalCall, &t.ArrayCall, &t.FnXPathPrefixedCall, &t.MapCall, &t.MathCall});
        p->XSLT30Arrow = Fill({&t.FnXSLTLocalArrow, &t.ArrayArrow, &t.FnXSLTPrefixedArrow, &t.MapArrow, &t.MathArrow});
        p->XSLT30Call = Fill({&t.FnXSLTLocalCall, &t.ArrayCall, &t.FnXSLTPrefixedCall, &t.MapCall, &t.MathCall});
        p->PatternArrow = Fill({&t.PatternLocalArrow});
        p->PatternCall = Fill({&t.PatternLocalCall});
        yAssert(p->XPath31Arrow->getList()->getCount() == 437, MODULE, __LINE__);
        yAssert(p->XPath31Call->getList()->getCount() == 502, MODULE, __LINE__);
        yAssert(p->XSLT30Arrow->getList()->getCount() == 477, MODULE, __LINE__);
        yAssert(p->XSLT30Call->getList()->getCount() == 560, MODULE, __LINE__);
        return p;
    }();
    return *Made;
}
} // namespace

Ref<IyXPath31Paper> XPath31ArrowFunctionPaper() { return Papers().XPath31Arrow; }
Ref<IyXPath31Paper> XPath31FunctionPaper() { return Papers().XPath31Call; }
Ref<IyXPath31Paper> XSLT30ArrowFunctionPaper() { return Papers().XSLT30Arrow; }
Ref<IyXPath31Paper> XSLT30FunctionPaper() { return Papers().XSLT30Call; }
Ref<IyXPath31Paper> XSLT30PatternArrowFunctionPaper() { return Papers().PatternArrow; }
Ref<IyXPath31Paper> XSLT30PatternFunctionPaper() { return Papers().PatternCall; }
