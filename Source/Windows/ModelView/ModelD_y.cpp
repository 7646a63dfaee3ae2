#include "Windows/ModelView/ModelD_y.h"

#include "System/Settings_y.h"
#include "System/SettingsLoader_y.h"
#include "XML/Frameworks_y.h"
#include "XML/XMLDOMNodeList_y.h"

class CyModelDViewNode : public CyObject, public virtual IyModelViewNode {
public:
    explicit CyModelDViewNode(TyModelD *Model) : _Model(Model) {}
    Ref<IyStringList> getAsList() override {
        const Ref<IyDOMNode> node = Settings()->Open(_Model->_FileName, false)->Open(_Model->_XPath);
        if (!node)
            return New<CyNilStringList>();
        return New<CyXMLDOMNodeList>(node, _Model->SchemasOf(node->getOwnerDocument()));
    }

private:
    TyModelD *_Model;
};

TyModelD::TyModelD(QObject *Owner) : QObject(Owner) {}

void TyModelD::setFileName(const QString &FileName) { _FileName = FileName; }

void TyModelD::setXPath(const QString &XPath) { _XPath = XPath; }

Ref<IyModelViewNode> TyModelD::GetAsMV() { return New<CyModelDViewNode>(this); }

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
    SetFrameworksTableProvider([model] { return model->GetAsMV()->getAsList(); });
}

void FinalizeFrameworksTable() {
    SetFrameworksTableProvider(nullptr);
    delete FrameworksModel();
    FrameworksModel() = nullptr;
}
