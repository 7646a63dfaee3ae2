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

// A DocBook-like book of at least MinBytes bytes, indented with spaces:
// chapters of sections of short paragraphs with inline markup, lists,
// program listings and cross references, under an internal DTD that declares
// every element and attribute (with IDs, references and defaults), so that
// the book is valid; or, with DocBook45, a DocBook 4.5 document naming that
// DTD (which the system catalog resolves) with the entity in its subset.
inline std::string DocBookLikeDocument(long MinBytes, bool DocBook45 = false) {
    const std::string doctype = DocBook45 ? "<!DOCTYPE book PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
                                            "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\" [\n"
                                            "<!ENTITY product \"Tarnwick\">\n"
                                            "]>\n"
                                          : std::string();
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += DocBook45 ? doctype
                   : "<!DOCTYPE book [\n"
                     "<!ENTITY product \"Tarnwick\">\n"
                     "<!ELEMENT book (title, chapter+)>\n"
                     "<!ATTLIST book lang CDATA #IMPLIED>\n"
                     "<!ELEMENT chapter (title, para*, section+)>\n"
                     "<!ATTLIST chapter id ID #REQUIRED>\n"
                     "<!ELEMENT section (title, (para|itemizedlist|programlisting|note)+)>\n"
                     "<!ATTLIST section id ID #REQUIRED role CDATA #IMPLIED>\n"
                     "<!ELEMENT title (#PCDATA|emphasis)*>\n"
                     "<!ELEMENT para (#PCDATA|emphasis|xref|filename|literal)*>\n"
                     "<!ELEMENT emphasis (#PCDATA)>\n"
                     "<!ATTLIST emphasis role (bold|italic) \"italic\">\n"
                     "<!ELEMENT xref EMPTY>\n"
                     "<!ATTLIST xref linkend IDREF #REQUIRED>\n"
                     "<!ELEMENT filename (#PCDATA)>\n"
                     "<!ATTLIST filename class CDATA \"file\">\n"
                     "<!ELEMENT literal (#PCDATA)>\n"
                     "<!ELEMENT itemizedlist (listitem+)>\n"
                     "<!ATTLIST itemizedlist mark CDATA \"bullet\">\n"
                     "<!ELEMENT listitem (para+)>\n"
                     "<!ELEMENT programlisting (#PCDATA)>\n"
                     "<!ATTLIST programlisting language CDATA #IMPLIED xml:space (preserve) #FIXED \"preserve\">\n"
                     "<!ELEMENT note (para+)>\n"
                     "]>\n";
    s += "<book lang=\"en\">\n"
         "  <title>The &product; Book</title>\n";
    for (long c = 1; long(s.size()) < MinBytes; ++c) {
        const std::string ch = "c" + std::to_string(c);
        s += "  <chapter id=\"" + ch + "\">\n";
        s += "    <title>Chapter " + std::to_string(c) + "</title>\n";
        s += "    <para>What this chapter tells about &product;.</para>\n";
        for (int n = 1; n <= 6; ++n) {
            const std::string id = ch + "s" + std::to_string(n);
            s += "    <section id=\"" + id + "\"" + (n % 3 == 0 ? " role=\"advanced\"" : "") + ">\n";
            s += "      <title>Section <emphasis>" + std::to_string(n) + "</emphasis></title>\n";
            s += "      <para>A paragraph with <emphasis role=\"bold\">bold</emphasis> words, a file\n";
            s += "        <filename>/etc/" + id + ".conf</filename> and a <literal>value</literal>; see\n";
            s += "        <xref linkend=\"" + ch + "s1\"/>.</para>\n";
            s += "      <itemizedlist>\n";
            for (int i = 1; i <= 3; ++i)
                s += "        <listitem>\n          <para>Item " + std::to_string(i) +
                     " of the list.</para>\n        </listitem>\n";
            s += "      </itemizedlist>\n";
            if (n % 2 == 0)
                s += "      <programlisting language=\"sh\">make &amp;&amp; make install\n"
                     "ls -l /usr/share</programlisting>\n";
            else
                s += "      <note>\n        <para>Mind the <emphasis>order</emphasis>.</para>\n      </note>\n";
            s += "    </section>\n";
        }
        s += "  </chapter>\n";
    }
    s += "</book>\n";
    return s;
}

// Flat records of ordinary data markup of at least MinBytes bytes, each a
// line of attributes and short children, under an internal DTD that
// declares them all.
inline std::string RecordsDocument(long MinBytes) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE records [\n"
                    "<!ELEMENT records (record*)>\n"
                    "<!ELEMENT record (name, email, amount, tags)>\n"
                    "<!ATTLIST record id ID #REQUIRED created CDATA #REQUIRED state (open|closed) \"open\">\n"
                    "<!ELEMENT name (#PCDATA)>\n"
                    "<!ELEMENT email (#PCDATA)>\n"
                    "<!ELEMENT amount (#PCDATA)>\n"
                    "<!ATTLIST amount currency CDATA #REQUIRED>\n"
                    "<!ELEMENT tags (tag*)>\n"
                    "<!ELEMENT tag (#PCDATA)>\n"
                    "]>\n"
                    "<records>\n";
    for (long n = 1; long(s.size()) < MinBytes; ++n) {
        const std::string k = std::to_string(n);
        s += "  <record id=\"r" + k + "\" created=\"2024-01-" + std::to_string(n % 28 + 1) + "\"" +
             (n % 5 == 0 ? " state=\"closed\"" : "") + "><name>Person " + k + "</name><email>p" + k +
             "@example.org</email><amount currency=\"EUR\">" + std::to_string(n % 1000) +
             ".25</amount><tags><tag>a</tag><tag>b" + std::to_string(n % 7) + "</tag></tags></record>\n";
    }
    s += "</records>\n";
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
