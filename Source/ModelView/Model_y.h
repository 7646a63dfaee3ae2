#pragma once
// The base of the models: a component that names one node of an XML
// document by an XPath and owns its node of the model-view tree. The kinds
// differ in where the node comes from (ModelD_y, ModelA_y, ModelM_y,
// ModelT_y, ModelV_y). UI thread only.

#include "ModelView/MV_y.h"

#include <QObject>
#include <QPointer>

class TyModel : public QObject {
public:
    explicit TyModel(QObject *Owner = nullptr) : QObject(Owner) {}

    Ref<IyMV> GetAsMV() { return _MV; }
    // The data node, or null when there is none.
    virtual Ref<IyDOMNode> getXMLData() = 0;
    QString getXPath() const { return _XPath; }
    // An empty XPath is "."; the model's subtree synchronises.
    void setXPath(const QString &XPath);
    // Brings the model's own state up to date; most kinds have none.
    virtual void Synchronize(bool) {}
    // The node of the component this model is bound to; null for a root.
    virtual Ref<IyMV> SourceMV() { return nullptr; }
    // Changes whenever the document behind the model changes or another
    // takes its place; 0 when not known.
    virtual uint64_t getStamp() { return 0; }

protected:
    // Each kind makes its node in its constructor and lets it go in its own
    // destructor, while the node can still ask the kind for its source.
    void SetMV(const Ref<CyMV> &MV) { _MV = MV; }
    void DetachMV() {
        if (_MV)
            _MV->Detach();
    }

private:
    Ref<CyMV> _MV;
    QString _XPath = QStringLiteral(".");
};

// Moves Node from the targets of the current parent's node to those of
// Value's and synchronises Node's subtree with Reset true; nothing when Value
// is the current parent. A parent destroyed later unbinds by itself: its
// node is gone from the tree, and Node's subtree synchronises without it once
// the event loop runs (unless Self is gone by then).
template <class P>
void RebindMV(QObject *Self, const Ref<IyMV> &Node, QPointer<P> &Slot, P *Value, QMetaObject::Connection &Watch) {
    if (Slot.data() == Value)
        return;
    if (Slot)
        Slot->GetAsMV()->Remove(Node);
    QObject::disconnect(Watch);
    Slot = Value;
    if (Value) {
        Value->GetAsMV()->Insert(Node);
        // Later, not inside the parent's destructor: a form destroys its
        // components one by one, and the others may be half gone by then.
        Watch = QObject::connect(Value, &QObject::destroyed, Self, [Self, Node] {
            QMetaObject::invokeMethod(
                Self, [Node] { Node->Update(true); }, Qt::QueuedConnection);
        });
    }
    Node->Update(true);
}
