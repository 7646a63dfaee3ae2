/*
 * Builds one grammar for PHP text and hands the same object to every caller. The builder creates
 * the contexts with their symbols first and links them last, once each one exists to be listed as
 * a sub-context. Root and block share one keyword group and the same six sub-contexts, so code
 * reads alike inside and outside braces.
 */
#include "Syntax/PHPSyntax_y.h"

namespace {

Ref<IySyntax> BuildPHPSyntax() {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Java"));
    const Ref<IyKeywordGroup> keywords = syntax->CreateKeywordGroup(
        QStringLiteral("Keywords"), SyntaxWords({"catch", "define", "echo", "else", "Exception", "for", "function",
                                                 "if", "ini_set", "new", "return", "throw", "try"}));

    // Has to be the first context created: CreateContext numbers them in order, and ID 0 is the
    // root.
    const Ref<IyContext> root = syntax->CreateContext(false);
    root->setType_(TyContextType::ctText);
    root->setWhitespace(StandardWhitespace());
    root->AddKeywordGroup(keywords);

    const Ref<IyContext> blockComment = CreateDelimitedContext(*syntax, false, TyContextType::ctComment,
                                                               QStringLiteral("/*"), QStringLiteral("*/"));

    const Ref<IyContext> block = syntax->CreateContext(false);
    block->setType_(TyContextType::ctText);
    block->setIndent(true);
    block->setOpenSymbol(QStringLiteral("{"));
    block->setCloseSymbol(QStringLiteral("}"));
    block->setDelimiters(QStringLiteral("=|&~.;+-"));
    block->setWhitespace(StandardWhitespace());
    block->AddKeywordGroup(keywords);

    const Ref<IyContext> lineComment = CreateDelimitedContext(*syntax, false, TyContextType::ctComment,
                                                              QStringLiteral("//"));

    // Parentheses nest and their content is painted as a string.
    const Ref<IyContext> parentheses = CreateDelimitedContext(*syntax, false, TyContextType::ctString,
                                                              QStringLiteral("("), QStringLiteral(")"));

    const Ref<IyContext> doubleQuoted = CreateDelimitedContext(
        *syntax, false, TyContextType::ctString, QStringLiteral("\""), QStringLiteral("\""), QStringLiteral("\\"));

    const Ref<IyContext> singleQuoted = CreateDelimitedContext(
        *syntax, false, TyContextType::ctString, QStringLiteral("'"), QStringLiteral("'"), QStringLiteral("\\"));

    // The block is in its own list, so braces nest: in "{ { } }" the inner pair opens a second
    // block within the first.
    for (const Ref<IyContext> &context : {root, block})
        for (const Ref<IyContext> &sub : {blockComment, block, lineComment, parentheses, doubleQuoted, singleQuoted})
            context->AddSubContext(sub);
    // Parentheses list only themselves, so quotes, comments and braces between them open no
    // context.
    parentheses->AddSubContext(parentheses);
    return syntax;
}

} // namespace

Ref<IySyntax> PHPSyntax() {
    static const Ref<IySyntax> syntax = BuildPHPSyntax();
    return syntax;
}
