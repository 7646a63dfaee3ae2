// The file-type lists of the file dialogs, the filter index the factory picks
// and the coded dialog captions.
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"

#include <gtest/gtest.h>

namespace {

// Cuts the filter at each '|' and joins the parts again two by two, so "A|*.a|B|*.b" gives "A|*.a"
// and "B|*.b". An empty filter splits into one empty part, which makes no pair, and the result is
// an empty list.
QStringList Entries(const QString &Filter) {
    // Descriptions and patterns alternate; one entry is a pair.
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    QStringList Result;
    // The bound i + 1 < size drops a last part that has no partner: three parts give one entry.
    for (qsizetype i = 0; i + 1 < Parts.size(); i += 2)
        Result << Parts[i] + QLatin1Char('|') + Parts[i + 1];
    return Result;
}

TEST(FileFilter, LoadFromAnyPathListsTheKnownTypesThenAllFiles) {
    const QStringList Expected = {
        QStringLiteral("XML File (*.xml)|*.xml"),
        QStringLiteral("Document Type Definition (*.dtd)|*.dtd"),
        QStringLiteral("Relax NC Schema (*.rnc)|*.rnc"),
        QStringLiteral("Relax NG Schema (*.rng)|*.rng"),
        QStringLiteral("Schematron (*.sch)|*.sch"),
        QStringLiteral("XML Schema (*.xsd)|*.xsd"),
        QStringLiteral("XSLT Stylesheet (*.xsl)|*.xsl"),
        QStringLiteral("XSLT Stylesheet (*.xslt)|*.xslt"),
        QStringLiteral("Text (*.txt)|*.txt"),
        QStringLiteral("All Files|*.*"),
    };
    EXPECT_EQ(Entries(CyFileFilter::GetFilter_LoadFromAnyPath()), Expected);
    // The whole string is compared too, because Entries would hide a stray '|' at the end.
    EXPECT_EQ(CyFileFilter::GetFilter_LoadFromAnyPath(), Expected.join(QLatin1Char('|')));
}

// The text after the last dot decides, so "report.tar.gz" counts as gz. "Order.XML" misses the
// known "xml" and gets a description built from its extension, told apart by the small "file".
// With nothing after the dot, or no dot, the entry is empty.
TEST(FileFilter, OneEntryPerName) {
    const struct {
        const char *Name;
        const char *Entry;
    } Rows[] = {
        // The known extensions compare case-sensitively.
        {"Order.XML", "XML file (*.XML)|*.XML"},
        {"order.xml", "XML File (*.xml)|*.xml"},
        {"report.tar.gz", "GZ file (*.gz)|*.gz"},
        {".csv", "CSV file (*.csv)|*.csv"},
        {"project.tnprj", "Tarnwick Project (*.tnprj)|*.tnprj"},
        {"README", ""},
        {"trailing.", ""},
        {"*", "All Files|*.*"},
        {"{EXE}", "Executable Files (*.bat;*.cmd;*.com;*.exe;*.pif)|*.bat;*.cmd;*.com;*.exe;*.pif"},
    };
    for (const auto &Row : Rows)
        EXPECT_EQ(CyFileFilter::GetFilter(QString::fromUtf8(Row.Name)), QString::fromUtf8(Row.Entry)) << Row.Name;
}

TEST(FileFilter, NameWithoutDotLeavesAllFilesAlone) {
    // The empty entry of "README" must not be joined in: a leading '|' would shift each
    // description onto a pattern.
    EXPECT_EQ(CyFileFilter::GetFilters({QStringLiteral("README"), QStringLiteral("*")}),
              QStringLiteral("All Files|*.*"));
    EXPECT_EQ(CyFileFilter::GetFilters({QStringLiteral("Order.XML"), QStringLiteral("*")}),
              QStringLiteral("XML file (*.XML)|*.XML|All Files|*.*"));
}

// In the schema chooser rows the first flag accounts for *.dtd and the second for *.rnc. Order
// counts, as the lists are compared element by element.
TEST(FileFilter, PurposeLists) {
    const struct {
        QString Filter;
        QStringList Patterns;
    } Rows[] = {
        {CyFileFilter::GetFilter_Project(), {"*.tnprj"}},
        {CyFileFilter::GetFilter_SchemaChooserDialog(false, false), {"*.rng", "*.xsd", "*.*"}},
        {CyFileFilter::GetFilter_SchemaChooserDialog(true, true), {"*.dtd", "*.rnc", "*.rng", "*.xsd", "*.*"}},
        {CyFileFilter::GetFilter_SchemaChooserDialog(false, true), {"*.rnc", "*.rng", "*.xsd", "*.*"}},
        {CyFileFilter::GetFilter_Framework(), {"*.rnc", "*.rng", "*.xsd", "*.*"}},
        {CyFileFilter::GetFilter_XMLCatalogsDialog(), {"*.*"}},
        {CyFileFilter::GetFilter_XSLTransformation_XMLFile(), {"*.xml", "*.*"}},
        {CyFileFilter::GetFilter_XSLTransformation_XSLTStylesheet(), {"*.xsl", "*.xslt", "*.*"}},
        {CyFileFilter::GetFilter_ImportCSVChooseFileDialog(), {"*.csv", "*.*"}},
        {CyFileFilter::GetFilter_ImportExcelChooseFileDialog(), {"*.xls", "*.xlsx", "*.*"}},
        {CyFileFilter::GetFilter_ExecutableFiles(), {"*.bat;*.cmd;*.com;*.exe;*.pif", "*.*"}},
    };
    for (const auto &Row : Rows) {
        QStringList Patterns;
        // Takes all that follows the first '|'. Patterns joined by ';' stay one string, since they
        // belong to one entry.
        for (const QString &Entry : Entries(Row.Filter))
            Patterns << Entry.section(QLatin1Char('|'), 1);
        EXPECT_EQ(Patterns, Row.Patterns) << Row.Filter.toStdString();
    }
    // The loop above ignores descriptions, so one is checked here. value(1) gives an empty string
    // if the entry is absent, which fails the test without an out-of-range access.
    EXPECT_EQ(Entries(CyFileFilter::GetFilter_ImportExcelChooseFileDialog()).value(1),
              QStringLiteral("XLSX file (*.xlsx)|*.xlsx"));
}

TEST(FileFilter, FilterIndexOrLast) {
    const QString TwoEntries = QStringLiteral("XML File (*.xml)|*.xml|All Files|*.*");
    // The index counts from 1. Zero or less picks the last entry, which equals the number of
    // entries, while a positive index passes unchanged even beyond the end: 3 stays 3 with two
    // entries.
    const struct {
        QString Filter;
        int32_t Index, Expected;
    } Rows[] = {
        {TwoEntries, 0, 2},
        {TwoEntries, -1, 2},
        {TwoEntries, 1, 1},
        {TwoEntries, 3, 3},
        {QString(), 0, 0},
        // An odd last part does not count as an entry.
        {QStringLiteral("A|*.a|B"), 0, 1},
    };
    for (const auto &Row : Rows)
        EXPECT_EQ(GetFilterIndexOrLast(Row.Filter, Row.Index), Row.Expected)
            << Row.Filter.toStdString() << " " << Row.Index;
}

TEST(DialogCaption, CodedCaptionsAreDecoded) {
    // Each '#' starts a decimal character code, and no digits give code 0. Codes wrap at 16 bits:
    // 65601 - 65536 = 65, 'A'. Letters are not refused: in "#6A", 'A' lies 17 above '0', so 6 * 10
    // + 17 = 77, 'M'. Captions without '#' stay as they are.
    const struct {
        QString Caption, Title;
    } Rows[] = {
        {QStringLiteral("#72#105"), QStringLiteral("Hi")},
        {QStringLiteral("#65#"), QStringLiteral("A") + QChar(u'\0')},
        {QStringLiteral("#"), QString(QChar(u'\0'))},
        {QStringLiteral("#65601"), QStringLiteral("A")},
        {QStringLiteral("#6A"), QStringLiteral("M")},
        {QStringLiteral("#8364"), QString(QChar(0x20AC))},
        {QStringLiteral("Find Text"), QStringLiteral("Find Text")},
        {QString(), QString()},
    };
    // QString equality includes the length, so a title of one null character differs from an empty
    // one.
    for (const auto &Row : Rows)
        EXPECT_EQ(DecodeDialogCaption(Row.Caption), Row.Title) << Row.Caption.toStdString();
}

} // namespace
