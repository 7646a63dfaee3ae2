/*
 * Parses XML and text declarations by recursive descent, one static or member function to a
 * grammar rule. Each rule takes the cursor by reference and moves it past what it has read; the
 * Skip functions answer false and leave it in place when nothing matches, while the Eat functions
 * raise instead. The static entry points run a parse on an object of their own and hand out its
 * values at the end. The text must end in a NUL, which is what stops every scan.
 */
#pragma once
// The grammar shared by CyDeclParserAS and CyDeclParserWS, over either kind
// of character. Internal to the two parsers' units.

#include "Collections/Exception_y.h"

#include <string>

// Traits::ToString turns a raw value into a QString; it is given the message to raise should the
// value not decode.
template <class CharT, class Traits> class TyDeclParserRules {
public:
    using PChar = const CharT *;
    QString _Version, _Encoding, _Standalone;

    void ParseXMLDecl(PChar &P) {
        Clear();
        Rule_23_XMLDecl(P);
    }
    void ParseTextDecl(PChar &P) {
        Clear();
        Rule_77_TextDecl(P);
    }

    // The two parsers' entry points: one parse, its values handed out.
    static void ParseTextDecl(PChar &P, QString &Version, QString &Encoding) {
        // The results are assigned after the whole declaration has parsed, so an error leaves the
        // caller's strings as they were. P is the caller's own cursor and may by then stand
        // partway through the declaration.
        TyDeclParserRules rules;
        rules.ParseTextDecl(P);
        Version = rules._Version;
        Encoding = rules._Encoding;
    }
    static void ParseXMLDecl(PChar &P, QString &Version, QString &Encoding, QString &Standalone) {
        TyDeclParserRules rules;
        rules.ParseXMLDecl(P);
        Version = rules._Version;
        Encoding = rules._Encoding;
        Standalone = rules._Standalone;
    }

private:
    void Clear() {
        _Version.clear();
        _Encoding.clear();
        _Standalone.clear();
    }

    static bool IsS(CharT C) { return C == 0x20 || C == 0x09 || C == 0x0A || C == 0x0D; }

    // Whether Literal (ASCII) follows at P; advances past it if so.
    static bool SkipLiteral(PChar &P, const char *Literal) {
        PChar q = P;
        // The NUL at the end of the text differs from any character of the literal, so a short
        // text fails here before q can pass its end.
        for (const char *l = Literal; *l; ++l, ++q)
            if (CharT(*q) != CharT(*l) || *q == 0)
                return false;
        P = q;
        return true;
    }
    static void EatLiteral(PChar &P, const char *Literal) {
        if (!SkipLiteral(P, Literal))
            ERROR(QStringLiteral("Expected \"%s\"."), {QString::fromLatin1(Literal)});
    }
    static bool SkipWhitespace(PChar &P) {
        if (!IsS(*P))
            return false;
        while (IsS(*P))
            ++P;
        return true;
    }
    static void EatWhitespace(PChar &P, const QString &ErrorMessage) {
        if (!SkipWhitespace(P))
            ERROR(ErrorMessage);
    }
    static void Rule_3_S(PChar &P, const QString &ErrorMessage) {
        EatWhitespace(P, ErrorMessage);
        SkipWhitespace(P);
    }
    static void Rule_3_S_Optional(PChar &P) { SkipWhitespace(P); }
    static bool SkipValue(PChar &P, std::basic_string<CharT> &Value) {
        const CharT quote = *P;
        if (quote != CharT('"') && quote != CharT('\''))
            return false;
        PChar q = P + 1;
        // Only the opening kind of quote closes the value, so the other kind may stand inside it.
        // From "1.0"?> the value is 1.0 and P moves to the question mark.
        while (*q != 0 && *q != quote)
            ++q;
        // An unclosed value reaches the NUL; P has not moved yet.
        if (*q == 0)
            return false;
        Value.assign(P + 1, q);
        P = q + 1;
        return true;
    }
    static void EatValue(PChar &P, const QString &ErrorMessage, std::basic_string<CharT> &Value) {
        if (!SkipValue(P, Value))
            ERROR(ErrorMessage);
    }
    static void Rule_25_Eq(PChar &P) {
        Rule_3_S_Optional(P);
        EatLiteral(P, "=");
        Rule_3_S_Optional(P);
    }
    // Whitespace, the name, Eq and a quoted value: how every pseudo attribute
    // begins. Returns the value.
    static std::basic_string<CharT> PseudoAttributeValue(PChar &P, const char *Name) {
        const QString name = QString::fromLatin1(Name);
        Rule_3_S(P, QStringLiteral("Whitespace is required before the %1 pseudo attribute.").arg(name));
        EatLiteral(P, Name);
        Rule_25_Eq(P);
        std::basic_string<CharT> value;
        EatValue(P, QStringLiteral("The value following \"%1\" must be a quoted string.").arg(name), value);
        return value;
    }
    // Looks past optional whitespace for Literal without moving P.
    static bool Follows(PChar P, const char *Literal) {
        // P is a copy here, so the whitespace is still there for the rule that follows, which
        // requires it.
        SkipWhitespace(P);
        return SkipLiteral(P, Literal);
    }

    void Rule_23_XMLDecl(PChar &P) {
        EatLiteral(P, "<?xml");
        Rule_24_VersionInfo(P);
        // The optional parts are tried in this fixed order. With standalone before encoding, the
        // encoding is left over and fails at the closing literal below.
        if (Follows(P, "encoding"))
            Rule_80_EncodingDecl(P);
        if (Follows(P, "standalone"))
            Rule_32_SDDecl(P);
        Rule_3_S_Optional(P);
        EatLiteral(P, "?>");
    }
    void Rule_77_TextDecl(PChar &P) {
        EatLiteral(P, "<?xml");
        // Here the version may be left out but the encoding may not, the reverse of the XML
        // declaration.
        if (Follows(P, "version"))
            Rule_24_VersionInfo(P);
        Rule_80_EncodingDecl(P);
        Rule_3_S_Optional(P);
        EatLiteral(P, "?>");
    }
    void Rule_24_VersionInfo(PChar &P) {
        // An XML 1.1 declaration names its encoding as a 1.0 one does.
        const QString versionMessage = QStringLiteral("The version value must be \"1.0\" or \"1.1\".");
        const std::basic_string<CharT> value = PseudoAttributeValue(P, "version");
        const QString v = Traits::ToString(value, versionMessage);
        if (v != QLatin1String("1.0") && v != QLatin1String("1.1"))
            ERROR(versionMessage);
        _Version = v;
    }
    void Rule_32_SDDecl(PChar &P) {
        const QString standaloneMessage = QStringLiteral("The standalone value must be \"yes\" or \"no\".");
        const std::basic_string<CharT> value = PseudoAttributeValue(P, "standalone");
        const QString v = Traits::ToString(value, standaloneMessage);
        if (v != QLatin1String("yes") && v != QLatin1String("no"))
            ERROR(standaloneMessage);
        _Standalone = v;
    }
    void Rule_80_EncodingDecl(PChar &P) {
        const QString invalidMessage = QStringLiteral("The encoding value is invalid.");
        const std::basic_string<CharT> value = PseudoAttributeValue(P, "encoding");
        // Only an empty name is refused here; whether the encoding is known is not checked.
        if (value.empty())
            ERROR(invalidMessage);
        _Encoding = Traits::ToString(value, invalidMessage);
    }

    [[noreturn]] static void ERROR(const QString &FormatStr, const TyArgs &Args) {
        throw QuintleException(FormatStr, Args);
    }
    [[noreturn]] static void ERROR(const QString &Text) { throw QuintleException(Text); }
};
