// The attributes of the element at the caret and the values written
// through them: escaped for where they land, one undo step, the caret kept,
// names that are no QName refused; rows of the text and of a grammar merge
// only under the same name.
#include "ViewsPage.h"

#include "Collections/Quintle_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Views/XMLElementInspector_y.h"
#include "Windows/Views/XMLElementWithAttributes_y.h"

#include <gtest/gtest.h>

namespace AttributesTests {

// Line ends are brought to a single line feed, so the expected texts need not know which kind the
// editor uses.
QString Text(TxEditor &Editor) { return Editor.getTextList()->getText().replace(u"\r\n"_qs, u"\n"_qs); }

// The names in row order, parted by single blanks, so that one string comparison checks names,
// count and order together.
std::string RowNames(const Ref<IyXMLElementWithAttributes> &Element) {
    std::string names;
    const Ref<XMLElementWithAttributes_y::IyXMLAttributes> rows = Element->getAttributes();
    for (int32_t i = 0; i < rows->getCount(); ++i) {
        names += i ? " " : "";
        names += rows->getAttributes(i)->getName().toStdString();
    }
    return names;
}

} // namespace AttributesTests

TEST(XMLElementWithAttributes, ValuesAreWrittenEscapedForTheirQuotesInOneUndoStep) {
    using namespace AttributesTests;
    // The quote that delimits the value decides what is escaped: in a, written with double quotes,
    // the apostrophe stays, while in b it is the other way round. A name the element lacks is
    // added after the last attribute with double quotes. References such as &copy; and &#169; are
    // kept, but an ampersand that begins none becomes &amp;. An empty value still gets its quotes.
    const struct {
        const char *Name;
        const char *Value;
        const char *After;
    } cases[] = {
        {"a", "x & y < z", "<r>\n  <e a=\"x &amp; y &lt; z\" b='1'/>\n</r>"},
        {"a", "say \"hi\" it's", "<r>\n  <e a=\"say &quot;hi&quot; it's\" b='1'/>\n</r>"},
        {"b", "it's \"so\"", "<r>\n  <e a=\"\" b='it&apos;s \"so\"'/>\n</r>"},
        {"c", "<&\"", "<r>\n  <e a=\"\" b='1' c=\"&lt;&amp;&quot;\"/>\n</r>"},
        {"a", "&copy; &#169; & ;", "<r>\n  <e a=\"&copy; &#169; &amp; ;\" b='1'/>\n</r>"},
        {"x:y", "", "<r>\n  <e a=\"\" b='1' x:y=\"\"/>\n</r>"},
    };
    const QString before = u"<r>\n  <e a=\"\" b='1'/>\n</r>"_qs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new page for each case, so that the undo history holds nothing but the one write.
        TyViewsPage page(before);
        // Column 5 is right behind the name e, before the attributes. The writes happen further
        // right, so the caret has no reason to move.
        page.Caret(5, 2);
        const Ref<IyXMLElementWithAttributes> element = New<CyXMLElementWithAttributes>(page.Editor);
        ASSERT_EQ(element->getName(), u"e"_qs);
        // Despite its name, the call overwrites the value when the element already has the
        // attribute.
        element->AppendAttribute(QString::fromUtf8(c.Name), QString::fromUtf8(c.Value));
        EXPECT_EQ(Text(*page.Editor).toStdString(), c.After);
        EXPECT_EQ(page.Editor->getLine(), 2) << "the caret stays";
        EXPECT_EQ(page.Editor->getCharOffset(), 5);
        // A single undo has to bring the whole text back, however many characters were escaped and
        // whether or not the attribute was new.
        page.Editor->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
        EXPECT_EQ(Text(*page.Editor), before) << "one undo step";
    }
}

