// The command line: the parser of command-line text, the options with their
// error texts, the builder of a second process's command line, and the start
// of that process with an argument vector.
#include "Collections/Exception_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLSyntax_y.h"
#include "Platform/Shell/LocalFile_y.h"
#include "System/CommandPromptBuilder_y.h"
#include "System/CommandPrompt_y.h"
#include "System/Tasks_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

namespace {

// Turns the list into a type that EXPECT_EQ can compare and print as a whole, order included.
QStringList ToStrings(const Ref<IyFastStringList> &List) {
    QStringList r;
    for (int32_t i = 0; i < List->getCount(); ++i)
        r << List->getValues(i);
    return r;
}

// Appending keeps the order of the parameters, on which the order of errors and URLs depends.
Ref<IyFastStringList> ToList(const QStringList &Strings) {
    Ref<IyFastStringList> r = New<CyFastStringList>();
    for (const QString &s : Strings)
        r->InsertAtEnd(s);
    return r;
}

// The command line of the program body, over the given parameters.
Ref<IyCommandPrompt> ProgramCommandPrompt(const QStringList &Parameters) {
    // The options must be known before the scan, since an unknown one is reported as invalid.
    // Every call builds a new prompt, so no test sees the values of another.
    Ref<IyCommandPrompt> prompt = New<CyCommandPrompt>(ToList(Parameters));
    prompt->AddRecognizedOption(QStringLiteral("help"), New<CyCommandPromptOption>());
    prompt->AddRecognizedOption(QStringLiteral("new-project"), New<CyCommandPromptOption>());
    prompt->AddRecognizedOption(QStringLiteral("project"), New<CyCommandPromptOptionPathOrURLAndFile>());
    prompt->AddRecognizedOption(QStringLiteral("#"), New<CyCommandPromptOptionPositiveInt64>(cMaxNumberOfTasks));
    return prompt;
}

// Returns the error texts; an empty list means that everything was accepted. The tests read named
// values and URLs only after this call.
QStringList Scan(const Ref<IyCommandPrompt> &Prompt) {
    Ref<IyFastStringList> errors;
    Prompt->ScanActualOptions(errors);
    return ToStrings(errors);
}

QStringList URLTexts(const Ref<IyCommandPrompt> &Prompt) {
    QStringList r;
    const Ref<IyFastObjectList<IyURL>> urls = Prompt->getURLs();
    for (int32_t i = 0; i < urls->getCount(); ++i)
        r << urls->getItems(i)->getToStr();
    return r;
}

// Fifty checks with 20 ms between them make about one second, so 60 seconds are 3000 checks.
// Returns as soon as the file exists.
bool WaitForFile(const QString &Path, int Seconds) {
    for (int i = 0; i < Seconds * 50; ++i) {
        if (QFileInfo::exists(Path))
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace

// The first word is the program and is dropped. With a leading blank that word is empty, so " a b"
// gives both a and b. Quotes stay in the parameters, a blank inside them does not split, an open
// quote runs to the end of the text, and a tab is no separator.
TEST(CommandLineParser, SplitsAtBlanksAndKeepsQuotedStretches) {
    struct Case {
        const char *Text;
        QStringList Parameters;
    };
    const Case cases[] = {
        {"", {}},
        {"prog", {}},
        {"\"/opt/T T/tarnwick\" -a  -b", {"-a", "-b"}},
        {"prog \"/home/a b/x.xml\" c", {"\"/home/a b/x.xml\"", "c"}},
        {"prog a\"b c\"d e", {"a\"b c\"d", "e"}},
        {"prog a   ", {"a"}},
        {" a b", {"a", "b"}},
        {"prog \"open b", {"\"open b"}},
        {"prog a\tb", {"a\tb"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToStrings(CommandPromptParser()->Parse(QString::fromUtf8(c.Text))), c.Parameters) << c.Text;
}

TEST(CommandLineOptions, ErrorTextsInParameterOrder) {
    struct Case {
        QStringList Parameters;
        QStringList Errors;
    };
    // Names are case-sensitive. A colon with nothing after it makes the option itself invalid,
    // while a value where none belongs makes the value invalid. A repeated option is reported
    // once, without its value. 4294967299 is 2^32 + 3: cut to 32 bits it would pass as 3, so this
    // row catches a conversion that drops the upper bits.
    const Case cases[] = {
        {{}, {}},
        {{"-help"}, {}},
        {{"-help:x"}, {"Option value is invalid: -help:x."}},
        {{"-help:"}, {"Option is invalid: -help:."}},
        {{"-Help"}, {"Option is invalid: -Help."}},
        {{"-#:0"}, {"Option value is invalid: -#:0."}},
        {{"-#:-3"}, {"Option value is invalid: -#:-3."}},
        {{"-#:abc"}, {"Option value is invalid: -#:abc."}},
        {{"-#"}, {"Option value is invalid: -#."}},
        {{"-#:2", "-#:3"}, {"Option appears more than once: -#."}},
        // The task count is a 32-bit number: larger ones are refused, not cut.
        {{"-#:2147483647"}, {}},
        {{"-#:2147483648"}, {"Option value is invalid: -#:2147483648."}},
        {{"-#:4294967299"}, {"Option value is invalid: -#:4294967299."}},
        // A relative project name resolves like a relative file name.
        {{"-project:relative/p.tnprj"}, {}},
        {{"-project:bad:rel.tnprj"}, {"Option value is invalid: -project:bad:rel.tnprj."}},
        {{"-x", "-new-project", "-y:1"}, {"Option is invalid: -x.", "Option is invalid: -y:1."}},
        {{"rel.xml"}, {}},
        {{"bad:rel.xml"}, {"The URL is not valid (bad:rel.xml)."}},
        {{"-Embedding", "-x"}, {"Option is invalid: -Embedding.", "Option is invalid: -x."}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Scan(ProgramCommandPrompt(c.Parameters)), c.Errors) << c.Parameters.join(u' ').toStdString();
}

TEST(CommandLineOptions, RelativeNamesResolveAgainstTheWorkingFolder) {
    // The folder "sub" need not exist, because ".." is resolved in the text of the path and not on
    // disk.
    Ref<IyCommandPrompt> prompt = ProgramCommandPrompt({"sub/../rel.xml"});
    EXPECT_EQ(Scan(prompt), QStringList());
    ASSERT_EQ(prompt->getURLs()->getCount(), 1);
    // The expected URL is built from the current folder, so the test works wherever it is started.
    const QString expected = QDir::cleanPath(QDir::current().absoluteFilePath(QStringLiteral("rel.xml")));
    EXPECT_EQ(prompt->getURLs()->getItems(0)->getToStr(), PathOrURLToURL(expected));
}

// The project option and the files take relative names the same way, each
// against the working folder.
TEST(CommandLineOptions, RelativeProjectResolvesLikeRelativeFiles) {
    Ref<IyCommandPrompt> prompt = ProgramCommandPrompt({"-project:books/../My Books.tnprj", "My Books.tnprj"});
    EXPECT_EQ(Scan(prompt), QStringList());
    // Both parameters must come out as this one URL, even though one holds "books/.." and both
    // hold a blank.
    const QString expected = PathOrURLToURL(
        QDir::cleanPath(QDir::current().absoluteFilePath(QStringLiteral("My Books.tnprj"))));
    ASSERT_TRUE(prompt->getNamedValues(QStringLiteral("project")));
    EXPECT_EQ(prompt->getNamedValues(QStringLiteral("project"))->getAsURL()->getToStr(), expected);
    ASSERT_EQ(prompt->getURLs()->getCount(), 1);
    EXPECT_EQ(prompt->getURLs()->getItems(0)->getToStr(), expected);
}

// Each name on the command line becomes its URL value by one parse.
TEST(CommandLineOptions, EachNameIsParsedOnce) {
    Ref<IyCommandPrompt> prompt = ProgramCommandPrompt({"/home/a/x.xml", "-project:/home/a/p.tnprj", "rel.xml"});
    // The counter runs on through the whole process, so only the difference counts: two files and
    // one project make 3. A second parse, say one to validate and one to convert, would raise it.
    const Int64 before = URLParseCount();
    EXPECT_EQ(Scan(prompt), QStringList());
    EXPECT_EQ(URLParseCount() - before, 3);
}

TEST(CommandLineOptions, ValuesAndURLs) {
    // The quotes belong to the parameters here, as the parser leaves them in; the scan has to
    // remove them, both around a whole name and around an option's value.
    Ref<IyCommandPrompt> prompt = ProgramCommandPrompt({"-#:\"8\"", "-project:\"/home/a b/p.tnprj\"",
                                                        "\"/home/a b/x.xml\"", "/home/a/y.xml", "/home/a/",
                                                        "-new-project"});
    EXPECT_EQ(Scan(prompt), QStringList());
    EXPECT_EQ(prompt->getNamedValues(QStringLiteral("#"))->getAsPositiveInt64(), 8);
    EXPECT_EQ(prompt->getNamedValues(QStringLiteral("project"))->getAsURL()->getToStr(),
              QStringLiteral("file:///home/a%20b/p.tnprj"));
    // An option without a value still yields an object when it was given, and null when it was
    // not. That is how a caller asks whether it is present.
    EXPECT_TRUE(prompt->getNamedValues(QStringLiteral("new-project")));
    EXPECT_FALSE(prompt->getNamedValues(QStringLiteral("help")));
    // The files keep their order on the command line with the options left out, and a folder keeps
    // its closing slash.
    EXPECT_EQ(URLTexts(prompt), QStringList({"file:///home/a%20b/x.xml", "file:///home/a/y.xml", "file:///home/a/"}));
    // Lists every recognised option in sorted order, whether or not it was given. Each one is
    // preceded by a blank, the first included.
    EXPECT_EQ(prompt->getPermittedOptions(), QStringLiteral(" -# -help -new-project -project"));
}

// The argument vector's bytes reach the URL as they are: a Latin-1 name is
// the escape of its byte, not U+FFFD, and comes back as the same bytes.
TEST(CommandLineOptions, ArgumentsThatAreNotUTF8KeepTheirBytes) {
    char program[] = "tarnwick";
    // The byte E9 followed by a dot is not valid UTF-8, so an ordinary conversion to QString would
    // lose it.
    char latin1[] = "/tmp/x/caf\xE9.xml";
    char utf8[] = "/tmp/x/\xC3\xA9t\xC3\xA9.xml";
    char *argv[] = {program, latin1, utf8, nullptr};
    SetProcessArguments(3, argv);
    const QStringList parameters = ToStrings(ProcessParameters());
    // The argument vector is a local array, so the process-wide setting is cleared before the
    // array goes away. The parameters were copied into strings above.
    SetProcessArguments(0, nullptr);
    ASSERT_EQ(parameters.size(), 2);
    // Compared as bytes, because the first name has no proper text form. The second is valid UTF-8
    // and can be compared as text.
    EXPECT_EQ(LocalFileName(parameters[0]), QByteArray(latin1));
    EXPECT_EQ(parameters[1], QString::fromUtf8(utf8));

    Ref<IyCommandPrompt> prompt = ProgramCommandPrompt(parameters);
    EXPECT_EQ(Scan(prompt), QStringList());
    EXPECT_EQ(URLTexts(prompt), QStringList({"file:///tmp/x/caf%E9.xml", "file:///tmp/x/%C3%A9t%C3%A9.xml"}));
    // Goes the whole way back, from the URL to a path to the bytes of the file name, and must end
    // at the name that was passed in.
    EXPECT_EQ(LocalFileName(CyURLSyntax::ToPathSyntax(URLTexts(prompt)[0])), QByteArray(latin1));
}

// The word is special only as the sole parameter and only with a dash. The scan then reports
// nothing, whereas with a second parameter -Embedding is an unknown option like any other, as the
// error table shows.
TEST(CommandLineOptions, EmbeddingAloneScansNothing) {
    Ref<IyCommandPrompt> prompt = ProgramCommandPrompt({"-Embedding"});
    EXPECT_TRUE(prompt->getIsEmbedding());
    EXPECT_EQ(Scan(prompt), QStringList());
    EXPECT_FALSE(ProgramCommandPrompt({"-Embedding", "a"})->getIsEmbedding());
    EXPECT_FALSE(ProgramCommandPrompt({"/Embedding"})->getIsEmbedding());
    EXPECT_FALSE(ProgramCommandPrompt({})->getIsEmbedding());
}

TEST(CommandLineOptions, GetterOfAnotherKindIsAnImpossibleState) {
    // Asking a number for its URL is a mistake in the program and not in the user's input, so it
    // ends the process instead of returning an error text.
    EXPECT_EXIT(New<CyCommandPromptValuePositiveInt64>(QStringLiteral("4"), INT64_MAX)->getAsURL(),
                testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

TEST(CommandLineOptions, ModuleFileNameIsTheProgramFile) {
    EXPECT_EQ(New<CyCommandPrompt>()->getModuleFileName(), QCoreApplication::applicationFilePath());
}

TEST(CommandLineBuilder, WritesOptionsInNameOrderAndReadsBack) {
    Ref<IyCommandPromptBuilder> builder = New<CyCommandPromptBuilder>();
    builder->AddModuleFileName(QStringLiteral("/opt/Tarnwick 22/tarnwick"));
    builder->AddOptionURL(QStringLiteral("project"), New<CyURL>(QStringLiteral("file:///home/a%20b/p.tnprj")));
    builder->AddOption(QStringLiteral("new-project"));
    // The project was added first but is written second: options come out sorted by name. Only the
    // program path is quoted, since the URL has its blank escaped.
    EXPECT_EQ(builder->getCommandPrompt(),
              QStringLiteral("\"/opt/Tarnwick 22/tarnwick\" -new-project -project:file:///home/a%20b/p.tnprj"));

    // The parser and the option scanner read it back.
    Ref<IyCommandPrompt> prompt = New<CyCommandPrompt>(CommandPromptParser()->Parse(builder->getCommandPrompt()));
    // Parsing dropped the program path, so only the two options are left to be scanned.
    prompt->AddRecognizedOption(QStringLiteral("new-project"), New<CyCommandPromptOption>());
    prompt->AddRecognizedOption(QStringLiteral("project"), New<CyCommandPromptOptionPathOrURLAndFile>());
    EXPECT_EQ(Scan(prompt), QStringList());
    EXPECT_EQ(prompt->getNamedValues(QStringLiteral("project"))->getAsURL()->getToStr(),
              QStringLiteral("file:///home/a%20b/p.tnprj"));

    Ref<IyCommandPromptBuilder> other = New<CyCommandPromptBuilder>();
    other->AddModuleFileName(QStringLiteral("/p"));
    other->AddOptionBoolean(QStringLiteral("x"), true);
    // This is 2^64 - 1, the largest value of the type; passing through a signed number would turn
    // it into -1.
    other->AddOptionNativeUInt(QStringLiteral("n"), 18446744073709551615ull);
    other->AddOptionNativeUInt(QStringLiteral("m"), 7);
    // Adding a name again replaces the earlier entry, so "-m:7" gives way to a plain "-m" and is
    // not written twice.
    other->AddOption(QStringLiteral("m"));
    EXPECT_EQ(other->getCommandPrompt(), QStringLiteral("\"/p\" -m -n:18446744073709551615 -x:yes"));
}

// Runs only as the second process of the next test: writes its parameters.
TEST(CommandLineChild, WriteParameters) {
    // Only the parent test sets this variable, so in an ordinary run the test skips itself.
    const QString out = qEnvironmentVariable("TARNWICK_TEST_PARAMETERS_OUT");
    if (out.isEmpty())
        GTEST_SKIP() << "runs only as a second process";
    // The parent waits for the final name to appear. Writing under another name and renaming
    // afterwards means that it never reads a half-written file.
    QFile file(out + QStringLiteral(".part"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ToStrings(ProcessParameters()).join(u'\n').toUtf8());
    file.close();
    ASSERT_TRUE(QFile::rename(out + QStringLiteral(".part"), out));
}

TEST(CommandLineBuilder, StartsTheProgramWithAnArgumentVectorAndNoShell) {
    QTemporaryDir dir;
    // The program path holds a blank; the value holds characters a shell would act on.
    const QString program = dir.path() + QStringLiteral("/Tarnwick 22/test program");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
    // The link makes this very test program startable under a path with a blank, so the second
    // process can run the test above.
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), program));
    const QString out = dir.path() + QStringLiteral("/parameters.txt");
    const QString marker = dir.path() + QStringLiteral("/pwned");

    Ref<IyCommandPromptBuilder> builder = New<CyCommandPromptBuilder>();
    builder->AddModuleFileName(program);
    builder->AddOption(QStringLiteral("new-project"));
    builder->AddOptionPath(QStringLiteral("path"), New<CyPath>(QStringLiteral("/tmp/it's;touch$IFS") + marker));

    ::setenv("GTEST_FILTER", "CommandLineChild.WriteParameters", 1);
    ::setenv("TARNWICK_TEST_PARAMETERS_OUT", out.toLocal8Bit().constData(), 1);
    // The second process inherits both variables, so they must be set before the start. The filter
    // limits it to the one test that writes the parameters; without it, the child would run this
    // test too and start further processes. Both are removed again so that later tests do not
    // inherit them.
    StartCommandPromptProcess(builder);
    ::unsetenv("GTEST_FILTER");
    ::unsetenv("TARNWICK_TEST_PARAMETERS_OUT");

    // The start does not wait for the second process to finish, so the result is awaited here, for
    // about a minute at most.
    ASSERT_TRUE(WaitForFile(out, 60));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each parameter is one line. The path must arrive whole, with its quote, semicolon and dollar
    // sign unchanged.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("-new-project\n-path:/tmp/it's;touch$IFS") + marker);
    // The marker would exist only if part of the value had been run as a command.
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(CommandLineBuilder, AProgramThatCannotStartRaisesTheSystemError) {
    Ref<IyCommandPromptBuilder> builder = New<CyCommandPromptBuilder>();
    builder->AddModuleFileName(QStringLiteral("/nonexistent/tarnwick"));
    try {
        // A failed start must reach the caller as an exception carrying the system's error code,
        // here ENOENT for a program that does not exist. Returning normally leads to the FAIL
        // below.
        StartCommandPromptProcess(builder);
        FAIL() << "no exception";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getFirstCode(), ENOENT);
    }
}
