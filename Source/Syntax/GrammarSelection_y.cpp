/*
 * Maps a file type to the colouring kind and, where one applies, to the shared grammar object. The
 * overload taking a filetype only unpacks it and passes the values on; the other decides by ID
 * first, then by MIME type, then by extension.
 */
#include "Syntax/GrammarSelection_y.h"

#include "Syntax/CSSSyntax_y.h"
#include "Syntax/HTMLSyntax_y.h"
#include "Syntax/JavaScriptSyntax_y.h"
#include "Syntax/JavaSyntax_y.h"
#include "Syntax/PHPSyntax_y.h"
#include "Syntax/PasSourceSyntax_y.h"

namespace {

TyGrammarSelection Grammar(const Ref<IySyntax> &Syntax) { return {TyGrammarColoringKind::gckGrammar, Syntax}; }

} // namespace

TyGrammarSelection SelectGrammar(TyFiletypeID ID, const QString &MIME, const QString &FileExt) {
    if (ID == TyFiletypeID::idHTML)
        return Grammar(HTMLSyntax());
    if (ID != TyFiletypeID::idText)
        return {};
    const auto is = [&](const char *Ext) { return FileExt.compare(QLatin1String(Ext), Qt::CaseInsensitive) == 0; };
    // Each hit replaces an earlier one; the extensions exclude each other,
    // so only the MIME type can be overruled.
    TyGrammarSelection selection{TyGrammarColoringKind::gckPlainText, nullptr};
    // A text document served as text/css but named "x.js" first gets the CSS grammar here and
    // leaves with JavaScript.
    if (MIME == u"text/css")
        selection = Grammar(CSSSyntax());
    if (is(".css"))
        selection = Grammar(CSSSyntax());
    if (is(".java"))
        selection = Grammar(JavaSyntax());
    if (is(".javascript") || is(".js"))
        selection = Grammar(JavaScriptSyntax());
    if (is(".xpath"))
        selection = {TyGrammarColoringKind::gckXPath, nullptr};
    if (is(".dpr") || is(".pas"))
        selection = Grammar(PasSourceSyntax());
    if (is(".php"))
        selection = Grammar(PHPSyntax());
    return selection;
}

TyGrammarSelection SelectGrammar(const Ref<IyFiletype> &Filetype) {
    const Ref<IyURL> url = Filetype->getURL();
    // Without a URL the extension is empty and equals none of the tested ones, so the MIME type
    // alone decides.
    return SelectGrammar(Filetype->getID(), Filetype->getMIME(), url ? url->getFileExt() : QString());
}
