/*
 * Gathers text between the start and end of a SAX document, then passes both results to the writer
 * in one step. The base class does the gathering, and each subclass only picks the pair of writer
 * calls. Nothing reaches the writer before endDocument.
 */
#include "XMLSyntax/XMLSyntaxWriterAnnotation_xT.h"

// Clearing here lets one handler serve several documents without carrying text over.
bool TxXMLSyntaxWriterAnnotationBase::startDocument() {
    _Annotation.clear();
    _Documentation.clear();
    return true;
}

// Delivers even when both strings are empty.
bool TxXMLSyntaxWriterAnnotationBase::endDocument() {
    Deliver(_Annotation, _Documentation);
    return true;
}

bool TxXMLSyntaxWriterAnnotationBase::startElement(const QString &NamespaceURI, const QString &LocalName,
                                                   const QString &, const Ref<IySAXAttributes> &Attributes) {
    // Matches at any depth. Sources are appended without a separator, so "a" then "b" gives "ab".
    if (NamespaceURI == u"http://www.w3.org/2001/XMLSchema" && LocalName == u"documentation" && Attributes)
        _Documentation += Attributes->getValueFromQName(QStringLiteral("source"));
    return true;
}

// Appends because SAX may split one run of text over several calls.
bool TxXMLSyntaxWriterAnnotationBase::characters(const QString &Chars) {
    _Annotation += Chars;
    return true;
}

void TxXMLSyntaxWriterAttributeAnnotation::Deliver(const QString &Annotation, const QString &Documentation) {
    _XMLSyntaxWriter->WriteAttributeAnnotation(Annotation);
    _XMLSyntaxWriter->WriteAttributeDocumentation(Documentation);
}

void TxXMLSyntaxWriterAttributeTypeAnnotation::Deliver(const QString &Annotation, const QString &Documentation) {
    _XMLSyntaxWriter->WriteAttributeTypeAnnotation(Annotation);
    _XMLSyntaxWriter->WriteAttributeTypeDocumentation(Documentation);
}

void TxXMLSyntaxWriterElementAnnotation::Deliver(const QString &Annotation, const QString &Documentation) {
    _XMLSyntaxWriter->WriteElementAnnotation(Annotation);
    _XMLSyntaxWriter->WriteElementDocumentation(Documentation);
}

void TxXMLSyntaxWriterElementTypeAnnotation::Deliver(const QString &Annotation, const QString &Documentation) {
    _XMLSyntaxWriter->WriteElementTypeAnnotation(Annotation);
    _XMLSyntaxWriter->WriteElementTypeDocumentation(Documentation);
}
