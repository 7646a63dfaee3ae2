/*
 * Runs the shared declaration grammar over 8-bit text, with values decoded as UTF-8.
 */
#include "IO/DeclParserAS_y.h"

#include "IO/DeclParserRules_y.h"
#include "IO/Encoder_y.h"

namespace {

struct TyASTraits {
    static QString ToString(const std::string &Value, const QString &ErrorMessage) {
        try {
            return CyDeclParserAS::ASCIIToString(QByteArray(Value.data(), qsizetype(Value.size())));
        } catch (const std::exception &) {
            // Whatever the decoding raised is replaced by the message of the rule being parsed, so
            // malformed bytes in a version value are reported as a wrong version value.
            throw QuintleException(ErrorMessage);
        }
    }
};

using TyASRules = TyDeclParserRules<char, TyASTraits>;

} // namespace

QString CyDeclParserAS::ASCIIToString(const QByteArray &ASCII) { return DecodeUTF8String(ASCII); }

void CyDeclParserAS::ParseTextDecl(const char *&P, QString &Version, QString &Encoding) {
    TyASRules::ParseTextDecl(P, Version, Encoding);
}

void CyDeclParserAS::ParseXMLDecl(const char *&P, QString &Version, QString &Encoding, QString &Standalone) {
    TyASRules::ParseXMLDecl(P, Version, Encoding, Standalone);
}
