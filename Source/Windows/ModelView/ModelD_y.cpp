/*
 * Gives access to one node of a settings file, either as a string table or as an object of named
 * values. TyModelD holds only the file name and the XPath; the view nodes it hands out open the
 * settings again at each call, so they see current data. The model also caches the schema set that
 * the tables need. The functions at the end keep long-lived models for the frameworks and scenario
 * tables, so that this cache survives between calls.
 */
#include "Windows/ModelView/ModelD_y.h"

#include "Collections/ResourceStrings_y.h"
#include "System/SettingsLoader_y.h"
#include "System/Settings_y.h"
#include "XML/Frameworks_y.h"
#include "XML/XMLDOMNodeList_y.h"

#include <vector>

namespace {

const ResourceString SSettingMissing("ModelD_y", "The setting \"%s\" is missing.");

// An empty path counts as the node itself, just like ".", and spares a selection.
bool IsSelf(const QString &XPath) { return XPath.isEmpty() || XPath == QLatin1String("."); }

// The child elements of a settings node as named strings. The children are
// listed once, at creation; their texts are read and written at each call.
// A name that is not there raises a QuintleException naming it, so that a
// caller can report which setting failed.
class CyXMLDOMNodeObject : public CyCustomStringObject {
public:
    explicit CyXMLDOMNodeObject(const Ref<IyDOMNode> &Node) {
        const Ref<IyDOMNodeList> children = Node->getChildNodes();
        for (int32_t i = 0; i < children->getLength(); ++i)
            if (const Ref<IyDOMNode> child = children->getItem(i);
                child && child->getNodeType() == TyDOMNodeType::ntElement)
                _Children.push_back(child);
    }
    // Names are compared without prefix, and the first of several children with the same name
    // wins. Where is left untouched when nothing is found.
    bool Find(const QString &Name, int32_t &Where) override {
        for (size_t i = 0; i < _Children.size(); ++i)
            if (_Children[i]->getBaseName() == Name) {
                Where = int32_t(i);
                return true;
            }
        return false;
    }
    QString getProperties(const QString &Name) override { return getValues(IndexOf(Name)); }
    void setProperties(const QString &Name, const QString &Value) override {
        const int32_t where = IndexOf(Name);
        // Writing an equal value neither touches the document nor reports a change. An unknown
        // name has already thrown in IndexOf, so no element is ever created here.
        if (getValues(where) == Value)
            return;
        setValues(where, Value);
        DoChange();
    }
    int32_t getCount() override { return int32_t(_Children.size()); }
    QString getNames(int32_t Index) override { return Child(Index)->getBaseName(); }
    QString getValues(int32_t Index) override { return Child(Index)->getText(); }
    // Writes without calling DoChange; only setProperties reports the change.
    void setValues(int32_t Index, const QString &Value) override { Child(Index)->setText(Value); }

private:
    int32_t IndexOf(const QString &Name) {
        int32_t where = 0;
        if (!Find(Name, where))
            throw QuintleException(SSettingMissing.get(), {Name});
        return where;
    }
    const Ref<IyDOMNode> &Child(int32_t Index) {
        // An index out of range gives the same message as a missing name, with the number in place
        // of the name.
        if (Index < 0 || size_t(Index) >= _Children.size())
            throw QuintleException(SSettingMissing.get(), {QString::number(Index)});
        return _Children[size_t(Index)];
    }
    std::vector<Ref<IyDOMNode>> _Children;
};

} // namespace

// Holds a plain pointer to its model, so the model must outlive each view node taken from it.
class CyModelDViewNode : public CyObject, public virtual IyModelViewNode {
public:
    CyModelDViewNode(TyModelD *Model, const QString &SubXPath) : _Model(Model), _SubXPath(SubXPath) {}
    Ref<IyStringList> getAsList() override {
        const Ref<IyDOMNode> node = Node();
        if (!node)
            return New<CyNilStringList>();
        return New<CyXMLDOMNodeList>(node, _Model->SchemasOf(node->getOwnerDocument()));
    }
    Ref<IyStringObject> getAsObject(const QString &XPath) override {
        Ref<IyDOMNode> node = Node();
        if (node && !IsSelf(XPath))
            node = node->selectSingleNode(XPath);
        if (!node)
            return New<CyNilStringObject>();
        return New<CyXMLDOMNodeObject>(node);
    }

private:
    // The model's XPath is applied first and _SubXPath then selects below its result. Null at
    // either step means that there is no such node, which the callers turn into a nil list or nil
    // object.
    Ref<IyDOMNode> Node() {
        Ref<IyDOMNode> node = Settings()->Open(_Model->_FileName, false)->Open(_Model->_XPath);
        if (node && !IsSelf(_SubXPath))
            node = node->selectSingleNode(_SubXPath);
        return node;
    }
    TyModelD *_Model;
    QString _SubXPath;
};

TyModelD::TyModelD(QObject *Owner) : TyModel(Owner) {}

void TyModelD::setFileName(const QString &FileName) { _FileName = FileName; }

void TyModelD::setXPath(const QString &XPath) { _XPath = XPath; }

Ref<IyModelViewNode> TyModelD::GetAsMV() { return GetAsMV(QStringLiteral(".")); }

Ref<IyModelViewNode> TyModelD::GetAsMV(const QString &SubXPath) { return New<CyModelDViewNode>(this, SubXPath); }

uint64_t TyModelD::getStamp() const { return Settings()->Open(_FileName, false)->getStamp(); }

Ref<IySchemaSet> TyModelD::SchemasOf(const Ref<IyDOMDocument> &Document) {
    try {
        const QString url = CySettingsLoader::GetXMLSchemaURL(_FileName, Document)->getToStr();
        // The set is loaded again only when the schema's URL changes. The URL is stored after the
        // load has succeeded, so a load that throws is tried again at the next call.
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

// Returns a reference to the pointer itself, so that Initialize and Finalize can set and clear it.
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
    // The lambdas copy the pointer, not the reference, so they do not notice when FrameworksModel
    // is cleared. A second call reuses the model and installs the provider again.
    SetFrameworksTableProvider([model] { return model->GetAsMV()->getAsList(); },
                               [model] { return model->getStamp(); });
}

void FinalizeFrameworksTable() {
    // The provider goes first, because its lambdas still point to the model deleted next.
    SetFrameworksTableProvider(nullptr);
    delete FrameworksModel();
    FrameworksModel() = nullptr;
}

namespace {

// Models of their own over the nodes the main window binds; each keeps its
// settings schema between calls.
Ref<IyStringList> ScenarioTable(const char *XPath) {
    static TyModelD xml, xslt;
    // Every path other than the XML one falls to the xslt model, so a third table would need a
    // model of its own here. File name and path are set at the first call only.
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
