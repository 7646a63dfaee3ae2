// The stylesheet caches shared between the UI thread and the validation
// thread: run these under ThreadSanitizer too. No JVM: the footprint cache
// is filled by hand and the queen search reads footprints only.
#include "XSLTFixtures.h"

#include "XML/Redirector_y.h"
#include "XML/XMLFootprint_y.h"
#include "XMLProcessor/XSLTExpertInFile_y.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(XSLTRace, ReadersOfAFootprintCacheGetRecordsOfTheirOwn) {
    const TyXSLTTempDir dir({"part.xsl"});
    const Ref<IyURL> url = dir.URL("part.xsl");
    const Ref<IyFiletype> filetype = Redirector()->OpenAsFiletype(url);
    ASSERT_TRUE(filetype->getIsStatic());
    const Ref<IyXSLTElement> kept = New<CyXSLTElementFixed>(TyArrayOfString{"name"}, TyArrayOfString{"part-t"},
                                                            QString());
    const IyXMLFootprintAsXSLTStylesheet::TyDictionary holder = New<CyFastObjectDictionary<IyObject>>();
    holder->Insert(kept);
    filetype->getAsXMLAsXSLTStylesheet()->setTemplateClarkNamesStatic(holder);

    auto read = [&] {
        for (int i = 0; i < 50; ++i) {
            const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
            New<CyXSLTExpertInFile>()->CollectTemplateClarkNames(url, found);
            ASSERT_EQ(Names(found), QStringList{"part-t"});
            // Reading an absent attribute adds it: to the reader's copy only.
            found->getItems(0)->getValues(QStringLiteral("as") + QString::number(i));
            found->getItems(0)->getValueSelectOrShadowSelect();
        }
    };
    std::thread ui(read), worker(read);
    ui.join();
    worker.join();
    EXPECT_EQ(kept->getCount(), 1);
}

// The same for the compact records the expert keeps itself: every read
// makes records of the reader's own from them.
TEST(XSLTRace, ReadersOfTheExpertsOwnCacheGetRecordsOfTheirOwn) {
    const TyXSLTTempDir dir({"part.xsl"});
    const Ref<IyURL> url = dir.URL("part.xsl");
    auto collect = [&] {
        const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
        New<CyXSLTExpertInFile>()->CollectTemplateClarkNames(url, found);
        return found;
    };
    const Ref<IyXSLTElementDictionary> first = collect();
    ASSERT_GT(first->getCount(), 0);
    const int32_t attributes = first->getItems(0)->getCount();
    auto read = [&] {
        for (int i = 0; i < 50; ++i) {
            const Ref<IyXSLTElementDictionary> found = collect();
            ASSERT_EQ(Names(found), Names(first));
            found->getItems(0)->getValues(QStringLiteral("as") + QString::number(i));
            found->getItems(0)->setValues(QStringLiteral("name"), QStringLiteral("changed"));
        }
    };
    std::thread ui(read), worker(read);
    ui.join();
    worker.join();
    const Ref<IyXSLTElementDictionary> last = collect();
    EXPECT_EQ(Names(last), Names(first));
    EXPECT_EQ(last->getItems(0)->getCount(), attributes);
}

TEST(XSLTRace, TwoThreadsSearchQueensAtOnce) {
    TyScenarioTables tables;
    tables.AddXSLT(XSLTFixtureURL("a2.xsl")->getToStr(), QString(), QString());
    // A row the UI wrote behind the queen's back reaches the workers at the
    // next clear.
    tables.XSLT->Insert({XSLTFixtureURL("top.xsl")->getToStr(), "", "", "", "", "", "", ""});
    ClearQueenXSLTScenarioCache();
    QString found[2];
    auto search = [&](int Slot, const char *Name) {
        for (int i = 0; i < 20; ++i) {
            ClearQueenXSLTScenarioCache();
            const Ref<IyXSLTScenario> queen = GetQueenXSLTScenario(XSLTFixtureURL(QString::fromLatin1(Name)));
            found[Slot] = queen ? QFileInfo(queen->getXSLTURL()).fileName() : QStringLiteral("none");
            if (found[Slot] != u"top.xsl")
                return;
        }
    };
    std::thread ui(search, 0, "part.xsl"), worker(search, 1, "main2.xsl");
    ui.join();
    worker.join();
    EXPECT_EQ(found[0], "top.xsl");
    EXPECT_EQ(found[1], "top.xsl");
}

} // namespace
