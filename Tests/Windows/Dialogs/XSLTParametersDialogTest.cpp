// The stylesheet parameters grid: declared defaults, values the user types,
// the data text it gives back, the read-only grid of the setup dialog and
// the parameters dialog that changes the values.
#include "DialogTestSupport.h"

#include "Controls/EditW_y.h"
#include "Syntax/XPath31TextPainter_y.h"
#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"
#include "Windows/Dialogs/XSLTParametersDialog_y.h"

#include <QCoreApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace XSLTParametersTable {

const QChar cNameEnd(0xD800), cValueEnd(0xD801);

QString DataOf(const QStringList &NamesAndValues) {
    QString data;
    for (qsizetype i = 0; i + 1 < NamesAndValues.size(); i += 2)
        data += NamesAndValues[i] + cNameEnd + NamesAndValues[i + 1] + cValueEnd;
    return data;
}

class XSLTParameters : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(_Dir.filePath(QStringLiteral("s.xsl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<xsl:stylesheet version='3.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                   "<xsl:param name='p' select='1'/><xsl:param name='s' static='yes' select='2'/>"
                   "<xsl:template match='/'/></xsl:stylesheet>");
        file.close();
        _XSLT = New<CyURL>(QUrl::fromLocalFile(file.fileName()).toString());
    }
    QTemporaryDir _Dir;
    Ref<IyURL> _XSLT;
};

TEST_F(XSLTParameters, DefaultsTypedValuesAndTheFilteredData) {
    TyXSLTParametersInspector grid;
    grid.Open(_XSLT, QString());
    QTableWidget *rows = grid.getTreeView();
    ASSERT_EQ(rows->rowCount(), 1); // the static parameter has no row
    EXPECT_EQ(rows->item(0, 0)->text().toStdString(), "p");
    EXPECT_EQ(rows->item(0, 1)->text().toStdString(), "1");
    EXPECT_TRUE(rows->item(0, 1)->font().italic());
    EXPECT_TRUE(grid.getXSLTParameters()->getDataFiltered().isEmpty());
    const struct {
        const char *Typed;
        QString Filtered;
        bool Italic;
    } steps[] = {
        {"2", DataOf({"p", "2"}), false},
        {"1", QString(), true}, // the declared expression again
        {"", QString(), true},
    };
    for (const auto &step : steps) {
        grid.NewText(0, QLatin1String(step.Typed));
        EXPECT_EQ(grid.getXSLTParameters()->getDataFiltered(), step.Filtered) << step.Typed;
        EXPECT_EQ(rows->item(0, 1)->font().italic(), step.Italic) << step.Typed;
    }
    // Old values: one the stylesheet no longer declares is shown but left out.
    grid.Open(_XSLT, DataOf({"p", "'x'", "gone", "3"}));
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(grid.getXSLTParameters()->getDataFiltered(), DataOf({"p", "'x'"}));
    // Read-only: no value can be edited.
    grid.setReadOnly(true);
    grid.Open(_XSLT, QString());
    EXPECT_FALSE(rows->item(0, 1)->flags() & Qt::ItemIsEditable);
}

// A value is typed in the program's edit, coloured as an XPath expression;
// Enter there hands the typed text to the parameter.
TEST_F(XSLTParameters, AValueIsTypedAsXPathInTheProgramsEdit) {
    TyXSLTParametersInspector grid;
    grid.resize(400, 200);
    grid.Open(_XSLT, QString());
    grid.show();
    QTableWidget *rows = grid.getTreeView();
    rows->setCurrentCell(0, 1);
    if (!grid.getIsEditing())
        rows->editItem(rows->item(0, 1));
    auto *edit = rows->findChild<TEditW *>(QStringLiteral("XSLTParameterValueEditW"));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(grid.getIsEditing());
    bool xpath = false;
    for (int32_t i = 0; i < edit->getTextPainters()->getCount(); ++i)
        xpath = xpath || edit->getTextPainters()->getTextPainters(i).as<CyXPath31TextPainter>();
    EXPECT_TRUE(xpath);
    edit->setText(QStringLiteral("count(//a)"));
    dialogtest::PressReturn(edit);
    // The grid ends the edit once its events are through.
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.getIsEditing());
    EXPECT_EQ(grid.getXSLTParameters()->getDataFiltered(), DataOf({"p", "count(//a)"}));
}

TEST_F(XSLTParameters, TheSetupDialogChangesValuesOnlyThroughTheParametersDialog) {
    TSetupXSLTransformationDialog setup;
    setup.setXSLTURL(_XSLT->getToStr());
    setup.setParameters(DataOf({"p", "5"}));
    EXPECT_EQ(setup.getParameters(), DataOf({"p", "5"}));
    EXPECT_FALSE(setup.getXSLTParametersInspector()->getTreeView()->item(0, 1)->flags() & Qt::ItemIsEditable);
    int answer = idCancel;
    const dialogtest::TyAnswerHookScope hook([&](QObject &Dialog) {
        if (auto *parameters = qobject_cast<TyXSLTParametersDialog *>(&Dialog))
            parameters->getXSLTParametersInspector()->NewText(0, QStringLiteral("7"));
        return answer;
    });
    setup.EditParameters();
    EXPECT_EQ(setup.getParameters(), DataOf({"p", "5"})); // cancelled
    answer = idOK;
    setup.EditParameters();
    EXPECT_EQ(setup.getParameters(), DataOf({"p", "7"}));
    EXPECT_EQ(setup.getXSLTParametersInspector()->getTreeView()->item(0, 1)->text().toStdString(), "7");
}

} // namespace XSLTParametersTable
