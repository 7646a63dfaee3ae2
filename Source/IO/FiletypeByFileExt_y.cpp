/*
 * Sorts files into kinds by looking their extension up in a fixed list per kind. The overloads
 * taking a URL, as an object or as text, first cut out its extension with ExtOfURL and hand it to
 * the matching ByFileExt method, which asks InList. The file itself is not opened and no state is
 * kept, so the calls can come in any order.
 */
#include "IO/FiletypeByFileExt_y.h"

#include "IO/URLSyntax_y.h"

#include <initializer_list>

namespace {

// Compares the whole extension, dot included: ".PNG" is lowered to ".png" and matches, while "png"
// or an empty text matches nothing. The entries themselves are not lowered, so a new one must be
// written in lower case or it can never match.
bool InList(const QString &FileExt, std::initializer_list<const char16_t *> List) {
    const QString ext = FileExt.toLower();
    for (const char16_t *e : List)
        if (ext == QStringView(e))
            return true;
    return false;
}

QString ExtOfURL(const Ref<IyURL> &URL) { return URL->getParts(TyURLParts{TyURLPart::urlFileExt}); }

QString ExtOfURL(const QString &URL) {
    return CyURLSyntax::GetParts(TNeededURLSyntaxParts{TNeededURLSyntaxPart::NeedURLSyntaxFileExt}, URL, true);
}

} // namespace

// An extension missing from the list counts as not binary, whatever the file holds.
bool CyFiletypeByFileExt::IsBinaryByFileExt(const QString &FileExt) {
    return InList(FileExt, {u".7z",  u".arsc", u".avi",  u".bmp", u".bpl", u".bup",      u".class", u".crdownload",
                            u".db",  u".dcp",  u".dcu",  u".dll", u".doc", u".ds_store", u".exe",   u".gif",
                            u".ifo", u".itc2", u".itdb", u".itl", u".jpg", u".lib",      u".mp4",   u".mrc",
                            u".mts", u".obj",  u".pak",  u".pdf", u".pfx", u".png",      u".rar",   u".res",
                            u".rtf", u".tlb",  u".ttf",  u".svm", u".xls", u".zip"});
}

bool CyFiletypeByFileExt::IsDTDByFileExt(const QString &FileExt) {
    return InList(FileExt, {u".dtd", u".ent", u".mod"});
}

bool CyFiletypeByFileExt::IsJSONByFileExt(const QString &FileExt) {
    return InList(FileExt, {u".json", u".json5", u".sublime_session", u".sublime-theme"});
}

bool CyFiletypeByFileExt::IsRelaxNCSchemaByFileExt(const QString &FileExt) { return InList(FileExt, {u".rnc"}); }

bool CyFiletypeByFileExt::IsBinary(const Ref<IyURL> &URL) { return IsBinaryByFileExt(ExtOfURL(URL)); }
bool CyFiletypeByFileExt::IsDTD(const Ref<IyURL> &URL) { return IsDTDByFileExt(ExtOfURL(URL)); }
bool CyFiletypeByFileExt::IsJSON(const Ref<IyURL> &URL) { return IsJSONByFileExt(ExtOfURL(URL)); }
bool CyFiletypeByFileExt::IsRelaxNCSchema(const Ref<IyURL> &URL) { return IsRelaxNCSchemaByFileExt(ExtOfURL(URL)); }
bool CyFiletypeByFileExt::IsBinary(const QString &URL) { return IsBinaryByFileExt(ExtOfURL(URL)); }
bool CyFiletypeByFileExt::IsDTD(const QString &URL) { return IsDTDByFileExt(ExtOfURL(URL)); }
bool CyFiletypeByFileExt::IsJSON(const QString &URL) { return IsJSONByFileExt(ExtOfURL(URL)); }
bool CyFiletypeByFileExt::IsRelaxNCSchema(const QString &URL) { return IsRelaxNCSchemaByFileExt(ExtOfURL(URL)); }
