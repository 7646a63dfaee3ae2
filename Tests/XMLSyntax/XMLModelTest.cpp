// The content-model automaton over grammar DOM nodes: first positions,
// follow positions, nullability, and the position set that keeps one
// position per name.
#include "GrammarFixture.h"

#include "XMLSyntax/XMLModel_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

#include <gtest/gtest.h>

using namespace GrammarFixture;

namespace {

// Returns the root element while the local document reference ends here, so the callers depend on
// a node keeping its tree alive.
Ref<IyDOMNode> Model(const QString &Markup) {
    Ref<IyDOMDocument> d = CreateDOMDocument(false);
    EXPECT_TRUE(d->loadXML(Markup)) << Markup.toStdString();
    return d->getDocumentElement();
}

// Lists the names in the order the set holds them, so the expected texts check order as well as
// content. A wildcard named " " shows up as a blank.
QString Names(const Ref<IyXMLDOMNodeClubByName> &Pos) {
    QStringList names;
    for (int32_t i = 0; i < Pos->getCount(); ++i)
        names << Attr(Pos->getItems(i), "name");
    return names.join(u',');
}

// Each call fills a new set, so positions from an earlier question cannot leak in.
QString First(const Ref<IyDOMNode> &Node) {
    auto pos = New<CyXMLDOMNodeClubByName>();
    CreateXMLModel(Node)->FirstPos(pos);
    return Names(pos);
}

// The positions that may follow the first position named Name.
QString Follow(const Ref<IyDOMNode> &Root, const QString &Name) {
    // The cast expects elements, which holds because the markup in these tests has no text between
    // its tags. Name must occur in the tree, since x is dereferenced below.
    Ref<IyDOMNode> x = FindXMLSyntaxDescendant(Root, [&](const Ref<IyDOMNode> &N) {
        return N.as<IyDOMElement>()->getAttribute(QStringLiteral("name")) == Name;
    });
    auto pos = New<CyXMLDOMNodeClubByName>();
    // The parent is asked, because what follows x depends on where x stands. The answer reaches
    // past the parent: for b in the choice below it includes d, which lies outside the enclosing
    // repetition.
    CreateXMLModel(x->getParentNode())->FollowPos(CreateXMLModel(x), pos);
    return Names(pos);
}

// Asks about the root element of the markup itself, not about something inside it.
bool Nullable(const QString &Markup) { return CreateXMLModel(Model(Markup))->getIsNullable(); }

} // namespace