TEST(XMLElementWithAttributes, NamesThatAreNoQNameAreRefused) {
    using namespace AttributesTests;
    const QString before = u"<r>\n  <e a=\"\"/>\n</r>"_qs;
    TyViewsPage page(before);
    page.Caret(5, 2);
    const Ref<IyXMLElementWithAttributes> element = New<CyXMLElementWithAttributes>(page.Editor);
    // In order: empty, a digit in front, a blank inside, two colons, no prefix, no local part, and
    // a text that would write an attribute of its own into the tag if it were taken as a name.
    for (const char *name : {"", "1a", "a b", "a:b:c", ":a", "a:", "a=\"x\" onload"}) {
        SCOPED_TRACE(name);
        // The refusal names what was typed.
        try {
            element->AppendAttribute(QString::fromUtf8(name), u"v"_qs);
            // Reached just when nothing was thrown; an exception of another type leaves the loop
            // and fails the test by itself.
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &E) {
            EXPECT_EQ(E.getMessage(), u"\""_qs + QString::fromUtf8(name) + u"\" is no attribute name."_qs);
        }
        // Checked after each name: a refusal comes before the text is touched, which also lets one
        // element object serve the whole list.
        EXPECT_EQ(Text(*page.Editor), before);
    }
}

TEST(XMLElementWithAttributes, RowsOfTheTextKeepTheirExactNamesSortedWithoutCase) {
    using namespace AttributesTests;
    // The names are mixed on purpose: id and ID differ in case alone, b comes twice, and xmlns:p
    // is a declaration and no attribute row.
    TyViewsPage page(u"<r>\n  <e id=\"1\" ID=\"2\" b=\"3\" xmlns:p=\"u\" A=\"4\" b=\"5\"/>\n</r>"_qs);
    page.Caret(5, 2);
    const Ref<IyXMLElementWithAttributes> element = New<CyXMLElementWithAttributes>(page.Editor);
    // Without case ID and id are equal, and ID still comes first although the text has id first;
    // equal names do not simply keep the order of the text.
    EXPECT_EQ(RowNames(element), "A b ID id") << "no namespace declaration, the first of a repeated name";
    Ref<XMLElementWithAttributes_y::IyXMLAttribute> row;
    ASSERT_TRUE(element->getAttributes()->Find(u"ID"_qs, row));
    EXPECT_EQ(row->getValue(), u"2"_qs);
    EXPECT_FALSE(element->getAttributes()->Find(u"a"_qs, row)) << "names are found exactly";
    // Writing ID changes ID, not id.
    element->AppendAttribute(u"ID"_qs, u"9"_qs);
    EXPECT_EQ(Text(*page.Editor), u"<r>\n  <e id=\"1\" ID=\"9\" b=\"3\" xmlns:p=\"u\" A=\"4\" b=\"5\"/>\n</r>"_qs);
    // The position is that of the element's opening bracket, with the column as x and the line as
    // y.
    EXPECT_EQ(element->getPosition(), QPoint(3, 2));
}

