/*
 * Declares the footprint as an interface and its implementing class, together with six views that
 * each answer the questions of one schema or transformation language. The constructor runs the
 * pre-parse, and most getters then hand back stored fields. The views are built from the iterator
 * the parse leaves behind, and a scan past the root moves that iterator on, so root attributes
 * have to be read before it. Views the document did not fill are made when a view is first asked
 * for, under a once flag. The factories at the end build the views, which merge references with
 * the footprint's base URL.
 */
#pragma once
// The footprint of a document: a bounded pre-parse of its prolog and root
// element start tag. It keeps the XML declaration, the DOCTYPE, the schemas
// the document names, the root element's name, namespace and prefix
// mappings, the root element's schema and a view for schema and
// transformation languages. A malformed prolog never raises to the caller:
// the footprint keeps one located error instead.

#include "Collections/Fast/FastAssoc_y.h"
#include "Collections/Fast/FastDictionary_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "XML/FiletypeID_y.h"
#include "XML/Location_y.h"
#include "XML/RelaxNCSchemas_y.h"
#include "XML/RelaxNGSchemas_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLIterator_y.h"
#include "XML/XMLModels_y.h"
#include "XML/XMLSchemas_y.h"

#include <mutex>

// With foRootOnly the views for XML Schema, RELAX NG, Schematron and XProc read the root element's
// attributes and skip the scan for includes, imports and variables. The XSLT view ignores the
// option and scans in both modes.
enum class TyXMLFootprintOptionsType : uint8_t { foFull, foRootOnly };
// The footprint starts out with NoDTD, so that value also stands when the parse ends before it has
// met a DOCTYPE.
enum class TyXMLFootprintDTDPresentType : uint8_t { ExternalDTD, InternalDTD, NoDTD };

// The file-type detector's options; the footprint passes them on to the
// root element schema rules.
struct TyFiletypeDetectorOptionsType {
    bool AddXSLTDefaultNamespaces = false;
    bool AddXSLTOutputNamespace = false;
    // The text is only the start of a document still loading: its schemas
    // are settled once the whole text is in, and asking the catalogs and the
    // frameworks (which load the schema reader) only delays its first screen.
    bool OnlyStartOfText = false;
};

// Namespaces the footprint and its views decide by.
inline constexpr char16_t cNamespaceRelaxNG[] = u"http://relaxng.org/ns/structure/1.0";
// The views compare namespaces as exact strings. A schema written in another Schematron namespace
// gets no includes and no variable names from the scan, while its root attributes are still found
// by local name.
inline constexpr char16_t cNamespaceSchematron[] = u"http://purl.oclc.org/dsdl/schematron";
inline constexpr char16_t cNamespaceXMLSchema[] = u"http://www.w3.org/2001/XMLSchema";
inline constexpr char16_t cNamespaceXMLSchemaInstance[] = u"http://www.w3.org/2001/XMLSchema-instance";
// Qualifies the minVersion attribute that the XML Schema view looks up on the root. An attribute
// of the same name in no namespace is not considered.
inline constexpr char16_t cNamespaceXMLSchemaVersioning[] = u"http://www.w3.org/2007/XMLSchema-versioning";
// XProc 1.0 and 3.0 share this namespace, so it cannot tell them apart: the version has to come
// from the root's version attribute.
inline constexpr char16_t cNamespaceXProc[] = u"http://www.w3.org/ns/xproc";
// XSLT 1.0, 2.0 and 3.0 share this namespace as well; see getVersion for what separates them.
inline constexpr char16_t cNamespaceXSLT[] = u"http://www.w3.org/1999/XSL/Transform";
inline constexpr char16_t cNamespaceXHTML[] = u"http://www.w3.org/1999/xhtml";

// ---------------------------------------------------------------------------
// Language views. A view that does not apply is an empty one.

