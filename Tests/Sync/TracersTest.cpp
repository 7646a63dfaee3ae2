// The trace points of validate-as-you-type reach an installed tracer: the
// runs of the validation task, what became of their results, an editor
// stream cancelling its read, and the manager's operations and text changes.
#include "SyncPage.h"

#include "Support/OnWorker.h"
#include "Sync/SyncManager30_y.h"
#include "Sync/SyncManagerTracer30_y.h"
#include "Sync/ValidateRunner30Task_y.h"
#include "Windows/Editor/EditorRewindableInputStream_y.h"
#include "Windows/Editor/RunnerTracer30_y.h"

#include <mutex>
#include <utility>

namespace {

// Each call as one line; formats are applied, so a directive that does not
// fit its argument fails the test.
class CyRecordingRunnerTracer : public CyObject, public virtual IyRunnerTracer30 {
public:
    void Start(Int64 RunnersID, const QString &Title, const Ref<IyURL> &URL) override {
        Add(QStringLiteral("start %1 %2 %3").arg(RunnersID).arg(Title, URL->getToStr()));
    }
    void Ready(Int64 RunnersID, const QString &Title, const Ref<IyURL> &URL) override {
        Add(QStringLiteral("ready %1 %2 %3").arg(RunnersID).arg(Title, URL->getToStr()));
    }
    void Display(const QString &Format, const TyArgs &Args) override {
        Add(QStringLiteral("display ") + yString::Format(Format, Args));
    }
    void Cancel(const QString &Format, const TyArgs &Args) override {
        Add(QStringLiteral("cancel ") + yString::Format(Format, Args));
    }
    void HACK(const QString &Text) override { Add(QStringLiteral("hack ") + Text); }

    QStringList Take() {
        std::lock_guard guard(_Lock);
        return std::exchange(_Lines, {});
    }

private:
    void Add(const QString &Line) {
        std::lock_guard guard(_Lock);
        _Lines << Line;
    }
    std::mutex _Lock;
    QStringList _Lines;
};

class CyRecordingSyncManagerTracer : public CyObject, public virtual IySyncManagerTracer30 {
public:
    void OpenEditor(const Ref<IyFiletype> &Filetype) override { Add(QStringLiteral("open"), Filetype); }
    void CloseEditor(const Ref<IyFiletype> &Filetype) override { Add(QStringLiteral("close"), Filetype); }
    void SaveAsEditor(const Ref<IyFiletype> &Filetype) override { Add(QStringLiteral("save as"), Filetype); }
    void StartSynchronization(const Ref<IyFiletype> &Filetype) override { Add(QStringLiteral("start"), Filetype); }
    void StopSynchronization(const Ref<IyFiletype> &Filetype) override { Add(QStringLiteral("stop"), Filetype); }
    void TextChangedEvent(const Ref<IyFiletype> &Filetype) override { Add(QStringLiteral("text"), Filetype); }
    QStringList Lines;

private:
    void Add(const QString &What, const Ref<IyFiletype> &Filetype) {
        Lines << What + u' ' + (Filetype && Filetype->getURL() ? Filetype->getURL()->getToStr() : QStringLiteral("-"));
    }
};

// Installed for the life of the object.
template <class TTracer, class TInterface> struct TyInstalled {
    explicit TyInstalled(void (*Set)(const Ref<TInterface> &)) : Set(Set) { Set(Tracer); }
    ~TyInstalled() { Set(nullptr); }
    void (*Set)(const Ref<TInterface> &);
    Ref<TTracer> Tracer = New<TTracer>();
};

const QString cUndeclaredCc = QString(cValidNote).replace(QStringLiteral("<to>"), QStringLiteral("<cc/><to>"));

} // namespace

