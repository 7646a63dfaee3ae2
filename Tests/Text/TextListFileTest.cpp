// Loading text lists from files: encodings, newlines, binary files, the
// UTF-8 repair question and template parameters.
#include "TextTestSupport.h"

#include "Collections/Hooks_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoding_y.h"
#include "IO/MemoryStreams_y.h"
#include "Text/DataParts_y.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {

// Bundles the arguments of one load, so a test reads the results back from the fields. Each test
// case takes a fresh object, because the fields keep what the last load wrote.
struct TyFileLoad {
    Ref<TxTextList> List = CountingList();
    // The starting values matter: tests that expect BOM to be false or Fixed to be true would fail
    // if the load left them untouched.
    bool BOM = true, Fixed = false;
    Ref<IyEncoding> Encoding;
    QString MIME, NL;
    // With the default null handler there is no one to ask, so a byte that the encoding lacks
    // makes the load throw instead of being repaired.
    void Run(const char *Name, const Ref<IyUTF8ToCharErrorHandler> &Handler = nullptr) {
        List->LoadFromURL__PARALLEL__(FileURL(DataPath(Name)), Handler, BOM, Encoding, Fixed, MIME, NL);
    }
    // Takes a full path, not a name under the test data, since its caller writes its own file.
    // Parameters may be null, and then the text is left as it is.
    void RunWithParameters(const QString &Path, const Ref<IyParameters> &Parameters) {
        List->LoadFromURL__NOT_PARALLEL_BECAUSE_OF_PARAMETERS__(FileURL(Path), Parameters, nullptr, BOM, Encoding,
                                                                Fixed, MIME, NL);
    }
};

} // namespace

TEST(TextListFile, LoadsInTheDeclaredEncodingWithItsNewline) {
    TyFileLoad load;
    load.Run("latin1-cr.xml");
    EXPECT_EQ(load.Encoding->getName(), "ISO-8859-1");
    EXPECT_FALSE(load.BOM);
    EXPECT_EQ(load.NL, "\r");
    // The empty last entry is the line after the final newline: a text with n newlines has n + 1
    // lines.
    EXPECT_EQ(Lines(load.List),
              (QStringList{"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", S(u"<a>caf\u00E9</a>"), ""}));
}

