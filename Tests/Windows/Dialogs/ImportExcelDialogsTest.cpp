// The workbook import dialogs: the file step hands its workbook on, the
// scenario step previews it through the scenario's worksheet, the edit step
// lists the worksheets and keeps a scenario's worksheet the workbook lacks,
// and a workbook that cannot be read stops New with its reason.
#include "Collections/StringList_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Dialogs/ImportExcelScenarios_y.h"
#include "IO/PathOrURL_y.h"
#include "ModelView/ModelD_y.h"
#include "Support/TestPaths.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/ImportExcelChooseFileDialog_y.h"
#include "Windows/Dialogs/ImportExcelChooseScenarioDialog_y.h"
#include "Windows/Dialogs/ImportExcelEditScenarioDialog_y.h"
#include "Windows/Dialogs/XMLPreviewer_y.h"
#include "Windows/Dialogs/XMLTemplateEditor_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"

#include "DialogTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ImportExcelDialogsTable {

using dialogtest::WhenModalShown;

class ImportExcelDialogs : public ::testing::Test {
protected:
    void SetUp() override { InstallFiletypeTextHooks(); }
    void TearDown() override {
        for (int32_t i = _Store->getCount() - 1; i >= 0; --i)
            _Store->DeleteScenario(_Store->getImportTableScenarios(i));
        UninstallFiletypeTextHooks();
    }
    static QString ShownExcel(TxEditor *Editor) { return Editor->getFullText().replace(QStringLiteral("\r\n"), "\n"); }

    Ref<IyImportTableScenarios> _Store = New<CyImportExcelScenarios>();
};

