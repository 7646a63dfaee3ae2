// One libxml2 processing path run as a process of its own, as the program
// runs it, so that bench_ProcessingPathsBench can set the whole process's
// processor time and peak memory beside the command-line tool's:
//   bench_ProcessingPathsDriver dtd FILE            (validity against its DTD)
//   bench_ProcessingPathsDriver xsd NAMESPACE XSD FILE
//   bench_ProcessingPathsDriver xslt XSL FILE       (output discarded)
//   bench_ProcessingPathsDriver xpath EXPRESSION FILE
// Exits 0 when the document is valid, the transformation ran or the
// expression gave a list; 1 otherwise, 2 on wrong arguments.
#include "XML/Redirector_y.h"
#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLProcessor/MS6XSLTProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

QString DriverURL(const char *Path) {
    return QLatin1String("file://") + QFileInfo(QString::fromLocal8Bit(Path)).absoluteFilePath();
}

Ref<IyXMLInputData> DriverInput(const char *Path) { return New<CyXMLInputDataFromURL>(New<CyURL>(DriverURL(Path))); }

bool RunDTD(const char *File) {
    Ref<IyXMLErrs> errs;
    return New<CyMS6XMLProcessor>()->ValidateXMLDocumentAgainstDTD(DriverInput(File), errs);
}

bool RunXSD(const char *Namespace, const char *XSD, const char *File) {
    const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
    schemas->setSchemaURLByNamespaceURI(QString::fromLocal8Bit(Namespace), DriverURL(XSD));
    Ref<IyXMLErrs> errs;
    return New<CyMS6XMLProcessor>()->ValidateXMLDocumentAgainstXMLSchemas(DriverInput(File), schemas, QString(), errs);
}

// A failure says its first error on stderr.
bool Said(bool Ok, const Ref<IyXMLErrs> &Errs) {
    if (!Ok && Errs && Errs->getCount() > 0)
        std::fprintf(stderr, "%s\n", qPrintable(Errs->getXMLErr(0)->getReason()));
    return Ok;
}

bool RunXSLT(const char *XSL, const char *File) {
    Ref<IyXMLErrs> errs, messages;
    return Said(New<CyMS6XSLTProcessor>()->TransformFromXMLInputData(DriverInput(XSL), nullptr, DriverInput(File),
                                                                     New<CyOutputStreamNIL>(), nullptr, false, errs,
                                                                     messages),
                errs);
}

bool RunXPath(const char *Expression, const char *File) {
    const Ref<CyMS6XPathProcessor> p = New<CyMS6XPathProcessor>();
    Ref<IyXMLErrs> errs;
    const Ref<IyDOMDocument> tree = p->OpenXOMProcessor()->OpenXMLDOMDocument(DriverInput(File), errs);
    Ref<IyXMLErr> err;
    return bool(p->EvaluateFromXMLInputTree(QString::fromLocal8Bit(Expression), tree, nullptr, err));
}

} // namespace

int main(int argc, char **argv) {
    const auto is = [&](const char *Kind, int Arguments) {
        return argc == Arguments + 2 && std::strcmp(argv[1], Kind) == 0;
    };
    InitializeMSXMLDOM();
    // Every file the DOM layer fetches comes through the redirector and its
    // catalogs, as in the program.
    InstallRedirectorAsMSXMLURLOpener();
    int result = 2;
    try {
        if (is("dtd", 1))
            result = RunDTD(argv[2]) ? 0 : 1;
        else if (is("xsd", 3))
            result = RunXSD(argv[2], argv[3], argv[4]) ? 0 : 1;
        else if (is("xslt", 2))
            result = RunXSLT(argv[2], argv[3]) ? 0 : 1;
        else if (is("xpath", 2))
            result = RunXPath(argv[2], argv[3]) ? 0 : 1;
        else
            std::fprintf(stderr,
                         "usage: %s dtd FILE | xsd NAMESPACE XSD FILE | xslt XSL FILE | xpath EXPRESSION FILE\n",
                         argv[0]);
    } catch (const std::exception &E) {
        std::fprintf(stderr, "%s\n", E.what());
        result = 1;
    }
    FinalizeMSXMLDOM();
    return result;
}
