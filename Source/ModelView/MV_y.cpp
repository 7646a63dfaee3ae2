#include "ModelView/MV_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XMLDOMNodeAtom_y.h"
#include "XML/XMLDOMNodeList_y.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const ResourceString SNoDeclaration("MV_y", "The data has no schema declaration.");

bool IsSelfPath(const QString &XPath) { return XPath.isEmpty() || XPath == QLatin1String("."); }

const void *IdentityOf(const Ref<IyMV> &MV) { return MV.identity(); }

// The order of the target set: the node objects' addresses, unsigned.
bool TargetBefore(const Ref<IyMV> &A, const Ref<IyMV> &B) {
    return std::less<const void *>()(IdentityOf(A), IdentityOf(B));
}

} // namespace

namespace {

// A child element's name without a prefix, which selects the first child
// element of that name in no namespace: every view of a form asks one at
// each synchronisation, so it is found without compiling an XPath.
bool IsPlainChildName(const QString &XPath) {
    if (XPath.isEmpty() || !(XPath[0].isLetter() || XPath[0] == u'_'))
        return false;
    for (const QChar c : XPath)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    return true;
}

} // namespace

Ref<IyDOMNode> SelectBelow(const Ref<IyDOMNode> &Node, const QString &XPath) {
    if (!Node)
        return nullptr;
    if (IsSelfPath(XPath))
        return Node;
    if (IsPlainChildName(XPath) && Node->getNodeType() == TyDOMNodeType::ntElement) {
        for (Ref<IyDOMNode> child = Node->getFirstChild(); child; child = child->getNextSibling())
            if (child->getNodeType() == TyDOMNodeType::ntElement && child->getNodeName() == XPath &&
                child->getNamespaceURI().isEmpty())
                return child;
        return nullptr;
    }
    try {
        return Node->selectSingleNode(XPath);
    } catch (const std::exception &) {
        // An XPath that does not parse selects nothing: no data.
        return nullptr;
    }
}

void CyMV::Insert(const Ref<IyMV> &MV) {
    if (!MV || _Detached)
        return;
    const auto at = std::lower_bound(_Targets.begin(), _Targets.end(), MV, TargetBefore);
    if (at != _Targets.end() && IdentityOf(*at) == IdentityOf(MV))
        return;
    _Targets.insert(at, MV);
}

void CyMV::Remove(const Ref<IyMV> &MV) {
    const auto at = std::lower_bound(_Targets.begin(), _Targets.end(), MV, TargetBefore);
    if (at != _Targets.end() && IdentityOf(*at) == IdentityOf(MV))
        _Targets.erase(at);
}

void CyMV::StartBlock() {
    const Ref<IyDOMNode> data = getXMLData();
    _XMLDOMNodeREM = data ? data->cloneNode(true) : nullptr;
}

namespace {

// The attributes of Node by name, prefixed names included; xmlns
// declarations stay with the node (the namespace of its children). The
// snapshot, a copy taken out of its document, declares the namespaces it
// inherited itself: copying those would add declarations the file never
// had.
void RestoreAttributes(const Ref<IyDOMNode> &Node, const Ref<IyDOMNode> &Snapshot) {
    const Ref<IyDOMElement> element = Node.as<IyDOMElement>();
    const Ref<IyDOMElement> copy = Snapshot.as<IyDOMElement>();
    if (!element || !copy)
        return;
    const auto names = [](const Ref<IyDOMNode> &N) {
        QStringList result;
        if (const Ref<IyDOMNamedNodeMap> map = N->getAttributes())
            for (int32_t i = 0; i < map->getLength(); ++i)
                if (const QString name = map->getItem(i)->getNodeName();
                    name != u"xmlns" && !name.startsWith(u"xmlns:"))
                    result << name;
        return result;
    };
    for (const QString &name : names(element))
        if (!copy->hasAttribute(name))
            element->removeAttribute(name);
    for (const QString &name : names(copy))
        if (element->getAttribute(name) != copy->getAttribute(name) || !element->hasAttribute(name))
            element->setAttribute(name, copy->getAttribute(name));
}

} // namespace

void CyMV::EndBlock(bool Restore) {
    const Ref<IyDOMNode> snapshot = std::exchange(_XMLDOMNodeREM, nullptr);
    // Without a snapshot there is nothing to restore: the data keeps its
    // children.
    if (!Restore || !snapshot)
        return;
    const Ref<IyDOMNode> data = getXMLData();
    if (!data)
        return;
    while (const Ref<IyDOMNode> last = data->getLastChild())
        data->removeChild(last);
    // The snapshot is dropped here: its children move over rather than being
    // copied a second time.
    for (Ref<IyDOMNode> child = snapshot->getFirstChild(); child;) {
        const Ref<IyDOMNode> next = child->getNextSibling();
        data->appendChild(child);
        child = next;
    }
    // Cancel undoes every edit of the dialog, those of the node's own
    // attributes too.
    RestoreAttributes(data, snapshot);
    DataChangeEvent();
}

void CyMV::UpdateRoot(bool Reset) {
    if (const Ref<IyMV> source = getSource())
        source->UpdateRoot(Reset);
    else
        Update(Reset);
}

