#pragma once
// The generated ~100 MB XML document the speed benchmarks share, written once
// per process to a temporary file, and the timing of reference programs run
// on it as child processes.

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace benchdoc {

// One item of the generated catalogue: start tags with attributes and
// prefixes, text with references, a comment, CDATA, a processing instruction
// and an empty element, over eleven lines.
inline void AppendItem(std::string &Out, long N) {
    const std::string n = std::to_string(N);
    Out += "  <!-- item " + n + " -->\n";
    Out += "  <item id=\"i" + n + "\" x:kind=\"book\" price='" + std::to_string(N % 97) + ".50'>\n";
    Out += "    <title>Title number " + n + " &amp; more</title>\n";
    Out += "    <description>Some text with an entity &#169; and a <em>highlight</em> inside, "
           "then a few more words to make an ordinary line.</description>\n";
    Out += "    <data><![CDATA[raw <data> " + n + " & more]]></data>\n";
    Out += "    <?process item=\"" + n + "\"?>\n";
    Out += "    <x:note\n";
    Out += "        lang=\"en\" status=\"draft\">A note that continues\n";
    Out += "      on the next line.</x:note>\n";
    Out += "    <empty flag=\"yes\"/>\n";
    Out += "  </item>\n";
}

// A UTF-8 catalogue of at least MinBytes bytes, LF line ends.
inline std::string Document(long MinBytes) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<catalog xmlns=\"urn:example:catalog\" xmlns:x=\"urn:example:extra\">\n";
    for (long n = 1; long(s.size()) < MinBytes; ++n)
        AppendItem(s, n);
    s += "</catalog>\n";
    return s;
}

struct TyDocumentFile {
    QTemporaryDir Dir;
    QString Path;
    std::string Text;
};

// The ~100 MB document, generated and written on first use.
inline TyDocumentFile &DocumentFile() {
    static std::unique_ptr<TyDocumentFile> file = [] {
        auto f = std::make_unique<TyDocumentFile>();
        f->Text = Document(100L * 1000 * 1000);
        f->Path = f->Dir.filePath(QStringLiteral("bench-document.xml"));
        QFile out(f->Path);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(f->Text.data(), qint64(f->Text.size())) != qint64(f->Text.size()))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f->Path));
        return f;
    }();
    return *file;
}

// Seconds for one run of the program with its standard output discarded, or
// -1 when it cannot be run or fails.
inline double RunProcessSeconds(std::vector<std::string> Arguments) {
    std::vector<char *> argv;
    for (std::string &a : Arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

// The best of Runs runs, or -1.
inline double BestProcessSeconds(const std::vector<std::string> &Arguments, int Runs = 3) {
    double best = -1;
    for (int i = 0; i < Runs; ++i) {
        const double t = RunProcessSeconds(Arguments);
        if (t > 0 && (best < 0 || t < best))
            best = t;
    }
    return best;
}

// The best of Runs timings of Work, in seconds.
template <class F> double BestSeconds(int Runs, F &&Work) {
    double best = 1e300;
    for (int i = 0; i < Runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace benchdoc