// A declared encoding that cannot be used (a name no decoder has, a mark that
// contradicts it) gives way to the mark's encoding, else UTF-8, with a warning
// naming both; so does a usable one that the mark contradicts; a usable one
// the mark leaves alone gives no warning.
TEST(TextListFile, AnUnusableDeclaredEncodingGivesWayToTheMarkOrUTF8) {
    // Encoding and BOM are what the load must report, not what the file declares: the first row
    // declares "a/b" and must report UTF-8. An empty Warning means that none may be given.
    const struct {
        const char *File;
        const char *Encoding;
        bool BOM;
        const char *Warning;
        QString FirstLine, SecondLine;
    } cases[] = {
        {"unusable-encoding.xml", "UTF-8", false,
         "The encoding \"a/b\" that the document declares cannot be used: Unsupported character encoding: \"a/b\". "
         "It was read as UTF-8.",
         u"<?xml version=\"1.0\" encoding=\"a/b\"?>"_qs, S(u"<a>caf\u00E9</a>")},
        {"conflicting-bom.xml", "UTF-16LE", true,
         "The encoding \"UTF-16BE\" that the document declares cannot be used: Character encoding conflict between "
         "BOM (UTF-16LE) and encoding (UTF-16BE). It was read as UTF-16LE.",
         u"<?xml version=\"1.0\" encoding=\"UTF-16BE\"?>"_qs, u"<a/>"_qs},
        {"latin1-cr.xml", "ISO-8859-1", false, "", u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_qs,
         S(u"<a>caf\u00E9</a>")},
        // A usable name the mark contradicts: read by the mark, and told.
        {"bom-contradicts-declaration.xml", "UTF-8", true,
         "The document declares the encoding \"ISO-8859-1\", but it begins with the byte-order mark of UTF-8: it was "
         "read as UTF-8 and is saved so.",
         u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_qs, S(u"<a>caf\u00E9</a>")},
        // Nothing declared: a picture's name is no declared encoding to warn of.
        {"text-named-as-picture.png", "UTF-8", false, "", u"notes named like a picture"_qs, u"second line"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        TyFileLoad load;
        load.Run(c.File);
        EXPECT_EQ(load.Encoding->getName(), c.Encoding);
        EXPECT_EQ(load.BOM, c.BOM);
        EXPECT_EQ(load.List->getLoadWarning(), QString::fromUtf8(c.Warning));
        // ASSERT leaves the whole test on failure, so the cases after a too short list do not run.
        ASSERT_GE(load.List->getCount(), 2);
        // Only the first two lines are compared; a file may have more.
        EXPECT_EQ(Lines(load.List).mid(0, 2), (QStringList{c.FirstLine, c.SecondLine}));
    }
}

// The counterpart of the text-named-as-picture.png case above: that file loads as text despite its
// ending, while binary.xml is refused despite its own.
TEST(TextListFile, RefusesABinaryFile) {
    // By its bytes, whatever its name says.
    for (const char *file : {"binary.xml", "picture.png"}) {
        SCOPED_TRACE(file);
        TyFileLoad load;
        try {
            load.Run(file);
            // FAIL returns from the test, so if one file is accepted the next one is not tried.
            FAIL() << "no error";
        } catch (const QuintleException &e) {
            EXPECT_EQ(e.getMessage(),
                      ProductName() + " does not support binary files.\r\nUse another editor to edit the file.");
        }
        // The refusal must come before any line reaches the list.
        EXPECT_EQ(load.List->getCount(), 0);
    }
}

TEST(TextListFile, AsksOnceBeforeRepairingInvalidUTF8) {
    QStringList texts;
    // The hook stands in for the user and answers Yes. It refers to the local texts, so it is
    // taken out before the first ASSERT, which could leave the test while the hook still pointed
    // at a dead variable.
    SetMessageBoxHook([&texts](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        texts << Text;
        return idYes;
    });
    TyFileLoad load;
    load.Run("invalid-utf8.xml", New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk));
    SetMessageBoxHook(nullptr);
    // One question covers the whole file, although two lines are repaired.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Do you wish to open the file and replace the invalid characters?")));
    EXPECT_EQ(load.NL, "\r\n");
    // mid(1) skips the XML declaration. Each invalid place becomes a single U+FFFD and the text
    // around it stays.
    EXPECT_EQ(Lines(load.List).mid(1), (QStringList{S(u"<a>bad \uFFFD byte</a>"), S(u"<b>\uFFFD</b>")}));
}

// A byte that a declared single- or multi-byte encoding lacks gets the same
// question as invalid UTF-8, naming that encoding: Yes opens the text with
// U+FFFD in its place, No refuses as before.
TEST(TextListFile, AsksBeforeRepairingAByteThatTheDeclaredEncodingLacks) {
    const struct {
        const char *File;
        const char *Encoding;
        // The second line of the text after Yes. In the two multi-byte rows a space follows
        // U+FFFD: the repair must not swallow what comes after the bad byte.
        QString Line;
    } cases[] = {
        {"ascii-stray-byte.xml", "US-ASCII", S(u"<r>caf\uFFFD</r>")},
        {"shift_jis-stray-byte.xml", "Shift_JIS", S(u"<r>\u3042\uFFFD </r>")},
        {"big5-stray-byte.xml", "Big5", S(u"<r>\u4E2D\uFFFD </r>")},
    };
    for (const auto &c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.File << (yes ? " Yes" : " No"));
            QStringList texts;
            SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
                texts << Text;
                return yes ? idYes : idNo;
            });
            TyFileLoad load;
            // Stays empty when nothing is thrown, which is how the Yes branch knows that the load
            // succeeded. Catching the exception here also lets both answers reach the line that
            // removes the hook.
            QString error;
            try {
                load.Run(c.File, New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk));
            } catch (const QuintleException &e) {
                error = e.getMessage();
            }
            SetMessageBoxHook(nullptr);
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(texts[0].startsWith(
                QStringLiteral("Invalid characters were found for encoding \"%1\".").arg(QLatin1String(c.Encoding))))
                << texts[0].toStdString();
            EXPECT_TRUE(texts[0].contains(QStringLiteral("Do you wish to open the file and replace")));
            if (yes) {
                EXPECT_TRUE(error.isEmpty()) << error.toStdString();
                EXPECT_EQ(load.Encoding->getName(), QLatin1String(c.Encoding));
                // value(1) gives an empty string when there is no second line, so a short list
                // fails the comparison instead of reading past the end.
                EXPECT_EQ(Lines(load.List).value(1), c.Line);
            } else {
                // After No the error is only the opening sentence of the question, without the
                // offer to repair.
                EXPECT_EQ(error, QStringLiteral("Invalid characters were found for encoding \"%1\".")
                                     .arg(QLatin1String(c.Encoding)));
            }
        }
    }
    // Without a handler (no user to ask) the byte still fails the load.
    TyFileLoad quiet;
    EXPECT_THROW(quiet.Run("ascii-stray-byte.xml"), QuintleInvalidCharInStreamException);
}