TEST(XMLElementWithAttributes, ContentIsReplacedEscapedAndAnEmptyTagOpened) {
    using namespace AttributesTests;
    // XML forbids the sequence ]]> in character data, so its last character is escaped too. The
    // empty tag has no room for content and becomes a start tag and an end tag.
    const struct {
        const char *Before;
        const char *After;
    } cases[] = {
        {"<a>old</a>", "<a>x &lt; y &amp; ]]&gt;</a>"},
        {"<a/>", "<a>x &lt; y &amp; ]]&gt;</a>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Before);
        TyViewsPage page(QString::fromUtf8(c.Before));
        // Column 2 lies between the bracket and the name, which is enough to find the element.
        page.Caret(2, 1);
        const Ref<IyXMLElementWithAttributes> element = New<CyXMLElementWithAttributes>(page.Editor);
        element->ChangeElementValue(u"x < y & ]]>"_qs);
        EXPECT_EQ(Text(*page.Editor).toStdString(), c.After);
    }
}

TEST(XMLElementInspector, GridShowsTheRowsAndWritesACommittedValue) {
    using namespace AttributesTests;
    TyViewsPage page(u"<r>\n  <e a=\"1\" b=\"2\"/>\n</r>"_qs);
    page.Caret(5, 2);
    // Declared after the page and so destroyed before it, as the element it shows works on the
    // page's editor.
    TyXMLElementInspector grid;
    grid.resize(300, 200);
    grid.show();
    QStringList changes;
    // The handler just records. The write into the text, checked below, is done by the grid
    // itself.
    grid.OnAttributeChanged = [&](QObject *, const QString &Name, const QString &Value) {
        changes << Name + u'=' + Value;
    };
    grid.Open(New<CyXMLElementWithAttributes>(page.Editor));
    QAbstractItemModel &model = *grid.getTreeView()->model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 0).data().toString(), u"b"_qs);
    EXPECT_EQ(model.index(1, 1).data().toString(), u"2"_qs);
    // Column 0 holds the name and column 1 the value. setData stands for an edit the user commits:
    // the handler receives the value as typed, while the text receives it escaped.
    EXPECT_TRUE(model.setData(model.index(1, 1), u"3 & 4"_qs));
    EXPECT_FALSE(model.setData(model.index(0, 1), u"1"_qs)) << "an unchanged value writes nothing";
    EXPECT_EQ(changes, QStringList{u"b=3 & 4"_qs});
    EXPECT_EQ(Text(*page.Editor), u"<r>\n  <e a=\"1\" b=\"3 &amp; 4\"/>\n</r>"_qs);
    EXPECT_EQ(model.index(1, 1).data().toString(), u"3 & 4"_qs) << "the grid shows the value read back";
    // Read-only takes the edit flag from the cells; the rows stay as they are.
    grid.setIsReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    grid.Close();
    // Closing removes the columns too, and the position becomes -1, -1, which no element in a text
    // has.
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(grid.getPosition(), QPoint(-1, -1));
}

// A pass brings a new element object each time: one whose rows show as the
// shown ones do is taken without laying out and painting the grid again
// (the focused row stays), while any other difference is shown.
TEST(XMLElementInspector, RowsThatShowTheSameAreKeptAndOthersShown) {
    using namespace AttributesTests;
    TyViewsPage page(u"<r>\n  <e a=\"1\" b=\"2\"/>\n  <f a=\"1\" b=\"2\"/>\n  <g a=\"1\" b=\"3\"/>\n"
                     u"  <h a=\"1\"/>\n</r>"_qs);
    TyXMLElementInspector grid;
    grid.resize(300, 200);
    grid.show();
    QAbstractItemModel &model = *grid.getTreeView()->model();
    int resets = 0;
    // Connected before the first Open, so that its reset is counted as well. The model object
    // stays the same over the calls of Open, which keeps the reference and this connection valid.
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    page.Caret(5, 2);
    grid.Open(New<CyXMLElementWithAttributes>(page.Editor));
    // The second row is made current because a model reset would lose it; that makes the kept row
    // visible to the test.
    grid.getTreeView()->setCurrentIndex(model.index(1, 0));
    ASSERT_EQ(resets, 1);
    page.Caret(5, 3);
    grid.Open(New<CyXMLElementWithAttributes>(page.Editor));
    EXPECT_EQ(resets, 1) << "the same rows of another element";
    EXPECT_EQ(grid.getPosition().y(), 3) << "the grid holds the new element";
    EXPECT_EQ(grid.getTreeView()->currentIndex().row(), 1);
    const struct {
        int32_t Line;
        const char *Rows;
    } others[] = {{4, "a=1 b=3"}, {5, "a=1"}, {2, "a=1 b=2"}};
    for (const auto &other : others) {
        page.Caret(5, other.Line);
        grid.Open(New<CyXMLElementWithAttributes>(page.Editor));
        std::string rows;
        for (int i = 0; i < model.rowCount(); ++i) {
            rows += i ? " " : "";
            rows += model.index(i, 0).data().toString().toStdString() + "=" +
                    model.index(i, 1).data().toString().toStdString();
        }
        EXPECT_EQ(rows, other.Rows) << "line " << other.Line;
    }
    EXPECT_EQ(resets, 4);
}
