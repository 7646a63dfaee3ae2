/*
 * Builds the filter texts that the file dialogs offer. GetFilter turns one name into one
 * "Description|Pattern" entry, GetFilters joins such entries with "|", and the named lists are
 * fixed sets of names passed through these two. The order of the names is the order of the file
 * types in the dialog, so it also decides which type each 1-based filter index means.
 */
#include "Windows/Dialogs/FileFilter_y.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SAllFiles("FileFilter_y", "All Files");
static const ResourceString SExecutableFiles("FileFilter_y", "Executable Files");
static const ResourceString SFile("FileFilter_y", "file");
static const ResourceString SXMLFile("FileFilter_y", "XML File");
static const ResourceString SDocumentTypeDefinition("FileFilter_y", "Document Type Definition");
static const ResourceString SRelaxNCSchema("FileFilter_y", "Relax NC Schema");
static const ResourceString SRelaxNGSchema("FileFilter_y", "Relax NG Schema");
static const ResourceString SSchematron("FileFilter_y", "Schematron");
static const ResourceString SXMLSchema("FileFilter_y", "XML Schema");
static const ResourceString SXSLTStylesheet("FileFilter_y", "XSLT Stylesheet");
static const ResourceString SText("FileFilter_y", "Text");
static const ResourceString STarnwickProject("FileFilter_y", "Tarnwick Project");

namespace {

// Holds a pointer to the resource string, so its text is fetched when an entry is built and not
// when the table is set up.
struct TyKnownExt {
    const char *Ext;
    const ResourceString *Description;
};

// Compared case-sensitively: "XML" gets the generic entry.
const TyKnownExt KnownExts[] = {
    {"xml", &SXMLFile},        {"dtd", &SDocumentTypeDefinition},
    {"rnc", &SRelaxNCSchema},  {"rng", &SRelaxNGSchema},
    {"sch", &SSchematron},     {"xsd", &SXMLSchema},
    {"xsl", &SXSLTStylesheet}, {"xslt", &SXSLTStylesheet},
    {"txt", &SText},           {"tnprj", &STarnwickProject},
};

QString FiltersOf(std::initializer_list<const char *> Names) {
    TyArrayOfString List;
    for (const char *Name : Names)
        List.push_back(QString::fromLatin1(Name));
    return CyFileFilter::GetFilters(List);
}

} // namespace

QString CyFileFilter::GetFilter(const QString &FileName) {
    if (FileName == QLatin1String("*"))
        return SAllFiles.get() + QStringLiteral("|*.*");
    if (FileName == QLatin1String("{EXE}"))
        return SExecutableFiles.get() +
               QStringLiteral(" (*.bat;*.cmd;*.com;*.exe;*.pif)|*.bat;*.cmd;*.com;*.exe;*.pif");
    // Only the part after the last dot counts: "Order.XML" gives "XML". A name without a dot, or
    // with nothing after it, has no extension and gives an empty entry.
    const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
    const QString Ext = Dot < 0 ? QString() : FileName.mid(Dot + 1);
    if (Ext.isEmpty())
        return QString();
    // "a.xml" finds the first row of the table and gives "XML File (*.xml)|*.xml" when the texts
    // are English.
    for (const TyKnownExt &Known : KnownExts)
        if (Ext == QLatin1String(Known.Ext))
            return Known.Description->get() + QStringLiteral(" (*.%1)|*.%1").arg(Ext);
    // An extension outside the table is described by itself: ".csv" gives "CSV file
    // (*.csv)|*.csv". The pattern keeps the case it came in.
    return QStringLiteral("%1 %2 (*.%3)|*.%3").arg(Ext.toUpper(), SFile.get(), Ext);
}

QString CyFileFilter::GetFilters(const TyArrayOfString &FileNames) {
    QString Result;
    for (const QString &Name : FileNames) {
        // The separator goes in front of an entry once there is text before it, so the result
        // neither starts nor ends with an extra "|" when the names all have entries.
        if (!Result.isEmpty())
            Result += QLatin1Char('|');
        Result += GetFilter(Name);
    }
    return Result;
}

QString CyFileFilter::GetFilter_LoadFromAnyPath() {
    return FiltersOf({".xml", ".dtd", ".rnc", ".rng", ".sch", ".xsd", ".xsl", ".xslt", ".txt", "*"});
}

QString CyFileFilter::GetFilter_Project() { return FiltersOf({".tnprj"}); }

QString CyFileFilter::GetFilter_SchemaChooserDialog(bool AllowDTD, bool AllowRelaxNCSchema) {
    // The optional types come first, so the flags shift the filter indexes: ".rng" is type 1 with
    // both flags off and type 3 with both on.
    TyArrayOfString List;
    if (AllowDTD)
        List.push_back(QStringLiteral(".dtd"));
    if (AllowRelaxNCSchema)
        List.push_back(QStringLiteral(".rnc"));
    for (const char *Name : {".rng", ".xsd", "*"})
        List.push_back(QString::fromLatin1(Name));
    return GetFilters(List);
}

QString CyFileFilter::GetFilter_Framework() { return FiltersOf({".rnc", ".rng", ".xsd", "*"}); }

QString CyFileFilter::GetFilter_XMLCatalogsDialog() { return FiltersOf({"*"}); }

QString CyFileFilter::GetFilter_XSLTransformation_XMLFile() { return FiltersOf({".xml", "*"}); }

QString CyFileFilter::GetFilter_XSLTransformation_XSLTStylesheet() { return FiltersOf({".xsl", ".xslt", "*"}); }

QString CyFileFilter::GetFilter_ImportCSVChooseFileDialog() { return FiltersOf({".csv", "*"}); }

QString CyFileFilter::GetFilter_ImportExcelChooseFileDialog() { return FiltersOf({".xls", ".xlsx", "*"}); }

QString CyFileFilter::GetFilter_ExecutableFiles() { return FiltersOf({"{EXE}", "*"}); }
