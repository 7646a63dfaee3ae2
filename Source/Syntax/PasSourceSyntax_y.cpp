#include "Syntax/PasSourceSyntax_y.h"

namespace {

Ref<IySyntax> BuildPasSourceSyntax() {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Java"));

    const Ref<IyContext> root = syntax->CreateContext(false);
    root->setType_(TyContextType::ctText);
    root->setDelimiters(QStringLiteral(".:=;+-,()[]{}@^*/<>"));
    root->setWhitespace(StandardWhitespace());

    const Ref<IyContext> braceComment = syntax->CreateContext(false);
    braceComment->setType_(TyContextType::ctComment);
    braceComment->setOpenSymbol(QStringLiteral("{"));
    braceComment->setCloseSymbol(QStringLiteral("}"));

    const Ref<IyContext> lineComment = syntax->CreateContext(false);
    lineComment->setType_(TyContextType::ctComment);
    lineComment->setOpenSymbol(QStringLiteral("//"));

    // A doubled quote stays inside the string.
    const Ref<IyContext> quoted = syntax->CreateContext(false);
    quoted->setType_(TyContextType::ctString);
    quoted->setOpenSymbol(QStringLiteral("'"));
    quoted->setCloseSymbol(QStringLiteral("'"));
    quoted->setCloseEscapeSymbol(QStringLiteral("''"));

    for (const Ref<IyContext> &sub : {braceComment, lineComment, quoted})
        root->AddSubContext(sub);
    return syntax;
}

} // namespace

Ref<IySyntax> PasSourceSyntax() {
    static const Ref<IySyntax> syntax = BuildPasSourceSyntax();
    return syntax;
}