class IyXMLFootprintAsXSLTStylesheet : public virtual IyObject {
public:
    // Holders for the stylesheet analysis (Clark name to declaring element);
    // the view only stores what it is given.
    using TyDictionary = Ref<IyFastObjectDictionary<IyObject>>;
    // Null until the matching setter was called: the view makes no dictionary of its own for this
    // or the other TyDictionary holders, so a reader has to expect null before the analysis ran.
    virtual TyDictionary getAccumulatorClarkNamesStatic() = 0;
    // Replaces the held reference without a lock. Threads that share a footprint have to order
    // this call against the getter themselves. The setters are also the reason why an XSLT view
    // belongs to one footprint and is not shared.
    virtual void setAccumulatorClarkNamesStatic(const TyDictionary &Value) = 0;
    virtual TyDictionary getAttributeSetClarkNamesStatic() = 0;
    virtual void setAttributeSetClarkNamesStatic(const TyDictionary &Value) = 0;
    virtual TyDictionary getCharacterMapClarkNamesStatic() = 0;
    virtual void setCharacterMapClarkNamesStatic(const TyDictionary &Value) = 0;
    virtual TyDictionary getFunctionClarkNamesStatic() = 0;
    virtual void setFunctionClarkNamesStatic(const TyDictionary &Value) = 0;
    virtual TyDictionary getFunctionMustBeStaticClarkNamesStatic() = 0;
    virtual void setFunctionMustBeStaticClarkNamesStatic(const TyDictionary &Value) = 0;
    // Absolute URLs, merged with the document's URL and then passed through the resolver, so a
    // text here can differ from the href as written. Treat the set as read-only: an empty one may
    // be the same object for many stylesheets.
    virtual Ref<IyFastStringDictionary> getImportHRefs() = 0;
    virtual Ref<IyFastStringDictionary> getImportSchemaSchemaLocations() = 0;
    virtual Ref<IyFastStringDictionary> getIncludeHRefs() = 0;
    // The output values are gathered over the output elements that precede the first function or
    // template. Each attribute is kept separately, and a later element overwrites only the ones it
    // gives.
    virtual QString getOutputDoctypePublic() = 0;
    virtual QString getOutputDoctypeSystem() = 0;
    virtual QString getOutputEncoding() = 0;
    virtual QString getOutputHTMLVersion() = 0;
    virtual QString getOutputMethod() = 0;
    virtual TyDictionary getOutputClarkNamesStatic() = 0;
    virtual void setOutputClarkNamesStatic(const TyDictionary &Value) = 0;
    // The version attribute of an output element, which describes the serialized result; the
    // stylesheet's own version is getVersion.
    virtual QString getOutputVersion() = 0;
    virtual TyDictionary getParameterClarkNamesStatic() = 0;
    virtual void setParameterClarkNamesStatic(const TyDictionary &Value) = 0;
    virtual TyDictionary getTemplateClarkModesStatic() = 0;
    virtual void setTemplateClarkModesStatic(const TyDictionary &Value) = 0;
    virtual TyDictionary getTemplateClarkNamesStatic() = 0;
    virtual void setTemplateClarkNamesStatic(const TyDictionary &Value) = 0;
    virtual TyDictionary getVariableClarkNamesStatic() = 0;
    virtual void setVariableClarkNamesStatic(const TyDictionary &Value) = 0;
    virtual TyDictionary getVariableMustBeStaticClarkNamesStatic() = 0;
    virtual void setVariableMustBeStaticClarkNamesStatic(const TyDictionary &Value) = 0;
    // Filled only when the root element itself is in the XSLT namespace. A document whose root is
    // a literal result element leaves it empty.
    virtual QString getVersion() = 0;
    // The document's prefix mappings with the empty prefix rebound to the xpath-default-namespace
    // value, or to no namespace when the root gives none. Use it for names inside XPath
    // expressions, and getXMLPrefixMappings for element names.
    virtual Ref<IyXMLPrefixMappings> getXMLPrefixMappingsWithXPathDefaultNamespace() = 0;
    virtual QString getXPathDefaultNamespaceURI() = 0;
};

class IyXMLFootprintAsXMLSchema : public virtual IyObject {
public:
    // Maps the namespace of an import to its resolved location. An import without a schemaLocation
    // has no entry, so a missing namespace here does not prove that the schema does not import it.
    virtual Ref<IyFastStringAssoc> getImportSchemaLocations() = 0;
    virtual Ref<IyFastStringDictionary> getIncludeSchemaLocations() = 0;
    // 1.0 when the attribute is absent or is not a number, so callers can compare the value
    // without testing for a missing one.
    virtual double getMinVersion() = 0;
    virtual Ref<IyFastStringDictionary> getRedefineSchemaLocations() = 0;
    // Outer whitespace is cut and inner line breaks and tabs become spaces; runs of inner spaces
    // are not collapsed.
    virtual QString getTargetNamespaceURI() = 0;
    virtual QString getVersion() = 0;
};