// Other names of the table's encodings (the IANA aliases ICU knows) are read
// as the entry they name; a name of no entry stays unusable.
TEST(TextListFile, ReadsTheAliasesOfTheTablesEncodings) {
    TyFileLoad fixture;
    fixture.Run("latin1-alias.xml");
    EXPECT_EQ(fixture.Encoding->getName(), "ISO-8859-1");
    EXPECT_TRUE(fixture.Fixed);
    EXPECT_EQ(fixture.List->getLoadWarning(), QString());
    EXPECT_EQ(Lines(fixture.List).value(1), S(u"<a>caf\u00E9</a>"));
    // Bytes are written raw and Text is what they mean in Entry. The rows for 0x80 and 0xA4 tell
    // the one-byte tables apart: 0x80 is the euro sign in windows-1252 and 0xA4 is it in
    // ISO-8859-15, but neither is in ISO-8859-1. The byte 0xE9 would give the same letter in all
    // three.
    const struct {
        const char *Name;
        const char *Entry;
        QByteArray Bytes;
        QString Text;
    } cases[] = {
        {"latin1", "ISO-8859-1", "caf\xE9", S(u"caf\u00E9")},
        {"l1", "ISO-8859-1", "caf\xE9", S(u"caf\u00E9")},
        {"ISO_8859-1", "ISO-8859-1", "caf\xE9", S(u"caf\u00E9")},
        {"ISO8859-1", "ISO-8859-1", "caf\xE9", S(u"caf\u00E9")},
        {"cp1252", "windows-1252", "\x80", S(u"\u20AC")},
        {"latin9", "ISO-8859-15", "\xA4", S(u"\u20AC")},
        {"utf8", "UTF-8", "caf\xC3\xA9", S(u"caf\u00E9")},
        {"UTF8", "UTF-8", "caf\xC3\xA9", S(u"caf\u00E9")},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The names utf8.xml and UTF8.xml may be one file where case is ignored. That does no
        // harm, since each file is written just before it is loaded.
        const QString path = dir.filePath(QLatin1String(c.Name) + QLatin1String(".xml"));
        // The newline after the declaration puts the tested bytes on the second line, which is the
        // one compared below.
        WriteFile(path, "<?xml version=\"1.0\" encoding=\"" + QByteArray(c.Name) + "\"?>\n<a>" + c.Bytes + "</a>");
        Ref<TxTextList> list = CountingList();
        bool bom = true, fixed = false;
        Ref<IyEncoding> encoding;
        QString mime, nl;
        list->LoadFromURL__PARALLEL__(FileURL(path), nullptr, bom, encoding, fixed, mime, nl);
        EXPECT_EQ(encoding->getName(), QLatin1String(c.Entry));
        EXPECT_TRUE(fixed);
        EXPECT_EQ(list->getLoadWarning(), QString());
        EXPECT_EQ(Lines(list).value(1), QStringLiteral("<a>") + c.Text + QStringLiteral("</a>"));
    }
}

