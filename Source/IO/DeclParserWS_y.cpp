/*
 * Runs the shared declaration grammar over UTF-16 text.
 */
#include "IO/DeclParserWS_y.h"

#include "IO/DeclParserRules_y.h"

namespace {

struct TyWSTraits {
    // The units are taken as they are, without a check that could fail, so the message goes
    // unused. The length is passed because the value is counted.
    static QString ToString(const std::u16string &Value, const QString &) {
        return QString::fromUtf16(Value.data(), qsizetype(Value.size()));
    }
};

using TyWSRules = TyDeclParserRules<char16_t, TyWSTraits>;

} // namespace

void CyDeclParserWS::ParseTextDecl(const char16_t *&P, QString &Version, QString &Encoding) {
    TyWSRules::ParseTextDecl(P, Version, Encoding);
}

void CyDeclParserWS::ParseXMLDecl(const char16_t *&P, QString &Version, QString &Encoding, QString &Standalone) {
    TyWSRules::ParseXMLDecl(P, Version, Encoding, Standalone);
}