class IyXMLFootprintAsRelaxNGSchema : public virtual IyObject {
public:
    virtual Ref<IyFastStringDictionary> getExternalRefHRefs() = 0;
    virtual Ref<IyFastStringDictionary> getIncludeHRefs() = 0;
    // Taken from a grammar root only; with any other root element the string stays empty.
    virtual QString getNS() = 0;
};

class IyXMLFootprintAsRelaxNCSchema : public virtual IyObject {
public:
    virtual QString getNS() = 0;
};

class IyXMLFootprintAsSchematronSchema : public virtual IyObject {
public:
    // True only for the word "true", with outer whitespace ignored; "1" gives false.
    virtual bool getAbstract() = 0;
    virtual Ref<IyFastStringDictionary> getIncludeHRefs() = 0;
    // Names of the let elements at any depth below the root, without their scope. A name declared
    // inside one rule stands beside the names of the whole schema.
    virtual Ref<IyFastStringDictionary> getVariableNames() = 0;
    virtual QString getQueryBinding() = 0;
    virtual QString getSchematronEdition() = 0;
};

class IyXMLFootprintAsXProcScript : public virtual IyObject {
public:
    virtual Ref<IyFastStringDictionary> getImportHRefs() = 0;
    virtual Ref<IyFastStringDictionary> getVariableNames() = 0;
    virtual QString getVersion() = 0;
    // "3.0" for version 3.0, otherwise "1.0".
    virtual QString getVersionForced() = 0;
};

// ---------------------------------------------------------------------------

class IyXMLFootprint : public virtual IyObject {
public:
    virtual QString MergeURL(const QString &AbsoluteOrRelativeURL) = 0;
    virtual QString MergeURLLoose(const QString &AbsoluteOrRelativeURLLoose) = 0;
    // Null when neither the pre-parse nor the decoding reported an error, so test it before use.
    // Fields read before the error may still hold values.
    virtual Ref<IyXMLErr> getError() = 0;
    virtual Ref<IyURL> getURL() = 0;
    virtual bool getURLIsReal() = 0;
    // Starts at -1 and keeps that value when the parse never reaches the data, as do the root
    // element's line and position.
    virtual int32_t getDataStartsAtLine() = 0;
    virtual bool getDataStartsWithXMLBracket() = 0;
    virtual QString getXMLEncoding() = 0;
    virtual QString getXMLStandalone() = 0;
    virtual QString getXMLVersion() = 0;
    virtual Ref<IyXMLModels> getXMLModels() = 0;
    virtual QString getXMLStylesheet() = 0;
    virtual Ref<IyLocation> getXMLStylesheetLocation() = 0;
    virtual TyXMLFootprintDTDPresentType getDoctypePresent() = 0;
    virtual QString getDoctypeName() = 0;
    virtual QString getDoctypePublicID() = 0;
    virtual QString getDoctypeSystemID() = 0;
    virtual QString getDoctypeSystemIDLiteral() = 0;
    virtual Ref<IyLocation> getDoctypeSystemIDLiteralLocation() = 0;
    virtual Ref<IyRelaxNCSchemas> getRelaxNCSchemas() = 0;
    virtual Ref<IyRelaxNGSchemas> getRelaxNGSchemas() = 0;
    virtual Ref<IyXMLSchemas> getXMLSchemas() = 0;
    // Reports the validity flag of the parsed name, whereas getHasRootElement asks whether a local
    // name was stored. The two are separate questions: a name may be present without being valid.
    virtual bool getRootElementIsValid() = 0;
    virtual int32_t getRootElementLine() = 0;
    virtual int32_t getRootElementLinepos() = 0;
    virtual QString getRootElementLocalName() = 0;
    virtual QString getRootElementNamespaceURI() = 0;
    virtual QString getRootElementNamespaceVersion() = 0;
    virtual QString getRootElementXProcVersion() = 0;
    virtual QString getRootElementXSLTVersion() = 0;
    virtual QString getRootElementPrefix() = 0;
    // Settled by the root element schema rules through setRootElementSchemaURL, not by a plain
    // read of the document; empty until they set it.
    virtual QString getRootElementSchemaURL() = 0;
    virtual Ref<IyXMLPrefixMappings> getXMLPrefixMappings() = 0;
    virtual QString getDefaultNamespaceURI() = 0;
    virtual Ref<IyXMLFootprintAsRelaxNCSchema> getAsRelaxNCSchema() = 0;
    virtual Ref<IyXMLFootprintAsRelaxNGSchema> getAsRelaxNGSchema() = 0;
    virtual Ref<IyXMLFootprintAsSchematronSchema> getAsSchematronSchema() = 0;
    virtual Ref<IyXMLFootprintAsXMLSchema> getAsXMLSchema() = 0;
    virtual Ref<IyXMLFootprintAsXProcScript> getAsXProcScript() = 0;
    virtual Ref<IyXMLFootprintAsXSLTStylesheet> getAsXSLTStylesheet() = 0;
    virtual bool getHasDTDFileExt() = 0;
    virtual bool getHasJSONFileExt() = 0;
    virtual bool getHasRelaxNCSchemaFileExt() = 0;
    virtual bool getHasDoctype() = 0;
    virtual bool getHasRootElement() = 0;
    virtual bool getHasHTMLRootElement() = 0;
    virtual bool getHasXMLProlog() = 0;
    virtual TyFiletypeID getID() = 0;
};

