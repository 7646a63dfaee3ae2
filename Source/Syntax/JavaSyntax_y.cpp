/*
 * Builds a grammar in which the meaning of a brace or parenthesis depends on the context it stands
 * in. Two contexts open with "{" and two with "(", and a parent lists at most one of each pair, so
 * the nesting alone picks the right one. In "class A { void f(int a) { g(a); } }" the braces open
 * typeBody and then codeBlock, the parentheses parameterList and then expression. Contexts are set
 * up first and linked last, and the accessor shares the one finished grammar.
 */
#include "Syntax/JavaSyntax_y.h"

namespace {

Ref<IySyntax> BuildJavaSyntax() {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Java"));
    // The groups overlap on purpose of use: a context knows just the words of the groups attached
    // to it, so "final" stands in four of them. No context gets two groups with a word in common;
    // keep that when adding words.
    const Ref<IyKeywordGroup> types = syntax->CreateKeywordGroup(
        QStringLiteral("Types"), SyntaxWords({"boolean", "byte", "char", "double", "float", "int", "long", "short"}));
    const Ref<IyKeywordGroup> members = syntax->CreateKeywordGroup(
        QStringLiteral("Members"), SyntaxWords({"class", "extends", "final", "native", "null", "public", "private",
                                                "protected", "static", "throws", "void"}));
    const Ref<IyKeywordGroup> declarations = syntax->CreateKeywordGroup(
        QStringLiteral("Declarations"),
        SyntaxWords({"abstract", "class", "extends", "final", "implements", "import", "package", "public"}));
    const Ref<IyKeywordGroup> parameters = syntax->CreateKeywordGroup(QStringLiteral("Parameters"),
                                                                      SyntaxWords({"final"}));
    const Ref<IyKeywordGroup> statements = syntax->CreateKeywordGroup(
        QStringLiteral("Statements"),
        SyntaxWords({"break", "case",   "catch", "default", "else",    "false",  "final",  "finally",
                     "for",   "if",     "new",   "null",    "private", "public", "return", "static",
                     "super", "switch", "this",  "throw",   "true",    "try",    "void",   "while"}));
    const Ref<IyKeywordGroup> expressions = syntax->CreateKeywordGroup(
        QStringLiteral("Expressions"), SyntaxWords({"false", "new", "null", "public", "return", "true", "void"}));

    // The top level has neither parentheses nor strings, just the words and signs of package,
    // import and type headers.
    const Ref<IyContext> root = syntax->CreateContext(true);
    root->setType_(TyContextType::ctText);
    root->setDelimiters(QStringLiteral(".;"));
    root->setWhitespace(StandardWhitespace());
    root->AddKeywordGroup(declarations);

    const Ref<IyContext> blockComment = CreateDelimitedContext(*syntax, true, TyContextType::ctComment,
                                                               QStringLiteral("/*"), QStringLiteral("*/"));

    // Opened by a "{" at the top level. Its delimiters are few, as it covers member declarations
    // and not the code in them.
    const Ref<IyContext> typeBody = syntax->CreateContext(true);
    typeBody->setType_(TyContextType::ctText);
    typeBody->setIndent(true);
    typeBody->setOpenSymbol(QStringLiteral("{"));
    typeBody->setCloseSymbol(QStringLiteral("}"));
    typeBody->setDelimiters(QStringLiteral("=;"));
    typeBody->setWhitespace(StandardWhitespace());
    typeBody->AddKeywordGroup(types);
    typeBody->AddKeywordGroup(members);

    // Opened by a "{" inside a type body or another code block. A class nested in a class
    // therefore has its body treated as a codeBlock, with the statement keywords.
    const Ref<IyContext> codeBlock = syntax->CreateContext(true);
    codeBlock->setType_(TyContextType::ctText);
    codeBlock->setIndent(true);
    codeBlock->setOpenSymbol(QStringLiteral("{"));
    codeBlock->setCloseSymbol(QStringLiteral("}"));
    codeBlock->setDelimiters(QStringLiteral(".=;:+-&|"));
    codeBlock->setWhitespace(StandardWhitespace());
    codeBlock->AddKeywordGroup(types);
    codeBlock->AddKeywordGroup(statements);

    const Ref<IyContext> lineComment = CreateDelimitedContext(*syntax, true, TyContextType::ctComment,
                                                              QStringLiteral("//"));

    // The "(" met directly in a type body, as in a method's declaration. Comma and whitespace part
    // the words, so that in "final int a, long b" the modifier and the types can match as
    // keywords.
    const Ref<IyContext> parameterList = CreateDelimitedContext(*syntax, true, TyContextType::ctText,
                                                                QStringLiteral("("), QStringLiteral(")"));
    parameterList->setDelimiters(QStringLiteral(","));
    parameterList->setWhitespace(StandardWhitespace());
    parameterList->AddKeywordGroup(types);
    parameterList->AddKeywordGroup(parameters);

    // The "(" met in a code block, as in a call or a condition. It has the same symbols as
    // parameterList, so the two must not become sub-contexts of one parent.
    const Ref<IyContext> expression = CreateDelimitedContext(*syntax, true, TyContextType::ctText, QStringLiteral("("),
                                                             QStringLiteral(")"));
    expression->setDelimiters(QStringLiteral(",.!=+;<&|*/"));
    expression->setWhitespace(StandardWhitespace());
    expression->AddKeywordGroup(types);
    expression->AddKeywordGroup(expressions);

    const Ref<IyContext> brackets = CreateDelimitedContext(*syntax, true, TyContextType::ctText, QStringLiteral("["),
                                                           QStringLiteral("]"));
    brackets->setWhitespace(StandardWhitespace());

    const Ref<IyContext> doubleQuoted = CreateDelimitedContext(
        *syntax, true, TyContextType::ctString, QStringLiteral("\""), QStringLiteral("\""), QStringLiteral("\\"));

    const Ref<IyContext> singleQuoted = CreateDelimitedContext(
        *syntax, true, TyContextType::ctString, QStringLiteral("'"), QStringLiteral("'"), QStringLiteral("\\"));

    // The top level gets typeBody for its "{"; the links below never lead back to typeBody.
    for (const Ref<IyContext> &sub : {blockComment, typeBody, lineComment})
        root->AddSubContext(sub);
    for (const Ref<IyContext> &sub :
         {blockComment, codeBlock, lineComment, parameterList, brackets, doubleQuoted, singleQuoted})
        typeBody->AddSubContext(sub);
    // Listing codeBlock under itself gives blocks of unlimited depth, and expression takes the
    // place parameterList has in a type body.
    for (const Ref<IyContext> &sub :
         {blockComment, codeBlock, lineComment, expression, brackets, doubleQuoted, singleQuoted})
        codeBlock->AddSubContext(sub);
    for (const Ref<IyContext> &sub : {blockComment, lineComment, parameterList, brackets, doubleQuoted, singleQuoted})
        parameterList->AddSubContext(sub);
    // Expression contains itself, so in "f(g(x), y)" the first ")" closes the inner pair and "y"
    // is still inside the outer one.
    for (const Ref<IyContext> &sub : {expression, brackets, doubleQuoted, singleQuoted})
        expression->AddSubContext(sub);
    return syntax;
}

} // namespace

Ref<IySyntax> JavaSyntax() {
    static const Ref<IySyntax> syntax = BuildJavaSyntax();
    return syntax;
}