void CyMV::Update(bool Reset) {
    // Hold this node: a component may let go of it while it synchronises.
    const Ref<IyMV> self(this);
    Synchronize(Reset);
    UpdateTargets(Reset);
}

void CyMV::UpdateTargets(bool Reset) {
    const size_t count = _Targets.size();
    for (size_t i = 0; i < count && i < _Targets.size(); ++i) {
        const Ref<IyMV> target = _Targets[i];
        target->Update(Reset);
    }
}

void CyMV::DataChangeEvent() { UpdateRoot(false); }

void CyMV::CurrentChangeEvent() { UpdateTargets(true); }

Ref<IySchemaSet> CyMV::getSchemas() {
    if (const Ref<IyMV> source = getSource())
        if (const Ref<CyMV> node = source.as<CyMV>())
            return node->getSchemas();
    return nullptr;
}

Ref<IySchemaElement> CyMV::getXMLDeclaration() {
    const Ref<IyDOMNode> data = getXMLData();
    const Ref<IySchemaSet> schemas = data ? getSchemas() : nullptr;
    const Ref<IySchemaElement> element = schemas ? schemas->getDeclaration(data) : nullptr;
    if (!element)
        throw QuintleException(SNoDeclaration.get());
    return element;
}

Ref<IyMV> CyMV::getTargets(int32_t Index) {
    if (Index < 0 || size_t(Index) >= _Targets.size())
        throw CyNilObjectException();
    return _Targets[size_t(Index)];
}

namespace {

// The wrappers report to the node; a detached node ignores the report.
TyChangeEvent NoticeOf(CyMV *Node) {
    const Ref<IyMV> node(Node);
    return [node] { node->DataChangeEvent(); };
}

} // namespace

Ref<IyStringAtom> CyMV::getAsAtom() {
    const Ref<IyDOMNode> data = getXMLData();
    const Ref<IyStringAtom> result = data ? Ref<IyStringAtom>(New<CyXMLDOMNodeAtom>(data))
                                          : Ref<IyStringAtom>(New<CyNilStringAtom>());
    result->setOnChange(NoticeOf(this));
    return result;
}

Ref<IyStringList> CyMV::getAsList() {
    const Ref<IyDOMNode> data = getXMLData();
    // The schema set is read when a row is: an empty table (no frameworks,
    // no scenarios) is read on the way to the first paint without the schema
    // reader.
    const TySchemaSetSource schemas{[node = Ref<CyMV>(this)] { return node->getSchemas(); }};
    const Ref<IyStringList> result = data ? Ref<IyStringList>(New<CyXMLDOMNodeList>(data, schemas))
                                          : Ref<IyStringList>(New<CyNilStringList>());
    result->setOnChange(NoticeOf(this));
    return result;
}

namespace {

const ResourceString SSettingMissing("MV_y", "The setting \"%s\" is missing.");

// The child elements of a node as named strings, named by their local names
// (settings bind their own prefix). The children are listed once, at
// creation; their texts are read and written at each call. A name that is
// not there raises an error naming it, so that a caller can report which
// setting failed.
class CyMVNodeObject : public CyCustomStringObject {
public:
    explicit CyMVNodeObject(const Ref<IyDOMNode> &Node) {
        for (Ref<IyDOMNode> child = Node->getFirstChild(); child; child = child->getNextSibling())
            if (child->getNodeType() == TyDOMNodeType::ntElement)
                _Children.push_back(child);
    }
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
        if (getValues(where) == Value)
            return;
        setValues(where, Value);
        DoChange();
    }
    int32_t getCount() override { return int32_t(_Children.size()); }
    QString getNames(int32_t Index) override { return Child(Index)->getBaseName(); }
    QString getValues(int32_t Index) override { return Child(Index)->getText(); }
    void setValues(int32_t Index, const QString &Value) override { Child(Index)->setText(Value); }

private:
    int32_t IndexOf(const QString &Name) {
        int32_t where = 0;
        if (!Find(Name, where))
            throw QuintleException(SSettingMissing.get(), {Name});
        return where;
    }
    const Ref<IyDOMNode> &Child(int32_t Index) {
        if (Index < 0 || size_t(Index) >= _Children.size())
            throw QuintleException(SSettingMissing.get(), {QString::number(Index)});
        return _Children[size_t(Index)];
    }
    std::vector<Ref<IyDOMNode>> _Children;
};

} // namespace

Ref<IyStringObject> CyMV::getAsObject(const QString &XPath) {
    const Ref<IyDOMNode> node = SelectBelow(getXMLData(), XPath);
    const Ref<IyStringObject> result = node ? Ref<IyStringObject>(New<CyMVNodeObject>(node))
                                            : Ref<IyStringObject>(New<CyNilStringObject>());
    result->setOnChange(NoticeOf(this));
    return result;
}

void CyMV::Detach() {
    if (_Detached)
        return;
    const Ref<IyMV> self(this);
    if (const Ref<IyMV> source = getSource())
        source->Remove(self);
    _Detached = true;
    ForgetComponent();
    _Targets.clear();
    _XMLDOMNodeREM = nullptr;
}