// Holds the parsed fields and fills in missing views on request. The once flag among its members
// makes the class neither copyable nor movable, so it is passed around by Ref.
class CyXMLFootprint : public CyObject, public virtual IyXMLFootprint {
public:
    // InputStream delivers UTF-16LE text. All work is done here.
    CyXMLFootprint(const Ref<IyURL> &BaseURL, bool BaseURLIsReal, const Ref<IyInputStream> &InputStream,
                   const TyFiletypeDetectorOptionsType &FiletypeDetectorOptions,
                   TyXMLFootprintOptionsType XMLFootprintOptions);

    // The input is UTF-16LE, where a code unit takes two bytes: 1000000 bytes of it hold 500000
    // units, and a character outside the basic plane uses two units.
    static constexpr Int64 MaxByteCountFull = 1000000;
    // A tenth of the full limit: 100000 bytes are 50000 UTF-16 code units.
    static constexpr Int64 MaxByteCountRootOnly = 100000;

    QString MergeURL(const QString &AbsoluteOrRelativeURL) override;
    QString MergeURLLoose(const QString &AbsoluteOrRelativeURLLoose) override;
    QString MergeURLNoWhitespace(const QString &AbsoluteOrRelativeURL);
    // A schema location as written (xsi:schemaLocation, xml-model): what a URI
    // reference cannot hold (spaces, letters outside ASCII) is escaped as its
    // UTF-8 bytes, then it is resolved against the document's URL.
    static QString EscapeURIReference(const QString &Reference);
    QString ResolveOrMergeSystemIDLoose(const QString &PublicID, const QString &SystemIDLoose);

