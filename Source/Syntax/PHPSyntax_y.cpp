#include "Syntax/PHPSyntax_y.h"

namespace {

Ref<IySyntax> BuildPHPSyntax() {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Java"));
    const Ref<IyKeywordGroup> keywords =
        syntax->CreateKeywordGroup(QStringLiteral("Keywords"), SyntaxWords({
        "catch", "define", "echo", "else", "Exception", "for", "function", "if", "ini_set", "new", "return",
        "throw", "try"}));

    const Ref<IyContext> root = syntax->CreateContext(false);
    root->setType_(TyContextType::ctText);
    root->setWhitespace(StandardWhitespace());
    root->AddKeywordGroup(keywords);

    const Ref<IyContext> blockComment = syntax->CreateContext(false);
    blockComment->setType_(TyContextType::ctComment);
    blockComment->setOpenSymbol(QStringLiteral("/*"));
    blockComment->setCloseSymbol(QStringLiteral("*/"));

    const Ref<IyContext> block = syntax->CreateContext(false);
    block->setType_(TyContextType::ctText);
    block->setIndent(true);
    block->setOpenSymbol(QStringLiteral("{"));
    block->setCloseSymbol(QStringLiteral("}"));
    block->setDelimiters(QStringLiteral("=|&~.;+-"));
    block->setWhitespace(StandardWhitespace());
    block->AddKeywordGroup(keywords);

    const Ref<IyContext> lineComment = syntax->CreateContext(false);
    lineComment->setType_(TyContextType::ctComment);
    lineComment->setOpenSymbol(QStringLiteral("//"));

    // Parentheses nest and their content is painted as a string.
    const Ref<IyContext> parentheses = syntax->CreateContext(false);
    parentheses->setType_(TyContextType::ctString);
    parentheses->setOpenSymbol(QStringLiteral("("));
    parentheses->setCloseSymbol(QStringLiteral(")"));

    const Ref<IyContext> doubleQuoted = syntax->CreateContext(false);
    doubleQuoted->setType_(TyContextType::ctString);
    doubleQuoted->setOpenSymbol(QStringLiteral("\""));
    doubleQuoted->setCloseSymbol(QStringLiteral("\""));
    doubleQuoted->setCloseEscapeSymbol(QStringLiteral("\\"));

    const Ref<IyContext> singleQuoted = syntax->CreateContext(false);
    singleQuoted->setType_(TyContextType::ctString);
    singleQuoted->setOpenSymbol(QStringLiteral("'"));
    singleQuoted->setCloseSymbol(QStringLiteral("'"));
    singleQuoted->setCloseEscapeSymbol(QStringLiteral("\\"));

    for (const Ref<IyContext> &context : {root, block})
        for (const Ref<IyContext> &sub : {blockComment, block, lineComment, parentheses, doubleQuoted, singleQuoted})
            context->AddSubContext(sub);
    parentheses->AddSubContext(parentheses);
    return syntax;
}

} // namespace

Ref<IySyntax> PHPSyntax() {
    static const Ref<IySyntax> syntax = BuildPHPSyntax();
    return syntax;
}
