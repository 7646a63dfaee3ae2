#pragma once
// SAX content handlers that collect one XML Schema annotation (replayed by
// the schema model as a SAX document) and hand its text and documentation
// sources to the grammar writer as the pending texts of the next attribute,
// attribute type, element or element type. The annotation text is all
// character data of the annotation in document order; the documentation is
// the source attributes of its xs:documentation children, joined.

#include "DOM/MSXML/SAXReader.h"
#include "XMLSyntax/XMLSyntaxWriter_xI.h"

class TxXMLSyntaxWriterAnnotationBase : public CyObject, public virtual IySAXContentHandler {
public:
    explicit TxXMLSyntaxWriterAnnotationBase(const Ref<IxXMLSyntaxWriter> &XMLSyntaxWriter)
        : _XMLSyntaxWriter(XMLSyntaxWriter) {}

    void putDocumentLocator(const Ref<IySAXLocator> &) override {}
    bool startDocument() override;
    bool endDocument() override;
    bool startPrefixMapping(const QString &, const QString &) override { return true; }
    bool endPrefixMapping(const QString &) override { return true; }
    bool startElement(const QString &NamespaceURI, const QString &LocalName, const QString &QName,
                      const Ref<IySAXAttributes> &Attributes) override;
    bool endElement(const QString &, const QString &, const QString &) override { return true; }
    bool characters(const QString &Chars) override;
    bool ignorableWhitespace(const QString &) override { return true; }
    bool processingInstruction(const QString &, const QString &) override { return true; }
    bool skippedEntity(const QString &) override { return true; }

protected:
    // The writer's pair of operations for this handler's kind.
    virtual void Deliver(const QString &Annotation, const QString &Documentation) = 0;
    Ref<IxXMLSyntaxWriter> _XMLSyntaxWriter;

private:
    QString _Annotation;
    QString _Documentation;
};

class TxXMLSyntaxWriterAttributeAnnotation : public TxXMLSyntaxWriterAnnotationBase {
public:
    using TxXMLSyntaxWriterAnnotationBase::TxXMLSyntaxWriterAnnotationBase;

protected:
    void Deliver(const QString &Annotation, const QString &Documentation) override;
};

class TxXMLSyntaxWriterAttributeTypeAnnotation : public TxXMLSyntaxWriterAnnotationBase {
public:
    using TxXMLSyntaxWriterAnnotationBase::TxXMLSyntaxWriterAnnotationBase;

protected:
    void Deliver(const QString &Annotation, const QString &Documentation) override;
};

class TxXMLSyntaxWriterElementAnnotation : public TxXMLSyntaxWriterAnnotationBase {
public:
    using TxXMLSyntaxWriterAnnotationBase::TxXMLSyntaxWriterAnnotationBase;

protected:
    void Deliver(const QString &Annotation, const QString &Documentation) override;
};

class TxXMLSyntaxWriterElementTypeAnnotation : public TxXMLSyntaxWriterAnnotationBase {
public:
    using TxXMLSyntaxWriterAnnotationBase::TxXMLSyntaxWriterAnnotationBase;

protected:
    void Deliver(const QString &Annotation, const QString &Documentation) override;
};