// people.xlsx: the worksheet "People" of a header row (name, amount, day)
// and three rows.
TEST_F(ImportExcelDialogs, TheStepsConvertTheScenariosWorksheet) {
    TyImportExcelChooseFileDialog file;
    file.getPathOrURLComboBoxView()->getComboBoxW()->setText(TestDataPath("/Dialogs/people.xlsx"));
    ASSERT_TRUE(file.getNextEnabled());
    EXPECT_EQ(file.GetMemoryFileName(), QStringLiteral("Excel2XMLScenariosFiles.xml"));

    const Ref<IyImportExcelScenario> s = _Store->CreateScenario().as<IyImportExcelScenario>();
    s->setName(QStringLiteral("people"));
    s->setWorksheet(QStringLiteral("PEOPLE"));
    s->setRowContainingHeaders(0);
    s->setRowDataStarts(1);
    s->setRowDataEnds(-1);
    s->setTemplate(
        QStringLiteral("<r>\r\n{repeat}\r\n<i n=\"$column_1\" a=\"$column_2\"/>\r\n{endrepeat}\r\n</r>\r\n"));
    TyImportExcelChooseScenarioDialog dialog(nullptr, _Store);
    dialog.setURL(file.getURL());
    TComboBoxW *list = dialog.getScenariosCB();
    dialog.getHistoryModel()->setXPath(dialog.GetMemoryXPath());
    dialog.getHistoryModel()->setFileName(dialog.GetMemoryFileName());
    const Ref<IyStringList> history = dialog.getHistoryModel()->GetAsMV()->getAsList();
    history->Clear(0);
    history->InsertAtEnd({dialog.getPathOrURLWithMacros(), s->getID()});
    WhenModalShown<TyImportExcelChooseScenarioDialog>([&](TyImportExcelChooseScenarioDialog *shown) {
        EXPECT_EQ(list->getItemIndex(), 0);
        EXPECT_EQ(shown->getPreviewLabel()->getCaptionW(), QStringLiteral("Preview(3/3):"));
        EXPECT_EQ(ShownExcel(shown->getXMLPreviewer()->getEditor()),
                  QStringLiteral("<r>\n<i n=\"Ann &amp; Co\" a=\"1234.50\"/>\n<i n=\"Bob\" a=\"-3.00\"/>\n"
                                 "<i n=\"Cy\" a=\"0.25\"/>\n</r>\n"));
        shown->EndModal(idCancel);
    });
    EXPECT_EQ(dialog.ShowModal(), idCancel);

    // Edit lists the worksheets and selects the scenario's in any letter
    // case; OK writes the rows and the listed name back.
    WhenModalShown<TyImportExcelEditScenarioDialog>([](TyImportExcelEditScenarioDialog *edit) {
        ASSERT_EQ(edit->getExcelWorksheetsCB()->getItemsCount(), 1);
        EXPECT_EQ(edit->getExcelWorksheetsCB()->getText(), QStringLiteral("People"));
        EXPECT_EQ(edit->getExcelRowContainingHeadersEditW()->getText(), QStringLiteral("1"));
        EXPECT_FALSE(edit->getAutomaticCB()->getChecked());
        edit->getExcelRowDataEndsEditW()->setText(QStringLiteral("3"));
        edit->EndModal(idOK);
    });
    dialog.EditActionExecute();
    EXPECT_EQ(s->getWorksheet(), QStringLiteral("People"));
    EXPECT_EQ(s->getRowDataEnds(), 2);

    // A worksheet this workbook lacks selects nothing and is kept.
    s->setWorksheet(QStringLiteral("Totals"));
    WhenModalShown<TyImportExcelEditScenarioDialog>([](TyImportExcelEditScenarioDialog *edit) {
        EXPECT_EQ(edit->getExcelWorksheetsCB()->getItemIndex(), -1);
        edit->EndModal(idOK);
    });
    dialog.EditActionExecute();
    EXPECT_EQ(s->getWorksheet(), QStringLiteral("Totals"));

    // New starts on the first worksheet with the automatic template.
    WhenModalShown<TyImportExcelEditScenarioDialog>([](TyImportExcelEditScenarioDialog *edit) {
        EXPECT_EQ(edit->getNameEditW()->getText(), QStringLiteral("Untitled Excel to XML Scenario"));
        EXPECT_EQ(edit->getExcelWorksheetsCB()->getText(), QStringLiteral("People"));
        EXPECT_TRUE(edit->getAutomaticCB()->getChecked());
        edit->setRowContainingHeaders(0);
        edit->setRowDataStarts(1);
        edit->EndModal(idOK);
    });
    dialog.NewActionExecute();
    ASSERT_EQ(_Store->getCount(), 2);
    const Ref<IyImportExcelScenario> made = dialog.GetCurrentScenario().as<IyImportExcelScenario>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getWorksheet(), QStringLiteral("People"));
    EXPECT_TRUE(made->getTemplate().contains(QStringLiteral("<$header_1>$column_1</$header_1>")))
        << made->getTemplate().toStdString();
    history->Clear(0);
}

// New on a workbook that is missing, encrypted or no workbook raises the
// reason before the edit step shows, and the store stays as it was.
TEST_F(ImportExcelDialogs, NewOnAnUnreadableWorkbookSaysWhyAndMakesNothing) {
    QTemporaryDir dir;
    const auto write = [&](const char *Name, const QByteArray &Bytes) {
        QFile out(dir.filePath(QLatin1String(Name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(Bytes);
        return out.fileName();
    };
    const struct {
        QString Path;
        const char *Reason;
    } workbooks[] = {
        {dir.filePath(QStringLiteral("gone.xlsx")), "gone.xlsx"},
        {write("locked.xlsx", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0')),
         "encrypted workbook"},
        {write("text.xlsx", "name,amount\r\n"), "neither an .xlsx nor an .xls workbook"},
    };
    TyImportExcelChooseScenarioDialog dialog(nullptr, _Store);
    for (const auto &w : workbooks) {
        SCOPED_TRACE(w.Path.toStdString());
        dialog.setURL(PathOrURLToIyURL(w.Path));
        try {
            dialog.NewActionExecute();
            ADD_FAILURE() << "New went on";
        } catch (const QuintleException &E) {
            const QString said = E.getMessageWithFirstMessageW();
            EXPECT_TRUE(said.contains(QLatin1String(w.Reason))) << said.toStdString();
        }
        EXPECT_EQ(_Store->getCount(), 0);
        EXPECT_FALSE(GetImportExcelEditScenarioDialog(nullptr)->isVisible());
    }
}

} // namespace ImportExcelDialogsTable
