#pragma once
// The settings model, and the tables the program reads through it.

#include "Collections/StringList_y.h"
#include "DOM/SchemaModel/SchemaModel.h"
#include "ModelView/Model_y.h"

// A root model over the node at XPath in the settings file FileName, read
// through the settings store at each request (one document per file, so
// models over the same file share it). No data when the file or the node
// cannot be read.
class TyModelD : public TyModel {
public:
    // Freed by its owner (may be null).
    explicit TyModelD(QObject *Owner = nullptr);
    ~TyModelD() override;
    QString getFileName() const { return _FileName; }
    void setFileName(const QString &FileName); // for example "Frameworks.xml"
    Ref<IyDOMNode> getXMLData() override;
    using TyModel::GetAsMV;
    // A node over what SubXPath selects below the model's node, reporting
    // its writes to the model's tree; not a target of it.
    Ref<IyMV> GetAsMV(const QString &SubXPath);
    // DOMDocumentStamp of the settings document; 0 when not known.
    uint64_t getStamp() override;
    // The schemas of the settings file (null when they cannot be read).
    Ref<IySchemaSet> SchemasOf(const Ref<IyDOMDocument> &Document);

private:
    QString _FileName;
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
// Changes whenever "Scenarios.xml" changes; 0 when not known.
uint64_t GetScenariosStamp();
