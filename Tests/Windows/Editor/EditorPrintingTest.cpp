// Printing an editor's document to PDF, and the failures it reports.
#include "Dialogs/PrintPageNotifier_xT.h"
#include "Drawing/DrawingTestSupport.h"
#include "EditorFixture.h"
#include "Windows/Editor/Printer_xT.h"

#include "Support/PdfPages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The printer choice and the closing pause of the progress window for one
// test.
struct TyPrintScope {
    // Both settings live in shared objects that outlast the test, so one scope has to enclose each
    // print whose target file matters.
    explicit TyPrintScope(const QString &File) {
        CurrentPrinter().OutputFileName = File;
        PrintPageNotifier()->setClosingPause(0);
    }
    // Runs on an early return from a failed ASSERT too, so a later test does not inherit this file
    // name or the zero pause.
    ~TyPrintScope() {
        CurrentPrinter() = TyPrinterChoice();
        PrintPageNotifier()->setClosingPause(2000);
    }
};

// Runs a job to its end, as the program's event loop would; the outcome is
// true when it printed, Error its failure.
bool PrintAndWait(TxEditor *Editor, QString &Error, int32_t First = -1, int32_t Last = -1) {
    // The callback writes to these two locals by reference, from inside the event loop below.
    bool ended = false;
    QString failure;
    if (!Editor->Print(First, Last, Error, [&](const QString &Failure) {
            ended = true;
            failure = Failure;
        }))
        return false;
    // A job that never reports its end fails the test after 60 seconds instead of hanging the run.
    QDeadlineTimer deadline(60000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Editor->getIsPrinting());
    // Overwrites whatever Print left in Error: after a job that started, an empty Error means it
    // reported no failure. When Print refuses to start, the early return keeps Print's own message
    // instead.
    Error = failure;
    return ended && failure.isEmpty();
}

class TyFailingColoring : public CyObject, public virtual IyLineColoring {
public:
    void First(int32_t Line, bool, Int64, Int64) override {
        if (Line == 40)
            throw QuintleException(QStringLiteral("The colouring broke."));
    }
    void Next() override {}
    bool getIsDone() override { return true; }
    TColor getItemBackgroundColor() override { return clNone; }
    TColor getItemForegroundColor() override { return 0; }
    TFontStyles getItemStyles() override { return {}; }
    int32_t getItemLinepos() override { return 1; }
    const char16_t *getItemText() override { return u""; }
    int32_t getItemTextCount() override { return 0; }
    void ScanUntilEndOfLine(PxItem, bool, Int64 &, Int64 &) override {}
    void UpdateAllLines__PARALLEL__(Int64 &) override {}
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return nullptr; }
    Int64 getStartStackG() override { return 0; }
    Int64 getStartStackS() override { return 0; }
    Int64 getStackG() override { return 0; }
    Int64 getStackS() override { return 0; }
};

} // namespace

