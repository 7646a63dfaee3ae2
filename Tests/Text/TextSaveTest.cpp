// Saving line by line: byte-order marks, newlines, byte-exact round trips,
// the dry run, extended attributes, and the newline names.
#include "TextTestSupport.h"

#include "Collections/Hooks_y.h"
#include "Platform/Shell/LocalFile_y.h"
#include "Text/TextListIterator_y.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/xattr.h>

using namespace texttest;

namespace {

Ref<IyEncoding> Encoding(const char *Name) { return Encodings()->getEncodingByName(QString::fromLatin1(Name)); }

// The file is read into the return value before the temporary directory goes out of scope and
// deletes it.
QByteArray Saved(const Ref<TxTextList> &List, bool BOM, const char *EncodingName, const QString &NL) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/out.txt");
    List->SaveToURL(FileURL(path), BOM, Encoding(EncodingName), NL);
    return ReadFile(path);
}

// Gives the expected bytes without a mark; the caller prepends one where needed. The UTF-16LE
// branch copies the string's memory as it is, which is right only on a little-endian machine.
QByteArray Encode(const QString &Text, const char *EncodingName) {
    if (QByteArray(EncodingName) == "UTF-16LE")
        return QByteArray(reinterpret_cast<const char *>(Text.constData()), Text.size() * 2);
    return Encoding(EncodingName)->CreateEncoder()->Encode(Text);
}

} // namespace

TEST(TextSave, ByteOrderMarksByEncoding) {
    // The list is built from a text with LF but saved with CR LF: the newline passed to the save
    // decides, not the one the text came with.
    Ref<TxTextList> list = ListOf(QStringLiteral("a\nb"));
    const QString crlf = QStringLiteral("\r\n");
    // The flag matters for UTF-8 only. Both UTF-16 forms get their mark even with the flag off,
    // and ISO-8859-1 gets none even with it on.
    struct Case {
        bool BOM;
        const char *Encoding;
        // The UTF-16 values pass their length, 2 bytes of mark and 8 of text, because they hold
        // zero bytes. The UTF-8 literal is split after its mark, since the a that follows is a hex
        // digit and would join the escape.
        QByteArray Expected;
    } cases[] = {
        {false, "UTF-8", QByteArray("a\r\nb")},
        {true, "UTF-8",
         QByteArray("\xEF\xBB\xBF"
                    "a\r\nb")},
        {false, "UTF-16LE",
         QByteArray("\xFF\xFE"
                    "a\0\r\0\n\0b\0",
                    10)},
        {false, "UTF-16BE",
         QByteArray("\xFE\xFF"
                    "\0a\0\r\0\n\0b",
                    10)},
        {true, "ISO-8859-1", QByteArray("a\r\nb")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Saved(list, c.BOM, c.Encoding, crlf), c.Expected) << c.Encoding << " " << c.BOM;
    // One empty line: the mark alone, or nothing.
    EXPECT_EQ(Saved(ListOf(QString()), false, "UTF-8", crlf), QByteArray());
    EXPECT_EQ(Saved(ListOf(QString()), false, "UTF-16LE", crlf), QByteArray("\xFF\xFE"));
}

TEST(TextSave, IteratorMeasuresAndStepsLineByLine) {
    Ref<TxTextList> list = ListOf(QString());
    Ref<IyTextListIterator> it = New<CyTextListIterator>(Encoding("UTF-8")->CreateEncoder(), QStringLiteral("\r\n"),
                                                         Ref<IxTextListRD>(list));
    // The count is in bytes. A single empty line has no text, and no newline follows the last
    // line.
    EXPECT_EQ(it->getCount(), 0);
    it->First();
    // An empty line is still one step of the iteration, unlike the list without lines below, which
    // is done right after First.
    EXPECT_FALSE(it->getIsDone());
    EXPECT_EQ(it->getLineTextCount(), 0);
    it->Next();
    EXPECT_TRUE(it->getIsDone());

    Ref<TxTextList> none = New<TxTextList>();
    it = New<CyTextListIterator>(Encoding("UTF-8")->CreateEncoder(), QStringLiteral("\n"), Ref<IxTextListRD>(none));
    it->First();
    EXPECT_TRUE(it->getIsDone());

    Ref<TxTextList> two = ListOf(S(u"é\nb"));
    it = New<CyTextListIterator>(Encoding("UTF-8")->CreateEncoder(), QStringLiteral("\r\n"), Ref<IxTextListRD>(two));
    // The accented letter takes two bytes, CR LF two and b one.
    EXPECT_EQ(it->getCount(), 5);
    // This is the length in bytes of one newline, not the number of breaks: the text has just one.
    EXPECT_EQ(it->getNewlineCount(), 2);
    it->First();
    // A line's bytes include the newline that follows it, so writing the lines one after another
    // gives the whole file.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(it->getLineText()), it->getLineTextCount()),
              QByteArray("\xC3\xA9\r\n"));
}

