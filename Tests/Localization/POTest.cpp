// The PO table: reading the program's dialect, the rules for translatable
// texts with their exact messages, merging, writing and lookups.
#include "Localization/PO_y.h"

#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/Path_y.h"
#include "LocalizationTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The rows as "MsgID|MsgProperties|MsgStr" lines, for whole-table checks.
QStringList Rows(const Ref<IyPO> &PO) {
    QStringList rows;
    for (int32_t i = 0; i < PO->getCount(); ++i)
        rows << PO->getMsgIDByIndex(i) + u'|' + PO->getMsgPropertiesByIndex(i) + u'|' + PO->getMsgStrByIndex(i);
    return rows;
}

Ref<IyPO> Parse(const QString &Text) {
    Ref<IyPO> po = New<CyPO>();
    po->setText(Text);
    return po;
}

Ref<IyURL> WriteFile(const QString &Path, const QByteArray &Bytes) {
    QFile f(Path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
    f.close();
    return New<CyLocalURL>(New<CyPath>(Path))->getAsURL();
}

} // namespace

TEST(POReadTest, ReadsTheDialect) {
    struct Case {
        const char *Name;
        QString Text;
        QStringList Rows;
    };
    const Case cases[] = {
        {"empty text", QString(), {}},
        {"continuation lines join into one MsgID",
         QStringLiteral("msgid \"\"\r\n\"Hello \"\r\n\"World\"\r\nmsgstr \"Hallo Welt\"\r\n"),
         {QStringLiteral("Hello World||Hallo Welt")}},
        {"comments stay with their entry, verbatim",
         QStringLiteral("# note\r\n#, fuzzy\r\nmsgid \"A\"\r\nmsgstr \"B\"\r\n"),
         {QStringLiteral("A|# note\r\n#, fuzzy\r\n|B")}},
        {"escaped line break and quotes",
         QStringLiteral("msgid \"Say \\\"hi\\\"\\n\"\r\nmsgstr \"\"\r\n"),
         {QStringLiteral("Say \"hi\"\r\n||")}},
        {"a single backslash before t stays two characters",
         QStringLiteral("msgid \"a\\tb\"\r\nmsgstr \"\"\r\n"),
         {QStringLiteral("a\\tb||")}},
        {"a doubled backslash is one stored backslash",
         QStringLiteral("msgid \"a\\\\tb\"\r\nmsgstr \"\"\r\n"),
         {QStringLiteral("a\\tb||")}},
        {"rows sort ordinally: upper case first",
         QStringLiteral(
             "msgid \"b\"\r\nmsgstr \"\"\r\n\r\nmsgid \"a\"\r\nmsgstr \"\"\r\n\r\nmsgid \"B\"\r\nmsgstr \"\"\r\n"),
         {QStringLiteral("B||"), QStringLiteral("a||"), QStringLiteral("b||")}},
        {"msgstr without msgid is the header",
         QStringLiteral("msgstr \"\"\r\n\"Language: de\\n\"\r\n"),
         {QStringLiteral("||Language: de\r\n")}},
        {"a second msgid replaces the first",
         QStringLiteral("msgid \"X\"\r\nmsgid \"Y\"\r\nmsgstr \"Z\"\r\n"),
         {QStringLiteral("Y||Z")}},
        {"obsolete entries' lines become comments of the next entry, trailing comments are dropped",
         QStringLiteral("#~ msgid \"Old\"\r\nmsgid \"New\"\r\nmsgstr \"Neu\"\r\n# trailing\r\n"),
         {QStringLiteral("New|#~ msgid \"Old\"\r\n|Neu")}},
        {"lines end with CR LF only: LF-only text is one line", QStringLiteral("# a\nmsgid \"A\"\nmsgstr \"B\"\n"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<IyPO> po;
        EXPECT_EQ(MessageOf([&] { po = Parse(c.Text); }), QString());
        if (po) {
            EXPECT_EQ(Rows(po), c.Rows);
        }
    }
}

TEST(POReadTest, BadLinesAndBadEntriesRaiseTheirMessages) {
    const QString syntax = QStringLiteral("PO syntax error:\r\n");
    struct Case {
        QString Text;
        QString Message;
    };
    const Case cases[] = {
        {QStringLiteral("msgctxt \"menu\"\r\n"), syntax + QStringLiteral("msgctxt \"menu\"")},
        {QStringLiteral("msgid \"A\"\r\nmsgid_plural \"As\"\r\n"), syntax + QStringLiteral("msgid_plural \"As\"")},
        {QStringLiteral("msgid \"A\"\r\nmsgstr[0] \"B\"\r\n"), syntax + QStringLiteral("msgstr[0] \"B\"")},
        {QStringLiteral("  msgid \"A\"\r\n"), syntax + QStringLiteral("  msgid \"A\"")},
        {QStringLiteral("msgid \"A\"\r\nmsgstr \"B\r\n"), syntax + QStringLiteral("msgstr \"B")},
        {QStringLiteral("msgid \"&Open\"\r\nmsgstr \"\"\r\n"), syntax + QStringLiteral("& not allowed\r\n&Open")},
        {QStringLiteral("msgid \"Open\"\r\nmsgstr \"&Off&nen\"\r\n"),
         syntax + QStringLiteral("& not allowed\r\n&Off&nen")},
        {QStringLiteral("msgid \"a\\qb\"\r\nmsgstr \"\"\r\n"), syntax + QStringLiteral("Illegal escape\r\na\\qb")},
        {QStringLiteral("msgid \"%s of %d\"\r\nmsgstr \"%d von %s\"\r\n"),
         syntax + QStringLiteral("Parameters are not the same\r\nMsgID=\"%s of %d\" (%s%d)\r\n"
                                 "MsgStr=\"%d von %s\" (%d%s)")},
        {QStringLiteral("msgid \"a  b\"\r\nmsgstr \"a b\"\r\n"),
         syntax + QStringLiteral("Double whitespace is not allowed\r\nMsgID=\"a  b\"\r\nMsgStr=\"a b\"")},
        {QStringLiteral("msgid \"[Name]\"\r\nmsgstr \"\"\r\n"),
         syntax + QStringLiteral("[...] reserved for run-time: \"[Name]\"")},
        {QStringLiteral("msgid \"A\"\r\nmsgstr \"B\"\r\n\r\nmsgid \"A\"\r\nmsgstr \"C\"\r\n"),
         syntax + QStringLiteral("Conflict: A - B or C")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(MessageOf([&] { Parse(c.Text); }), c.Message);
    }
}

TEST(POValidateTest, RulesForTranslatableTexts) {
    struct Case {
        QString MsgID;
        QString MsgStr;
        bool Valid;
    };
    const Case cases[] = {
        {QStringLiteral("%s files"), QString(), true},
        {QStringLiteral("%s files"), QStringLiteral("%d Dateien"), false},
        {QStringLiteral("%s in %s"), QStringLiteral("%s in %s"), true},
        {QStringLiteral("100%% of %s"), QStringLiteral("%s zu 100%%"), true},
        {QStringLiteral("a\\x{FFFD}b"), QStringLiteral("c\\x{FFFD}d"), true},
        {QStringLiteral("a\\x{FFFD}b"), QStringLiteral("cd"), false},
        {QStringLiteral("tab\\tend"), QStringLiteral("Tab\\tEnde"), true},
        {QStringLiteral("ends in a backslash\\"), QString(), false},
        {QStringLiteral("[x] and more"), QStringLiteral("[x] und mehr"), true},
        {QString(), QStringLiteral("& and \\q and [x]"), true}, // the header is not checked
        {QStringLiteral("a  b"), QStringLiteral("c  d"), true},
        // A translation marks its one access key before a letter or digit.
        {QStringLiteral("Open"), QStringLiteral("Ö&ffnen"), true},
        {QStringLiteral("Level %d"), QStringLiteral("Ebene &%d"), false},
        {QStringLiteral("Tab 1"), QStringLiteral("Reiter &1"), true},
        {QStringLiteral("Open"), QStringLiteral("&Öff&nen"), false},
        {QStringLiteral("Save as"), QStringLiteral("Speichern &"), false},
        {QStringLiteral("Save as"), QStringLiteral("Speichern & mehr"), false},
        {QStringLiteral("&Open"), QStringLiteral("Ö&ffnen"), false},
    };
    Ref<IyPO> po = New<CyPO>();
    for (const Case &c : cases) {
        SCOPED_TRACE((c.MsgID + u'/' + c.MsgStr).toStdString());
        EXPECT_EQ(MessageOf([&] { po->Validate(c.MsgID, QString(), c.MsgStr); }).isEmpty(), c.Valid);
    }
}

TEST(POMergeTest, ConflictsHeadersAndLineBreaks) {
    Ref<IyPO> po = New<CyPO>();
    po->Insert(QStringLiteral("Open"), QStringLiteral("# first\r\n"), QStringLiteral("Öffnen"));
    // The identical entry again is accepted, and its comments win.
    po->Insert(QStringLiteral("Open"), QStringLiteral("# again\r\n"), QStringLiteral("Öffnen"));
    EXPECT_EQ(po->getMsgPropertiesByMsgID(QStringLiteral("Open")), QStringLiteral("# again\r\n"));
    EXPECT_EQ(MessageOf([&] { po->Insert(QStringLiteral("Open"), QString(), QStringLiteral("Aufmachen")); }),
              QStringLiteral("PO syntax error:\r\nConflict: Open - Öffnen or Aufmachen"));
    // No translation for a translated text is a conflict too.
    EXPECT_EQ(MessageOf([&] { po->Insert(QStringLiteral("Open"), QString(), QString()); }),
              QStringLiteral("PO syntax error:\r\nConflict: Open - Öffnen or "));
    // An untranslated entry takes a translation later.
    po->Insert(QStringLiteral("Close"), QString(), QString());
    po->Insert(QStringLiteral("Close"), QString(), QStringLiteral("Schließen"));
    EXPECT_EQ(po->getMsgStrByMsgID(QStringLiteral("Close")), QStringLiteral("Schließen"));

    // A second header with another text is ignored.
    po->Insert(QString(), QString(), QStringLiteral("Language: de\r\n"));
    po->Insert(QString(), QString(), QStringLiteral("Language: nl\r\n"));
    EXPECT_EQ(po->getMsgStrByMsgID(QString()), QStringLiteral("Language: de\r\n"));

    // LF and CR breaks are stored as CR LF and found by any of the three.
    po->Insert(QStringLiteral("One\nTwo"), QString(), QStringLiteral("Eins\rZwei"));
    EXPECT_EQ(po->getMsgStrByMsgID(QStringLiteral("One\r\nTwo")), QStringLiteral("Eins\r\nZwei"));
    EXPECT_EQ(po->getMsgStrByMsgID(QStringLiteral("One\rTwo")), QStringLiteral("Eins\r\nZwei"));
    // Conflicts compare the normalised texts.
    po->Insert(QStringLiteral("One\r\nTwo"), QString(), QStringLiteral("Eins\nZwei"));

    EXPECT_EQ(MessageOf([&] { po->getMsgStrByMsgID(QStringLiteral("Missing")); }),
              QStringLiteral("PO error:\r\nCannot find: \"Missing\""));
    po->Remove(QStringLiteral("Open"));
    po->Remove(QStringLiteral("Not there"));
    EXPECT_FALSE(MessageOf([&] { po->getMsgStrByMsgID(QStringLiteral("Open")); }).isEmpty());
}

TEST(POMergeTest, FuzzyEntriesAreMarkedAndStillAnswer) {
    Ref<IyPO> po = Parse(QStringLiteral("#, fuzzy\r\nmsgid \"Save\"\r\nmsgstr \"Sichern\"\r\n\r\n"
                                        "msgid \"Load\"\r\nmsgstr \"Laden\"\r\n"));
    EXPECT_TRUE(po->getMsgStrFuzzyByMsgID(QStringLiteral("Save")));
    EXPECT_FALSE(po->getMsgStrFuzzyByMsgID(QStringLiteral("Load")));
    EXPECT_TRUE(po->getMsgStrFuzzyByIndex(1));
    EXPECT_EQ(po->getMsgStrByMsgID(QStringLiteral("Save")), QStringLiteral("Sichern"));
}

TEST(POWriteTest, WritesEntriesInKeyOrderWithTheirForms) {
    Ref<IyPO> po = New<CyPO>();
    po->Insert(QStringLiteral("X"), QString(), QString());
    po->Insert(QStringLiteral("Line1\r\nLine2\r\n"), QString(), QStringLiteral("Zeile1\r\nZeile2\r\n"));
    po->Insert(QStringLiteral("A \"quoted\" tab\\t"), QStringLiteral("# c\r\n"), QStringLiteral("B\\t"));
    po->Insert(QString(), QString(), QStringLiteral("Language: de\r\n"));

    const QString all = QStringLiteral(
        "msgid \"\"\r\nmsgstr \"\"\r\n\"Language: de\\n\"\r\n\r\n"
        "# c\r\nmsgid \"A \\\"quoted\\\" tab\\\\t\"\r\nmsgstr \"B\\\\t\"\r\n\r\n"
        "msgid \"\"\r\n\"Line1\\n\"\r\n\"Line2\\n\"\r\n\"\"\r\nmsgstr \"\"\r\n\"Zeile1\\n\"\r\n\"Zeile2\\n\"\r\n\r\n"
        "msgid \"X\"\r\nmsgstr \"\"\r\n");
    EXPECT_EQ(po->getText(), all);

    // What was written reads back as the same table.
    EXPECT_EQ(Rows(Parse(all)), Rows(po));

    // Only the untranslated entry; rows that are not the table's last still
    // get their empty line.
    QString empty;
    {
        Ref<CyStringOutputStream> out = New<CyStringOutputStream>(empty);
        po->WriteToOutputStream(out, 1200, {TyOption::opEmpty});
        out->Finish();
    }
    EXPECT_EQ(empty, QStringLiteral("msgid \"X\"\r\nmsgstr \"\"\r\n"));
    QString text;
    {
        Ref<CyStringOutputStream> out = New<CyStringOutputStream>(text);
        po->WriteToOutputStream(out, 1200, {TyOption::opText});
        out->Finish();
    }
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"Zeile2\\n\"\r\n\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("\"X\"")));

    EXPECT_EQ(New<CyPO>()->getText(), QString());
}

