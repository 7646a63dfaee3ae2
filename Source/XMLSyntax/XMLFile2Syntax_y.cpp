/*
 * Makes a syntax from a sample XML file in two steps: it learns a RELAX NG grammar from the file
 * into a blob in memory, then lets the RELAX NG converter translate that blob. The first step that
 * fails ends the work with false and leaves its error in XMLErr. The converter's progress events
 * are passed on as events of this object.
 */
#include "XMLSyntax/XMLFile2Syntax_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URL_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLSyntax/RelaxNG2Syntax_y.h"
#include "XMLSyntax/XML2RelaxNG_y.h"
#include "XMLSyntax/XMLSyntax_xT.h"

namespace {

const ResourceString SCannotLoadXMLFile("XMLFile2Syntax_y", "Cannot load XML file \"%s\".");

} // namespace

bool CyXMLFile2Syntax::TranslateURL(const QString &, const QString &SchemaURL, const QString &NamespaceURI,
                                    const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                                    Ref<IyXMLErr> &XMLErr) {
    const Ref<IyBlob> learned = New<CyBlob>();
    const Ref<IyURL> url = New<CyURL>(SchemaURL);
    Ref<IyInputStream> stream;
    // Only opening the stream is guarded here. Malformed XML is reported by Parse through XMLErr,
    // and other exceptions go on to the caller.
    try {
        stream = Redirector()->OpenAsRewindableInputStream(url);
    } catch (const std::exception &E) {
        XMLErr = New<CyXMLErr>(
            SchemaURL,
            yString::Format(SCannotLoadXMLFile.get(), {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(SchemaURL)}) +
                QStringLiteral("\r\n") + GetExceptionMessage(E),
            TyXMLErrSeverity::errError);
        return false;
    }
    const Ref<IyXML2RelaxNG> learner = New<CyXML2RelaxNG>();
    if (!learner->Parse(url, stream, XMLErr))
        return false;
    Ref<IyOutputStream> out = learned->CreateOutputStream();
    learner->Write(out);
    // The output stream is given up before the blob is opened for reading below.
    ReleaseStream(out);

    // The converter is given SchemaURL as the grammar's address, although it reads the grammar
    // from the blob.
    const Ref<IyRelaxNG2Syntax> converter = New<CyRelaxNG2Syntax>();
    converter->setOnOpen([this](const Ref<IyObject> &Sender, const QString &Namespace, const QString &URL) {
        DoOpen(Sender, Namespace, URL);
    });
    converter->setOnClose([this](const Ref<IyObject> &Sender, const QString &Namespace, const QString &URL) {
        DoClose(Sender, Namespace, URL);
    });
    converter->setOnProcess([this](const Ref<IyObject> &Sender, const QString &Namespace, const QString &URL,
                                   const QString &Name) { DoProcess(Sender, Namespace, URL, Name); });
    // The grammar records the running program's version, whatever the caller passed.
    return converter->TranslateURL(GetXMLSyntaxVersion(), NamespaceURI, SchemaURL, learned->CreateInputStream(),
                                   XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, XMLErr);
}

// Puts this object in place of the converter as sender and drops the namespace, which the outer
// event does not carry. A handler is optional; the other two forwarders work the same way.
void CyXMLFile2Syntax::DoOpen(const Ref<IyObject> &, const QString &, const QString &URL) {
    if (_OnOpen)
        _OnOpen(Ref<IyObject>(this), URL);
}

void CyXMLFile2Syntax::DoClose(const Ref<IyObject> &, const QString &, const QString &URL) {
    if (_OnClose)
        _OnClose(Ref<IyObject>(this), URL);
}

void CyXMLFile2Syntax::DoProcess(const Ref<IyObject> &, const QString &, const QString &URL, const QString &) {
    if (_OnProcess)
        _OnProcess(Ref<IyObject>(this), URL);
}
