#pragma once
// The IDs of the remote back ends: a file-system ID, its host, a node and a
// run of nodes, each wrapping the matching part of the URL model one to one.
// Making or comparing one never reaches a server; only an ID's iterator does,
// and that is the back end's own (TIterator, made with the ID's URL).

#include "IO/FileSystemID_y.h"
#include "IO/URL_y.h"

// Two IDs of one kind compare as their URL values do; anything else, or a
// comparison that fails, as objects do.
template <class TKind>
Int64 CompareURLFileSystemIDs(CyObject &Self, const Ref<IyObject> &Mine, const Ref<IyObject> &O) {
    try {
        if (const auto Other = O.as<TKind>())
            return Mine->CompareToObject(Other->getData());
    } catch (const std::exception &) {
        // An ID whose value cannot be compared is another ID.
    }
    return Self.CyObject::CompareToObject(O);
}

class CyURLFileSystemIDNode : public CyFileSystemIDNode {
public:
    explicit CyURLFileSystemIDNode(const Ref<IyURLNode> &URLNode) : _URLNode(URLNode) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        return CompareURLFileSystemIDs<IyFileSystemIDNode>(*this, _URLNode, O);
    }
    QString getToStr() override { return _URLNode->getToStr(); }
    Ref<IyObject> getData() override { return _URLNode; }

private:
    Ref<IyURLNode> _URLNode;
};

class CyURLFileSystemIDNodes : public CyFileSystemIDNodes {
public:
    explicit CyURLFileSystemIDNodes(const Ref<IyURLNodes> &URLNodes) : _URLNodes(URLNodes) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        return CompareURLFileSystemIDs<IyFileSystemIDNodes>(*this, _URLNodes, O);
    }
    QString getToStr() override { return _URLNodes->getToStr(); }
    Ref<IyFileSystemIDNodes> Add(const Ref<IyFileSystemIDNodes> &Nodes) override {
        return New<CyURLFileSystemIDNodes>(_URLNodes->Add(FileSystemIDDataAs<IyURLNodes>(Nodes->getData())));
    }
    Ref<IyFileSystemIDNodes> Add(const Ref<IyFileSystemIDNode> &Node) override {
        return New<CyURLFileSystemIDNodes>(_URLNodes->Add(FileSystemIDDataAs<IyURLNode>(Node->getData())));
    }
    Ref<IyFileSystemIDNode> getFirst() override { return New<CyURLFileSystemIDNode>(_URLNodes->getFirst()); }
    Ref<IyFileSystemIDNode> getLast() override { return New<CyURLFileSystemIDNode>(_URLNodes->getLast()); }
    Ref<IyFileSystemIDNodes> getAllButFirst() override {
        return New<CyURLFileSystemIDNodes>(_URLNodes->getAllButFirst());
    }
    Ref<IyFileSystemIDNodes> getAllButLast() override {
        return New<CyURLFileSystemIDNodes>(_URLNodes->getAllButLast());
    }
    bool getIsEmpty() override { return _URLNodes->getIsEmpty(); }
    Ref<IyObject> getData() override { return _URLNodes; }

private:
    Ref<IyURLNodes> _URLNodes;
};

template <class TID> class TyURLFileSystemIDHost : public CyFileSystemIDHost {
public:
    explicit TyURLFileSystemIDHost(const Ref<IyURLHost> &URLHost) : _URLHost(URLHost) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        return CompareURLFileSystemIDs<IyFileSystemIDHost>(*this, _URLHost, O);
    }
    QString getToStr() override { return _URLHost->getToStr(); }
    Ref<IyFileSystemID> Add(const Ref<IyFileSystemIDNodes> &Nodes) override {
        return New<TID>(_URLHost->Add(FileSystemIDDataAs<IyURLNodes>(Nodes->getData())));
    }
    Ref<IyObject> getData() override { return _URLHost; }

private:
    Ref<IyURLHost> _URLHost;
};

template <class TIterator> class TyURLFileSystemID : public CyFileSystemID {
public:
    explicit TyURLFileSystemID(const Ref<IyURL> &URL) : _URL(URL) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        return CompareURLFileSystemIDs<IyFileSystemID>(*this, _URL, O);
    }
    QString getToStr() override { return _URL->getToStr(); }
    // Always the whole folder; FileName is only a hint.
    Ref<IyFileSystemIterator> OpenIterator(const QString &) override { return New<TIterator>(_URL); }
    Ref<IyFileSystemID> getParent() override {
        const Ref<IyURL> Parent = _URL->getParent();
        return Parent ? Ref<IyFileSystemID>(New<TyURLFileSystemID>(Parent)) : nullptr;
    }
    Ref<IyFileSystemIDHost> getHost() override {
        return New<TyURLFileSystemIDHost<TyURLFileSystemID>>(_URL->getHost());
    }
    Ref<IyFileSystemIDNodes> getNodes() override { return New<CyURLFileSystemIDNodes>(_URL->getNodes()); }
    Ref<IyURL> getURL() override { return _URL; }
    Ref<IyObject> getData() override { return _URL; }

private:
    Ref<IyURL> _URL;
};