// After a, the repetition may start with b or c or be skipped, which adds d. After b or c it may
// loop back or move on, so the answer is the same b,c,d. After d the sequence is over and nothing
// follows.
TEST(XMLModelTest, FirstAndFollowPositions) {
    // (a, (b | c)*, d?)
    Ref<IyDOMNode> model = Model(QStringLiteral(
        "<model><complex><sequence><element name='a'/><repetition min='0' max='-1'><choice>"
        "<element name='b'/><elementRef name='c'/></choice></repetition><optional><element name='d'/></optional>"
        "</sequence></complex><simple/></model>"));
    // The simple sibling adds no position, so the whole model and its complex child give the same
    // answer.
    EXPECT_EQ(First(model), u"a");
    EXPECT_EQ(First(model->getFirstChild()), u"a");
    const std::pair<const char *, const char *> follows[] = {{"a", "b,c,d"}, {"b", "b,c,d"}, {"c", "b,c,d"}, {"d", ""}};
    for (const auto &[name, expected] : follows)
        EXPECT_EQ(Follow(model, QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
    // A model of one element alone: nothing follows it.
    Ref<IyDOMNode> single = Model(QStringLiteral("<complex><element name='a'/></complex>"));
    EXPECT_EQ(First(single), u"a");
    EXPECT_EQ(Follow(single, QStringLiteral("a")), u"");
    // An empty complex has nothing to begin with, and gives an empty set.
    EXPECT_EQ(First(Model(QStringLiteral("<complex/>"))), u"");
}

// Inside an interleave, a may be followed by b and by a itself, and then by the wildcard, whose
// name is a blank. The wildcard is no first position, because the interleave in front of it cannot
// be skipped.
TEST(XMLModelTest, InterleaveRepetitionAndWildcards) {
    Ref<IyDOMNode> interleave = Model(
        QStringLiteral("<complex><sequence><interleave><element name='a'/><element name='b'/></interleave>"
                       "<any name=' ' excludeURI='' includeURI='##any'/></sequence></complex>"));
    EXPECT_EQ(First(interleave), u"a,b");
    EXPECT_EQ(Follow(interleave, QStringLiteral("a")), u"a,b, ");
    EXPECT_EQ(Follow(interleave, QStringLiteral("b")), u"a,b, ");
    // A repetition loops back whatever its maximum.
    Ref<IyDOMNode> once = Model(
        QStringLiteral("<complex><sequence><repetition min='1' max='1'><element name='a'/></repetition>"
                       "<element name='z'/></sequence></complex>"));
    EXPECT_EQ(First(once), u"a");
    EXPECT_EQ(Follow(once, QStringLiteral("a")), u"a,z");
}

// A sequence or interleave is nullable when all its children are, so also when it has none; a
// choice needs one nullable alternative, so an empty one is not. A repetition goes by its minimum
// alone: with min 1 it is not nullable even around an optional element. The complex and model
// wrappers answer false whatever they hold here.
TEST(XMLModelTest, Nullability) {
    const std::pair<const char *, bool> cases[] = {
        {"<choice/>", false},
        {"<sequence/>", true},
        {"<interleave/>", true},
        {"<choice><element name='a'/><optional><element name='b'/></optional></choice>", true},
        {"<sequence><optional><element name='a'/></optional><element name='b'/></sequence>", false},
        {"<interleave><optional><element name='a'/></optional><sequence/></interleave>", true},
        {"<repetition min='0' max='1'><element name='a'/></repetition>", true},
        {"<repetition min='1' max='-1'><optional><element name='a'/></optional></repetition>", false},
        {"<optional><element name='a'/></optional>", true},
        {"<complex><sequence/></complex>", false},
        {"<model/>", false},
        {"<element name='a'/>", false},
    };
    for (const auto &[markup, nullable] : cases)
        EXPECT_EQ(Nullable(QString::fromUtf8(markup)), nullable) << markup;
}

// The choice offers a twice, as element and as elementRef. The first one found stays, recognisable
// by its type 1, and the second is dropped.
TEST(XMLModelTest, APositionNameAppearsOnce) {
    Ref<IyDOMNode> model = Model(QStringLiteral(
        "<complex><choice><element name='a' type='1'/><elementRef name='a'/><element name='b'/></choice></complex>"));
    auto pos = New<CyXMLDOMNodeClubByName>();
    CreateXMLModel(model)->FirstPos(pos);
    EXPECT_EQ(Names(pos), u"a,b");
    EXPECT_EQ(Attr(pos->getItems(0), "type"), u"1");
    Ref<IyDOMNode> choice = model->getFirstChild();
    // Membership goes by name: item 1 is the elementRef that was not stored, yet it counts as a
    // member. Adding all three children afterwards therefore changes nothing.
    EXPECT_TRUE(pos->IsMember(choice->getChildNodes()->getItem(1)));
    pos->Add(choice->getChildNodes());
    EXPECT_EQ(pos->getCount(), 2);
}

// Child models are indexed from zero. Index 2 of two children gives null, as do the next sibling
// of the last child and a model made from a null node.
TEST(XMLModelTest, Navigation) {
    Ref<IyDOMNode> model = Model(QStringLiteral("<sequence><element name='a'/><element name='b'/></sequence>"));
    Ref<IyXMLModel> m = CreateXMLModel(model);
    EXPECT_EQ(m->getCount(), 2);
    EXPECT_FALSE(m->getXMLModels(2));
    EXPECT_FALSE(m->getXMLModels(1)->getNext());
    EXPECT_TRUE(m->getXMLModels(0)->getNext());
    EXPECT_FALSE(CreateXMLModel(nullptr));
}

// A simple element under model is tolerated in the first test, but asking for a model of it
// directly ends the process.
TEST(XMLModelDeathTest, ANodeOutsideTheModelIsImpossible) {
    Ref<IyDOMNode> simple = Model(QStringLiteral("<simple/>"));
    EXPECT_EXIT(CreateXMLModel(simple), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}
