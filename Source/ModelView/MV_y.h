#pragma once
// The model-view tree: every model and view owns one node; a node's source is
// the node of the component it is bound to, its targets the nodes bound to
// it. Propagation runs depth first, the node before its targets, in the
// order of the targets' identities. A node holds no data: it asks its
// component each time. UI thread only.

#include "Collections/StringAtom_y.h"
#include "Collections/StringList_y.h"
#include "Collections/StringObject_y.h"
#include "DOM/MSXML/DOM.h"
#include "DOM/SchemaModel/SchemaModel.h"

#include <vector>

class IyMV : public virtual IyObject {
public:
    virtual void Insert(const Ref<IyMV> &MV) = 0;
    virtual void Remove(const Ref<IyMV> &MV) = 0;
    // A deep copy of the data node; a second call replaces it.
    virtual void StartBlock() = 0;
    // Restore: the data node takes the copy's children and attributes again,
    // then the whole tree synchronises; otherwise the copy is dropped.
    virtual void EndBlock(bool Restore) = 0;
    virtual void UpdateRoot(bool Reset) = 0;
    virtual void Update(bool Reset) = 0;
    virtual void UpdateTargets(bool Reset) = 0;
    virtual void DataChangeEvent() = 0;
    virtual void CurrentChangeEvent() = 0;
    virtual Ref<IyMV> getSource() = 0;
    virtual Ref<IyDOMNode> getXMLData() = 0;
    // The schema declaration of the data node; raises when there is none.
    virtual Ref<IySchemaElement> getXMLDeclaration() = 0;
    virtual int32_t getTargetCount() = 0;
    virtual Ref<IyMV> getTargets(int32_t Index) = 0;
    // New wrappers over the current data node, each reporting its writes to
    // this node's DataChangeEvent; the null wrappers without data.
    virtual Ref<IyStringAtom> getAsAtom() = 0;
    virtual Ref<IyStringList> getAsList() = 0;
    virtual Ref<IyStringObject> getAsObject(const QString &XPath) = 0;
};

class CyMV : public CyObject, public virtual IyMV {
public:
    void Insert(const Ref<IyMV> &MV) override;
    void Remove(const Ref<IyMV> &MV) override;
    void StartBlock() override;
    void EndBlock(bool Restore) override;
    void UpdateRoot(bool Reset) override;
    void Update(bool Reset) override;
    void UpdateTargets(bool Reset) override;
    void DataChangeEvent() override;
    void CurrentChangeEvent() override;
    Ref<IySchemaElement> getXMLDeclaration() override;
    int32_t getTargetCount() override { return int32_t(_Targets.size()); }
    Ref<IyMV> getTargets(int32_t Index) override;
    Ref<IyStringAtom> getAsAtom() override;
    Ref<IyStringList> getAsList() override;
    Ref<IyStringObject> getAsObject(const QString &XPath) override;

    virtual void Synchronize(bool Reset) = 0;
    // The schemas of the data node's document: the root's, found through the
    // sources; null when the tree has none.
    virtual Ref<IySchemaSet> getSchemas();
    // The component is gone: the node leaves its source, lets its targets
    // go and answers as a node without data from now on, so that no
    // propagation (a wrapper handed out earlier among them) reaches it.
    void Detach();
    bool getDetached() const { return _Detached; }

protected:
    virtual void ForgetComponent() = 0;

private:
    std::vector<Ref<IyMV>> _Targets;
    Ref<IyDOMNode> _XMLDOMNodeREM;
    bool _Detached = false;
};

// The node of one component class. The component answers SourceMV (the
// node of the component it is bound to, or null), getXMLData and
// Synchronize; the node points to it without holding it.
template <class T> class CyComponentMV : public CyMV {
public:
    explicit CyComponentMV(T *Component) : _Component(Component) {}
    void Synchronize(bool Reset) override {
        if (_Component)
            _Component->Synchronize(Reset);
    }
    Ref<IyMV> getSource() override {
        try {
            return _Component ? _Component->SourceMV() : nullptr;
        } catch (const std::exception &) {
            // A source that cannot be asked is no source.
            return nullptr;
        }
    }
    Ref<IyDOMNode> getXMLData() override { return _Component ? _Component->getXMLData() : nullptr; }
    T *getComponent() const { return _Component; }

protected:
    void ForgetComponent() override { _Component = nullptr; }

private:
    T *_Component;
};

// Selects XPath below Node ("." is Node itself); null on any error.
Ref<IyDOMNode> SelectBelow(const Ref<IyDOMNode> &Node, const QString &XPath);
