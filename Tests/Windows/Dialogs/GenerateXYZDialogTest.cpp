// The generate-schema dialog: the output it proposes from the first
// sample, when OK is offered, its timer, and the question before an
// existing file is replaced.
#include "DialogTestSupport.h"

#include "Controls/EditW_y.h"
#include "System/Folders_y.h"
#include "Windows/Dialogs/GenerateXYZDialog_y.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace GenerateXYZTable {

TEST(GenerateXYZDialog, OutputFollowsTheFirstSample) {
    TyGenerateXYZDialog *dialog = GetGenerateXYZDialog();
    dialog->setOutputFormat(QStringLiteral("xsd"));
    const struct {
        const char *Sample;
        QString Proposal;
    } rows[] = {
        {"/data/a.xml", QStringLiteral("/data/a.xsd")},
        {"http://example.org/x/b.xml", DesktopPath(TyTrailingDelimiter::tdInclude) + QStringLiteral("b.xsd")},
        {"not a place", QString()},
    };
    for (const auto &row : rows) {
        dialog->ClearSamples();
        dialog->AddSample(QLatin1String(row.Sample));
        dialog->UpdateTimerTimer();
        EXPECT_EQ(dialog->getOutputPathEdit()->getText().toStdString(), row.Proposal.toStdString()) << row.Sample;
    }
    // A typed output stays while the first sample does; removing the first
    // row makes the next one the first, with its proposal.
    dialog->ClearSamples();
    dialog->AddSample(QStringLiteral("/data/a.xml"));
    dialog->UpdateTimerTimer();
    dialog->getOutputPathEdit()->setText(QStringLiteral("/out/mine.xsd"));
    dialog->AddSample(QStringLiteral("/data/c.xml"));
    dialog->UpdateTimerTimer();
    EXPECT_EQ(dialog->getOutputPathEdit()->getText().toStdString(), "/out/mine.xsd");
    EXPECT_TRUE(dialog->getOKEnabled());
    dialog->getXMLFilesListView()->item(0)->setSelected(true);
    EXPECT_TRUE(dialog->getRemoveEnabled());
    dialog->RemoveActionExecute();
    dialog->UpdateTimerTimer();
    EXPECT_EQ(dialog->getOutputPathEdit()->getText().toStdString(), "/data/c.xsd");
    // No samples: no OK, and the output keeps its text.
    dialog->getXMLFilesListView()->item(0)->setSelected(true);
    dialog->RemoveActionExecute();
    EXPECT_FALSE(dialog->getOKEnabled());
    EXPECT_EQ(dialog->getOutputPathEdit()->getText().toStdString(), "/data/c.xsd");
}

// Files dropped on the samples' list are added at its end as paths, when
// they are copied; a move is refused.
TEST(GenerateXYZDialog, DroppedFilesAreAddedAsSamples) {
    TyGenerateXYZDialog *dialog = GetGenerateXYZDialog();
    dialog->ClearSamples();
    dialog->AddSample(QStringLiteral("/data/a.xml"));
    QListWidget *list = dialog->getXMLFilesListView();
    const auto drop = [list](Qt::DropActions Actions) {
        QMimeData data;
        data.setUrls({QUrl(QStringLiteral("file:///data/b%20c.xml")), QUrl(QStringLiteral("file:///data/d.xml"))});
        // As a drag comes: it enters the list, then drops there.
        QDragEnterEvent enter(QPoint(5, 5), Actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDropEvent event(QPointF(5, 5), Actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &event);
        return enter.isAccepted() && event.isAccepted();
    };
    EXPECT_FALSE(drop(Qt::MoveAction));
    EXPECT_EQ(list->count(), 1);
    EXPECT_TRUE(drop(Qt::CopyAction | Qt::MoveAction));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text().toStdString(), "/data/b c.xml");
    EXPECT_EQ(list->item(2)->text().toStdString(), "/data/d.xml");
    dialog->ClearSamples();
}

TEST(GenerateXYZDialog, TimerRunsOnlyWhileShownAndAnExistingFileIsReplacedOnlyAfterAsking) {
    TyGenerateXYZDialog *dialog = GetGenerateXYZDialog();
    EXPECT_FALSE(dialog->getUpdateTimer()->isActive());
    dialog->show();
    EXPECT_TRUE(dialog->getUpdateTimer()->isActive());
    EXPECT_EQ(dialog->getUpdateTimer()->interval(), 100);
    dialog->hide();
    EXPECT_FALSE(dialog->getUpdateTimer()->isActive());

    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("a.xsd")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    dialog->ClearSamples();
    dialog->AddSample(dir.filePath(QStringLiteral("a.xml")));
    dialog->UpdateTimerTimer();
    ASSERT_TRUE(dialog->getOKEnabled());
    int answer = idNo, asked = 0;
    SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        ++asked;
        EXPECT_TRUE(Text.contains(existing.fileName())) << Text.toStdString();
        return answer;
    });
    int result = 0;
    const auto run = [&] {
        // The modal run is ended by OK; a refused OK leaves it to Cancel.
        QTimer::singleShot(0, dialog, [&] {
            dialog->OKActionExecute();
            if (dialog->isVisible())
                dialog->EndModal(idCancel);
        });
        SetDialogAnswerHook(nullptr);
        result = dialog->ShowModal();
    };
    run();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(result, idCancel);
    answer = idYes;
    run();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(result, idOK);
    SetMessageBoxHook(nullptr);
}

} // namespace GenerateXYZTable
