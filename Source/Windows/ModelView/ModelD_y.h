#pragma once
// The least of the settings models: a model over the node that an XPath
// selects in a settings file, handing out that node's value as a string
// table read afresh on each call. The table finds its rows and columns
// through the settings file's XML schema. Used on the UI thread.

#include "Collections/StringList_y.h"
#include "Collections/StringObject_y.h"
#include "DOM/SchemaModel/SchemaModel.h"

#include <QObject>

class IyModelViewNode : public virtual IyObject {
public:
    // The node's current value as rows and columns of strings; the null
    // table when the settings have no such node.
    virtual Ref<IyStringList> getAsList() = 0;
    // The node that XPath selects below the model's node ("." for the node
    // itself) as named settings: one property per child element, named by
    // its local name, valued by its text; written back at once. The null
    // object when there is no such node.
    virtual Ref<IyStringObject> getAsObject(const QString &XPath) = 0;
};

// The base of the settings models that the command layer is handed.
class TyModel : public QObject {
public:
    explicit TyModel(QObject *Owner = nullptr) : QObject(Owner) {}
    virtual Ref<IyModelViewNode> GetAsMV() = 0;
};

class TyModelD : public TyModel {
public:
    // Freed by its owner (may be null).
    explicit TyModelD(QObject *Owner = nullptr);
    QString getFileName() const { return _FileName; }
    void setFileName(const QString &FileName); // for example "Frameworks.xml"
    QString getXPath() const { return _XPath; }
    void setXPath(const QString &XPath); // for example "TN:frameworks"
    Ref<IyModelViewNode> GetAsMV() override;
    // The node that SubXPath selects below the model's node.
    Ref<IyModelViewNode> GetAsMV(const QString &SubXPath);
    // Changes whenever the settings document the model reads changes or
    // another one takes its place (DOMDocumentStamp); 0 when not known.
    uint64_t getStamp() const;

private:
    friend class CyModelDViewNode;
    Ref<IySchemaSet> SchemasOf(const Ref<IyDOMDocument> &Document);

    QString _FileName;
    QString _XPath;
    QString _SchemaURL;
    Ref<IySchemaSet> _Schemas;
};

// Installs the frameworks table of "Frameworks.xml" as the provider the
// frameworks lookup reads on the UI thread; call on the UI thread.
void InitializeFrameworksTable();
void FinalizeFrameworksTable();

// The transformation scenario tables of "Scenarios.xml" (XML scenarios,
// XSLT scenarios), read afresh at each call; the empty table when the
// settings have no such node. Call on the UI thread.
Ref<IyStringList> GetScenariosByXMLTable();
Ref<IyStringList> GetScenariosByXSLTTable();
