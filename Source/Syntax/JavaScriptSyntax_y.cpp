/*
 * Builds one grammar from nested contexts, each with its own symbols, delimiters and keywords. The
 * contexts are created and set up first and linked to each other at the end, since a brace block
 * may hold further brace blocks. The accessor keeps the result in a static, so its callers share
 * one grammar object.
 */
#include "Syntax/JavaScriptSyntax_y.h"

namespace {

Ref<IySyntax> BuildJavaScriptSyntax() {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("JavaScript"));
    const Ref<IyKeywordGroup> keywords = syntax->CreateKeywordGroup(
        QStringLiteral("Keywords"),
        SyntaxWords({"Array",       "Boolean",   "Date",     "Function", "Global",    "Math",       "Number",
                     "Object",      "RegExp",    "String",   "Error",    "EvalError", "RangeError", "ReferenceError",
                     "SyntaxError", "TypeError", "URIError", "var",      "function",  "if",         "else",
                     "do",          "for",       "in",       "while",    "continue",  "break",      "return",
                     "with",        "case",      "default",  "switch",   "throw",     "catch",      "finally",
                     "try",         "this",      "new",      "delete",   "typeof",    "void",       "instanceof"}));
    // Root and brace blocks use the same delimiters and the same keyword group, so words are told
    // apart alike at the top level and inside braces.
    const QString delimiters = QStringLiteral(",:,;=*/+-&=(){}[]!.?|");

    const Ref<IyContext> root = syntax->CreateContext(true);
    root->setType_(TyContextType::ctText);
    root->setDelimiters(delimiters);
    root->setWhitespace(StandardWhitespace());
    root->AddKeywordGroup(keywords);

    const Ref<IyContext> blockComment = CreateDelimitedContext(*syntax, true, TyContextType::ctComment,
                                                               QStringLiteral("/*"), QStringLiteral("*/"));

    const Ref<IyContext> block = syntax->CreateContext(true);
    block->setType_(TyContextType::ctText);
    block->setIndent(true);
    block->setOpenSymbol(QStringLiteral("{"));
    block->setCloseSymbol(QStringLiteral("}"));
    block->setDelimiters(delimiters);
    block->setWhitespace(StandardWhitespace());
    block->AddKeywordGroup(keywords);

    const Ref<IyContext> lineComment = CreateDelimitedContext(*syntax, true, TyContextType::ctComment,
                                                              QStringLiteral("//"));

    // Its content is one token up to "]".
    const Ref<IyContext> brackets = CreateDelimitedContext(*syntax, true, TyContextType::ctText, QStringLiteral("["),
                                                           QStringLiteral("]"));

    // Each quote sign needs a context of its own: the ' in "it's" is not the closing symbol here,
    // so the string goes on to the next ".
    const Ref<IyContext> doubleQuoted = CreateDelimitedContext(
        *syntax, true, TyContextType::ctString, QStringLiteral("\""), QStringLiteral("\""), QStringLiteral("\\"));

    const Ref<IyContext> singleQuoted = CreateDelimitedContext(
        *syntax, true, TyContextType::ctString, QStringLiteral("'"), QStringLiteral("'"), QStringLiteral("\\"));

    // Block is in its own list, so in "{ { } }" the inner brace opens a second block within the
    // first. Comments, brackets and strings get no sub-contexts, so a "//" inside a string starts
    // no comment.
    for (const Ref<IyContext> &context : {root, block})
        for (const Ref<IyContext> &sub : {blockComment, block, lineComment, brackets, doubleQuoted, singleQuoted})
            context->AddSubContext(sub);
    return syntax;
}

} // namespace

Ref<IySyntax> JavaScriptSyntax() {
    // Initialized once, even when several threads make the first call together.
    static const Ref<IySyntax> syntax = BuildJavaScriptSyntax();
    return syntax;
}
