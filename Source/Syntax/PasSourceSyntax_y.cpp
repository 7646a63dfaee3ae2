/*
 * Builds one grammar for Pascal source, a root with three flat sub-contexts for comments and
 * strings, and returns the same object on each call. No keyword group is made, so the keyword
 * caches of its contexts stay empty.
 */
#include "Syntax/PasSourceSyntax_y.h"

namespace {

Ref<IySyntax> BuildPasSourceSyntax() {
    const Ref<IySyntax> syntax = New<CySyntax>(QStringLiteral("Java"));

    const Ref<IyContext> root = syntax->CreateContext(false);
    root->setType_(TyContextType::ctText);
    root->setDelimiters(QStringLiteral(".:=;+-,()[]{}@^*/<>"));
    root->setWhitespace(StandardWhitespace());

    const Ref<IyContext> braceComment = CreateDelimitedContext(*syntax, false, TyContextType::ctComment,
                                                               QStringLiteral("{"), QStringLiteral("}"));

    const Ref<IyContext> lineComment = CreateDelimitedContext(*syntax, false, TyContextType::ctComment,
                                                              QStringLiteral("//"));

    // A doubled quote stays inside the string.
    const Ref<IyContext> quoted = CreateDelimitedContext(*syntax, false, TyContextType::ctString, QStringLiteral("'"),
                                                         QStringLiteral("'"), QStringLiteral("''"));

    // Only the root gets sub-contexts, so comments and strings don't nest: a "{" within a quoted
    // string opens no comment.
    for (const Ref<IyContext> &sub : {braceComment, lineComment, quoted})
        root->AddSubContext(sub);
    return syntax;
}

} // namespace

Ref<IySyntax> PasSourceSyntax() {
    static const Ref<IySyntax> syntax = BuildPasSourceSyntax();
    return syntax;
}