TEST(POFileTest, ReadsAndWritesUTF8Files) {
    QTemporaryDir dir;
    Ref<IyPO> po = New<CyPO>();
    po->Insert(QStringLiteral("Size"), QString(), QStringLiteral("Größe"));
    QByteArray bytes;
    {
        Ref<CyAnsiStringOutputStream> out = New<CyAnsiStringOutputStream>(bytes);
        po->WriteToOutputStream(out, 65001, {TyOption::opEmpty, TyOption::opText});
        out->Finish();
    }
    EXPECT_EQ(bytes, QByteArray("msgid \"Size\"\r\nmsgstr \"Gr\xC3\xB6\xC3\x9F"
                                "e\"\r\n"));

    Ref<IyPO> read = New<CyPO>();
    read->ReadFromInputStream(New<CyMemoryInputStream>(bytes));
    EXPECT_EQ(Rows(read), Rows(po));
    EXPECT_FALSE(MessageOf([&] {
                     read->ReadFromInputStream(New<CyMemoryInputStream>(QByteArray("msgid \"\xC3\"")));
                 }).isEmpty());

    // Merging files: entries of both, a conflict stops at the failing entry.
    const Ref<IyURL> a = WriteFile(dir.filePath(QStringLiteral("a.po")), bytes);
    const Ref<IyURL> b = WriteFile(dir.filePath(QStringLiteral("b.po")),
                                   "msgid \"Name\"\r\nmsgstr \"Name\"\r\n\r\nmsgid \"Size\"\r\nmsgstr \"Umfang\"\r\n"
                                   "\r\nmsgid \"Type\"\r\nmsgstr \"Typ\"\r\n");
    Ref<IyPO> merged = New<CyPO>();
    merged->Insert(a);
    EXPECT_EQ(merged->getCount(), 1);
    EXPECT_EQ(MessageOf([&] { merged->Insert(b); }),
              QStringLiteral("PO syntax error:\r\nConflict: Size - Größe or Umfang"));
    EXPECT_EQ(merged->getCount(), 2); // "Name" went in before the conflict, "Type" did not
    merged->Remove(a);
    EXPECT_EQ(Rows(merged), QStringList{QStringLiteral("Name||Name")});

    const QString missing = dir.filePath(QStringLiteral("missing.po"));
    const QString message = MessageOf([&] { merged->Insert(New<CyLocalURL>(New<CyPath>(missing))->getAsURL()); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open \"") + missing + u'"')) << message.toStdString();
}
