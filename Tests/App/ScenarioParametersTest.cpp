// Stylesheet parameter data, whose separators are lone surrogates that no
// XML document can hold, kept in "Scenarios.xml" escaped and read back whole.
#include "ModelView/ModelD_y.h"
#include "System/Settings_y.h"
#include "XML/MSXMLHexDecoder_y.h"

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace ScenarioParametersTable {

// Puts one scenario row into the shared settings table, saves the settings and looks for the file
// they wrote. A general XML reader then has to accept that file, and the decoded text has to equal
// the original data. The table is cleared before and after, since it belongs to the settings and
// not to the test.
TEST(ScenarioParameters, DataWithItsSeparatorsRoundTripsThroughTheScenariosFile) {
    const QChar nameEnd(0xD800), valueEnd(0xD801);
    // Two name and value pairs. The tilde in the second value also begins an escape such as ~D800,
    // so it shows that a literal one survives the round trip.
    const QString data = QStringLiteral("p") + nameEnd + QStringLiteral("2") + valueEnd + QStringLiteral("{urn:x}q") +
                         nameEnd + QStringLiteral("'a ~b'") + valueEnd;
    const Ref<IyStringList> table = GetScenariosByXMLTable();
    table->Clear(0);
    table->InsertAtEnd({QStringLiteral("file:///s.xsl"), QStringLiteral("file:///a.xml"), data, QStringLiteral("false"),
                        QString(), QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("true")});
    EXPECT_EQ(table->getValueByIndex(0, 2), data);
    Settings()->SaveAll(true);
    Settings()->SaveAll(false);
    QString saved;
    for (QDirIterator it(qEnvironmentVariable("XDG_DATA_HOME"), {QStringLiteral("Scenarios.xml")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        saved = it.next();
    // An empty path means that the search found no saved file.
    ASSERT_FALSE(saved.isEmpty());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A document any XML reader takes, the separators escaped in it.
    QXmlStreamReader reader(&file);
    QString found;
    while (!reader.atEnd()) {
        reader.readNext();
        // The escaped separator picks out the one text that holds the parameter data.
        if (reader.isCharacters() && reader.text().contains(QLatin1String("~D800")))
            found = reader.text().toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(CyMSXMLHexDecoder::Decode(found), data);
    table->Clear(0);
}

} // namespace ScenarioParametersTable
