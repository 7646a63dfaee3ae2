#include "Collections/Log_y.h"
#include "Collections/Profiler_y.h"
#include "Collections/Tracer18_y.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A profiler on a clock the test sets, keeping the lines it would log.
class CyTestProfiler : public CyProfiler {
public:
    uint32_t _Now = 0;
    QStringList _Lines;

protected:
    uint32_t CurrentTime() override { return _Now; }
    void WriteLine(const QString &Line) override { _Lines << Line; }
};

} // namespace

TEST(Log, EveryCallPointWritesNothing) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const QString text = QStringLiteral("text");
    const TyArgs args{1, text};
    Log::Open();
    Log::Clear();
    Log::Write(QStringLiteral("%d %s"), args);
    Log::Write(text);
    Log::Write();
    Log::WriteEnter(QStringLiteral("%d %s"), args);
    Log::WriteEnter(text);
    Log::WriteEnter();
    Log::WriteLeave(QStringLiteral("%d %s"), args);
    Log::WriteLeave(text);
    Log::WriteLeave();
    Log::WriteMemory();
    Log::WriteStack();
    Log::Enter();
    Log::Leave();
    Log::Close();
    Tracer18()->Write(QStringLiteral("COULD NOT RESOLVE (%s) ~ %s"), {text, text});
    Tracer18()->Write(QStringLiteral("<"));
    EXPECT_TRUE(Tracer18() == Tracer18());
    DebugTrace(QStringLiteral("CyXMLSyntaxManager.OpenSchema"), text);
    Profiler()->Write(text);
    Profiler()->WriteEnter(QStringLiteral("%s"), {text});
    Profiler()->WriteLeave();
    Profiler()->WriteStack();
    EXPECT_TRUE(Profiler() == Profiler());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Profiler, LinesShowSecondsWithinTheMinuteAndMilliseconds) {
    auto p = New<CyTestProfiler>();
    p->_Now = 1000;
    p->Start(QStringLiteral("go"));
    p->_Now = 1000 + 75250; // 1 min 15.250 s later
    p->Write(QStringLiteral("step"));
    p->Write(QStringLiteral(" \t\r\n"));
    p->Write();
    p->_Now = 1000 + 3723456; // 1 h 2 min 3.456 s
    p->Write(QStringLiteral("%d items"), {3});
    p->WriteEnter(QStringLiteral("in"));
    p->WriteLeave(QStringLiteral("out"));
    const QStringList expected{QStringLiteral("00.000 - go"),
                               QStringLiteral("15.250 - step"),
                               QString(),
                               QString(),
                               QStringLiteral("03.456 - 3 items"),
                               QStringLiteral("03.456 - in"),
                               QStringLiteral("03.456 - out")};
    EXPECT_EQ(p->_Lines, expected);

    p->_Now = 1000 + 9007;
    EXPECT_EQ(p->getTime(), QStringLiteral("09.007"));
    EXPECT_EQ(p->getTimeInMSec(), 9007);

    p->_Lines.clear();
    p->Start(); // no text, no line
    EXPECT_TRUE(p->_Lines.isEmpty());
    EXPECT_EQ(p->getTimeInMSec(), 0);
    p->WriteStack();
    ASSERT_EQ(p->_Lines.size(), 5);
    EXPECT_EQ(p->_Lines[0], QString(60, QLatin1Char('-')));
    EXPECT_EQ(p->_Lines[1], QStringLiteral("STACK TRACE"));
    EXPECT_FALSE(p->_Lines[3].isEmpty());
}

TEST(Profiler, RealClockCountsForward) {
    auto p = New<CyProfiler>();
    p->Start();
    const int32_t t = p->getTimeInMSec();
    EXPECT_GE(t, 0);
    EXPECT_LT(t, 1000);
    EXPECT_EQ(p->getTime().size(), 6);
}
