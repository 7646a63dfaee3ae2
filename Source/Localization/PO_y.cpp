/*
 * Holds a PO table in memory, as a dictionary with one row per source text, and converts it to and
 * from the text of a PO file. Reading goes through setText, which cuts the lines into ID, comments
 * and translation and passes each entry to Insert, the one way into the dictionary; Insert
 * validates, brings line breaks to CR LF and settles duplicates. Writing reverses this through
 * Escape. Merging or subtracting a file first reads it into a table of its own and then inserts or
 * removes entry by entry. Malformed input raises a QuintleException.
 */
#include "Localization/PO_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/Encoder_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"
#include "IO/TextOutputStream_y.h"

#include <QStringList>

namespace {

const ResourceString SSyntaxError("PO_y", "PO syntax error:");
const ResourceString SConflict("PO_y", "Conflict: %s - %s or %s");
const ResourceString SIllegalEscape("PO_y", "Illegal escape");
const ResourceString SParameters("PO_y", "Parameters are not the same");
const ResourceString SDoubleWhitespace("PO_y", "Double whitespace is not allowed");
const ResourceString SReserved("PO_y", "[...] reserved for run-time: ");
const ResourceString SError("PO_y", "PO error:");
const ResourceString SCannotFind("PO_y", "Cannot find: ");
const ResourceString SAmpersand("PO_y", "& not allowed");

// The column numbers match the order of the row built in Insert and the width of 3 given to the
// dictionary in the constructor; change them together.
constexpr int32_t ColMsgID = 0;
constexpr int32_t ColMsgProperties = 1;
constexpr int32_t ColMsgStr = 2;

const QString CRLF = QStringLiteral("\r\n");

QString Quoted(const QString &Text) { return QLatin1Char('"') + Text + QLatin1Char('"'); }

[[noreturn]] void RaiseSyntax(const QString &Detail) { throw QuintleException(SSyntaxError.get() + CRLF + Detail); }

// Every CR LF and lone CR becomes LF, then every LF becomes CR LF.
QString NormalizeLineBreaks(const QString &Text) {
    if (!Text.contains(u'\r') && !Text.contains(u'\n'))
        return Text;
    QString s = Text;
    // CR LF goes first; were lone CRs replaced before it, one CR LF would end up as two breaks.
    s.replace(CRLF, QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    s.replace(QStringLiteral("\n"), CRLF);
    return s;
}

// File to table: backslash pairs stand for one backslash and are left alone;
// elsewhere backslash-n is a line break and backslash-quote a quote.
QString Unescape(const QString &Value) {
    // Splitting at the pairs first keeps a letter after an escaped backslash from being read as an
    // escape: C:\\new becomes the parts C: and new and comes back as C:\new, without a line break.
    QStringList parts = Value.split(QStringLiteral("\\\\"));
    for (QString &p : parts) {
        p.replace(QStringLiteral("\\n"), CRLF);
        p.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    }
    return parts.join(u'\\');
}

// Table to file: the reverse of Unescape.
QString Escape(const QString &Text) {
    QStringList parts = Text.split(u'\\');
    for (QString &p : parts) {
        p.replace(CRLF, QStringLiteral("\\n"));
        p.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    }
    return parts.join(QStringLiteral("\\\\"));
}

// The text between the first and the last double quote after the keyword.
QString CutValue(const QString &Line, const QString &Keyword) {
    const qsizetype k = Line.indexOf(Keyword);
    if (k < 0)
        RaiseSyntax(Line);
    const QString rest = Line.mid(k + Keyword.size());
    const qsizetype first = rest.indexOf(u'"');
    // Taking the last quote keeps escaped quotes inside the value. A lone quote has last equal to
    // first and raises; "" passes and gives the empty text, as the header's msgid needs.
    const qsizetype last = rest.lastIndexOf(u'"');
    if (first < 0 || last <= first)
        RaiseSyntax(Line);
    return Unescape(rest.mid(first + 1, last - first - 1));
}

// The format marks (%s, %1) and escapes of a text, in order; raises on a
// backslash that is not one of the program's escapes and on "&", except the
// one access key (an "&" before a letter or digit) a translation may mark.
QString Signature(const QString &Text, bool Translation) {
    bool accessKey = false;
    static const QString cReplacement = QStringLiteral("x{FFFD}");
    QString sig;
    const qsizetype n = Text.size();
    // Validate compares the marks in their order: "Line %d of %s" gives %d%s, while a translation
    // that puts %s first gives %s%d and is refused.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text[i];
        if (c == u'%') {
            if (i + 1 < n) {
                if (Text[i + 1] == u'd')
                    sig += QStringLiteral("%d");
                else if (Text[i + 1] == u's')
                    sig += QStringLiteral("%s");
            }
        } else if (c == u'&') {
            if (!Translation || accessKey || i + 1 >= n || !Text[i + 1].isLetterOrNumber())
                RaiseSyntax(SAmpersand.get() + CRLF + Text);
            accessKey = true;
        } else if (c == u'\\') {
            const QChar next = i + 1 < n ? Text[i + 1] : QChar();
            if (next == u'"' || next == u'n' || next == u't') {
                sig += u'\\';
            } else if (QStringView(Text).mid(i + 1, cReplacement.size()) == cReplacement) {
                sig += u'\\';
                i += cReplacement.size();
            } else {
                RaiseSyntax(SIllegalEscape.get() + CRLF + Text);
            }
        }
    }
    return sig;
}

Ref<IyPO> ReadPOFile(const Ref<IyURL> &URL) {
    // A table of its own means that a syntax error in the file raises before the caller's table is
    // touched.
    Ref<IyPO> file = New<CyPO>();
    file->ReadFromInputStream(FileSystems()->OpenInputStream(URL));
    return file;
}

} // namespace

