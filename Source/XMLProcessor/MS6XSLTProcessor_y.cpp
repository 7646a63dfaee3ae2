/*
 * Runs an XSLT 1.0 stylesheet against an MSXML tree and reports a failure as an error list holding
 * one error. A transformation goes through fixed stages: settle the input document, load the
 * stylesheet, compile it into a processor and bind the parameters, then run it into the output
 * stream. Each stage that fails ends the run through the same small helpers, which build the error
 * at the stylesheet's URL. Validation is such a run on a minimal document with the output dropped.
 */
#include "XMLProcessor/MS6XSLTProcessor_y.h"

#include "XML/MSXMLDOMDocumentLoader_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"

#include "Collections/ResourceStrings_y.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// Stands in wherever a run needs an input but has none: a null input tree, and each validation.
const QByteArray cRootDocument = QByteArrayLiteral("<root/>");

// libxslt names the place of a compile error before its reason ("compilation
// error: file URL line N element NAME"): the line of the first error in the
// stylesheet itself, -1 when none names it (an imported one, say).
int32_t StylesheetErrorLine(const QString &Message, const QString &URL) {
    static const QRegularExpression place(QStringLiteral("error: file (.+?) line (\\d+) element "));
    for (auto found = place.globalMatch(Message); found.hasNext();) {
        const QRegularExpressionMatch m = found.next();
        if (QUrl(m.captured(1)).adjusted(QUrl::NormalizePathSegments) ==
            QUrl(URL).adjusted(QUrl::NormalizePathSegments))
            return m.captured(2).toInt();
    }
    return -1;
}

} // namespace

CyMS6XSLTProcessor::CyMS6XSLTProcessor() : _MSXMLFactory(MSXML6Factory()) {}

bool CyMS6XSLTProcessor::TransformFromXOMInputTree(const Ref<IyXMLInputData> &XSLTInputData,
                                                   const Ref<IyXSLTParameters> &XSLTParameters,
                                                   const Ref<IyXOMInputTree> &XOMInputTree,
                                                   const Ref<IyOutputStream> &OutputStream,
                                                   const Ref<IXMLDOMXSLTTraceList> &, bool, Ref<IyXMLErrs> &XMLErrs,
                                                   Ref<IyXMLErrs> &XSLTMessages) {
    Ref<IyXOMInputTree> tree = XOMInputTree;
    if (!tree)
        tree = OpenXOMProcessor()->OpenXOMInputTreeFromXMLInputData(New<CyXMLInputDataFromAnsiString>(cRootDocument),
                                                                    XMLErrs);
    // The tree must be an MSXML tree whose node is a whole document; a tree of another DOM, or one
    // standing on an inner node, is a programming error and raises.
    const Ref<IyMSXOMInputTree> msTree = tree.as<IyMSXOMInputTree>();
    const Ref<IyDOMDocument> source = msTree ? msTree->getXMLDOMNode().as<IyDOMDocument>() : nullptr;
    if (!source)
        CyShouldNeverHappenException();

    const QString url = XSLTInputData->getFiletype()->getURL()->getToStr();
    // Returns false so that a failing path can report and leave in a single return statement. The
    // error list wraps the error without copying it.
    const auto fail = [&](const Ref<IyXMLError> &Error) {
        XMLErrs = New<CyMSXMLErrs>(getProcessorInfo(), Error);
        XSLTMessages = nullptr;
        return false;
    };

    // An MSXML template accepts only a free-threaded document as its stylesheet. The settings
    // below come before the load because they govern how the text is parsed.
    const Ref<IyDOMDocument> stylesheet = _MSXMLFactory->CreateFreeThreadedXMLDOMDocument();
    // The load must be finished when it returns, since the parse error is read right after it.
    stylesheet->setAsync(false);
    stylesheet->setPreserveWhiteSpace(false);
    stylesheet->setResolveExternals(true);
    stylesheet->setSchemas(nullptr);
    stylesheet->setProperty(QStringLiteral("NewParser"), true);
    stylesheet->setProperty(QStringLiteral("SelectionNamespaces"),
                            QStringLiteral("xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\""));
    // External entities are still resolved, but the stylesheet is not checked against a DTD.
    stylesheet->setValidateOnParse(false);
    // document() reads through the program's fetch, whose origin check keeps
    // a remote stylesheet from local files.
    stylesheet->setProperty(QStringLiteral("AllowDocumentFunction"), true);
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(stylesheet, url, XSLTInputData->OpenRewindableInputStream()))
        return fail(CyXMLError::Create_FFF(url, stylesheet->getParseError()));

    // For failures that arrive as exceptions: the line is dug out of the message text, the column
    // stays unknown (-1), and the whole message becomes the reason.
    const auto failOn = [&](const std::exception &E, int32_t Code) {
        const QString message = GetExceptionMessage(E);
        return fail(
            CyXMLError::Create_BBB(url, StylesheetErrorLine(message, url), -1, message, Code, nullptr, QString()));
    };
    Ref<IyXSLProcessor> processor;
    // Compile errors and rejected parameters both surface here, before anything is asked of the
    // input document.
    try {
        const Ref<IyXSLTemplate> xslTemplate = _MSXMLFactory->CreateXSLTemplate();
        xslTemplate->putStylesheet(stylesheet);
        processor = xslTemplate->createProcessor();
        // A null parameter list is allowed and simply binds nothing.
        for (int32_t i = 0; XSLTParameters && i < XSLTParameters->getCount(); ++i) {
            const QString value = XSLTParameters->getValues(i);
            if (value.isEmpty() || XSLTParameters->getIsDefaultValues(i))
                continue;
            processor->addParameterExpression(XSLTParameters->getLocalNames(i), value,
                                              XSLTParameters->getNamespaces(i));
        }
    } catch (const EOleException &E) {
        return failOn(E, E.getErrorCode());
    } catch (const std::exception &E) {
        return failOn(E, -1);
    }
    processor->setInput(source);
    processor->setOutputStream(OutputStream);
    try {
        // A run can also fail without an exception. There is then no message to search for a line,
        // so a general reason is given with line and column -1.
        if (!processor->transform())
            return fail(CyXMLError::Create_BBB(url, -1, -1, RESOURCE_STRING("MS6XSLTProcessor_y", "Unspecified error."),
                                               -1, nullptr, QString()));
    } catch (const EOleException &E) {
        return failOn(E, E.getErrorCode());
    } catch (const std::exception &E) {
        return failOn(E, -1);
    }
    return true;
}

// Because the stylesheet is really run, errors raised while its templates execute count as well as
// compile errors. A template that "<root/>" never reaches is compiled but not executed, so its
// run-time errors stay unseen. The messages are received only to be discarded.
bool CyMS6XSLTProcessor::Validate(const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
                                  bool, Ref<IyXMLErrs> &XMLErrs) {
    Ref<IyXMLErrs> messages;
    return TransformFromXMLInputData(XSLTInputData, XSLTParameters, New<CyXMLInputDataFromAnsiString>(cRootDocument),
                                     New<CyOutputStreamNIL>(), nullptr, false, XMLErrs, messages);
}

// Both the file type and its namespace must match, so ordinary XML is refused; a null file type
// gives false.
bool CyMS6XSLTProcessor::CanValidate(const Ref<IyFiletype> &Filetype) {
    return Filetype && Filetype->getID() == TyFiletypeID::idXML &&
           Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet;
}
