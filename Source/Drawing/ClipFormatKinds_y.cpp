/*
 * Converts between clip data and the bytes of four MIME types. Rendering takes the URLs, or the
 * first text, and throws when there are none; reading clears the clip data and refills it from the
 * block. The URL formats refill through Add, which derives the URLs anew, while HTML and plain
 * text go through AddText and so add no URL.
 */
#include "Drawing/ClipFormatKinds_y.h"

#include "Collections/Exception_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/URL_y.h"

#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

const char *const TarnwickURLsMIMEType = "application/x-tarnwick-urls";

namespace {

const QString StartFragment = QStringLiteral("<!--StartFragment-->");
const QString EndFragment = QStringLiteral("<!--EndFragment-->");

// Text up to its first U+0000.
QString UpToNul(const QString &Text) {
    const qsizetype nul = Text.indexOf(QChar(u'\0'));
    return nul < 0 ? Text : Text.left(nul);
}

} // namespace

QByteArray EncodeURLsBlock(const TyArrayOfString &URLs) {
    QByteArray block;
    // Writes the low byte first on any machine, the order DecodeURLsBlock reads. The list {"ab"}
    // becomes 61 00 62 00 0A 00 0A 00. An empty string in the list would read back as the closing
    // line and end the list there.
    auto unit = [&](char16_t u) {
        block.append(char(u & 0xFF));
        block.append(char(u >> 8));
    };
    for (const QString &url : URLs) {
        for (QChar c : url)
            unit(c.unicode());
        unit(u'\n');
    }
    unit(u'\n');
    return block;
}

TyArrayOfString DecodeURLsBlock(const QByteArray &Block) {
    TyArrayOfString urls;
    const qsizetype units = Block.size() / 2;
    // Read as unsigned bytes: a signed char of 0x80 or more would spread its sign bit over the
    // high byte of the unit.
    const auto *p = reinterpret_cast<const uchar *>(Block.constData());
    QString line;
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
        if (u != u'\n') {
            line.append(QChar(u));
            continue;
        }
        if (line.isEmpty())
            break;
        urls.push_back(line);
        line.clear();
    }
    return urls;
}

QString DecodeHTMLBlock(const QByteArray &Block) {
    QString html;
    if (Block.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        // The call on the decoder returns a proxy, and the decoding happens in this assignment, so
        // hasError has an answer only after it. mid(2) drops the byte-order mark.
        html = decoder(Block.mid(2));
        if (decoder.hasError())
            throw QuintleException();
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        html = decoder(Block);
        if (decoder.hasError())
            throw QuintleException();
    }
    html = UpToNul(html);
    const qsizetype start = html.indexOf(StartFragment);
    // The last end marker counts, so the same marker inside the fragment does not cut it short. In
    // "<p><!--StartFragment-->hi<!--EndFragment--></p>" start is 3, from is 23 and end is 25,
    // which gives "hi".
    const qsizetype end = html.lastIndexOf(EndFragment);
    if (start < 0 && end < 0)
        return html;
    const qsizetype from = start + StartFragment.size();
    // A lone or misordered marker gives an empty text, not the whole markup. A missing start needs
    // its own test, since from is then 19 and a later end would pass.
    if (start < 0 || end < 0 || end < from)
        return QString();
    return html.mid(from, end - from);
}

QString CyURLsClipFormat::getFormatEtc() { return QLatin1String(TarnwickURLsMIMEType); }

void CyURLsClipFormat::GetDropSourceClipData(const QString &, const Ref<IyClipData> &ClipData, QMimeData &StgMedium) {
    const TyArrayOfString urls = ClipData->getURLs();
    if (urls.empty())
        throw QuintleException();
    StgMedium.setData(getFormatEtc(), EncodeURLsBlock(urls));
}

void CyURLsClipFormat::GetDropTargetClipData(const QMimeData &, const QByteArray &StgMedium,
                                             Ref<IyClipData> &ClipData) {
    ClipData->Clear();
    for (const QString &url : DecodeURLsBlock(StgMedium))
        ClipData->Add(url);
}

void CyURIListClipFormat::GetDropSourceClipData(const QString &, const Ref<IyClipData> &ClipData,
                                                QMimeData &StgMedium) {
    const TyArrayOfString urls = ClipData->getURLs();
    if (urls.empty())
        throw QuintleException();
    QByteArray block;
    for (const QString &url : urls) {
        // A local URL goes through its path, because fromLocalFile escapes characters such as '#'
        // and '%' that QUrl would otherwise read as URL syntax.
        const QUrl u = CyURL(url, false).getIsLocal() ? QUrl::fromLocalFile(CyURLSyntax::ToPathSyntax(url)) : QUrl(url);
        block += u.toEncoded() + "\r\n";
    }
    StgMedium.setData(getFormatEtc(), block);
}

void CyURIListClipFormat::GetDropTargetClipData(const QMimeData &, const QByteArray &StgMedium,
                                                Ref<IyClipData> &ClipData) {
    ClipData->Clear();
    // Lines may end in "\r\n"; the split leaves the '\r', which trimmed removes. Invalid entries
    // are skipped one by one, so a list without a usable entry returns normally with empty clip
    // data.
    for (QByteArray line : StgMedium.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line);
        if (!url.isValid())
            continue;
        ClipData->Add(url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
}

void CyHTMLFormatClipFormat::GetDropTargetClipData(const QMimeData &, const QByteArray &StgMedium,
                                                   Ref<IyClipData> &ClipData) {
    // Decoded before Clear, so a block that throws leaves the clip data as it was. The fragment
    // keeps its tags.
    const QString fragment = DecodeHTMLBlock(StgMedium);
    ClipData->Clear();
    ClipData->AddText(fragment);
}

void CyTextWClipFormat::GetDropSourceClipData(const QString &, const Ref<IyClipData> &ClipData, QMimeData &StgMedium) {
    const QString text = ClipData->getText();
    if (text.isEmpty())
        throw QuintleException();
    StgMedium.setText(text);
}

void CyTextWClipFormat::GetDropTargetClipData(const QMimeData &DataObject, const QByteArray &StgMedium,
                                              Ref<IyClipData> &ClipData) {
    ClipData->Clear();
    ClipData->AddText(UpToNul(DataObject.hasText() ? DataObject.text() : QString::fromUtf8(StgMedium)));
}