TEST(TextSave, RoundTripsAreByteExact) {
    const char *encodings[] = {"UTF-8", "UTF-8 BOM", "UTF-16LE", "UTF-16BE", "ISO-8859-1"};
    const char *newlines[] = {"\r", "\n", "\r\n"};
    for (const char *enc : encodings)
        for (const char *nl : newlines) {
            // The entry "UTF-8 BOM" is no encoding name but a test variant, so it is split into
            // the plain name and a flag for the mark.
            const bool utf8BOM = QByteArray(enc) == "UTF-8 BOM";
            const char *name = utf8BOM ? "UTF-8" : enc;
            // Both byte orders are declared as plain UTF-16; the mark at the start of the file
            // tells them apart.
            const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>")
                                     .arg(QByteArray(name).startsWith("UTF-16") ? QStringLiteral("UTF-16")
                                                                                : QString::fromLatin1(name));
            // The doubled newline makes an empty third line, so the load must count four lines.
            const QString text = decl + nl + S(u"<a>caf\u00E9 na\u00EFve</a>") + nl + nl + QStringLiteral("<b/>");
            QByteArray bytes = Encode(text, name);
            if (utf8BOM)
                bytes.prepend("\xEF\xBB\xBF");
            else if (QByteArray(name) == "UTF-16LE")
                bytes.prepend("\xFF\xFE");
            else if (QByteArray(name) == "UTF-16BE")
                bytes.prepend("\xFE\xFF");

            QTemporaryDir dir;
            const QString in = dir.path() + QStringLiteral("/in.xml"), out = dir.path() + QStringLiteral("/out.xml");
            WriteFile(in, bytes);
            Ref<TxTextList> list = CountingList();
            bool bom = false, fixed = false;
            Ref<IyEncoding> encoding;
            QString mime, newline;
            // The load fills in the mark flag, the encoding and the newline. The saves below pass
            // them back unchanged, so a wrong detection shows up as differing bytes.
            list->LoadFromURL__PARALLEL__(FileURL(in), nullptr, bom, encoding, fixed, mime, newline);
            EXPECT_EQ(newline, QString::fromLatin1(nl));
            EXPECT_EQ(list->getCount(), 4);
            list->SaveToURL(FileURL(out), bom, encoding, newline);
            // For a one-character newline nl[1] is the terminating zero, so the label prints 0
            // there.
            EXPECT_EQ(ReadFile(out), bytes) << enc << " " << int(nl[0]) << int(nl[1]);
            // Saving over an existing file leaves no backup behind.
            list->SaveToURL(FileURL(in), bom, encoding, newline);
            EXPECT_EQ(ReadFile(in), bytes);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"in.xml", "out.xml"}));
        }
}

