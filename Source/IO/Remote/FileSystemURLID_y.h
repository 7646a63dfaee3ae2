/*
 * Wraps a URL and its parts as file-system IDs: a method takes the URL object out of its argument
 * with getData, lets the wrapped object do the work and puts the result in a new wrapper, so a
 * wrapper keeps the object it was made with. An ID can be taken apart into its host and its nodes,
 * and a host joined with nodes gives an ID again. Traits is carried through all four templates so
 * that an ID rebuilt in this way still lists its folder through the same back end.
 */
#pragma once
// The IDs of the server back ends: thin wrappers of the URL, host, node and
// node list they hold, which never contact the server. Only OpenIterator
// differs between back ends: Traits::OpenIterator(URL) lists the folder.

#include "IO/FileSystemID_y.h"

// Declared ahead because the host and the ID need each other: the host's Add makes an ID, and the
// ID's getHost makes a host.
template <class Traits> class TyURLFileSystemID;

template <class Traits> class TyURLFileSystemIDNode : public CyFileSystemIDNode {
public:
    explicit TyURLFileSystemIDNode(const Ref<IyURLNode> &URLNode) : _URLNode(URLNode) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        // Two wrappers compare by the URL nodes inside them, so nodes made separately from equal
        // URLs are equal. The test asks for the interface and the data, not for this class, so
        // Traits plays no part in it. An object of another kind goes to the base comparison.
        if (const auto Other = O.as<IyFileSystemIDNode>())
            if (const auto Node = Other->getData().template as<IyURLNode>())
                return _URLNode->CompareToObject(Node);
        return CyObject::CompareToObject(O);
    }
    QString getToStr() override { return _URLNode->getToStr(); }
    Ref<IyObject> getData() override { return _URLNode; }

private:
    Ref<IyURLNode> _URLNode;
};

template <class Traits> class TyURLFileSystemIDNodes : public CyFileSystemIDNodes {
public:
    explicit TyURLFileSystemIDNodes(const Ref<IyURLNodes> &URLNodes) : _URLNodes(URLNodes) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        if (const auto Other = O.as<IyFileSystemIDNodes>())
            if (const auto Nodes = Other->getData().template as<IyURLNodes>())
                return _URLNodes->CompareToObject(Nodes);
        return CyObject::CompareToObject(O);
    }
    QString getToStr() override { return _URLNodes->getToStr(); }
    Ref<IyFileSystemIDNodes> Add(const Ref<IyFileSystemIDNodes> &Nodes) override {
        // The argument's data has to be URL nodes, since the joining is done on the URL side. This
        // list stays as it was and the longer one is returned.
        return New<TyURLFileSystemIDNodes>(_URLNodes->Add(FileSystemIDDataAs<IyURLNodes>(Nodes->getData())));
    }
    Ref<IyFileSystemIDNodes> Add(const Ref<IyFileSystemIDNode> &Node) override {
        return New<TyURLFileSystemIDNodes>(_URLNodes->Add(FileSystemIDDataAs<IyURLNode>(Node->getData())));
    }
    // An empty list gets no special treatment here or in getLast; getIsEmpty is there to ask
    // beforehand.
    Ref<IyFileSystemIDNode> getFirst() override { return New<TyURLFileSystemIDNode<Traits>>(_URLNodes->getFirst()); }
    Ref<IyFileSystemIDNode> getLast() override { return New<TyURLFileSystemIDNode<Traits>>(_URLNodes->getLast()); }
    Ref<IyFileSystemIDNodes> getAllButFirst() override {
        return New<TyURLFileSystemIDNodes>(_URLNodes->getAllButFirst());
    }
    Ref<IyFileSystemIDNodes> getAllButLast() override {
        return New<TyURLFileSystemIDNodes>(_URLNodes->getAllButLast());
    }
    bool getIsEmpty() override { return _URLNodes->getIsEmpty(); }
    Ref<IyObject> getData() override { return _URLNodes; }

private:
    Ref<IyURLNodes> _URLNodes;
};

template <class Traits> class TyURLFileSystemIDHost : public CyFileSystemIDHost {
public:
    explicit TyURLFileSystemIDHost(const Ref<IyURLHost> &URLHost) : _URLHost(URLHost) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        if (const auto Other = O.as<IyFileSystemIDHost>())
            if (const auto Host = Other->getData().template as<IyURLHost>())
                return _URLHost->CompareToObject(Host);
        return CyObject::CompareToObject(O);
    }
    QString getToStr() override { return _URLHost->getToStr(); }
    Ref<IyFileSystemID> Add(const Ref<IyFileSystemIDNodes> &Nodes) override {
        // Reverses the ID's getHost and getNodes: the host of one URL with the nodes of another
        // gives the ID of that path on the first host.
        return New<TyURLFileSystemID<Traits>>(_URLHost->Add(FileSystemIDDataAs<IyURLNodes>(Nodes->getData())));
    }
    Ref<IyObject> getData() override { return _URLHost; }

private:
    Ref<IyURLHost> _URLHost;
};

template <class Traits> class TyURLFileSystemID : public CyFileSystemID {
public:
    explicit TyURLFileSystemID(const Ref<IyURL> &URL) : _URL(URL) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        if (const auto Other = O.as<IyFileSystemID>())
            if (const auto URL = Other->getData().template as<IyURL>())
                return _URL->CompareToObject(URL);
        return CyObject::CompareToObject(O);
    }
    QString getToStr() override { return _URL->getToStr(); }
    // Always the whole folder; FileName is only a hint.
    Ref<IyFileSystemIterator> OpenIterator(const QString &) override { return Traits::OpenIterator(_URL); }
    Ref<IyFileSystemID> getParent() override {
        const Ref<IyURL> Parent = _URL->getParent();
        // A URL without a parent gives null, which ends a walk up the folders; a wrapper around
        // null would fail at its first use instead.
        return Parent ? Ref<IyFileSystemID>(New<TyURLFileSystemID>(Parent)) : nullptr;
    }
    Ref<IyFileSystemIDHost> getHost() override { return New<TyURLFileSystemIDHost<Traits>>(_URL->getHost()); }
    Ref<IyFileSystemIDNodes> getNodes() override { return New<TyURLFileSystemIDNodes<Traits>>(_URL->getNodes()); }
    Ref<IyURL> getURL() override { return _URL; }
    Ref<IyObject> getData() override { return _URL; }

private:
    Ref<IyURL> _URL;
};
