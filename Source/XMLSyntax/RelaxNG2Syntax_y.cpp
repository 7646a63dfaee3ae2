/*
 * Translates one schema from a URL or an open stream into a grammar document. The URL form opens
 * the stream and hands over to the stream form, which simplifies the schema, walks the resulting
 * tree with a grammar visitor and lets the visitor and this code fill a single writer. The writer
 * is flushed only after every other step has succeeded. Failures raised as CyExceptionBase come
 * back as one XMLErr and a false result.
 */
#include "XMLSyntax/RelaxNG2Syntax_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URL_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLSyntax/RelaxNG2SyntaxVisitor_y.h"
#include "XMLSyntax/RelaxNG_y.h"
#include "XMLSyntax/XMLSyntaxWriter_xT.h"

namespace {

const ResourceString SCannotLoadSchema("RelaxNG2Syntax_y",
                                       "Cannot load Relax NG Schema \"%s\".\r\n"
                                       "Please make sure the computer is connected to the Internet.");
const ResourceString SConverterCannotFindGrammar("RelaxNG2Syntax_y", "Cannot find grammar in Relax NG Schema \"%s\".");

// RaiseCannotLoad wraps the open or parse error in a QuintleException, so that type is asked for
// its combined message; other exceptions give their plain one.
QString FullMessage(const std::exception &E) {
    if (const auto *quintle = dynamic_cast<const QuintleException *>(&E))
        return quintle->getMessageWithFirstMessageW();
    return GetExceptionMessage(E);
}

void WriteNamespaces(TxXMLSyntaxWriter &Writer, const Ref<IyDOMNode> &Root,
                     const Ref<IyFastStringAssoc> &NamespacePrefixes) {
    // The simplifier keys this table by URI with the prefix as value: a name x:foo under
    // xmlns:x="urn:a" yields ID urn:a and value x.
    for (int32_t i = 0, count = NamespacePrefixes->getCount(); i < count; ++i) {
        const QString uri = NamespacePrefixes->getIDs(i);
        Writer.AddNamespacePrefixNode(uri, NamespacePrefixes->getValuesByIndex(i));
        Writer.AddNamespaceNode(uri);
    }
    // Simplification has already put an ns attribute on each name, nsName and value element, so
    // inherited namespaces are found here too. A URI is passed on once per attribute holding it,
    // repeats included.
    const Ref<IyDOMNodeList> nsAttributes = Root->selectNodes(QStringLiteral("//@ns"));
    for (int32_t i = 0, count = nsAttributes->getLength(); i < count; ++i)
        Writer.AddNamespaceNode(nsAttributes->getItem(i)->getNodeValue());
}

} // namespace

bool CyRelaxNG2Syntax::TranslateURL(const QString &Version, const QString &NamespaceURI, const QString &SchemaURL,
                                    const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                                    Ref<IyXMLErr> &XMLErr) {
    Ref<IyInputStream> stream;
    try {
        stream = Redirector()->OpenAsRewindableInputSource(New<CyURL>(SchemaURL))->getRewindableInputStream();
    } catch (const std::exception &) {
        // Reported below as a schema that cannot be loaded.
    }
    // Returning here comes before DoOpen, so a schema that cannot be opened triggers no open or
    // close handler.
    if (!stream) {
        XMLErr = New<CyXMLErr>(
            SchemaURL, yString::Format(SCannotLoadSchema.get(), {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(SchemaURL)}),
            TyXMLErrSeverity::errError);
        return false;
    }
    return TranslateURL(Version, NamespaceURI, SchemaURL, stream, XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, XMLErr);
}

bool CyRelaxNG2Syntax::TranslateURL(const QString &Version, const QString &NamespaceURI, const QString &BaseSchemaURL,
                                    const Ref<IyInputStream> &InputStream, const Ref<IyBlob> &XMLSyntaxBlob,
                                    const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, Ref<IyXMLErr> &XMLErr) {
    try {
        DoOpen(NamespaceURI, BaseSchemaURL);
        Ref<IyFastStringDictionary> schemaURLs;
        Ref<IyFastStringAssoc> namespacePrefixes;
        const Ref<IyDOMNode> root = LoadSimplifiedRelaxNGSchema(BaseSchemaURL, InputStream, schemaURLs,
                                                                namespacePrefixes);
        const Ref<TxXMLSyntaxWriter> writer = New<TxXMLSyntaxWriter>(XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, Version,
                                                                     NamespaceURI, BaseSchemaURL, QString(),
                                                                     TyXMLSyntaxWriterSchemaType::swRelaxNGSchema);
        // Loading has already wrapped any other pattern of the structure namespace in a grammar
        // with a start, so this refuses roots outside that namespace.
        if (!IsRelaxNGElement(root, QStringLiteral("grammar")))
            throw QuintleException(SConverterCannotFindGrammar.get(),
                                   {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(BaseSchemaURL)});
        // The cache is built on the simplified tree, where includes are expanded and defines of
        // the same name combined.
        const Ref<CyGrammarVisitor> visitor = New<CyGrammarVisitor>(New<CyRef2DefineCache>(root), writer);
        // The order matters: the fake types exist while the walk declares elements, and are
        // cleared before the real ones are created.
        visitor->CreateFakeComplexTypes(root);
        TyVisitedNodes visited;
        visitor->VisitNode(nullptr, root, {TySearchGroupMember::SearchAttributes, TySearchGroupMember::SearchElements},
                           {}, visited);
        visitor->ClearComplexTypes();
        visitor->CreateRealComplexTypes(root);
        WriteNamespaces(*writer, root, namespacePrefixes);
        // The list holds the main schema's URL as well as those of the documents it references.
        for (int32_t i = 0, count = schemaURLs->getCount(); i < count; ++i)
            writer->AddSchemaNode(schemaURLs->getValues(i));
        // The close handler runs before the flush, so a CyExceptionBase thrown by it makes the
        // translation fail with Flush never reached.
        DoClose(NamespaceURI, BaseSchemaURL);
        writer->Flush();
        return true;
    } catch (const CyExceptionBase &E) {
        XMLErr = New<CyXMLErr>(BaseSchemaURL, FullMessage(E), TyXMLErrSeverity::errError);
        return false;
    }
}

// Handlers are optional; calling an empty std::function would throw, hence the test here and in
// the two methods below.
void CyRelaxNG2Syntax::DoOpen(const QString &NamespaceURI, const QString &URL) {
    if (_OnOpen)
        _OnOpen(Ref<IyObject>(this), NamespaceURI, URL);
}

void CyRelaxNG2Syntax::DoClose(const QString &NamespaceURI, const QString &URL) {
    if (_OnClose)
        _OnClose(Ref<IyObject>(this), NamespaceURI, URL);
}

void CyRelaxNG2Syntax::DoProcess(const QString &NamespaceURI, const QString &URL, const QString &Name) {
    if (_OnProcess)
        _OnProcess(Ref<IyObject>(this), NamespaceURI, URL, Name);
}