// UTF-8 and UTF-16 lines go straight into the file in one pass; the bytes
// must be the line iterator's, for every newline and mark, across the pass's
// buffer (many lines) and past it (one line longer than the buffer).
TEST(TextSave, TheOnePassSaveWritesTheIteratorsBytes) {
    QString latin, unicode;
    // The last character of the line is 0xA9 for even i and 0xFF for odd i. Their UTF-8 forms are
    // C2 A9 and C3 BF, so both possible lead bytes occur.
    for (int i = 0; i < 3000; ++i)
        latin += QStringLiteral("<item n=\"%1\">caf%2 na%3ve %4</item>\n")
                     .arg(i)
                     .arg(QChar(0xE9))
                     .arg(QChar(0xEF))
                     .arg(QChar(0xA9 + i % 2 * 0x56)); // a two-byte UTF-8 form from each half of the range
    latin += QStringLiteral("\n\n") + QString(400000, QLatin1Char('a')) + QStringLiteral("\n\nend");
    // Adds characters beyond Latin-1, among them one that needs a surrogate pair, and a last line
    // that takes 600000 bytes in UTF-8. ISO-8859-1 cannot hold these, so its case uses the shorter
    // text.
    unicode = latin + S(u"\n\u4E2D\u6587 \U0001F600 \u00E9\n\U0001F600\n") + QString(200000, QChar(0x4E2D));
    const struct {
        const char *Encoding;
        const QString *Text;
    } cases[] = {{"UTF-8", &unicode}, {"UTF-16LE", &unicode}, {"UTF-16BE", &unicode}, {"ISO-8859-1", &latin}};
    for (const auto &c : cases) {
        const Ref<TxTextList> list = ListOf(*c.Text);
        for (const char *nl : {"\r", "\n", "\r\n"})
            for (const bool bom : {false, true}) {
                const Ref<IyEncoding> encoding = Encoding(c.Encoding);
                QByteArray expected;
                const Cardinal cp = encoding->getCodePage();
                // Repeats the rule for marks: UTF-16 has one whatever the flag says, UTF-8 only
                // when asked, other encodings none.
                if (cp == cCodePageUTF16LE || cp == cCodePageUTF16BE || (cp == cCodePageUTF8 && bom))
                    expected = encoding->getBOMBytes();
                Ref<IyTextListIterator> it = New<CyTextListIterator>(encoding->CreateEncoder(), QString::fromLatin1(nl),
                                                                     Ref<IxTextListRD>(list));
                for (it->First(); !it->getIsDone(); it->Next())
                    expected.append(reinterpret_cast<const char *>(it->getLineText()), it->getLineTextCount());
                const QByteArray saved = Saved(list, bom, c.Encoding, QString::fromLatin1(nl));
                EXPECT_EQ(saved.size(), expected.size()) << c.Encoding << " " << int(nl[0]) << " " << bom;
                // Compared inside EXPECT_TRUE, so a failure does not print two very long byte
                // arrays; the sizes above give a first hint.
                EXPECT_TRUE(saved == expected) << c.Encoding << " " << int(nl[0]) << " " << bom;
            }
    }
    // A lone surrogate takes the measuring pass: reported with its place
    // before the file is touched, no backup left behind.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/keep.txt");
    WriteFile(path, "old content");
    // Stays empty if the save raises nothing, and the check of its ending then fails.
    QString reason;
    try {
        ListOf(QStringLiteral("fine\nbad ") + QChar(0xD800) + QStringLiteral(" here"))
            ->SaveToURL(FileURL(path), false, Encoding("UTF-8"), QStringLiteral("\n"));
    } catch (const QuintleReasonException &e) {
        reason = e.getReason();
    }
    EXPECT_TRUE(reason.endsWith(QStringLiteral("@ 2:5."))) << reason.toStdString();
    EXPECT_EQ(ReadFile(path), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"});
}

// One-byte lines go out as they are when every byte is ASCII, else byte by
// byte: a character above 0x7F at any place of a line of any length (the
// checks go 16 and 8 bytes at a time, the last step overlapping) must come
// out as its two UTF-8 bytes.
TEST(TextSave, OneByteLinesOfEveryLengthWithALatinCharacterAnywhere) {
    QString text;
    QByteArray expected;
    // Lengths 1 to 40 cover lines shorter than 8 bytes, those between 8 and 16, and those that
    // need several 16-byte steps plus a rest.
    for (int length = 1; length <= 40; ++length) {
        const QString ascii(length, QLatin1Char('a' + length % 26));
        text += ascii + u'\n';
        expected += ascii.toLatin1() + '\n';
        // Puts the accented letter at each position in turn. In the expected bytes such a line is
        // one byte longer than its ASCII twin.
        for (int at = 0; at < length; ++at) {
            QString line = ascii;
            line[at] = QChar(0xE9);
            text += line + u'\n';
            expected += line.toUtf8() + '\n';
        }
    }
    text += QStringLiteral("end");
    expected += "end";
    const Ref<TxTextList> list = ListOf(text);
    // Stops the test if the line is not stored in one-byte form, since the comparison below would
    // then say nothing about that path.
    ASSERT_TRUE(list->getTextItems()->getItems(2)->TextUTF16.getIsNarrow()); // "é" alone: the one-byte form
    EXPECT_TRUE(Saved(list, false, "UTF-8", QStringLiteral("\n")) == expected);
}

TEST(TextSave, UnencodableCharactersFailBeforeTheTargetIsTouched) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/keep.txt");
    WriteFile(path, "old content");
    // The first line can be encoded and the second cannot, so a save that wrote line by line
    // without checking ahead would already have changed the file.
    Ref<TxTextList> list = ListOf(S(u"fine\nnot \u4E2D here"));
    EXPECT_ANY_THROW(list->SaveToURL(FileURL(path), false, Encoding("ISO-8859-1"), QStringLiteral("\n")));
    EXPECT_EQ(ReadFile(path), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"});
}

TEST(TextSave, TheReportNamesTheLineOfTheText) {
    // Empty lines count as lines too.
    const struct {
        const char16_t *Text;
        const char *Where;
    } cases[] = {
        {u"\u4E2D", "@ 1:1."},
        {u"a\n\n\u4E2D", "@ 3:1."},
        {u"\n\n\nxy\u4E2D\nz", "@ 4:3."},
        {u"a\n\nb\n\n\nc\u4E2D", "@ 6:2."},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        QString reason;
        try {
            ListOf(QString::fromUtf16(c.Text))
                ->SaveToURL(FileURL(dir.path() + QStringLiteral("/out.txt")), false, Encoding("ISO-8859-1"),
                            QStringLiteral("\n"));
            // ADD_FAILURE lets the test go on, so the remaining rows still run.
            ADD_FAILURE() << "no report raised";
        } catch (const QuintleReasonException &e) {
            reason = e.getReason();
        }
        EXPECT_TRUE(reason.endsWith(QString::fromLatin1(c.Where))) << reason.toStdString();
    }
}

TEST(TextSave, ExtendedAttributesSurviveASave) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/doc.xml");
    WriteFile(path, "<old/>");
    const QByteArray name = LocalFileName(path);
    // The length 21 leaves out the terminating zero, so the attribute holds just the text.
    if (::setxattr(name.constData(), "user.xdg.origin.url", "https://example.org/a", 21, 0) != 0)
        GTEST_SKIP() << "the temporary folder keeps no extended attributes";
    Ref<TxTextList> list = CountingList();
    bool bom = false, fixed = false;
    Ref<IyEncoding> encoding;
    QString mime, nl;
    list->LoadFromURL__PARALLEL__(FileURL(path), nullptr, bom, encoding, fixed, mime, nl);
    // The load has put the attribute into the list's own store, from which the save can restore it
    // once the file has lost it.
    EXPECT_EQ(list->getADSStore()->getCount(), 1);
    // The file loses its attribute meanwhile; the save writes it back.
    ::removexattr(name.constData(), "user.xdg.origin.url");
    list->InsertAtEnd(QStringLiteral("<new/>"));
    list->SaveToURL(FileURL(path), false, encoding, QStringLiteral("\n"));
    EXPECT_EQ(ReadFile(path), "<old/>\n<new/>");
    char buffer[100];
    const ssize_t n = ::getxattr(name.constData(), "user.xdg.origin.url", buffer, sizeof buffer);
    // On failure getxattr returns -1, which becomes an empty array here and fails the comparison
    // instead of giving a negative size.
    EXPECT_EQ(QByteArray(buffer, n < 0 ? 0 : qsizetype(n)), "https://example.org/a");
}