// ---------------------------------------------------------------------------

CyPO::CyPO() : _Entries(New<CyStringDictionary>(3)) {}

void CyPO::ReadFromInputStream(const Ref<IyInputStream> &InputStream) {
    QByteArray bytes;
    Ref<CyAnsiStringOutputStream> output = New<CyAnsiStringOutputStream>(bytes);
    New<CyStreamPump>()->Pump(InputStream, output);
    output->Finish();
    setText(DecodeUTF8String(bytes));
}

void CyPO::WriteToOutputStream(const Ref<IyOutputStream> &OutputStream, Cardinal CodePage, TyOptions Options) {
    Ref<CyTextOutputStream> text = New<CyTextOutputStream>(OutputStream, false, CodePage, CRLF);
    static const QString cBreak = QStringLiteral("\\n");
    static const QString cBreakLine = QStringLiteral("\\n\"\r\n\"");
    const int32_t count = getCount();
    for (int32_t i = 0; i < count; ++i) {
        const QString msgStr = getMsgStrByIndex(i);
        if (msgStr.isEmpty() ? !Options.contains(TyOption::opEmpty) : !Options.contains(TyOption::opText)) {
            continue;
        }
        const QString id = Escape(getMsgIDByIndex(i));
        const QString str = Escape(msgStr);
        text->Write(getMsgPropertiesByIndex(i));
        // A text with breaks starts with an empty string and goes on with one quoted line per
        // piece: a and b with a break between them give "", "a\n" and "b". setText joins them
        // again.
        if (id.contains(cBreak)) {
            text->WriteLine(QStringLiteral("msgid \"\""));
            text->WriteLine(Quoted(QString(id).replace(cBreak, cBreakLine)));
        } else {
            text->WriteLine(QStringLiteral("msgid ") + Quoted(id));
        }
        if (str.contains(cBreak)) {
            text->WriteLine(QStringLiteral("msgstr \"\""));
            // A translation that ends in a break, as the header built by the localizer does, would
            // get a closing line of just "", which is taken off.
            text->WriteLine(Quoted(QString(str).replace(cBreak, cBreakLine)).remove(QStringLiteral("\r\n\"\"")));
        } else {
            text->WriteLine(QStringLiteral("msgstr ") + Quoted(str));
        }
        if (i != count - 1)
            text->WriteLine();
    }
    text->Finish();
}

void CyPO::Insert(const QString &MsgID, const QString &MsgProperties, const QString &MsgStr) {
    // Checked before anything is changed, so a refused entry leaves the table as it was.
    Validate(MsgID, MsgProperties, MsgStr);
    const QString id = NormalizeLineBreaks(MsgID);
    const QString str = NormalizeLineBreaks(MsgStr);
    int32_t where = 0;
    const QString existing = _Entries->Find(id, where) ? _Entries->getValues(where, ColMsgStr) : QString();
    // The same translation again, or one for a text that had none, is stored; a different one for
    // a translated text raises. With "Open" held as "Auf", a second "Auf" passes and "Offen" is a
    // conflict.
    if (str == existing || existing.isEmpty()) {
        _Entries->Insert({id, MsgProperties, str});
        return;
    }
    if (!id.isEmpty())
        RaiseSyntax(yString::Format(SConflict.get(), {id, existing, str}));
    // A second header with another text: the first one stays.
}

void CyPO::Remove(const QString &MsgID) { _Entries->Remove(MsgID); }

void CyPO::Insert(const Ref<IyURL> &URL) {
    const Ref<IyPO> file = ReadPOFile(URL);
    const int32_t count = file->getCount();
    for (int32_t i = 0; i < count; ++i)
        Insert(file->getMsgIDByIndex(i), file->getMsgPropertiesByIndex(i), file->getMsgStrByIndex(i));
}

