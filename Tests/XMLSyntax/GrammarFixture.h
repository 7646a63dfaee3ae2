#pragma once
// Small helpers of the grammar tests: writers that keep their DOM in memory,
// grammar documents loaded from text, and a compact text form of a subtree
// so a content model reads as "sequence(element[a],optional(element[b]))".

#include "IO/Blob_y.h"
#include "Support/TestPaths.h"
#include "XMLSyntax/XMLSyntaxWriter_xT.h"
#include "XMLSyntax/XMLSyntax_xT.h"

#include <QFile>

inline void PrintTo(const QString &S, std::ostream *Os) { *Os << '"' << S.toStdString() << '"'; }

namespace GrammarFixture {

inline const QString DT = QStringLiteral("{http://www.w3.org/2001/XMLSchema-datatypes}");
inline QString Dt(const char *Local) { return DT + QString::fromUtf8(Local); }

inline Ref<TxXMLSyntaxWriter>
NewWriter(TyXMLSyntaxWriterSchemaType SchemaType = TyXMLSyntaxWriterSchemaType::swXMLSchema,
          const QString &NamespaceURI = QString(), const Ref<IyBlob> &Blob = nullptr) {
    return New<TxXMLSyntaxWriter>(Blob, nullptr, QStringLiteral("22.7"), NamespaceURI,
                                  QStringLiteral("file:///s/a.xsd"), QString(), SchemaType);
}

inline QString Attr(const Ref<IyDOMNode> &Node, const char *Name) {
    return Node.as<IyDOMElement>()->getAttribute(QString::fromUtf8(Name));
}

// Name and, in brackets, the "name" attribute when there is one; children in
// parentheses.
inline QString Shape(const Ref<IyDOMNode> &Node) {
    QString text = Node->getNodeName();
    Ref<IyDOMElement> e = Node.as<IyDOMElement>();
    if (e && e->hasAttribute(QStringLiteral("name")))
        text += u'[' + e->getAttribute(QStringLiteral("name")) + u']';
    QStringList children;
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
        children << Shape(c);
    if (!children.isEmpty())
        text += u'(' + children.join(u',') + u')';
    return text;
}

// The children's shapes joined by ",".
inline QString ChildShapes(const Ref<IyDOMNode> &Node) {
    QStringList children;
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
        children << Shape(c);
    return children.join(u',');
}

// The value of one attribute of each child, joined by ",".
inline QString ChildValues(const Ref<IyDOMNode> &Node, const char *Name) {
    QStringList values;
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
        values << Attr(c, Name);
    return values.join(u',');
}

inline Ref<IyBlob> BlobOf(const QByteArray &Bytes) {
    Ref<IyBlob> blob = New<CyBlobByMemory>();
    Ref<IyOutputStream> out = blob->CreateOutputStream();
    out->Write(Bytes.constData(), Bytes.size());
    ReleaseStream(out);
    return blob;
}

inline QByteArray BytesOf(const Ref<IyBlob> &Blob) {
    Ref<IyInputStream> in = Blob->CreateInputStream();
    QByteArray bytes;
    char buffer[4096];
    for (Int64 n; (n = in->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

inline Ref<TxXMLSyntax> SyntaxOf(const QByteArray &Bytes) { return New<TxXMLSyntax>(BlobOf(Bytes)); }

inline QByteArray DataFile(const char *Name) {
    QFile f(TestDataPath("/XMLSyntax/") + QString::fromUtf8(Name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Flushes the writer into a blob and loads the result as a grammar document.
inline Ref<TxXMLSyntax> Finish(const Ref<TxXMLSyntaxWriter> &Writer, const Ref<IyBlob> &Blob) {
    Writer->Flush();
    return New<TxXMLSyntax>(Blob);
}

// The writer's grammar as text, loaded back as a grammar document.
inline Ref<TxXMLSyntax> Reloaded(const Ref<TxXMLSyntaxWriter> &Writer) {
    return SyntaxOf(Writer->getSyntax()->getOwnerDocument()->getXML().toUtf8());
}

} // namespace GrammarFixture