    Ref<IyXMLErr> getError() override { return _Error; }
    Ref<IyURL> getURL() override { return _BaseURL; }
    bool getURLIsReal() override { return _BaseURLIsReal; }
    int32_t getDataStartsAtLine() override { return _DataStartsAtLine; }
    bool getDataStartsWithXMLBracket() override { return _DataStartsWithXMLBracket; }
    QString getXMLEncoding() override { return _XMLEncoding; }
    QString getXMLStandalone() override { return _XMLStandalone; }
    QString getXMLVersion() override { return _XMLVersion; }
    Ref<IyXMLModels> getXMLModels() override { return _XMLModels; }
    QString getXMLStylesheet() override { return _XMLStylesheet; }
    Ref<IyLocation> getXMLStylesheetLocation() override { return _XMLStylesheetLocation; }
    TyXMLFootprintDTDPresentType getDoctypePresent() override { return _DoctypePresent; }
    QString getDoctypeName() override { return _DoctypeName; }
    QString getDoctypePublicID() override { return _DoctypePublicID; }
    QString getDoctypeSystemID() override { return _DoctypeSystemID; }
    QString getDoctypeSystemIDLiteral() override { return _DoctypeSystemIDLiteral; }
    Ref<IyLocation> getDoctypeSystemIDLiteralLocation() override { return _DoctypeSystemIDLiteralLocation; }
    Ref<IyRelaxNCSchemas> getRelaxNCSchemas() override { return _RelaxNCSchemas; }
    Ref<IyRelaxNGSchemas> getRelaxNGSchemas() override { return _RelaxNGSchemas; }
    Ref<IyXMLSchemas> getXMLSchemas() override { return _XMLSchemas; }
    bool getRootElementIsValid() override { return _RootElementName.IsValid; }
    int32_t getRootElementLine() override { return _RootElementLine; }
    int32_t getRootElementLinepos() override { return _RootElementLinepos; }
    QString getRootElementLocalName() override { return _RootElementName.LocalName; }
    QString getRootElementNamespaceURI() override { return _RootElementNamespaceURI; }
    QString getRootElementNamespaceVersion() override { return _RootElementNamespaceVersion; }
    QString getRootElementXProcVersion() override { return _RootElementXProcVersion; }
    QString getRootElementXSLTVersion() override { return _RootElementXSLTVersion; }
    QString getRootElementPrefix() override { return _RootElementPrefix; }
    QString getRootElementSchemaURL() override { return _RootElementSchemaURL; }
    Ref<IyXMLPrefixMappings> getXMLPrefixMappings() override { return _XMLPrefixMappings; }
    QString getDefaultNamespaceURI() override;
    // MakeEmptyViews runs before the field is read, here and in the five getters below. Returning
    // the field first could give null for a language the document does not use, and the call also
    // makes the views written by another thread visible to this one.
    Ref<IyXMLFootprintAsRelaxNCSchema> getAsRelaxNCSchema() override {
        MakeEmptyViews();
        return _AsRelaxNCSchema;
    }
    Ref<IyXMLFootprintAsRelaxNGSchema> getAsRelaxNGSchema() override {
        MakeEmptyViews();
        return _AsRelaxNGSchema;
    }
    Ref<IyXMLFootprintAsSchematronSchema> getAsSchematronSchema() override {
        MakeEmptyViews();
        return _AsSchematronSchema;
    }
    Ref<IyXMLFootprintAsXMLSchema> getAsXMLSchema() override {
        MakeEmptyViews();
        return _AsXMLSchema;
    }
    Ref<IyXMLFootprintAsXProcScript> getAsXProcScript() override {
        MakeEmptyViews();
        return _AsXProcScript;
    }
    Ref<IyXMLFootprintAsXSLTStylesheet> getAsXSLTStylesheet() override {
        MakeEmptyViews();
        return _AsXSLTStylesheet;
    }
    bool getHasDTDFileExt() override;
    bool getHasJSONFileExt() override;
    bool getHasRelaxNCSchemaFileExt() override;
    bool getHasDoctype() override;
    bool getHasRootElement() override { return !_RootElementName.LocalName.isEmpty(); }
    bool getHasHTMLRootElement() override;
    bool getHasXMLProlog() override;
    TyFiletypeID getID() override;

    // The detector's report of an invalid byte that ended the decoded text
    // early; kept when the pre-parse found no error of its own. Called only
    // before the footprint is handed out.
    void KeepDecodingError(const Ref<IyXMLErr> &Error) {
        // The first error wins: one found by the pre-parse has a place in the prolog or root tag
        // and must not be replaced by the later report. The write takes no lock.
        if (!_Error)
            _Error = Error;
    }
    // Used by the root element schema rules, which settle it.
    void setRootElementSchemaURL(const QString &Value) { _RootElementSchemaURL = Value; }
    // A reference into the footprint, valid only as long as the footprint lives.
    const TyFiletypeDetectorOptionsType &getFiletypeDetectorOptions() const { return _FiletypeDetectorOptions; }
    // The iterator after the pre-parse (the views and the schema rules read it).
    Ref<IyXMLIterator> getXMLIterator() { return _XMLIterator; }

private:
    // The base for every relative reference the views merge, which they fetch through getURL.
    Ref<IyURL> _BaseURL;
    bool _BaseURLIsReal;
    Ref<IyXMLErr> _Error;
    TyFiletypeDetectorOptionsType _FiletypeDetectorOptions;
    TyXMLFootprintOptionsType _XMLFootprintOptions;
    // One iterator serves the parse, the schema rules and the views. It has a single position, so
    // a view whose constructor scanned past the root leaves it standing elsewhere for the next
    // reader.
    Ref<IyXMLIterator> _XMLIterator;
    int32_t _DataStartsAtLine = -1;
    bool _DataStartsWithXMLBracket = false;
    QString _XMLEncoding, _XMLStandalone, _XMLVersion;
    Ref<IyXMLModels> _XMLModels;
    QString _XMLStylesheet;
    Ref<IyLocation> _XMLStylesheetLocation;
    TyXMLFootprintDTDPresentType _DoctypePresent = TyXMLFootprintDTDPresentType::NoDTD;
    QString _DoctypeName, _DoctypePublicID, _DoctypeSystemID, _DoctypeSystemIDLiteral;
    Ref<IyLocation> _DoctypeSystemIDLiteralLocation;
    Ref<IyRelaxNCSchemas> _RelaxNCSchemas;
    Ref<IyRelaxNGSchemas> _RelaxNGSchemas;
    Ref<IyXMLSchemas> _XMLSchemas;
    // -1 marks a root element that has not been found, which keeps it apart from a real line
    // number.
    int32_t _RootElementLine = -1;
    int32_t _RootElementLinepos = -1;
    TyName _RootElementName;
    // _RootElementSchemaURL is the one field of this group that code outside the class can change,
    // through its setter.
    QString _RootElementNamespaceURI, _RootElementNamespaceVersion, _RootElementXProcVersion, _RootElementXSLTVersion,
        _RootElementPrefix, _RootElementSchemaURL;
    Ref<IyXMLPrefixMappings> _XMLPrefixMappings;
    // The six view fields may be null after parsing; the getters close that gap. Code inside the
    // class that reads a field directly has to allow for null.
    Ref<IyXMLFootprintAsRelaxNCSchema> _AsRelaxNCSchema;
    Ref<IyXMLFootprintAsRelaxNGSchema> _AsRelaxNGSchema;
    Ref<IyXMLFootprintAsSchematronSchema> _AsSchematronSchema;
    Ref<IyXMLFootprintAsXMLSchema> _AsXMLSchema;
    Ref<IyXMLFootprintAsXProcScript> _AsXProcScript;
    Ref<IyXMLFootprintAsXSLTStylesheet> _AsXSLTStylesheet;