void CyPO::Remove(const Ref<IyURL> &URL) {
    const Ref<IyPO> file = ReadPOFile(URL);
    const int32_t count = file->getCount();
    for (int32_t i = 0; i < count; ++i)
        Remove(file->getMsgIDByIndex(i));
}

void CyPO::Validate(const QString &MsgID, const QString &MsgProperties, const QString &MsgStr) {
    (void)MsgProperties;
    // The empty ID is the header, whose value is free text and is not held to the rules for
    // translations.
    if (MsgID.isEmpty())
        return;
    const QString idSignature = Signature(MsgID, false);
    if (!MsgStr.isEmpty()) {
        const QString strSignature = Signature(MsgStr, true);
        if (idSignature != strSignature)
            RaiseSyntax(SParameters.get() + CRLF + QStringLiteral("MsgID=") + Quoted(MsgID) + QStringLiteral(" (") +
                        idSignature + QStringLiteral(")") + CRLF + QStringLiteral("MsgStr=") + Quoted(MsgStr) +
                        QStringLiteral(" (") + strSignature + QStringLiteral(")"));
        static const QString cDouble = QStringLiteral("  ");
        // Either both texts contain a double blank or neither does, wherever it stands: "a  b"
        // with "c  d" passes, "a  b" with "c d" raises.
        if (MsgID.contains(cDouble) != MsgStr.contains(cDouble))
            RaiseSyntax(SDoubleWhitespace.get() + CRLF + QStringLiteral("MsgID=") + Quoted(MsgID) + CRLF +
                        QStringLiteral("MsgStr=") + Quoted(MsgStr));
    }
    if (MsgID.startsWith(u'[') && MsgID.endsWith(u']'))
        RaiseSyntax(SReserved.get() + Quoted(MsgID));
}

int32_t CyPO::getCount() { return _Entries->getCount0(); }

QString CyPO::getMsgIDByIndex(int32_t Index) { return _Entries->getValues(Index, ColMsgID); }

QString CyPO::getMsgPropertiesByIndex(int32_t Index) { return _Entries->getValues(Index, ColMsgProperties); }

QString CyPO::getMsgStrByIndex(int32_t Index) { return _Entries->getValues(Index, ColMsgStr); }

bool CyPO::getMsgStrFuzzyByIndex(int32_t Index) {
    return getMsgPropertiesByIndex(Index).contains(QStringLiteral("#, fuzzy"));
}

int32_t CyPO::IndexOfMsgID(const QString &MsgID) {
    int32_t where = 0;
    // Breaks are normalised as in Insert, so a text with a bare LF finds its CR LF entry. The
    // localizer's translating listener relies on the exception to tell that a text is unknown.
    if (!_Entries->Find(NormalizeLineBreaks(MsgID), where))
        throw QuintleException(SError.get() + CRLF + SCannotFind.get() + Quoted(MsgID));
    return where;
}

QString CyPO::getMsgPropertiesByMsgID(const QString &MsgID) { return getMsgPropertiesByIndex(IndexOfMsgID(MsgID)); }

QString CyPO::getMsgStrByMsgID(const QString &MsgID) { return getMsgStrByIndex(IndexOfMsgID(MsgID)); }

bool CyPO::getMsgStrFuzzyByMsgID(const QString &MsgID) { return getMsgStrFuzzyByIndex(IndexOfMsgID(MsgID)); }

QString CyPO::getText() {
    QString result;
    Ref<CyStringOutputStream> output = New<CyStringOutputStream>(result);
    WriteToOutputStream(output, 1200, {TyOption::opEmpty, TyOption::opText});
    output->Finish();
    return result;
}

void CyPO::setText(const QString &Text) {
    _Entries->Clear();
    QString text = Text;
    // Joins continued strings before the split into lines: msgid "" followed by "a\n" and "b"
    // becomes msgid "a\nb", so that one line holds the whole ID and one the whole translation.
    text.remove(QStringLiteral("\"\r\n\""));
    static const QString cMsgID = QStringLiteral("msgid ");
    static const QString cMsgStr = QStringLiteral("msgstr ");
    QString msgID;
    QString comments;
    for (const QString &line : text.split(CRLF)) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            comments += line + CRLF;
        } else if (line.startsWith(cMsgID)) {
            msgID = CutValue(line, cMsgID);
        } else if (line.startsWith(cMsgStr)) {
            const QString msgStr = CutValue(line, cMsgStr);
            // The msgstr line closes an entry: the comments gathered since the last one belong to
            // it, and both variables are reset so that nothing leaks into the next.
            Insert(msgID, comments, msgStr);
            msgID.clear();
            comments.clear();
        } else {
            // Other keywords, such as msgctxt or msgid_plural, end the reading; the entries before
            // that line stay in the table.
            RaiseSyntax(line);
        }
    }
}
