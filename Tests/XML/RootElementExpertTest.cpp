// The root-element expert over a small fake editor that applies the two
// editor commands to a text list.

#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "Text/TextList_xT.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/XMLRootElementExpert_y.h"

#include <gtest/gtest.h>

namespace {

// Runs the root-element expert against an editor that lives in memory and compares the whole text
// after an edit. TyFixture builds the editor from a string and hands it, with its text items, to
// the expert, which parses the text at construction. An edit comes back as ExecMoveSelectionTo
// followed by ExecText, which replaces the selection and reloads the line list. Block updates
// around the edits are counted, so a test can demand a single undo step.
class TxFakeEditor : public TxObject, public virtual IxEditorOperations {
public:
    explicit TxFakeEditor(const QString &Text) : _List(New<TxTextList>()) { Load(Text); }

    void BeginBlockUpdate(TxEditorBlockUpdates Updates, const QString &) override {
        // Only the outermost undo block counts as a step; a nested one just raises the depth. Each
        // such block needs its EndBlockUpdate, or later steps would go uncounted.
        if (Updates.contains(TxEditorBlockUpdate::BlockUpdateUndoRedo) && _Depth++ == 0)
            ++UndoSteps;
    }
    void EndBlockUpdate(TxEditorBlockUpdates Updates) override {
        if (Updates.contains(TxEditorBlockUpdate::BlockUpdateUndoRedo))
            --_Depth;
    }
    // The column comes before the line in both pairs. The head must not lie behind the tail,
    // because ExecText and getSelectedText use the difference as a length.
    void ExecMoveSelectionTo(int32_t Linepos, int32_t Line, int32_t Linepos2, int32_t Line2) override {
        _Line = Line, _Linepos = Linepos, _Line2 = Line2, _Linepos2 = Linepos2;
    }
    void ExecText(const QString &Text) override {
        // Both offsets refer to the text before the change. The selection fields are not moved
        // afterwards, so they still describe the old text.
        const qsizetype head = Offset(_Line, _Linepos), tail = Offset(_Line2, _Linepos2);
        QString all = getText();
        // The lines are joined with a bare line feed here. A carriage return left in place would
        // end up as the last character of a line.
        all.replace(head, tail - head, QString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Refills the same list object instead of making a new one, since the expert received its
        // text items once, at construction.
        Load(all);
    }
    Ref<IyMarkupDocumentFiletype> getFiletype() override { return nullptr; }
    // An untitled document has no folder of its own, so the last test expects a schema's bare file
    // name instead of a path.
    bool getIsUntitled() override { return true; }
    QString getSelectedText() override {
        const qsizetype head = Offset(_Line, _Linepos), tail = Offset(_Line2, _Linepos2);
        // Turns line feeds into CR LF, the reverse of what ExecText does with incoming text.
        return getText().mid(head, tail - head).replace(u'\n', QStringLiteral("\r\n"));
    }
    Ref<IyObject> SaveContainer() override { return nullptr; }
    void RestoreContainer(const Ref<IyObject> &) override {}

    QString getText() {
        QStringList lines;
        // The list counts from 1, unlike the QStringList in Offset, which is indexed with l - 1.
        for (Int64 i = 1; i <= _List->getCount(); ++i)
            lines << _List->getItems(i)->TextUTF16.getAsString();
        return lines.join(u'\n');
    }
    Ref<IxTextItems> getTextItems() { return _List->getTextItems(); }
    int UndoSteps = 0;

private:
    Ref<TxTextList> _List;
    int _Depth = 0;
    // Lines and columns count from 1 and the tail is exclusive: columns 2 to 4 of one line select
    // two characters. The start values are an empty selection at the top.
    int32_t _Line = 1, _Linepos = 1, _Line2 = 1, _Linepos2 = 1;

    void Load(const QString &Text) {
        _List->Clear();
        // Empty parts are kept, so a final line feed becomes an empty last line and getText gives
        // back the same text.
        for (const QString &line : Text.split(u'\n'))
            _List->InsertAtEnd(line);
    }
    qsizetype Offset(int32_t Line, int32_t Linepos) {
        const QStringList lines = getText().split(u'\n');
        qsizetype offset = 0;
        for (int32_t l = 1; l < Line; ++l)
            offset += lines[l - 1].size() + 1;
        return offset + Linepos - 1;
    }
};

// The order of the members matters: the expert takes a plain pointer to the editor, so the editor
// is created first and destroyed last.
struct TyFixture {
    Ref<TxFakeEditor> Editor;
    Ref<IyXMLRootElementExpert> Expert;
    explicit TyFixture(const char *Text)
        : Editor(New<TxFakeEditor>(QString::fromUtf8(Text))),
          Expert(New<CyXMLRootElementExpert>(Editor.get(), Editor->getTextItems())) {}
};

} // namespace

TEST(RootElementExpertTest, ParseErrors) {
    struct {
        const char *Text, *Message;
    } rows[] = {
        {"<?xml version=\"1.0\"?>\n<!-- only -->", "No root element."},
        {"<p:r/>", "Prefix, but not Namespace."},
        {"<r xmlns:xsi=\"x\" xsi:schemaLocation=\"urn:a a.xsd urn:b\"/>", "Namespace without a URL."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Text);
        try {
            // The constructor itself has to throw, as the expert parses there. Reaching the next
            // statement means that the error was missed.
            TyFixture f(row.Text);
            ADD_FAILURE();
        } catch (const QuintleException &E) {
            EXPECT_EQ(E.getMessageW(), QString::fromUtf8(row.Message));
        }
    }
}

TEST(RootElementExpertTest, ReadsPrologPositions) {
    TyFixture f("<?xml version='1.1' encoding=\"UTF-8\"?>\n<?xml-model href=\"a.rng\"?>\n<r version=\"2\"/>");
    EXPECT_EQ(f.Expert->getXMLDeclarationVersion(), u"1.1");
    EXPECT_EQ(f.Expert->getXMLDeclarationEncoding(), u"UTF-8");
    EXPECT_EQ(f.Expert->getXMLModelHRef(), u"a.rng");
    const auto *version = &f.Expert->getXMLDeclaration()->Attributes[0];
    EXPECT_EQ(version->Value.HeadLine, 1);
    // In the first line the opening quote is at column 15, so 1.1 fills columns 16 to 18. The
    // tail, 19, is the column of the closing quote.
    EXPECT_EQ(version->Value.HeadLinepos, 16);
    EXPECT_EQ(version->Value.TailLinepos, 19);
    EXPECT_EQ(f.Expert->getRootElement()->Head0Line, 3);
}

TEST(RootElementExpertTest, AssociateXMLSchemaWithoutNamespace) {
    TyFixture f("<r xmlns=\"urn:old\" >\n</r>");
    f.Expert->AssociateXMLSchema(QString(), QStringLiteral("a.xsd"));
    // Without a namespace the old default declaration must go, as the schema would not fit an
    // element in "urn:old". The blank before ">" goes too, and all of this is one undo step.
    EXPECT_EQ(f.Editor->getText(), u"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   u"xsi:noNamespaceSchemaLocation=\"a.xsd\">\n</r>");
    EXPECT_EQ(f.Editor->UndoSteps, 1);
}

TEST(RootElementExpertTest, SchemaLocationPairsKeepTheirLayout) {
    {
        TyFixture f("<r xmlns=\"urn:a\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                    "xsi:schemaLocation=\"urn:b b.xsd\"/>");
        // The element's namespace has no pair yet, so its pair goes behind the existing one. The
        // next call finds "urn:b" and changes the URL where it stands, which keeps the order.
        f.Expert->setSchemaLocations(QStringLiteral("urn:a"), QStringLiteral("a.xsd"));
        EXPECT_TRUE(f.Editor->getText().contains(u"xsi:schemaLocation=\"urn:b b.xsd urn:a a.xsd\""));
        f.Expert->setSchemaLocations(QStringLiteral("urn:b"), QStringLiteral("new.xsd"));
        EXPECT_TRUE(f.Editor->getText().contains(u"xsi:schemaLocation=\"urn:b new.xsd urn:a a.xsd\""));
    }
    {
        TyFixture f("<r xmlns=\"urn:c\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                    "   xsi:schemaLocation=\"\n      urn:a   a.xsd\n      urn:b   b.xsd\"/>");
        // The new pair takes over the layout of its neighbours: a line break with six blanks
        // before the namespace and three blanks before the URL. The default namespace already is
        // "urn:c", so the declaration stays untouched.
        f.Expert->AssociateXMLSchema(QStringLiteral("urn:c"), QStringLiteral("c.xsd"));
        EXPECT_EQ(f.Editor->getText(),
                  u"<r xmlns=\"urn:c\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                  u"   xsi:schemaLocation=\"\n      urn:a   a.xsd\n      urn:b   b.xsd\n      urn:c   c.xsd\"/>");
        EXPECT_EQ(f.Editor->UndoSteps, 1);
    }
}

TEST(RootElementExpertTest, XMLModelInstructionsAndDoctype) {
    TyFixture f("<r/>");
    f.Expert->AssociateRelaxNGSchema(QStringLiteral("a.rng"));
    EXPECT_EQ(f.Editor->getText(),
              u"<?xml-model href=\"a.rng\" schematypens=\"http://relaxng.org/ns/structure/1.0\"?>\n<r/>");
    // A further instruction goes behind the one already there and still before the root element.
    f.Expert->AssociateSchematronSchema(QStringLiteral("b.sch"));
    EXPECT_TRUE(f.Editor->getText().endsWith(
        u"?>\n<?xml-model href=\"b.sch\" schematypens=\"http://purl.oclc.org/dsdl/schematron\"?>\n<r/>"));
    TyFixture d("<!DOCTYPE r [\n<!ELEMENT r EMPTY>\n]>\n<r/>");
    // The whole declaration is replaced, including its internal subset that spans three lines.
    d.Expert->AssociateDTD(QString(), QStringLiteral("r.dtd"));
    EXPECT_EQ(d.Editor->getText(), u"<!DOCTYPE r SYSTEM \"r.dtd\">\n<r/>");
}

// Paths with quotes, "<" or "&" must never break the user's document.
TEST(RootElementExpertTest, ValuesAreEscaped) {
    struct {
        const char *URL, *Written;
    } rows[] = {
        {"a\"b.xsd", "a&quot;b.xsd"},
        {"a<b.xsd", "a&lt;b.xsd"},
        {"a&b.xsd", "a&amp;b.xsd"},
        {"plain.xsd", "plain.xsd"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.URL);
        // The schema location and the xml-model instruction are written in different places, so
        // either gets a document of its own.
        TyFixture f("<r/>");
        f.Expert->AssociateXMLSchema(QString(), QString::fromUtf8(row.URL));
        EXPECT_TRUE(f.Editor->getText().contains(QStringLiteral("xsi:noNamespaceSchemaLocation=\"") +
                                                 QString::fromUtf8(row.Written) + u'"'))
            << f.Editor->getText().toStdString();
        TyFixture m("<r/>");
        m.Expert->AssociateRelaxNGSchema(QString::fromUtf8(row.URL));
        EXPECT_TRUE(m.Editor->getText().contains(QStringLiteral("href=\"") + QString::fromUtf8(row.Written) + u'"'));
    }
    TyFixture q("<r/>");
    // A system identifier in a DOCTYPE takes no entity references, so a value with a double quote
    // is put in single quotes instead of being escaped.
    q.Expert->AssociateDTD(QString(), QStringLiteral("a\"b.dtd"));
    EXPECT_EQ(q.Editor->getText(), u"<!DOCTYPE r SYSTEM 'a\"b.dtd'>\n<r/>");
    TyFixture both("<r/>");
    // With both kinds of quotes no delimiter is left, and XML allows no double quote in a public
    // identifier. The last check shows that a refused call leaves the text as it was.
    EXPECT_THROW(both.Expert->AssociateDTD(QString(), QStringLiteral("a\"b'c.dtd")), QuintleException);
    EXPECT_THROW(both.Expert->AssociateDTD(QStringLiteral("-//A//\"x\"//EN"), QStringLiteral("r.dtd")),
                 QuintleException);
    EXPECT_EQ(both.Editor->getText(), u"<r/>");
}

TEST(RootElementExpertTest, AssociateByRecordAndNotSupported) {
    TyFixture f("<r/>");
    const Ref<IyFiletype> text = CyFiletypeDetector::Default(New<CyURL>(QStringLiteral("file:///d/a.txt")));
    EXPECT_FALSE(f.Expert->CanAssociate(text));
    try {
        f.Expert->Associate(text, false);
        ADD_FAILURE();
    } catch (const QuintleException &E) {
        EXPECT_EQ(E.getMessageW(), u"Not supported.");
    }
    const Ref<IyFiletype> dtd = CyFiletypeDetector::Default(New<CyURL>(QStringLiteral("file:///d/s/a.dtd")));
    // An assertion, because Associate throws for a type that CanAssociate refuses, as seen above
    // with the text file.
    ASSERT_TRUE(f.Expert->CanAssociate(dtd));
    f.Expert->Associate(dtd, true); // untitled: file name and extension
    EXPECT_EQ(f.Editor->getText(), u"<!DOCTYPE r SYSTEM \"a.dtd\">\n<r/>");
}
