/*
 * Keeps two separate lists, the added texts and the URL strings derived from them. Add can feed
 * both, AddText feeds the texts alone, so the lists may differ in length and an index into one
 * says nothing about the other. Clear empties both.
 */
#include "Drawing/ClipData_y.h"

#include "IO/FileSystem_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/URL_y.h"

void CyClipData::Add(const QString &Text) {
    _Text.push_back(Text);
    const QString longPath = CyPathSyntax::GetLongPath(Text);
    const QString longURL = CyURLSyntax::GetLongURL(Text);
    QString url;
    bool derived = false;
    if (CyPathSyntax::IsLocalPath(longPath)) {
        url = CyURL(CyPathSyntax::ToURLSyntax(longPath)).getToStr();
        derived = true;
    }
    // The URL test runs after the path test and overwrites url, so a text that passes both still
    // adds one entry, in its URL form. Duplicates are kept: adding the same text twice lists its
    // URL twice.
    const QString simplified = CyURLSyntax::Simplify(longURL);
    if (CyURLSyntax::IsValidURL(simplified) &&
        FileSystems()->getIsSupportedProtocol(CyURLSyntax::GetParts(
            TNeededURLSyntaxParts{TNeededURLSyntaxPart::NeedURLSyntaxProtocol}, simplified, true))) {
        url = CyURL(simplified).getToStr();
        derived = true;
    }
    if (derived)
        _URLs.push_back(url);
}

void CyClipData::AddText(const QString &Text) { _Text.push_back(Text); }

void CyClipData::Clear() {
    _Text.clear();
    _URLs.clear();
}

QString CyClipData::getText() { return _Text.empty() ? QString() : _Text.front(); }

TyArrayOfString CyClipData::getPaths() {
    TyArrayOfString local;
    for (const QString &url : _URLs)
        if (CyURL(url, false).getIsLocalOrNetwork())
            local.push_back(url);
    return CyURLSyntax::ToPathSyntax(local);
}

QString CyClipData::getToStr() {
    const QString nl = QStringLiteral("\r\n");
    QString s = nl + QStringLiteral("--- URLs ---") + nl;
    for (const QString &url : _URLs)
        s += url + nl;
    s += nl + QStringLiteral("--- Paths ---") + nl;
    for (const QString &path : getPaths())
        s += path + nl;
    s += nl + QStringLiteral("--- Text ---") + nl + getText() + nl + nl;
    return s;
}
