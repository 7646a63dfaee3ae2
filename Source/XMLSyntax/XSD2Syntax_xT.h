#pragma once
// XML Schema to grammar. The main schema document is loaded into a DOM,
// stripped of what an XML Schema 1.0 compiler refuses
// (PrepareXMLSchemaDocument), compiled from memory under its URL into the
// schema model (what it includes, imports and redefines comes through the
// redirector), and the compiled components of every namespace are written
// through the grammar writer. The walkers are in XSD2Syntax_xT_Components.cpp
// and XSD2Syntax_xT_SimpleTypes.cpp, the preparation in
// XSD2Syntax_xT_Prepare.cpp.

#include "DOM/SchemaModel/SchemaModel.h"
#include "IO/Blob_y.h"
#include "IO/Path_y.h"
#include "XML/XMLError_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLSyntax/XMLSyntaxWriter_xI.h"

#include <QHash>
#include <QSet>

#include <functional>

class IxXSD2Syntax;

using TxXSD2SyntaxOpen =
    std::function<void(const Ref<IxXSD2Syntax> &Sender, const QString &NamespaceURI, const QString &URL)>;
using TxXSD2SyntaxProcess = std::function<void(const Ref<IxXSD2Syntax> &Sender, const QString &NamespaceURI,
                                               const QString &URL, const QString &Name)>;
using TxXSD2SyntaxClose =
    std::function<void(const Ref<IxXSD2Syntax> &Sender, const QString &NamespaceURI, const QString &URL)>;

class IxXSD2Syntax : public virtual IxObject {
public:
    // True: the grammar was written and stored, the error cleared. False:
    // nothing was stored and the error holds the reason, for the schema's URL.
    virtual bool TranslateURL(const QString &Version, const QString &BaseURL, const Ref<IyInputStream> &InputStream,
                              const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                              Ref<IyXMLErr> &XMLErr) = 0;
    virtual bool TranslateURL(const QString &Version, const QString &BaseURL, const Ref<IyInputStream> &InputStream,
                              const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                              Ref<IyXMLError> &XMLError) = 0;
    // The schema read from the URL through the redirector.
    virtual bool TranslateURL(const QString &Version, const QString &URL, const Ref<IyBlob> &XMLSyntaxBlob,
                              const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, Ref<IyXMLErr> &XMLErr) = 0;
    virtual bool TranslateURL(const QString &Version, const QString &URL, const Ref<IyBlob> &XMLSyntaxBlob,
                              const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, Ref<IyXMLError> &XMLError) = 0;
    virtual void DoOpen(const QString &NamespaceURI, const QString &URL) = 0;
    virtual void DoClose(const QString &NamespaceURI, const QString &URL) = 0;
    virtual TxXSD2SyntaxOpen getOnOpen() = 0;
    virtual void setOnOpen(const TxXSD2SyntaxOpen &Value) = 0;
    // Kept for the converters' common shape; never raised.
    virtual TxXSD2SyntaxProcess getOnProcess() = 0;
    virtual void setOnProcess(const TxXSD2SyntaxProcess &Value) = 0;
    // Only after a successful translation.
    virtual TxXSD2SyntaxClose getOnClose() = 0;
    virtual void setOnClose(const TxXSD2SyntaxClose &Value) = 0;
};

class TxXSD2Syntax : public TxObject, public virtual IxXSD2Syntax {
public:
    bool TranslateURL(const QString &Version, const QString &BaseURL, const Ref<IyInputStream> &InputStream,
                      const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                      Ref<IyXMLErr> &XMLErr) override;
    bool TranslateURL(const QString &Version, const QString &BaseURL, const Ref<IyInputStream> &InputStream,
                      const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                      Ref<IyXMLError> &XMLError) override;
    bool TranslateURL(const QString &Version, const QString &URL, const Ref<IyBlob> &XMLSyntaxBlob,
                      const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, Ref<IyXMLErr> &XMLErr) override;
    bool TranslateURL(const QString &Version, const QString &URL, const Ref<IyBlob> &XMLSyntaxBlob,
                      const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, Ref<IyXMLError> &XMLError) override;
    void DoOpen(const QString &NamespaceURI, const QString &URL) override;
    void DoClose(const QString &NamespaceURI, const QString &URL) override;
    TxXSD2SyntaxOpen getOnOpen() override { return _OnOpen; }
    void setOnOpen(const TxXSD2SyntaxOpen &Value) override { _OnOpen = Value; }
    TxXSD2SyntaxProcess getOnProcess() override { return _OnProcess; }
    void setOnProcess(const TxXSD2SyntaxProcess &Value) override { _OnProcess = Value; }
    TxXSD2SyntaxClose getOnClose() override { return _OnClose; }
    void setOnClose(const TxXSD2SyntaxClose &Value) override { _OnClose = Value; }