TEST(Tracers, EachRunAndWhatBecameOfItsResultReachTheRunnerTracer) {
    TyInstalled<CyRecordingRunnerTracer, IyRunnerTracer30> installed(SetRunnerTracer30);
    const struct {
        const char *Case;
        QString Text;
        const char *Name;
        bool Readable;
        bool StopBeforeShowing;
        bool TracedReady;
        const char *Shown;
    } cases[] = {
        {"valid", cValidNote, "note.xml", true, false, true, "VALID"},
        {"invalid", cUndeclaredCc, "note.xml", true, false, true, "ERRORS"},
        {"stopped", cValidNote, "note.xml", true, true, true, "SKIP"},
        // A run that fails ends without its end traced, and shows its failure.
        {"failed", cValidNote, "missing.xml", false, false, false, "ERRORS"},
    };
    for (const auto &c : cases) {
        TySyncPage page(c.Text, QString::fromLatin1(c.Name));
        if (!c.Readable)
            SetRedirectorEditorSource(nullptr);
        TyJavaRunnerThread runner;
        Ref<IyRunner30TaskData> data;
        ASSERT_EQ(runner.Do([&] { New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, nullptr)->CalcData(data); }),
                  "")
            << c.Case;
        const Int64 run = data.as<CyValidateRunner30TaskData>()->getRunnersID();
        if (c.StopBeforeShowing)
            CyXYZ30::Stop(runner.ID);
        bool display = false;
        data->Ready(display);
        const QString url = page.URL->getToStr();
        QStringList expected{QStringLiteral("start %1 Validate %2").arg(run).arg(url)};
        if (c.TracedReady)
            expected << QStringLiteral("ready %1 Validate %2").arg(run).arg(url);
        expected << QStringLiteral("display Validate %1 %2 %3 %4").arg(url).arg(runner.ID).arg(run).arg(c.Shown);
        EXPECT_EQ(installed.Tracer->Take().join(u'|').toStdString(), expected.join(u'|').toStdString()) << c.Case;
    }
}

TEST(Tracers, AnEditorStreamThatCancelsItsReadTellsTheRunnerTracer) {
    TyInstalled<CyRecordingRunnerTracer, IyRunnerTracer30> installed(SetRunnerTracer30);
    TySyncPage page;
    // A runner stops its own run; a reader that is no runner just fails.
    for (const bool runnerReads : {true, false}) {
        const Ref<IxMarkupDocument> document = page.Editor->getMarkupDocument();
        const Ref<IyRewindableInputStream> stream = New<CyEditorRewindableInputStream__THREAD_SAFE__>(
            document, page.Editor->getLock(), page.Editor->getFiletypeRecord());
        const Int64 made = document->getUniqueCurrentID();
        page.Caret(1, 2);
        page.Type(QStringLiteral(" "));
        const Int64 now = document->getUniqueCurrentID();
        ASSERT_GT(now, made);
        char buffer[64];
        const auto read = [&] { stream->Read(buffer, sizeof buffer); };
        if (runnerReads) {
            TyRunnerThread runner;
            EXPECT_EQ(runner.Do(read), "stop");
        } else {
            EXPECT_NE(OnWorker(read), "");
        }
        EXPECT_EQ(installed.Tracer->Take(),
                  QStringList{QStringLiteral("cancel         ~~~~~~~~Cancel %1, ID=%2 > ID=%3")
                                  .arg(page.URL->getToStr())
                                  .arg(made)
                                  .arg(now)})
            << runnerReads;
    }
}

TEST(Tracers, TheManagersOperationsAndTextChangesReachItsTracer) {
    TyInstalled<CyRecordingSyncManagerTracer, IySyncManagerTracer30> installed(SetSyncManagerTracer30);
    TySyncPage page;
    const Ref<IyFiletype> filetype = page.Editor->getFiletypeRecord();
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->OpenEditor(filetype);
    manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
    page.Caret(1, 2);
    page.Type(QStringLiteral(" "));
    manager->StopSynchronization();
    manager->SaveAsEditor(filetype);
    manager->CloseEditor(filetype);
    // Started without validating, a stop still names its editor.
    page.Files->ErrorBarVisible = false;
    manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
    manager->StopSynchronization();
    const QString url = page.URL->getToStr();
    QStringList expected;
    for (const char *what : {"open", "start", "text", "stop", "save as", "close", "start", "stop"})
        expected << QString::fromLatin1(what) + u' ' + url;
    EXPECT_EQ(installed.Tracer->Lines, expected);
}
