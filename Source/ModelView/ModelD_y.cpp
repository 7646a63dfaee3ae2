#include "ModelView/ModelD_y.h"

#include "System/SettingsLoader_y.h"
#include "System/Settings_y.h"
#include "XML/Frameworks_y.h"

namespace {

class CyModelDMV : public CyComponentMV<TyModelD> {
public:
    using CyComponentMV::CyComponentMV;
    Ref<IySchemaSet> getSchemas() override {
        const Ref<IyDOMNode> data = getXMLData();
        if (!data || !getComponent())
            return nullptr;
        // Without an XPath yet the node is the document itself, which has
        // no owner document.
        Ref<IyDOMDocument> document = data->getOwnerDocument();
        if (!document)
            document = data.as<IyDOMDocument>();
        return document ? getComponent()->SchemasOf(document) : nullptr;
    }
};

// A transient node below a model's node: not a target, so no propagation
// reaches it, but its wrappers' writes reach the model's tree.
class CySubMV : public CyMV {
public:
    CySubMV(const Ref<IyMV> &Source, const QString &XPath) : _Source(Source), _XPath(XPath) {}
    void Synchronize(bool) override {}
    Ref<IyMV> getSource() override { return _Source; }
    Ref<IyDOMNode> getXMLData() override { return _Source ? SelectBelow(_Source->getXMLData(), _XPath) : nullptr; }

protected:
    void ForgetComponent() override { _Source = nullptr; }

private:
    Ref<IyMV> _Source;
    QString _XPath;
};

} // namespace

TyModelD::TyModelD(QObject *Owner) : TyModel(Owner) { SetMV(New<CyModelDMV>(this)); }

TyModelD::~TyModelD() { DetachMV(); }

void TyModelD::setFileName(const QString &FileName) {
    _FileName = FileName;
    GetAsMV()->Update(true);
}

Ref<IyDOMNode> TyModelD::getXMLData() {
    if (_FileName.isEmpty())
        return nullptr;
    try {
        return Settings()->Open(_FileName, false)->Open(getXPath());
    } catch (const std::exception &) {
        // A settings file that cannot be read gives no data.
        return nullptr;
    }
}

Ref<IyMV> TyModelD::GetAsMV(const QString &SubXPath) { return New<CySubMV>(GetAsMV(), SubXPath); }

uint64_t TyModelD::getStamp() {
    try {
        return _FileName.isEmpty() ? 0 : Settings()->Open(_FileName, false)->getStamp();
    } catch (const std::exception &) {
        // Not known.
        return 0;
    }
}

Ref<IySchemaSet> TyModelD::SchemasOf(const Ref<IyDOMDocument> &Document) {
    try {
        const QString url = CySettingsLoader::GetXMLSchemaURL(_FileName, Document)->getToStr();
        if (url != _SchemaURL || !_Schemas) {
            _Schemas = LoadSchemaSet({{CySettingsLoader::GetNamespaceURI(Document), url}});
            _SchemaURL = url;
        }
        return _Schemas;
    } catch (const std::exception &) {
        // The settings file validated against this schema when it was read;
        // without it the table still works, only without declarations.
        return nullptr;
    }
}

namespace {

TyModelD *&FrameworksModel() {
    static TyModelD *model = nullptr;
    return model;
}

} // namespace

void InitializeFrameworksTable() {
    TyModelD *&model = FrameworksModel();
    if (!model) {
        model = new TyModelD();
        model->setFileName(QStringLiteral("Frameworks.xml"));
        model->setXPath(QStringLiteral("TN:frameworks"));
    }
    SetFrameworksTableProvider([model] { return model->GetAsMV()->getAsList(); },
                               [model] { return model->getStamp(); });
}

void FinalizeFrameworksTable() {
    SetFrameworksTableProvider(nullptr);
    delete FrameworksModel();
    FrameworksModel() = nullptr;
}

namespace {

// Models of their own over the nodes the main window binds; each keeps its
// settings schema between calls.
Ref<IyStringList> ScenarioTable(const char *XPath) {
    static TyModelD xml, xslt;
    TyModelD &model = qstrcmp(XPath, "TN:scenarios/TN:xml_x_xslt_scenarios") == 0 ? xml : xslt;
    if (model.getFileName().isEmpty()) {
        model.setFileName(QStringLiteral("Scenarios.xml"));
        model.setXPath(QString::fromLatin1(XPath));
    }
    return model.GetAsMV()->getAsList();
}

} // namespace

Ref<IyStringList> GetScenariosByXMLTable() { return ScenarioTable("TN:scenarios/TN:xml_x_xslt_scenarios"); }

Ref<IyStringList> GetScenariosByXSLTTable() { return ScenarioTable("TN:scenarios/TN:xslt_x_xml_scenarios"); }

uint64_t GetScenariosStamp() {
    try {
        return Settings()->Open(QStringLiteral("Scenarios.xml"), false)->getStamp();
    } catch (const std::exception &) {
        // Not known: the tables are read afresh.
        return 0;
    }
}