    // The walkers, public for the tests that drive them over a writer of
    // their own (CreateWriterAndHandlers's counterpart).
    void UseWriter(const Ref<IxXMLSyntaxWriter> &XMLSyntaxWriter);
    void Schema2Syntax(const Ref<IySchema> &Schema);
    static QString GetQualifiedName(const Ref<IySchemaItem> &Item);
    // Numbered in order of first use within one translation, so the grammar
    // file is the same on every run.
    QString GetNamelessTypeName(const Ref<IySchemaType> &Type, const QString &NamespaceURI);
    Ref<IyDOMNode> Occurrence2Syntax(const Ref<IyDOMNode> &Parent, const Ref<IySchemaParticle> &Particle);
    void Element2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaElement> &Element);
    void Attribute2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaAttribute> &Attribute);
    void GlobalType2Syntax(const Ref<IySchemaType> &Type);
    void Type2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaType> &Type);
    void NamelessComplexType2Syntax(const Ref<IySchemaType> &Type, const QString &NamespaceURI);
    void ComplexTypeContent2Syntax(const Ref<IyDOMNode> &Item, const Ref<IySchemaComplexType> &Type);
    void ModelGroup2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaModelGroup> &Group);
    void Particle2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaParticle> &Particle);
    void Any2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaAny> &Any);

    void SimpleType2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaType> &Type);
    void UnionMembers2Syntax(const Ref<IyDOMNode> &UnionType, const Ref<IySchemaType> &Type);
    static Ref<IyFastStringDictionary> GetTypeEnumerations(const Ref<IySchemaType> &Type);
    static Ref<IyFastStringDictionary> GetBuiltInEnumerations(const QString &UniversalName);

private:
    bool Translate(const QString &Version, const QString &BaseURL, const Ref<IyInputStream> &InputStream,
                   const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                   Ref<IyXMLError> &XMLError);
    void WriteAnnotations(const Ref<IySchemaItem> &Item, const Ref<IySAXContentHandler> &ItemHandler,
                          const Ref<IySchemaType> &Type, const Ref<IySAXContentHandler> &TypeHandler);

    Ref<IyFastNativeUIntDictionary> _GlobalTypes;
    // The generated names of the anonymous complex types written so far.
    QSet<QString> _NamelessTypes;
    QHash<UInt64, int32_t> _NamelessNumbers;
    Ref<IxXMLSyntaxWriter> _XMLSyntaxWriter;
    Ref<IySAXContentHandler> _XMLSyntaxWriterAttributeAnnotation;
    Ref<IySAXContentHandler> _XMLSyntaxWriterAttributeTypeAnnotation;
    Ref<IySAXContentHandler> _XMLSyntaxWriterElementAnnotation;
    Ref<IySAXContentHandler> _XMLSyntaxWriterElementTypeAnnotation;
    TxXSD2SyntaxOpen _OnOpen;
    TxXSD2SyntaxProcess _OnProcess;
    TxXSD2SyntaxClose _OnClose;
};

// Edits the loaded main schema document so that an XML Schema 1.0 compiler
// takes it; may clear the target namespace. The document's selection
// namespaces must bind xs to the XML Schema namespace.
void PrepareXMLSchemaDocument(QString &TargetNamespace, const Ref<IyDOMDocument> &XMLDOMDocument);
void RemoveXSD11Attributes(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &ElementName,
                           const QString &AttributeName);
void RemoveXSD11Elements(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &ElementName);
