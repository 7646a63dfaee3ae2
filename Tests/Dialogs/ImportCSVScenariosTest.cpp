// CSV import scenarios kept in the settings: new records, values stored
// escaped and read back, older records without row elements, lookups.

#include "Dialogs/ImportCSVScenarios_y.h"
#include "System/Settings_y.h"

#include <gtest/gtest.h>

TEST(ImportCSVScenariosTest, NewScenarioRoundTripsItsValuesEscaped) {
    CyImportCSVScenarios store;
    // The settings may already hold records, so the counts are compared with this one and not with
    // fixed numbers.
    const int32_t before = store.getCount();
    const Ref<IyImportCSVScenario> scenario = store.CreateScenario().as<IyImportCSVScenario>();
    ASSERT_TRUE(scenario);
    EXPECT_EQ(store.getCount(), before + 1);
    EXPECT_TRUE(scenario->getID().startsWith(u'{') && scenario->getID().endsWith(u'}'));
    EXPECT_EQ(scenario->getName(), QStringLiteral("---"));
    // A new record has no usable first data row until one is set, and reading it throws instead of
    // giving a default.
    EXPECT_THROW(scenario->getRowDataStarts(), QuintleException);

    // Both values hold what the stored form has to escape: the name has spaces and the tilde that
    // starts an escape, the template has a tab and line ends as well.
    const QString name = QStringLiteral("My scenario ~ 1");
    const QString text = QStringLiteral("<a>\r\n{repeat}\t~x~\r\n{endrepeat}</a>");
    scenario->setName(name);
    scenario->setDelimiter(QChar(u'\t'));
    scenario->setEncoding(QStringLiteral("UTF-8"));
    scenario->setRowContainingHeaders(0);
    scenario->setRowDataStarts(1);
    scenario->setRowDataEnds(-1);
    scenario->setTemplate(text);
    // Another view of the same record reads what was written.
    const Ref<IyImportCSVScenario> again =
        store.getImportTableScenarios(store.getCount() - 1).as<IyImportCSVScenario>();
    EXPECT_EQ(again->getName(), name);
    EXPECT_EQ(again->getDelimiter(), QChar(u'\t'));
    EXPECT_EQ(again->getTemplate(), text);
    EXPECT_EQ(again->getRowContainingHeaders(), 0);
    EXPECT_EQ(again->getRowDataStarts(), 1);
    EXPECT_EQ(again->getRowDataEnds(), -1);
    // Reads the record past the scenario classes, as it lies in the settings. A new record is
    // appended, so it is the last child.
    const QString stored = Settings()
                               ->Open(QStringLiteral("CSV2XMLScenarios.xml"), false)
                               ->Open(QStringLiteral("/TN:csv_to_xml_scenarios"))
                               ->getLastChild()
                               ->getXML();
    for (const char *raw : {"My scenario", "\t", "\r", "\n", " ~ "})
        EXPECT_FALSE(stored.contains(QString::fromLatin1(raw))) << raw;
    // An escape is a tilde and four hex digits, so a tab, U+0009, is stored as ~0009.
    EXPECT_TRUE(stored.contains(QLatin1String("~0009")));

    EXPECT_EQ(store.FindScenario(again), store.getCount() - 1);
    EXPECT_TRUE(store.FindScenarioByName(name));
    // Unlike IDs, names are looked up with letter case.
    EXPECT_FALSE(store.FindScenarioByName(name.toUpper()));
    store.DeleteScenario(again);
    EXPECT_EQ(store.getCount(), before);
}

TEST(ImportCSVScenariosTest, OlderRecordsWithoutRowElements) {
    CyImportCSVScenarios store;
    for (const bool names : {true, false}) {
        const Ref<IyImportCSVScenario> scenario = store.CreateScenario().as<IyImportCSVScenario>();
        // This is the record behind the scenario just created. The scenario is obtained before the
        // record is cut down and reads it afresh below, so its values are not kept from the time
        // of its creation.
        const Ref<IyDOMNode> record = Settings()
                                          ->Open(QStringLiteral("CSV2XMLScenarios.xml"), false)
                                          ->Open(QStringLiteral("/TN:csv_to_xml_scenarios"))
                                          ->getLastChild();
        for (const char *row : {"row_containing_headers", "row_data_starts", "row_data_ends"})
            record->removeChild(CyImportTableScenariosExtra::Child(record, QString::fromLatin1(row)));
        CyImportTableScenariosExtra::Child(record, QStringLiteral("first_row_contains_field_names"))
            ->setText(names ? QStringLiteral("true") : QStringLiteral("false"));
        SCOPED_TRACE(names);
        // The old flag stands in for the missing rows: true puts the headers in row 0 and the data
        // from row 1, false gives no header row, -1, and data from row 0.
        EXPECT_EQ(scenario->getRowContainingHeaders(), names ? 0 : -1);
        EXPECT_EQ(scenario->getRowDataStarts(), names ? 1 : 0);
        EXPECT_EQ(scenario->getRowDataEnds(), -1);
        // The first call has to create the missing element and the second to reuse it. With
        // template as the next sibling, the element is in its proper place and no second one
        // follows it.
        scenario->setRowDataEnds(4);
        scenario->setRowDataEnds(5);
        const Ref<IyDOMNode> ends = CyImportTableScenariosExtra::Child(record, QStringLiteral("row_data_ends"));
        ASSERT_TRUE(ends);
        EXPECT_EQ(ends->getNextSibling()->getBaseName(), QStringLiteral("template"));
        EXPECT_EQ(scenario->getRowDataEnds(), 5);
        store.DeleteScenario(scenario);
    }
}

TEST(ImportCSVScenariosTest, IDsCompareWithoutLetterCase) {
    // The names differ too, so the result 0 shows that the ID alone decides.
    const Ref<IyImportTableScenario> a = New<CyImportTableScenario>(QStringLiteral("{AB}"), QStringLiteral("x"));
    const Ref<IyImportTableScenario> b = New<CyImportTableScenario>(QStringLiteral("{ab}"), QStringLiteral("y"));
    EXPECT_EQ(a->CompareToObject(b), 0);
    EXPECT_NE(a->CompareToObject(New<CyImportTableScenario>(QStringLiteral("{AC}"), QString())), 0);
}
