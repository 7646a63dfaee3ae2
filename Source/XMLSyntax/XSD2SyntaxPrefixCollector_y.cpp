#include "XMLSyntax/XSD2SyntaxPrefixCollector_y.h"

#include "XML/MSSAX_xT.h"

CyXSD2SyntaxPrefixCollector::CyXSD2SyntaxPrefixCollector(const QString &URL) : _Mappings(New<CyFastStringAssoc>()) {
    const Ref<TxMSSAX> reader = New<TxMSSAX>(false, false, false, TxDeclarationHandlerOptions(),
                                             TxLexicalHandlerOptions());
    // A later declaration of the same URI replaces the earlier prefix.
    reader->setOnStartPrefixMapping([this](const Ref<IxMSSAX> &, QStringView Prefix, QStringView URI, bool &) {
        _Mappings->setValuesByID(URI.toString(), Prefix.toString());
    });
    // The root's declarations come before it; nothing below it counts.
    reader->setOnStartElement([](const Ref<IxMSSAX> &, QStringView, QStringView, QStringView,
                                 const Ref<IxMSSAXAttributes> &, bool &Quit) { Quit = true; });
    reader->ParseURL(URL, TxMSSAXDocType::dtXML);
}
