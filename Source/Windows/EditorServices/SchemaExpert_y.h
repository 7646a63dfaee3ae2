#pragma once
// Where the named definitions of a schema stand: a DTD, a RELAX NG schema in
// XML syntax or an XML Schema is read with the SAX reader, with every file it
// includes, redefines, imports or references, and each definition is recorded
// with its file, line and column. Nothing is validated.
//
// The column recorded is the one libxml2's locator gives at the event
// (1-based, counting characters): for a start tag of a schema the column of
// its closing ">" or "/>", for an element declaration of a DTD the column
// just past its ">". A link to a definition goes there.
//
// Nothing is fetched from the network: every file goes through the catalogs
// and the redirector, and a remote file of which they hold no copy is not read.

#include "Collections/Fast/FastDictionary_y.h"
#include "IO/Streams_y.h"
#include "IO/URLs_y.h"
#include "XML/XMLInputData_y.h"

class IySchemaExpertLocation : public virtual IyObject {
public:
    virtual QString getURL() = 0;
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
    virtual QString getName() = 0;
};

// Ordered by name, case-sensitively and ordinally.
class CySchemaExpertLocation : public CyObject, public virtual IySchemaExpertLocation {
public:
    CySchemaExpertLocation(const QString &URL, int32_t Line, int32_t Linepos, const QString &Name);
    QString getURL() override { return _URL; }
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    QString getName() override { return _Name; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    const QString _URL;
    const int32_t _Line;
    const int32_t _Linepos;
    const QString _Name;
};

// The definitions of one kind. A name is held once: the first definition
// that the reading meets is the one found.
class IySchemaExpertLocations : public virtual IyObject {
public:
    virtual void Insert(const QString &URL, int32_t Line, int32_t Linepos, const QString &Element) = 0;
    // False with an empty URL and -1, -1 when no definition has the name.
    virtual bool Find(const QString &Name, QString &URL, int32_t &Line, int32_t &Linepos) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IySchemaExpertLocation> getLocations(int32_t Index) = 0;
};

class CySchemaExpertLocations : public CyObject, public virtual IySchemaExpertLocations {
public:
    CySchemaExpertLocations();
    void Insert(const QString &URL, int32_t Line, int32_t Linepos, const QString &Element) override;
    bool Find(const QString &Name, QString &URL, int32_t &Line, int32_t &Linepos) override;
    int32_t getCount() override { return _Elements->getCount(); }
    Ref<IySchemaExpertLocation> getLocations(int32_t Index) override { return _Elements->getItems(Index); }

private:
    Ref<IyFastObjectDictionary<IySchemaExpertLocation>> _Elements;
};

class IySchemaExpert : public virtual IyObject {
public:
    // Reads one file (skipped when this reading already began it).
    virtual void Parse(const Ref<IyURL> &BaseURL, const Ref<IyInputStream> &InputStream) = 0;
    virtual void Parse(const Ref<IyXMLInputData> &XMLInputData) = 0;
};

// The sets and the URL set belong to the caller, who makes them empty; every
// nested expert of one reading gets the same objects. An expert fills only
// the sets of its kind.
struct TySchemaExpertSets {
    Ref<IySchemaExpertLocations> Attributes, AttributeGroups, ComplexTypes, Defines, Elements, Groups, Keys,
        SimpleTypes;
    Ref<IyURLs> URLs;
    // Eight empty sets and an empty URL set.
    static TySchemaExpertSets CreateEmpty();
};

class CySchemaExpert : public CyObject, public virtual IySchemaExpert {
public:
    CySchemaExpert(const TySchemaExpertSets &Sets, const QString &Namespace);
    void Parse(const Ref<IyURL> &BaseURL, const Ref<IyInputStream> &InputStream) override = 0;
    void Parse(const Ref<IyXMLInputData> &XMLInputData) override;

protected:
    // True when BaseURL is new to this reading (and now recorded).
    bool BeginFile(const Ref<IyURL> &BaseURL);

    TySchemaExpertSets _Sets;
    QString _CurrentNamespace;
};

class CyDTDSchemaExpert : public CySchemaExpert {
public:
    using CySchemaExpert::CySchemaExpert;
    using CySchemaExpert::Parse;
    // The stream is not read: the reader takes the DTD from its URL, as the
    // external subset of a document that names it.
    void Parse(const Ref<IyURL> &BaseURL, const Ref<IyInputStream> &InputStream) override;
};

class CyRelaxNGSchemaExpert__WITHOUT_NAMESPACES__ : public CySchemaExpert {
public:
    using CySchemaExpert::CySchemaExpert;
    using CySchemaExpert::Parse;
    void Parse(const Ref<IyURL> &BaseURL, const Ref<IyInputStream> &InputStream) override;
};

class CyXMLSchemaExpert : public CySchemaExpert {
public:
    using CySchemaExpert::CySchemaExpert;
    using CySchemaExpert::Parse;
    void Parse(const Ref<IyURL> &BaseURL, const Ref<IyInputStream> &InputStream) override;
};

// The file that an include, import or reference names: Location merged with
// BaseURL, or, without a location, the schema the resolver knows for
// Namespace. Null for a remote file of which the catalogs and the Frameworks
// folder hold no copy (it is not fetched).
Ref<IyXMLInputData> OpenIncludedSchema(const QString &Namespace, const QString &BaseURL, const QString &Location);

// A schema or DTD named by a document, opened for a reading: the catalogs'
// copy when they name one. A remote one without a local copy raises
// QuintleException (nothing is fetched from the network).
Ref<IyXMLInputData> OpenSchemaWithoutNetwork(const QString &URL);
// The same answer without opening: the URL to read, or empty when it would
// need the network.
QString LocalSchemaURL(const QString &PublicID, const QString &URL);