namespace {
// Files may not grow beyond 64 bytes while Save runs (root too): a save of
// more fails in its write. The message it raises, empty for none.
QString SaveBeyondTheFileSizeLimit(const std::function<void()> &Save) {
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process. With the signal ignored, the write beyond the limit
    // returns an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the old limits keeps the hard limit, so the soft one can be raised again afterwards
    // without special rights.
    struct rlimit small = old;
    // The limit holds for the whole process and for any file it writes, so it is lifted before the
    // tests read and compare files.
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    QString message;
    try {
        Save();
    } catch (const QuintleException &e) {
        message = e.getMessage();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit is already back, so the restored handler does not meet the small one.
    std::signal(SIGXFSZ, oldHandler);
    return message;
}
} // namespace

// A file with a second name is written in place, after a backup copy.
TEST(TextSave, AFailedWritePutsTheOldContentBackAndKeepsTheBackup) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/doc.txt");
    WriteFile(path, "old");
    // A hard link gives the same file a second name. Putting a new file in place of one name would
    // leave the other with the old content, hence the in-place write.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(dir.path() + QStringLiteral("/other name.txt")).constData()),
              0);
    QStringList boxes;
    // The hook collects the texts of the message boxes and answers them at once, so no dialog
    // waits for a user. It refers to a local list and must be removed before that list goes away.
    SetMessageBoxHook([&boxes](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        boxes << Text;
        return idOK;
    });
    const QString message = SaveBeyondTheFileSizeLimit([&] {
        // 200 one-byte characters exceed the limit of 64, while the three bytes of old content
        // fit, so the backup and its restoring can still succeed.
        ListOf(QString(200, QLatin1Char('x')))
            ->SaveToURL(FileURL(path), false, Encoding("UTF-8"), QStringLiteral("\n"));
    });
    SetMessageBoxHook(nullptr);
    EXPECT_TRUE(message.contains(QStringLiteral("A backup was made:"))) << message.toStdString();
    EXPECT_EQ(ReadFile(path), "old");
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // The names come sorted: doc.txt, its backup, then the linked name. The assertion guards the
    // index 1 used next.
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files[1].startsWith(QStringLiteral("doc.txt.BACKUP."))) << files[1].toStdString();
    EXPECT_EQ(ReadFile(dir.path() + QLatin1Char('/') + files[1]), "old");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("The file could not be written. Its old content was put back from "
                                                 "the backup, which is kept:")))
        << boxes[0].toStdString();
}

