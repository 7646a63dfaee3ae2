/*
 * Copies text and raw formats to the system clipboard and reads them back. Copies gather in a
 * private QMimeData until Close passes it to Qt, while pastes read the live clipboard, so an
 * object does not paste its own copies before Close. The data and FIFO methods go through the
 * UTF-16 text methods and share their rules for zero characters and newlines. The free functions
 * at the end run one whole Clear, copy, Close sequence, or one read, on a temporary object.
 */
#include "Drawing/Clipboard_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/DataBuilder_y.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <cstring>

const char *const CF_UNICODETEXT_MIME = "text/plain";

namespace {

const ResourceString SCannotCopy("Clipboard_y", "Cannot copy to the clipboard.");

// Null when there is no application object or only a console one, since
// QGuiApplication::clipboard() needs a GUI application; callers must test for it.
QClipboard *SystemClipboard() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// The clipboard owns the result and may replace it at the next change, so callers ask again each
// time and do not keep the pointer.
const QMimeData *Current() {
    QClipboard *c = SystemClipboard();
    return c ? c->mimeData() : nullptr;
}

// Whether the clipboard holds text, as last asked. Each question costs the X
// server several round trips (who owns the clipboard, which formats it has),
// and the idle-time updates ask it many times a turn. The clipboard tells of
// every change, ours or another program's taking it over: the answer is
// asked again after one. The GUI thread is the only one using the clipboard.
struct TyClipboardTextKnownClipboard {
    // Becomes null when the clipboard is destroyed, so a later clipboard at the same address is
    // not taken for the one already watched.
    QPointer<QClipboard> Watched;
    int Answer = -1; // unknown
};

TyClipboardTextKnownClipboard &ClipboardTextKnown() {
    static TyClipboardTextKnownClipboard known;
    return known;
}

// An exact comparison: "text/plain;charset=utf-8" counts as another format and is handled as raw
// UTF-16 bytes.
bool IsUnicodeText(const QString &Format) { return Format == QLatin1String(CF_UNICODETEXT_MIME); }

// The program joins lines with CR LF; text on a Linux clipboard uses LF.
QString WithLinuxNewlines(QString Text) { return Text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

QString ClipboardTextUpToNul(const QString &Text) {
    const qsizetype nul = Text.indexOf(QChar(u'\0'));
    return nul < 0 ? Text : Text.left(nul);
}

// UTF-16 code units of a block; an odd last byte is no character.
QString Utf16Of(const void *P, Int64 Count) {
    QString s(qsizetype(Count / 2), Qt::Uninitialized);
    // With nothing to copy, P is not touched and may be null. Five bytes give two characters.
    if (!s.isEmpty())
        std::memcpy(s.data(), P, size_t(s.size()) * 2);
    return s;
}

QString Utf16OfBytes(const QByteArray &Block) {
    QString s(Block.size() / 2, Qt::Uninitialized);
    const auto *b = reinterpret_cast<const uchar *>(Block.constData());
    // Low byte first whatever the machine's own order, matching what CopyTextU writes: the bytes
    // AC 20 become U+20AC.
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(char16_t(b[2 * i] | (b[2 * i + 1] << 8)));
    return s;
}

} // namespace

CyClipboard::CyClipboard() = default;

CyClipboard::~CyClipboard() {
    // An exception leaving a destructor would end the program. Code that must know whether the
    // copy arrived has to call Close itself.
    try {
        Close();
    } catch (const std::exception &) {
        // The fallback hand-over of a destructor has nobody to tell.
    }
}

QMimeData &CyClipboard::Pending() {
    if (!_Pending) {
        // A copy adds to what the clipboard holds until Clear empties it.
        _Pending = std::make_unique<QMimeData>();
        // The bytes are copied over because the clipboard deletes its current object when Close
        // sets the new one.
        if (const QMimeData *current = Current())
            for (const QString &format : current->formats())
                _Pending->setData(format, current->data(format));
    }
    return *_Pending;
}

void CyClipboard::CopyData(const Ref<IyData> &Data) {
    CopyTextU(QLatin1String(CF_UNICODETEXT_MIME), Utf16Of(Data->getP(), Data->getCount()));
}

bool CyClipboard::PasteData(Ref<IyData> &Data) {
    QString text;
    if (!PasteTextU(QLatin1String(CF_UNICODETEXT_MIME), text))
        return false;
    const Int64 bytes = Int64(text.size()) * 2;
    // Reached only after text was read, so a false result leaves the caller's reference as it was.
    Data = New<CyData>(bytes);
    const Ref<IyDataBuilder> builder = New<CyDataBuilder>(Data);
    builder->Write(text.constData(), bytes);
    builder->Trim(0);
    return true;
}

bool CyClipboard::CanPasteData() { return CanPasteTextU(QLatin1String(CF_UNICODETEXT_MIME)); }

void CyClipboard::CopyFIFO(const Ref<IyFIFO> &FIFO) {
    CopyTextU(QLatin1String(CF_UNICODETEXT_MIME), Utf16Of(FIFO->getReaderP(), FIFO->getReaderCount()));
}

bool CyClipboard::PasteFIFO(Ref<IyFIFO> &FIFO) {
    QString text;
    if (!PasteTextU(QLatin1String(CF_UNICODETEXT_MIME), text))
        return false;
    // Empty clipboard text still counts as success and gives a new, empty FIFO.
    FIFO = New<CyFIFO>();
    FIFO->Write(text.constData(), Int64(text.size()) * 2);
    return true;
}

bool CyClipboard::CanPasteFIFO() { return CanPasteData(); }

// The bytes are stored as given, with no newline conversion even for "text/plain".
void CyClipboard::CopyTextA(const QString &Format, const QByteArray &A) {
    const qsizetype nul = A.indexOf('\0');
    Pending().setData(Format, nul < 0 ? A : A.left(nul));
}

void CyClipboard::CopyTextU(const QString &Format, const QString &U) {
    const QString text = ClipboardTextUpToNul(U);
    if (IsUnicodeText(Format)) {
        Pending().setText(WithLinuxNewlines(text));
        return;
    }
    QByteArray block;
    block.reserve(text.size() * 2);
    // UTF-16 with the low byte first and no terminating zero: "A" is stored as 41 00.
    for (QChar c : text) {
        block.append(char(c.unicode() & 0xFF));
        block.append(char(c.unicode() >> 8));
    }
    Pending().setData(Format, block);
}

bool CyClipboard::PasteTextA(const QString &Format, QByteArray &A) {
    // Cleared first, so A is empty whenever the result is false.
    A.clear();
    const QMimeData *current = Current();
    if (!current || !current->hasFormat(Format))
        return false;
    A = current->data(Format);
    const qsizetype nul = A.indexOf('\0');
    if (nul >= 0)
        A.truncate(nul);
    return true;
}

bool CyClipboard::PasteTextU(const QString &Format, QString &U) {
    U.clear();
    const QMimeData *current = Current();
    if (!current || !current->hasFormat(Format))
        return false;
    // Line breaks are returned as the clipboard has them; LF is not turned back into CR LF.
    U = ClipboardTextUpToNul(IsUnicodeText(Format) ? current->text() : Utf16OfBytes(current->data(Format)));
    return true;
}

bool CyClipboard::CanPasteTextA(const QString &Format) {
    const QMimeData *current = Current();
    return current && current->hasFormat(Format);
}

// The encoding plays no part in whether a format is present, so both questions have one answer.
bool CyClipboard::CanPasteTextU(const QString &Format) { return CanPasteTextA(Format); }

// An empty set, not null: Pending then skips fetching the old contents, and Close still has
// something to hand over, which empties the clipboard.
void CyClipboard::Clear() { _Pending = std::make_unique<QMimeData>(); }

void CyClipboard::Close() {
    if (!_Pending)
        return;
    // Taken out of the member before anything can throw, so a failed Close is not repeated by the
    // destructor, and a second Close does nothing.
    std::unique_ptr<QMimeData> pending = std::move(_Pending);
    QClipboard *clipboard = SystemClipboard();
    if (!clipboard)
        throw QuintleException(SCannotCopy.get());
    // Read before the hand-over, because setMimeData takes ownership and the object may no longer
    // be used afterwards.
    const QStringList formats = pending->formats();
    clipboard->setMimeData(pending.release());
    // setMimeData reports no failure, so success is judged by reading back: each format handed
    // over must now be present.
    const QMimeData *now = clipboard->mimeData();
    for (const QString &format : formats)
        if (!now || !now->hasFormat(format))
            throw QuintleException(SCannotCopy.get());
}

void ClipboardCopyText(const QString &Text) {
    const Ref<IyClipboard> clipboard = New<CyClipboard>();
    // Without this the old formats would be carried along beside the new text.
    clipboard->Clear();
    clipboard->CopyTextU(QLatin1String(CF_UNICODETEXT_MIME), Text);
    clipboard->Close();
}

void ClipboardCopyFIFO(const Ref<IyFIFO> &FIFO) {
    const Ref<IyClipboard> clipboard = New<CyClipboard>();
    clipboard->Clear();
    clipboard->CopyFIFO(FIFO);
    clipboard->Close();
}

QString ClipboardPasteText() {
    const Ref<IyClipboard> clipboard = New<CyClipboard>();
    QString text;
    clipboard->PasteTextU(QLatin1String(CF_UNICODETEXT_MIME), text);
    return text;
}

bool ClipboardCanPasteText() {
    QClipboard *clipboard = SystemClipboard();
    TyClipboardTextKnownClipboard &known = ClipboardTextKnown();
    if (!clipboard)
        return false;
    if (known.Watched != clipboard) {
        // A new application has a new clipboard.
        known.Watched = clipboard;
        known.Answer = -1;
        // Connected once per clipboard, since Watched now matches. With the clipboard as context
        // object, the connection ends when it is destroyed.
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { ClipboardTextKnown().Answer = -1; });
    }
    if (known.Answer < 0)
        known.Answer = New<CyClipboard>()->CanPasteTextU(QLatin1String(CF_UNICODETEXT_MIME)) ? 1 : 0;
    return known.Answer == 1;
}
