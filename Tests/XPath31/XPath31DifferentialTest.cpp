// Our Expr verdicts against Saxon-HE's XPath 3.1 compiler on texts written
// for this project. Saxon's XPST0003 is a rejection, anything else an
// acceptance; an XPST0003 about higher-order functions (which Saxon-HE lacks)
// decides nothing. Every other difference must be one of the known ones.
#include "Support/TestPaths.h"
#include "XPath31TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <map>

namespace {

// Runs two batch programs on the same input, the project's xpath31-verdicts and a Java source
// started with the jar on its class path, and compares their answers by position. RunBatch does
// the process work and returns the output lines, with trouble reported through its Failure string.
// The test skips when java or the jar is absent; otherwise it reads the texts, ends them with NUL
// bytes, runs both programs and tallies the pairs.
const char *const SaxonJar = "/usr/share/java/Saxon-HE.jar";

// Differences the parser's design causes, and Saxon's own slips.
const std::map<QString, const char *> KnownDifferences = {
    {u"/[1]"_qs, "Saxon slip: a square array constructor is a valid step after a leading \"/\""},
    {u"/ [1]"_qs, "Saxon slip: a square array constructor is a valid step after a leading \"/\""},
    {u"?(*)"_qs, "Saxon slip: \"(*)\" is a parenthesized name test, a valid key specifier"},
};

// Leaves Failure untouched on success, so the caller must pass it in empty and test it rather than
// the list, which can be empty in both cases.
QStringList RunBatch(const QString &Program, const QStringList &Arguments, const QByteArray &Input, QString &Failure) {
    QProcess process;
    process.start(Program, Arguments);
    if (!process.waitForStarted(30000)) {
        Failure = u"cannot start "_qs + Program;
        return {};
    }
    process.write(Input);
    // Tells the child its input is complete; one that reads to the end would otherwise wait until
    // the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        Failure = Program + u" failed: "_qs + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    // Output ending in a newline splits into one empty extra entry. Dropping it keeps one line per
    // text.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(XPath31Differential, VerdictsMatchSaxon) {
    const QString java = QStandardPaths::findExecutable(u"java"_qs);
    if (java.isEmpty())
        GTEST_SKIP() << "no java on the PATH (tools/deps.sh installs openjdk-17)";
    if (!QFileInfo::exists(QString::fromLatin1(SaxonJar)))
        GTEST_SKIP() << "no " << SaxonJar << " (tools/deps.sh installs libsaxonhe-java)";

    QFile file(TestDataPath("/XPath31/differential.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both read each text as plain XPath, entity references included.
    QStringList texts;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            texts << line;
    ASSERT_GT(texts.size(), 150);
    QByteArray input;
    for (const QString &t : texts)
        input += t.toUtf8() + '\0';

    QString failure;
    const QStringList ours = RunBatch(TestBinPath("/xpath31-verdicts"), {}, input, failure);
    ASSERT_TRUE(failure.isEmpty()) << S(failure);
    const QStringList saxon = RunBatch(
        java, {u"-cp"_qs, QString::fromLatin1(SaxonJar), TestDataPath("/XPath31/SaxonVerdicts.java")}, input, failure);
    ASSERT_TRUE(failure.isEmpty()) << S(failure);
    // ours[i], saxon[i] and texts[i] belong together by index alone, so a missing line must stop
    // the test here.
    ASSERT_EQ(ours.size(), texts.size());
    ASSERT_EQ(saxon.size(), texts.size());

    int decided = 0, known = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const bool oursAccepts = ours[i] == u"accept"_qs;
        EXPECT_TRUE(oursAccepts || ours[i].startsWith(u"reject "_qs)) << S(ours[i]);
        if (saxon[i].startsWith(u"reject XPST0003"_qs) && saxon[i].contains(u"higher-order-functions"_qs))
            continue;
        ++decided;
        const bool saxonAccepts = !saxon[i].startsWith(u"reject XPST0003"_qs);
        if (oursAccepts == saxonAccepts)
            continue;
        // The lookup takes the whole text, so "/[1]" and "/ [1]" need an entry apiece.
        const auto reason = KnownDifferences.find(texts[i]);
        if (reason != KnownDifferences.end()) {
            ++known;
            continue;
        }
        ADD_FAILURE() << "«" << S(texts[i]) << "»: ours " << S(ours[i]) << ", Saxon " << S(saxon[i]);
    }
    // Undecided texts are not counted, so a run that decides too few of them fails.
    EXPECT_GT(decided, 150);
    RecordProperty("known_differences", known);
}

} // namespace