// A file with one name is replaced by a new file only once the new one is
// complete: a failed save leaves it untouched, with nothing beside it and
// nothing to warn about but the error, which names the file.
TEST(TextSave, AFailedWriteLeavesAFileWithOneNameAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/doc.txt");
    WriteFile(path, "old");
    QStringList boxes;
    SetMessageBoxHook([&boxes](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        boxes << Text;
        return idOK;
    });
    const QString message = SaveBeyondTheFileSizeLimit([&] {
        // The same save as in the test above; only the number of names differs, and with it the
        // way the file is written.
        ListOf(QString(200, QLatin1Char('x')))
            ->SaveToURL(FileURL(path), false, Encoding("UTF-8"), QStringLiteral("\n"));
    });
    SetMessageBoxHook(nullptr);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_EQ(ReadFile(path), "old");
    // Neither a backup nor a half-written new file may remain in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.txt")});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    // The same save without the limit replaces the text.
    ListOf(QStringLiteral("new"))->SaveToURL(FileURL(path), false, Encoding("UTF-8"), QStringLiteral("\n"));
    EXPECT_EQ(ReadFile(path), "new");
}

TEST(TextSave, NewlineNames) {
    EXPECT_EQ(NewlineNameMac(), "Mac (CR)");
    EXPECT_EQ(NewlineNameUnix(), "Unix (LF)");
    EXPECT_EQ(NewlineNameWindows(), "Windows (CR+LF)");
}
