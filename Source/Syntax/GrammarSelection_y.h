#pragma once
// Which colouring the editor installs for a document of a given file type:
// HTML documents take the HTML grammar; text documents take plain-text
// colouring unless their MIME type or extension names a grammar or XPath;
// every other file type has a colouring of its own and no grammar.

#include "Syntax/Syntax_y.h"
#include "XML/Filetype_y.h"

enum class TyGrammarColoringKind : uint8_t { gckNone, gckPlainText, gckGrammar, gckXPath };

struct TyGrammarSelection {
    TyGrammarColoringKind Kind = TyGrammarColoringKind::gckNone;
    Ref<IySyntax> Syntax; // set for gckGrammar only
};

// FileExt is the last extension of the document's URL with its dot; it is
// compared without regard to case, the MIME type exactly.
TyGrammarSelection SelectGrammar(TyFiletypeID ID, const QString &MIME, const QString &FileExt);
TyGrammarSelection SelectGrammar(const Ref<IyFiletype> &Filetype);
