#include "XMLSyntax/XMLSyntaxManagerSynFileLocalURLCreator_y.h"

#include "IO/RFC2396_y.h"

#include <QCryptographicHash>

namespace {

// The characters Windows file names refuse. They are encoded on Linux too
// (where only "/" and NUL are refused) so that a grammar file keeps one name
// on every system and ":" and "?" never appear in it.
bool IsValidFileNameCharacter(char16_t Ch) {
    if (Ch < 0x20)
        return false;
    switch (Ch) {
    case u'"':
    case u'*':
    case u'/':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'\\':
    case u'|':
        return false;
    default:
        return true;
    }
}

constexpr qsizetype cMaxFileNameBytes = 255;
const QString cSynFileExt = QStringLiteral(".syn");
constexpr qsizetype cHashDigits = 32;

// The longest head of Name that fits Bytes UTF-8 bytes, never splitting a
// surrogate pair.
QString HeadWithin(const QString &Name, qsizetype Bytes) {
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < Name.size()) {
        const bool pair = Name[i].isHighSurrogate() && i + 1 < Name.size() && Name[i + 1].isLowSurrogate();
        const char16_t c = Name[i].unicode();
        const qsizetype need = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (used + need > Bytes)
            break;
        used += need;
        i += pair ? 2 : 1;
    }
    return Name.left(i);
}

} // namespace

Ref<IyLocalURL> CyXMLSyntaxManagerSynFileLocalURLCreator::GetSynFileLocalURL(const Ref<IyLocalURL> &SynFolderLocalURL,
                                                                             const Ref<IyURL> &URL) {
    using P = TyURLPart;
    const QString text = URL->getParts(TyURLParts{P::urlProtocol, P::urlHostName, P::urlPortNr, P::urlFolders,
                                                  P::urlFileName, P::urlFileExt, P::urlQuery, P::urlFragment});
    return New<CyLocalURL>(SynFolderLocalURL->getToStr() + ConvertURLToFileNameExt(text) + cSynFileExt);
}

QString CyXMLSyntaxManagerSynFileLocalURLCreator::ConvertURLToFileNameExt(const QString &URL) {
    static const char16_t Hex[] = u"0123456789ABCDEF";
    QString encoded;
    encoded.reserve(URL.size() * 4);
    for (const QChar ch : URL) {
        const char16_t c = ch.unicode();
        if (c != u'_' && IsValidFileNameCharacter(c)) {
            encoded += ch;
        } else {
            encoded += u'_';
            encoded += QChar(Hex[(c >> 4) & 0xF]);
            encoded += QChar(Hex[c & 0xF]);
            encoded += u'_';
        }
    }
    // Adjacent codes share one pair of underscores: "://" is "_3A2F2F_".
    encoded.replace(QStringLiteral("__"), QString());

    if (encoded.toUtf8().size() + cSynFileExt.size() > cMaxFileNameBytes) {
        const QByteArray hash =
            QCryptographicHash::hash(encoded.toUtf8(), QCryptographicHash::Sha256).toHex().toUpper();
        const QString tail = QStringLiteral("__") + QString::fromLatin1(hash.left(cHashDigits));
        encoded = HeadWithin(encoded, cMaxFileNameBytes - tail.size() - cSynFileExt.size()) + tail;
    }
    return CyRFC2396::Escape(encoded);
}

Ref<IyXMLSyntaxManagerSynFileLocalURLCreator> XMLSyntaxManagerSynFileLocalURLCreator() {
    static const Ref<IyXMLSyntaxManagerSynFileLocalURLCreator> instance =
        New<CyXMLSyntaxManagerSynFileLocalURLCreator>();
    return instance;
}
