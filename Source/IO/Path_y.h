/*
 * Pairs each interface with a class whose text form comes from getToStr. A path splits into host
 * and nodes; nodes come apart at either end, and the host joined with nodes makes a path again. A
 * local URL holds the path and the URL form side by side, both set in the constructor.
 */
#pragma once
// Path values: a validated, simplified path text taken apart into host (the
// drive part; empty for a local POSIX path) and nodes (folders and file), and
// the local location held in both forms, path and URL. All are immutable.
// Local file names are case-sensitive, so paths compare case-sensitively.

#include "IO/PathSyntax_y.h"
#include "IO/URL_y.h"

// The order is relied on twice: by the bitwise change into TNeededPathSyntaxParts and as an index
// when a part is replaced.
enum class TyPathPart { pathDrive, pathFolders, pathFileName, pathFileExt };
using TyPathParts = TySet<TyPathPart>;

TNeededPathSyntaxParts ToNeededPathSyntaxParts(TyPathParts PathParts);

class IyPathHost;
class IyPathNode;
class IyPathNodes;

class IyPath : public virtual IyObject {
public:
    // Orders two nodes; the path it is called on plays no part in the result.
    virtual Int64 Compare(const Ref<IyPathNode> &PathNode1, const Ref<IyPathNode> &PathNode2) = 0;
    virtual Ref<IyPath> Replace(TyPathPart PathPart, const QString &Part) = 0;
    virtual Ref<IyPath> ToLongPath() = 0;
    // Null for a path of one node, such as "/".
    virtual Ref<IyPath> getParent() = 0;
    virtual Ref<IyPathHost> getHost() = 0;
    virtual Ref<IyPathNodes> getNodes() = 0;
    virtual QString getParts(TyPathParts PathParts) = 0;
    // Judged by the text alone, without a look at the disk: a folder ends with the separator,
    // anything else is a file.
    virtual bool getIsFile() = 0;
    virtual bool getIsFolder() = 0;
};

// The drive text of a path: empty for "/a/b", ":" for a shell path, whose text is cut after its
// first colon.
class IyPathHost : public virtual IyObject {
public:
    virtual Ref<IyPath> Add(const Ref<IyPathNodes> &PathNodes) = 0;
};

// One step of a path together with its closing separator, if it has one.
class IyPathNode : public virtual IyObject {};

// A run of nodes kept as one text. With getFirst and getAllButFirst it can be walked until
// getIsEmpty is true.
class IyPathNodes : public virtual IyObject {
public:
    virtual Ref<IyPathNodes> Add(const Ref<IyPathNodes> &PathNodes) = 0;
    virtual Ref<IyPathNodes> Add(const Ref<IyPathNode> &PathNode) = 0;
    virtual Ref<IyPathNode> getFirst() = 0;
    virtual Ref<IyPathNode> getLast() = 0;
    virtual Ref<IyPathNodes> getAllButFirst() = 0;
    virtual Ref<IyPathNodes> getAllButLast() = 0;
    virtual bool getIsEmpty() = 0;
};

class IyLocalURL : public virtual IyObject {
public:
    virtual Ref<IyPath> getAsPath() = 0;
    virtual Ref<IyURL> getAsURL() = 0;
};

class CyPath : public CyObject, public virtual IyPath {
public:
    // Each raises "Path not valid: "%s"." for a text that is no valid path.
    explicit CyPath(const QString &Path);
    CyPath(const QString &Drive, const QString &Folders, const QString &FileName, const QString &FileExt);
    CyPath(const Ref<IyPathHost> &Host, const Ref<IyPathNodes> &Nodes);

    Int64 Compare(const Ref<IyPathNode> &PathNode1, const Ref<IyPathNode> &PathNode2) override;
    Ref<IyPath> Replace(TyPathPart PathPart, const QString &Part) override;
    // Linux keeps no short names: the long form is the path itself.
    Ref<IyPath> ToLongPath() override;
    Ref<IyPath> getParent() override;
    Ref<IyPathHost> getHost() override;
    Ref<IyPathNodes> getNodes() override;
    QString getParts(TyPathParts PathParts) override;
    bool getIsFile() override { return !getIsFolder(); }
    bool getIsFolder() override;
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _Path; }

private:
    // The one place that sets _Path; it raises before the assignment, so no object with an
    // unchecked path comes into being.
    void CheckPath(const QString &Text);
    QString _Path;
};

class CyPathHost : public CyObject, public virtual IyPathHost {
public:
    explicit CyPathHost(const QString &PathHost) : _PathHost(PathHost) {}
    Ref<IyPath> Add(const Ref<IyPathNodes> &PathNodes) override;
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _PathHost; }

private:
    const QString _PathHost;
};

class CyPathNode : public CyObject, public virtual IyPathNode {
public:
    explicit CyPathNode(const QString &PathNode) : _PathNode(PathNode) {}
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _PathNode; }

private:
    const QString _PathNode;
};

class CyPathNodes : public CyObject, public virtual IyPathNodes {
public:
    // Nodes end with Separator: "/" for local paths, "\" for shell paths.
    explicit CyPathNodes(const QString &PathNodes, QChar Separator = u'/')
        : _PathNodes(PathNodes), _Separator(Separator) {}
    CyPathNodes(const QString &PathNodes1, const QString &PathNodes2, QChar Separator = u'/')
        : _PathNodes(PathNodes1 + PathNodes2), _Separator(Separator) {}

    Ref<IyPathNodes> Add(const Ref<IyPathNodes> &PathNodes) override;
    Ref<IyPathNodes> Add(const Ref<IyPathNode> &PathNode) override;
    Ref<IyPathNodes> Add(const QString &PathNode);
    Ref<IyPathNode> getFirst() override;
    Ref<IyPathNode> getLast() override;
    Ref<IyPathNodes> getAllButFirst() override;
    Ref<IyPathNodes> getAllButLast() override;
    bool getIsEmpty() override { return _PathNodes.isEmpty(); }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _PathNodes; }

private:
    const QString _PathNodes;
    // Must fit the text: with the wrong separator a whole path would count as a single node.
    const QChar _Separator;
};

class CyLocalURL : public CyObject, public virtual IyLocalURL {
public:
    explicit CyLocalURL(const Ref<IyURL> &LocalURL);
    explicit CyLocalURL(const QString &LocalURL);
    explicit CyLocalURL(const Ref<IyPath> &Path);

    Ref<IyPath> getAsPath() override { return _AsPath; }
    Ref<IyURL> getAsURL() override { return _AsURL; }
    // The text is the URL form, not the path.
    QString getToStr() override { return _AsURL->getToStr(); }

private:
    // Declared before _AsURL and so set first: from a URL, the conversion to a path must succeed
    // before the URL is kept.
    Ref<IyPath> _AsPath;
    Ref<IyURL> _AsURL;
};