    // The processing instruction parser is a separate struct and writes its results straight into
    // the private fields, so renaming or retyping a field can affect it too.
    friend struct CyXMLFootprintPIParser;
    void Parse();
    void ParseNodes();
    void Resolve();
    bool ParseDoctype(const TyNode &Node);
    void ParseRootElement(const TyNode &Node);
    void Completion();
    // Empty: the views not made yet, each empty; else the views of the
    // document's language, read from the iterator.
    void CreateViews(const Ref<IyXMLIterator> &Iterator, bool Empty);
    // A document fills the views of its own language; the others are made
    // empty when first asked for (most footprints never are), once, also
    // when several threads share the footprint.
    void MakeEmptyViews() {
        // Threads that arrive while the views are being made wait for them. If CreateViews throws,
        // the flag stays unset, the exception reaches the caller and the next getter tries again.
        std::call_once(_EmptyViews, [this] { CreateViews(nullptr, true); });
    }
    // Guards only the views left empty by the parse; it says nothing about whether the document's
    // own view was made.
    std::once_flag _EmptyViews;
};

// Makes the six views; with a null iterator each is empty.
Ref<IyXMLFootprintAsRelaxNCSchema> CreateXMLFootprintAsRelaxNCSchema(CyXMLFootprint *XMLFootprint,
                                                                     TyXMLFootprintOptionsType Options,
                                                                     const Ref<IyXMLIterator> &XMLIterator);
// With a null iterator this returns one object shared by all footprints and does not use
// XMLFootprint or Options. The same holds for the Schematron, XML Schema and XProc factories.
Ref<IyXMLFootprintAsRelaxNGSchema> CreateXMLFootprintAsRelaxNGSchema(CyXMLFootprint *XMLFootprint,
                                                                     TyXMLFootprintOptionsType Options,
                                                                     const Ref<IyXMLIterator> &XMLIterator);
Ref<IyXMLFootprintAsSchematronSchema> CreateXMLFootprintAsSchematronSchema(CyXMLFootprint *XMLFootprint,
                                                                           TyXMLFootprintOptionsType Options,
                                                                           const Ref<IyXMLIterator> &XMLIterator);
Ref<IyXMLFootprintAsXMLSchema> CreateXMLFootprintAsXMLSchema(CyXMLFootprint *XMLFootprint,
                                                             TyXMLFootprintOptionsType Options,
                                                             const Ref<IyXMLIterator> &XMLIterator);
Ref<IyXMLFootprintAsXProcScript> CreateXMLFootprintAsXProcScript(CyXMLFootprint *XMLFootprint,
                                                                 TyXMLFootprintOptionsType Options,
                                                                 const Ref<IyXMLIterator> &XMLIterator);
// Makes a new view on each call, also for a null iterator, because its setters would otherwise let
// one stylesheet's analysis show up in another.
Ref<IyXMLFootprintAsXSLTStylesheet> CreateXMLFootprintAsXSLTStylesheet(CyXMLFootprint *XMLFootprint,
                                                                       TyXMLFootprintOptionsType Options,
                                                                       const Ref<IyXMLIterator> &XMLIterator);