TEST(EditorPrintingTest, DocumentPrintsToPdfWithPageNumbers) {
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    TyEditorFixture fixture(lines.join(QLatin1Char('\n')), TyFiletypeID::idText);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.pdf"));
    TyPrintScope scope(file);
    QString error;
    ASSERT_TRUE(PrintAndWait(fixture.Editor.get(), error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(PrintPageNotifier()->isVisible());

    const int pages = PdfPages(file);
    ASSERT_GE(pages, 2);
    const QStringList page1 = PdfPageLines(file, 1), page2 = PdfPageLines(file, 2);
    // Three lines are the least a page can have here: heading, one document line, page number. The
    // checks below index the second and the second-last line and rely on this.
    ASSERT_GE(page1.size(), 3);
    ASSERT_GE(page2.size(), 3);
    EXPECT_EQ(page1.front(), QStringLiteral("Tarnwick: ") + fixture.Editor->getCaptionShortUSER());
    EXPECT_EQ(page1.back(), u"Page 1");
    EXPECT_EQ(page2.back(), u"Page 2");
    // Page 2 goes on where page 1 stopped.
    const int lastOfPage1 = page1.at(page1.size() - 2).mid(5).toInt();
    EXPECT_EQ(page2.at(1), QStringLiteral("Line %1").arg(lastOfPage1 + 1));
    EXPECT_EQ(PdfPageLines(file, pages).back(), QStringLiteral("Page %1").arg(pages));
}

TEST(EditorPrintingTest, FailuresAreReportedAndAnswerFalse) {
    QStringList lines;
    for (int i = 1; i <= 100; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    QTemporaryDir dir;
    {
        // The printer cannot be reached.
        TyEditorFixture fixture(lines.join(QLatin1Char('\n')), TyFiletypeID::idText);
        // The temporary folder has no "missing/folder" in it, so the PDF file cannot be created
        // there.
        TyPrintScope scope(dir.filePath(QStringLiteral("missing/folder/doc.pdf")));
        QString error;
        EXPECT_FALSE(PrintAndWait(fixture.Editor.get(), error));
        EXPECT_FALSE(error.isEmpty());
    }
    {
        // The job fails half-way: not a finished print.
        TyEditorFixture fixture(lines.join(QLatin1Char('\n')), TyFiletypeID::idText);
        fixture.Editor->setLineColoring(New<TyFailingColoring>());
        TyPrintScope scope(dir.filePath(QStringLiteral("doc.pdf")));
        QString error;
        EXPECT_FALSE(PrintAndWait(fixture.Editor.get(), error));
        EXPECT_TRUE(error.contains(QStringLiteral("The colouring broke."))) << error.toStdString();
        // The progress window must close after a failure as well; the scope's zero pause lets this
        // be checked right away.
        EXPECT_FALSE(PrintPageNotifier()->isVisible());
    }
}

TEST(EditorPrintingTest, DarkThemePrintsBlackOnWhite) {
    TyEditorFixture fixture(QStringLiteral("<root>\n  <a x=\"1\">text</a>\n  <!-- note -->\n</root>"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dark.pdf"));
    {
        // Dark mode covers the printing alone; the block ends it before the PDF is turned into a
        // picture and examined.
        TyDarkModeScope dark(true);
        TyPrintScope scope(file);
        QString error;
        ASSERT_TRUE(PrintAndWait(fixture.Editor.get(), error)) << error.toStdString();
    }
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const QImage page = PdfFirstPageImage(file, prefix, 50);
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // The largest difference between two channels may be 8: a grey such as (120, 124, 119)
            // has 5 and passes, while a red of (200, 0, 0) has 200 and fails.
            const QColor c = page.pixelColor(x, y);
            // Anti-aliasing gives greys, never a hue.
            ASSERT_LE(
                std::max({std::abs(c.red() - c.green()), std::abs(c.green() - c.blue()), std::abs(c.red() - c.blue())}),
                8)
                << x << "," << y;
            // The comparison adds 1 for a dark pixel and 0 for a light one.
            dark += c.lightness() < 100;
        }
    // A blank white page would pass the hue check too, so some dark pixels must prove that text
    // was printed.
    EXPECT_GT(dark, 0);
}

// The job runs on the event loop: Print returns at once, the program goes on
// between pages, the document counts as printing, and a Cancel pressed then
// stops the job at the next page, leaving no half document behind.
TEST(EditorPrintingTest, JobRunsOnTheEventLoopAndCancelStopsItAtTheNextPage) {
    QStringList lines;
    // Twice the lines of the page number test, which already fill two pages or more, so there is
    // still a page to cancel after the first.
    for (int i = 1; i <= 400; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    TyEditorFixture fixture(lines.join(QLatin1Char('\n')), TyFiletypeID::idText);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cancelled.pdf"));
    TyPrintScope scope(file);
    TxPrintPageNotifier *notifier = PrintPageNotifier();
    bool ended = false, turned = false;
    QString error, failure;
    ASSERT_TRUE(fixture.Editor->Print(-1, -1, error, [&](const QString &Failure) {
        ended = true;
        failure = Failure;
    })) << error.toStdString();
    // Print has returned but the event loop has not turned yet, so the end callback cannot have
    // run.
    EXPECT_FALSE(ended);
    EXPECT_TRUE(fixture.Editor->getIsPrinting());
    EXPECT_TRUE(notifier->isVisible());
    EXPECT_EQ(notifier->windowModality(), Qt::WindowModal);
    // A second job on the same document is refused while the first runs.
    QString second;
    EXPECT_FALSE(fixture.Editor->Print(-1, -1, second));
    EXPECT_FALSE(second.isEmpty());
    // A zero timer fires only when the loop handles events, so it shows that other work gets its
    // turn while the job runs.
    QTimer::singleShot(0, [&] { turned = true; });
    // One limit of 60 seconds shared by both waits. The first wait calls processEvents without a
    // time, since a 50 ms slice could run on past page 1 before the label is looked at.
    QDeadlineTimer deadline(60000);
    // One turn of the loop at a time, as the job's steps are queued.
    while (notifier->lblCurrentPage->text().isEmpty() && !ended && !deadline.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_TRUE(turned);
    // Stops the test here, as a Cancel pressed after the end would prove nothing.
    ASSERT_FALSE(ended) << "the job ended before its first page was reported";
    EXPECT_EQ(notifier->lblCurrentPage->text(), u"Page 1");
    notifier->btnCancel->click();
    // From here only the end matters, so longer slices of the loop do no harm.
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(ended);
    // A cancelled job reports its end with an empty failure, just as a finished one does; the
    // label and the absent file tell them apart.
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_FALSE(fixture.Editor->getIsPrinting());
    EXPECT_EQ(notifier->lblCurrentPage->text(), u"Aborted");
    EXPECT_FALSE(QFile::exists(file));
}