// An unusable declared name is told before the question about the bytes it
// left unread, in the same box; it is then not told a second time.
TEST(TextListFile, AnUnusableNameIsToldBeforeTheQuestionAboutBytes) {
    QStringList texts;
    SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        texts << Text;
        return idYes;
    });
    TyFileLoad load;
    load.Run("macintosh-unusable.xml", New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk));
    SetMessageBoxHook(nullptr);
    ASSERT_EQ(texts.size(), 1);
    const QString told = QStringLiteral("The encoding \"macintosh\" that the document declares cannot be used: "
                                        "Unsupported character encoding: \"macintosh\". It was read as UTF-8.");
    EXPECT_TRUE(texts[0].startsWith(told)) << texts[0].toStdString();
    // If the question were missing, its indexOf would be -1 and the comparison would fail, so this
    // also checks that the question is there.
    EXPECT_LT(texts[0].indexOf(told), texts[0].indexOf(QStringLiteral("Invalid characters were found")));
    // In the unusable-encoding.xml case, which has no handler, the same kind of message arrives as
    // the load warning. Here the box has already shown it, so the warning stays empty.
    EXPECT_EQ(load.List->getLoadWarning(), QString());
    EXPECT_EQ(Lines(load.List).value(1), S(u"<a>caf\uFFFD</a>"));
    // Declining still fails the load, the name told first.
    texts.clear();
    // The first hook is gone by now, so a second one is set that answers No and collects into the
    // emptied texts.
    SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        texts << Text;
        return idNo;
    });
    TyFileLoad declined;
    // EXPECT_THROW does not leave the test when it fails, so the hook is removed in either case.
    EXPECT_THROW(declined.Run("macintosh-unusable.xml", New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk)),
                 QuintleInvalidCharInStreamException);
    SetMessageBoxHook(nullptr);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(told));
}

// An XML 1.1 declaration names the encoding as a 1.0 one does.
TEST(TextListFile, ReadsTheEncodingOfAnXML11Declaration) {
    TyFileLoad load;
    load.Run("xml11-latin1.xml");
    EXPECT_EQ(load.Encoding->getName(), "ISO-8859-1");
    EXPECT_TRUE(load.Fixed);
    EXPECT_EQ(Lines(load.List).value(1), S(u"<r>caf\u00E9</r>"));
}

// UTF-16 without its byte-order mark is refused for the missing mark, not
// as a binary file.
TEST(TextListFile, UTF16WithoutItsMarkIsRefusedForTheMissingMark) {
    TyFileLoad load;
    try {
        load.Run("utf16le-no-bom.xml", New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk));
        FAIL() << "no error";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), QStringLiteral("Mandatory BOM (Byte Order Mark) is missing."));
        // ASCII text in UTF-16 has a zero byte in every pair, much like binary data, so the type
        // of the exception is checked as well as its message. On a pointer, dynamic_cast gives
        // null for another type instead of throwing.
        EXPECT_EQ(dynamic_cast<const CyBinaryFileException *>(&e), nullptr);
    }
}

TEST(TextListFile, TemplateParametersTranslateTheDecodedText) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/t.xml");
    WriteFile(path, "<{{ROOT}}/>\n<x/>");
    Ref<IyParameters> parameters = New<CyParameters>();
    // The parameter is added under its bare name; the braces belong only to the template text.
    parameters->Add(QStringLiteral("ROOT"), QStringLiteral("item"));
    TyFileLoad translated;
    translated.RunWithParameters(path, parameters);
    TyFileLoad none;
    none.RunWithParameters(path, nullptr);
    EXPECT_EQ(Lines(translated.List), (QStringList{"<item/>", "<x/>"}));
    EXPECT_EQ(translated.NL, "\n");
    EXPECT_EQ(Lines(none.List), (QStringList{"<{{ROOT}}/>", "<x/>"}));
}

// ---------------------------------------------------------------------------
// The start of a big file first, the whole of it on another thread

namespace {

// Copies the code units in the host's byte order, which gives UTF-16LE on a little-endian host,
// and adds no byte-order mark. Each unit takes two bytes, hence size() * 2. The array owns its
// copy and may outlive S.
QByteArray UTF16LEOf(const QString &S) {
    return QByteArray(reinterpret_cast<const char *>(S.constData()), S.size() * 2);
}

} // namespace

