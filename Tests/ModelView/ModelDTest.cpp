// The settings model over "Frameworks.xml": the table's rows and columns
// come from the settings schema, and the frameworks lookup reads the rows
// that the model hands out.
#include "ModelView/ModelD_y.h"

#include "System/Settings_y.h"
#include "XML/Frameworks_y.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelDTest, FrameworksTableFromTheSettingsSchema) {
    TyModelD model;
    model.setFileName(QStringLiteral("Frameworks.xml"));
    model.setXPath(QStringLiteral("TN:frameworks"));
    const Ref<IyStringList> list = model.GetAsMV()->getAsList();
    EXPECT_EQ(list->getCount0(), 0);
    EXPECT_EQ(list->getCount1(), 3); // key, kind, url: from the schema, with no row yet

    const QString key = EncodeFrameworkKey(QStringLiteral("urn:books"), QStringLiteral("2.0"), QString());
    list->InsertAtEnd({key, QStringLiteral("6"), QStringLiteral("file:///schemas/books 2.rng")});
    // Read afresh: a new table over the same node sees the row.
    const Ref<IyStringList> again = model.GetAsMV()->getAsList();
    ASSERT_EQ(again->getCount0(), 1);
    EXPECT_EQ(again->getValueByName(0, QStringLiteral("url")), u"file:///schemas/books 2.rng");
    const Ref<IyDOMNode> row =
        Settings()->Open(QStringLiteral("Frameworks.xml"), false)->Open(QStringLiteral("TN:frameworks/TN:framework"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->getFirstChild()->getBaseName(), u"key");
    EXPECT_EQ(row->getFirstChild()->getText(), u"urn:books~00202.0~0020"); // the key, escaped for storage

    InitializeFrameworksTable();
    bool nc = false, ng = false, xs = false;
    QString url;
    Frameworks()->GetSchema(QStringLiteral("urn:books"), QStringLiteral("2.0"), QStringLiteral("book"), nc, ng, xs,
                            url);
    EXPECT_EQ(url, u"file:///schemas/books 2.rng");
    EXPECT_TRUE(ng);
    // The lookup keeps the rows it read while the settings document stays
    // as it was; an edit of any kind is seen at the next lookup.
    const auto lookup = [&] {
        Frameworks()->GetSchema(QStringLiteral("urn:books"), QStringLiteral("2.0"), QStringLiteral("book"), nc, ng, xs,
                                url);
        return url;
    };
    again->setValueByName(0, QStringLiteral("url"), QStringLiteral("file:///schemas/books 3.rng"));
    EXPECT_EQ(lookup(), u"file:///schemas/books 3.rng");
    row->getParentNode()->removeChild(row);
    EXPECT_EQ(lookup(), u"");
    model.GetAsMV()->getAsList()->InsertAtEnd({key, QStringLiteral("4"), QStringLiteral("books.xsd")});
    EXPECT_EQ(lookup(), u"books.xsd");
    EXPECT_TRUE(xs);
    FinalizeFrameworksTable();
}

// The settings block keeps the nodes it found while its document stays as it
// was (menus ask at every idle pass); a change of the document, the node's
// removal above all, makes it look again.
TEST(ModelDTest, SettingsNodesAreKeptUntilTheDocumentChanges) {
    const Ref<IySettingsBlock> block = Settings()->Open(QStringLiteral("Frameworks.xml"), false);
    const QString rowPath = QStringLiteral("TN:frameworks/TN:framework");
    const Ref<IyDOMNode> frameworks = block->Open(QStringLiteral("TN:frameworks"));
    ASSERT_TRUE(frameworks);
    EXPECT_TRUE(block->Open(QStringLiteral("TN:frameworks")) == frameworks);
    TyModelD model;
    model.setFileName(QStringLiteral("Frameworks.xml"));
    model.setXPath(QStringLiteral("TN:frameworks"));
    const QString key = EncodeFrameworkKey(QStringLiteral("urn:kept"), QStringLiteral("1.0"), QString());
    model.GetAsMV()->getAsList()->InsertAtEnd({key, QStringLiteral("6"), QStringLiteral("a.rng")});
    const Ref<IyDOMNode> first = block->Open(rowPath);
    ASSERT_TRUE(first);
    EXPECT_TRUE(block->Open(rowPath) == first);
    // A second row goes first: the same XPath now selects it.
    const Ref<IyDOMNode> second = first->cloneNode(true);
    frameworks->insertBefore(second, first);
    EXPECT_TRUE(block->Open(rowPath) == second);
    frameworks->removeChild(second);
    EXPECT_TRUE(block->Open(rowPath) == first);
    frameworks->removeChild(first);
}

} // namespace
