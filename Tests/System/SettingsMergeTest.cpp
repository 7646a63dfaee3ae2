// The merge of a working copy over the factory copy along the schema
// (Tests/Data/System/settings/merge: a "version 3" schema that added
// "added", dropped "removed", narrowed "mode" and reuses the root's name
// further down).
#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/PathSyntax_y.h"
#include "Settings/SettingsMerger_y.h"
#include "Support/TestPaths.h"
#include "System/SettingsLoader_y.h"

#include <gtest/gtest.h>

namespace {

const QString cMergeData = TestDataPath("/System/settings/merge/");
const QString cNamespace = QStringLiteral("http://tarnwick.example/settings/Merge");

class SettingsMergeTest : public ::testing::Test {
protected:
    void SetUp() override { _Factory = CySettingsLoader::LoadXMLDOMDocument(URL(QStringLiteral("Merge.xml"))); }

    static Ref<IyURL> URL(const QString &Name) { return New<CyURL>(CyPathSyntax::ToURLSyntax(cMergeData + Name)); }

    // The user's copy: the root element's content in the settings namespace.
    QString MergeText(const QString &Content, const QString &RootAttributes = QString()) {
        const QString text =
            QStringLiteral("<merge xmlns=\"%1\"%2>%3</merge>").arg(cNamespace, RootAttributes, Content);
        const Ref<IyDOMDocument> user = CySettingsLoader::LoadXMLDOMDocument(
            New<CyURL>(QStringLiteral("file:///user/Merge.xml")), New<CyMemoryInputStream>(text.toUtf8()));
        return MergeSettingsDocuments(user, _Factory, URL(QStringLiteral("Merge.xsd")));
    }

    Ref<IyDOMDocument> Merge(const QString &Content, const QString &RootAttributes = QString()) {
        return CySettingsLoader::LoadXMLDOMDocument(
            New<CyURL>(QStringLiteral("file:///user/Merge.xml")),
            New<CyStringRewindableInputStream>(MergeText(Content, RootAttributes)));
    }

    static QString Text(const Ref<IyDOMDocument> &Document, const QString &XPath) {
        const Ref<IyDOMNode> node = Document->selectSingleNode(XPath);
        return node ? node->getText() : QStringLiteral("<none>");
    }

    static int32_t Count(const Ref<IyDOMDocument> &Document, const QString &XPath) {
        return Document->selectNodes(XPath)->getLength();
    }

    Ref<IyDOMDocument> _Factory;
};

const QString cNested = QStringLiteral("<merge><value>mine</value><other>o</other></merge>");

} // namespace

// Added settings come from the factory, removed ones and attributes go,
// changed values stay, a value no longer allowed falls back; the root gets
// the schema's version and namespace.
TEST_F(SettingsMergeTest, AddedRemovedAndChangedElements) {
    const Ref<IyDOMDocument> merged = Merge(QStringLiteral("<options kept=\"no\"><name>mine &amp; &lt;yours&gt;</name>"
                                                           "<size>12</size><mode>z</mode><flag>false</flag>"
                                                           "<removed>gone</removed></options><list/>") +
                                                cNested,
                                            QStringLiteral(" version=\"1\""));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/@version")), QStringLiteral("3"));
    EXPECT_EQ(merged->getDocumentElement()->getNamespaceURI(), cNamespace);
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:options/TN:name")), QStringLiteral("mine & <yours>"));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:options/TN:size")), QStringLiteral("12"));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:options/TN:mode")), QStringLiteral("a"));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:options/TN:flag")), QStringLiteral("false"));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:options/TN:added")), QStringLiteral("new setting"));
    EXPECT_EQ(Count(merged, QStringLiteral("/TN:merge/TN:options/TN:removed")), 0);
    EXPECT_EQ(Count(merged, QStringLiteral("/TN:merge/TN:options/@*")), 0);
    // An empty list stays empty: the factory's items are never added.
    EXPECT_EQ(Count(merged, QStringLiteral("/TN:merge/TN:list/TN:item")), 0);
}

// Allowed values stay also when they differ from the factory; repeated
// elements come back exactly as the working copy has them.
TEST_F(SettingsMergeTest, AllowedValuesAndListsStay) {
    const Ref<IyDOMDocument> merged = Merge(
        QStringLiteral("<options><name>n</name><size>1</size><mode>c</mode><flag>1</flag><added>x</added>"
                       "</options><list><item>u3</item><item>u1</item><item>u2</item></list>") +
        cNested);
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:options/TN:mode")), QStringLiteral("c"));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:options/TN:flag")), QStringLiteral("1"));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:options/TN:added")), QStringLiteral("x"));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:list")), QStringLiteral("u3u1u2"));
}

// A whole section missing comes from the factory with everything in it.
TEST_F(SettingsMergeTest, MissingSectionComesFromFactory) {
    const Ref<IyDOMDocument> merged = Merge(QStringLiteral("<list/>"));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:options/TN:name")), QStringLiteral("factory"));
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:merge/TN:other")), QStringLiteral("factory other"));
}

// Only the root's start tag gets the declaration and the namespace: an
// element further down with the root's name once got them too, which spoilt
// the merged text (and so lost the user's settings).
TEST_F(SettingsMergeTest, OnlyRootTagIsReplaced) {
    const QString text = MergeText(QStringLiteral("<list/>") + cNested);
    EXPECT_EQ(text.count(QStringLiteral("<?xml")), 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<merge version=\"3\" "
                                               "xmlns=\"%1\">\r\n")
                                    .arg(cNamespace)))
        << text.toStdString();
    const Ref<IyDOMDocument> merged = Merge(QStringLiteral("<list/>") + cNested);
    EXPECT_EQ(Text(merged, QStringLiteral("/TN:merge/TN:merge/TN:value")), QStringLiteral("mine"));
}

// More elements than the schema allows abandon the whole merge.
TEST_F(SettingsMergeTest, TooManyElementsFail) {
    const QString cases[] = {
        QStringLiteral("<options><name>a</name><name>b</name></options>"),
        QStringLiteral("<list/><list/>"),
    };
    for (const QString &content : cases) {
        SCOPED_TRACE(content.toStdString());
        try {
            MergeText(content);
            ADD_FAILURE() << "merged";
        } catch (const QuintleException &e) {
            EXPECT_TRUE(
                e.getMessageW().startsWith(QStringLiteral("Assertion failure (Source/Windows/SettingsMerger_y")))
                << e.getMessageW().toStdString();
        }
    }
}
