#pragma once
// The merge of a user's or project's settings file over its factory copy
// along the file's XML schema: every setting the schema declares comes from
// the working copy when it is there and allowed, else from the factory copy;
// whatever the schema no longer declares is dropped. Element content only:
// attributes are dropped, and the root gets the schema's fixed "version" and
// its namespace.
//
// The merge asks a few questions of the schema (type kind, content pattern,
// repetition bounds, sequence members, enumeration values, datatype name,
// the root's fixed "version"); CySettingsSchema answers them from the
// program's schema object model of the XSD. Built-in datatypes are named as the grammar model names them:
// a string-like type refers to "anySimpleType", integer to "decimal",
// boolean is the enumeration "0", "1", "false", "true". A one-member sequence
// is that member; an element that occurs other than exactly once is a
// repetition of it.
//
// A check that fails raises QuintleException with the assertion text of this
// module; the whole merge is then abandoned.

#include "DOM/MSXML/DOM.h"
#include "IO/Streams_y.h"
#include "IO/TextOutputStream_y.h"
#include "IO/URL_y.h"

#include <deque>
#include <vector>

enum class TySettingsSchemaNodeType : uint8_t {
    nodeOther,
    nodeElement,
    nodeRepetition,
    nodeSequence,
    nodeComplexType,
    nodeModelComplex,
    nodeSimpleTypeDatatypeRef,
    nodeSimpleTypeEnumerated
};

struct TySettingsSchemaType;

struct TySettingsSchemaElement {
    QString LocalName;
    QString Namespace;
    const TySettingsSchemaType *Type = nullptr;
};

// A content pattern: an element, a repetition of an item (Max < 0:
// unbounded), a sequence of items, or nodeOther for anything else.
struct TySettingsSchemaPattern {
    TySettingsSchemaNodeType NodeType = TySettingsSchemaNodeType::nodeOther;
    const TySettingsSchemaElement *Element = nullptr;
    const TySettingsSchemaPattern *Item = nullptr;
    int32_t Min = 1;
    int32_t Max = 1;
    std::vector<const TySettingsSchemaPattern *> Items;
};

struct TySettingsSchemaAttribute {
    QString Name;
    QString FixedValue; // null when not fixed
};

// nodeComplexType (Model nodeModelComplex with Pattern, or nodeOther for
// empty, mixed or simple content), nodeSimpleTypeDatatypeRef (Datatype) or
// nodeSimpleTypeEnumerated (Enumerations); nodeOther for anything else.
struct TySettingsSchemaType {
    TySettingsSchemaNodeType NodeType = TySettingsSchemaNodeType::nodeOther;
    TySettingsSchemaNodeType Model = TySettingsSchemaNodeType::nodeOther;
    const TySettingsSchemaPattern *Pattern = nullptr;
    std::vector<TySettingsSchemaAttribute> Attributes;
    QString Datatype;
    QStringList Enumerations;

    const TySettingsSchemaAttribute *FindAttribute(const QString &Name) const;
};

class CySettingsSchema : public CyObject {
public:
    // Reads the XSD at the URL (a local file). Raises when it cannot be read
    // or declares no global element.
    explicit CySettingsSchema(const Ref<IyURL> &XMLSchemaURL);
    // The first global element declaration.
    const TySettingsSchemaElement &getRootElement() const { return *_Root; }

    // What the merge asks of the schema as bytes, and back: reading the XSD
    // loads the schema reader, which a start that merges a changed working
    // copy along an unchanged schema need not wait for. Restore answers null
    // for bytes that are not a whole record of this form.
    QByteArray Save() const;
    static Ref<CySettingsSchema> Restore(const QByteArray &Bytes);

private:
    CySettingsSchema() = default;
    friend class TySettingsSchemaReader;
    template <class T, class... A> friend Ref<T> New(A &&...);
    std::deque<TySettingsSchemaElement> _Elements;
    std::deque<TySettingsSchemaPattern> _Patterns;
    std::deque<TySettingsSchemaType> _Types;
    const TySettingsSchemaElement *_Root = nullptr;
};

class IySettingsMerger : public virtual IyObject {
public:
    // Writes the element, merged, one line per element.
    virtual void Merge(const TySettingsSchemaElement &Element, const Ref<IyDOMElement> &SettingsElement,
                       const QString &XPath) = 0;
};

class CySettingsMerger : public CyObject, public virtual IySettingsMerger {
public:
    // Writes UTF-16 text with CR LF line ends into OutputStream.
    CySettingsMerger(const Ref<IyDOMDocument> &FactoryDocument, const Ref<IyOutputStream> &OutputStream);
    void Merge(const TySettingsSchemaElement &Element, const Ref<IyDOMElement> &SettingsElement,
               const QString &XPath) override;
    // Delivers the text; raises the stream's failure.
    void Finish();

private:
    Ref<IyDOMDocument> _FactorySettingsDocument;
    Ref<CyTextOutputStream> _TextOutputStream;
};

// The merged document's text: an XML declaration naming UTF-16, then the
// root start tag with the schema's version and namespace.
QString MergeSettingsDocuments(const Ref<IyDOMDocument> &UserDocument, const Ref<IyDOMDocument> &FactoryDocument,
                               const Ref<IyURL> &XMLSchemaURL);
// The same along a schema already read.
QString MergeSettingsDocuments(const Ref<IyDOMDocument> &UserDocument, const Ref<IyDOMDocument> &FactoryDocument,
                               const CySettingsSchema &Schema);

// The parse or validation error as the settings messages show it.
[[noreturn]] void RaiseSettingsParseError(const Ref<IyDOMParseError> &Error);

// A settings file read whole from a local URL; raises with the path and the
// system's reason.
Ref<IyInputStream> OpenSettingsInputStream(const Ref<IyURL> &URL);
// Parses a settings document (free-threaded, no validation on parse) and
// selects its first namespace as "TN"; raises with line, position and reason.
Ref<IyDOMDocument> LoadSettingsXMLDOMDocument(const Ref<IyURL> &SettingURL, const Ref<IyInputStream> &InputStream);