TEST(TextListFile, TheStartOfAStreamShowsItsWholeLinesOnly) {
    // A line that the limit cuts is dropped: 10 bytes of the first case end in "th", leaving "one"
    // and "two". Half a character goes with its line, as in the second case. Only a first line
    // longer than the limit is shown in part, since otherwise nothing would be: 3 bytes of
    // "abcdef" give "abc".
    struct Case {
        const char *What;
        QByteArray Bytes;
        Ref<IyEncoding> Encoding;
        // In the UTF-16 case, 17 bytes are eight whole units and half of the ninth. The eight
        // units end right after the second newline, and no empty third line may appear for it.
        Int64 MaxBytes;
        QStringList Lines;
        // True when the limit covers the whole stream, even exactly: "one\ntwo" has 7 bytes and a
        // limit of 7. The last line then counts although no newline ends it.
        bool Whole;
    } cases[] = {
        {"cut inside the third line", "one\ntwo\nthree\n", UTF8Encoding(), 10, {"one", "two"}, false},
        {"cut inside a character", "a\n\xC3\xA9\xC3\xA9\n", UTF8Encoding(), 5, {"a"}, false},
        {"it all fits", "one\ntwo", UTF8Encoding(), 100, {"one", "two"}, true},
        {"exactly all", "one\ntwo", UTF8Encoding(), 7, {"one", "two"}, true},
        {"a first line that goes on", "abcdef\ng", UTF8Encoding(), 3, {"abc"}, false},
        {"UTF-16 cut inside a unit",
         UTF16LEOf(QStringLiteral("ab\r\ncd\r\nef")),
         UTF16LEEncoding(),
         17,
         {"ab", "cd"},
         false},
    };
    for (const Case &c : cases) {
        Ref<TxTextList> list = CountingList();
        QString nl;
        // Starts as the opposite of the expected value, so a load that never sets it fails.
        bool whole = !c.Whole;
        list->LoadHeadFromStreamDecoded__PARALLEL__(New<CyAnsiStringBufferedInputStream>(c.Bytes), c.MaxBytes,
                                                    c.Encoding, nl, whole);
        EXPECT_EQ(Lines(list), c.Lines) << c.What;
        EXPECT_EQ(whole, c.Whole) << c.What;
    }
}

TEST(TextListFile, AWatchedLoadCountsItsBytesAndStopsWhenCancelled) {
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "line " + QByteArray::number(i) + "\n";
    {
        TyLoadWatch watch;
        Ref<TxTextList> list = CountingList();
        QString nl;
        list->LoadFromStreamDecoded__PARALLEL__(New<CyAnsiStringBufferedInputStream>(bytes), bytes.size(),
                                                UTF8Encoding(), nullptr, nl, &watch);
        EXPECT_EQ(list->getCount(), 20001);
        EXPECT_EQ(list->getItems(20000)->TextUTF16.getAsString(), QStringLiteral("line 19999"));
        EXPECT_EQ(watch.BytesRead.load(), bytes.size());
    }
    // The bytes stay ASCII text for UTF-16LE too. What they would decode to does not matter,
    // because the watch is cancelled before the load begins.
    for (const Ref<IyEncoding> &encoding : {UTF8Encoding(), UTF16LEEncoding()}) {
        TyLoadWatch watch;
        watch.Cancelled = true;
        // The list and nl start with recognisable values, so that a cancelled load which cleared
        // or half filled them would be noticed: both must come back unchanged.
        Ref<TxTextList> list = ListOf(QStringLiteral("kept"));
        QString nl = QStringLiteral("?");
        EXPECT_THROW(list->LoadFromStreamDecoded__PARALLEL__(New<CyAnsiStringBufferedInputStream>(bytes), bytes.size(),
                                                             encoding, nullptr, nl, &watch),
                     QuintleException);
        EXPECT_EQ(Lines(list), QStringList{"kept"});
        EXPECT_EQ(nl, QStringLiteral("?"));
    }
}
