#pragma once
// A record of one declaration of an XSLT stylesheet: its attributes by name,
// the naming attribute as a Clark name, its place and an annotation. Records
// order by their names, so a dictionary of them keeps one per name and a
// fixed record made of a name finds the record of that name.

#include "Collections/Fast/FastAssoc_y.h"
#include "DOM/MSXML/DOM.h"
#include "IO/URL_y.h"
#include "XML/Location_y.h"
#include "XML/XMLPrefixMappings_y.h"

#include <QList>

#include <utility>

class IyXSLTElement : public virtual IyObject {
public:
    virtual QString getID() = 0;
    virtual QString getName() = 0;
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
    virtual Ref<IyURL> getURL() = 0;
    virtual QString getValueSelectOrShadowSelect() = 0;
    // Reading an absent name adds it with the empty value.
    virtual QString getValues(const QString &Name) = 0;
    // Replaces a present name's value (untrimmed); an absent name is ignored.
    virtual void setValues(const QString &Name, const QString &Value) = 0;
    virtual bool getValuesAsBoolean(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual QString getAnnotation() = 0;
};

using IyXSLTElementDictionary = IyFastObjectDictionary<IyXSLTElement>;

// The attributes of a record, name and value, the naming attribute first.
// Implicitly shared: a copy of a record shares them until one side changes
// them, so copies for readers cost one object each.
using TyXSLTElementValues = QList<std::pair<QString, QString>>;

// A value as records keep it: trimmed as yString::Trim trims, sharing the
// text when there is nothing to cut.
QString TrimXSLTElementValue(const QString &V);

// What both kinds of record share: the fields and every operation.
class CyXSLTElementRecord : public CyObject, public virtual IyXSLTElement {
public:
    QString getID() override { return _ID; }
    QString getName() override { return _Values.constFirst().second; }
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    Ref<IyURL> getURL() override { return _URL; }
    QString getValueSelectOrShadowSelect() override;
    QString getValues(const QString &Name) override;
    void setValues(const QString &Name, const QString &Value) override;
    bool getValuesAsBoolean(const QString &Name) override;
    int32_t getCount() override { return int32_t(_Values.size()); }
    QString getAnnotation() override { return _Annotation; }
    // By name (ordinal); an object that is no record: the identity order.
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    // A record of its own with the same fields and values: a shared record
    // is handed to a reader as a copy, since reading may add a name. Only
    // reads the shared record, so readers on several threads may copy it.
    Ref<IyXSLTElement> Copy() const;

protected:
    // Values holds at least the naming attribute, first, under ID.
    CyXSLTElementRecord(const QString &Annotation, int32_t Line, int32_t Linepos, const Ref<IyURL> &URL,
                        const QString &ID, TyXSLTElementValues Values);
    // Sets a name's value, adding the name when absent.
    void Put(const QString &Name, const QString &Value);

    QString _Annotation;
    QString _ID;
    int32_t _Line;
    int32_t _Linepos;
    Ref<IyURL> _URL;
    TyXSLTElementValues _Values;
};

// A record built from parallel arrays of attribute names and values (values
// trimmed); the first name is its ID. Serves above all as a search key.
class CyXSLTElementFixed : public CyXSLTElementRecord {
public:
    CyXSLTElementFixed(int32_t Line, int32_t Linepos, const Ref<IyURL> &URL, const TyArrayOfString &Names,
                       const TyArrayOfString &Values, const QString &Annotation);
    CyXSLTElementFixed(const TyArrayOfString &Names, const TyArrayOfString &Values, const QString &Annotation);
    // Values as they stand: the naming attribute first, names unique,
    // values trimmed already.
    CyXSLTElementFixed(int32_t Line, int32_t Linepos, const Ref<IyURL> &URL, TyXSLTElementValues Values,
                       const QString &Annotation);
};

// A record of a stylesheet element: every attribute, trimmed, under its
// qualified name, and the attribute named ID turned into a Clark name (no
// default namespace; a name that does not resolve gives the empty name). The
// element and its position are read here and not kept.
class CyXSLTElement : public CyXSLTElementRecord {
public:
    CyXSLTElement(const QString &ID, const Ref<IyDOMNode> &XMLDOMElement, const Ref<IyXMLMoodyPint> &XMLMoodyPint,
                  const Ref<IyURL> &URL, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, const QString &Annotation);
};
