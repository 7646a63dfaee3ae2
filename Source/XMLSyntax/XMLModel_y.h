#pragma once
// The content-model automaton: which positions may come first in an element
// type's content and which may follow a given one, answered by walking the
// grammar DOM on every question (first positions, follow positions and
// nullability of the Glushkov construction, evaluated lazily). Each
// automaton node is a thin wrapper made on demand around one content-model
// node. Also the process-wide lock under which grammar documents are loaded.

#include "XMLSyntax/XMLDOMNodeClubByName_y.h"

#include <mutex>

class IyXMLModel : public virtual IyObject {
public:
    virtual void FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) = 0;
    // The positions that may follow the child XMLModel of this node.
    virtual void FollowPos(const Ref<IyXMLModel> &XMLModel, const Ref<IyXMLDOMNodeClubByName> &Pos) = 0;
    virtual bool getIsNullable() = 0;
    virtual Ref<IyXMLModel> getParent() = 0;
    virtual Ref<IyXMLModel> getNext() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLModel> getXMLModels(int32_t Index) = 0;
};

class CyXMLModel : public CyObject, public virtual IyXMLModel {
public:
    explicit CyXMLModel(const Ref<IyDOMNode> &XMLDOMNode) : _XMLDOMNode(XMLDOMNode) {}
    Ref<IyXMLModel> getParent() override;
    Ref<IyXMLModel> getNext() override;
    int32_t getCount() override;
    Ref<IyXMLModel> getXMLModels(int32_t Index) override;

protected:
    // Asks the parent for what follows this node.
    void ParentFollowPos(const Ref<IyXMLDOMNodeClubByName> &Pos);
    Ref<IyXMLModel> FirstChild();

    Ref<IyDOMNode> _XMLDOMNode;
};

// The automaton classes share their names with the grammar items, hence a
// namespace of their own.
namespace XMLModel_y {

// A position: element, elementRef and any nodes.
class CyPosition : public CyXMLModel {
public:
    using CyXMLModel::CyXMLModel;
    void FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    void FollowPos(const Ref<IyXMLModel> &, const Ref<IyXMLDOMNodeClubByName> &) override {}
    bool getIsNullable() override { return false; }
};

class CyElement : public CyPosition {
public:
    using CyPosition::CyPosition;
};

class CyElementRef : public CyPosition {
public:
    using CyPosition::CyPosition;
};

class CyAny : public CyPosition {
public:
    using CyPosition::CyPosition;
};

// model and complex: the first child only; the content ends here.
class CyModelComplex : public CyXMLModel {
public:
    using CyXMLModel::CyXMLModel;
    void FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    void FollowPos(const Ref<IyXMLModel> &, const Ref<IyXMLDOMNodeClubByName> &) override {}
    bool getIsNullable() override { return false; }
};

class CySequence : public CyXMLModel {
public:
    using CyXMLModel::CyXMLModel;
    void FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    void FollowPos(const Ref<IyXMLModel> &XMLModel, const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    bool getIsNullable() override;
};

class CyChoice : public CyXMLModel {
public:
    using CyXMLModel::CyXMLModel;
    void FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    void FollowPos(const Ref<IyXMLModel> &XMLModel, const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    bool getIsNullable() override;
};

class CyInterleave : public CyXMLModel {
public:
    using CyXMLModel::CyXMLModel;
    void FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    void FollowPos(const Ref<IyXMLModel> &XMLModel, const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    bool getIsNullable() override;
};

class CyOptional : public CyXMLModel {
public:
    using CyXMLModel::CyXMLModel;
    void FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    void FollowPos(const Ref<IyXMLModel> &XMLModel, const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    bool getIsNullable() override { return true; }
};

class CyRepetition : public CyXMLModel {
public:
    using CyXMLModel::CyXMLModel;
    void FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    void FollowPos(const Ref<IyXMLModel> &XMLModel, const Ref<IyXMLDOMNodeClubByName> &Pos) override;
    bool getIsNullable() override;
};

} // namespace XMLModel_y

// The automaton node of a content-model node; null for no node. A node name
// outside the content-model vocabulary is an impossible state.
Ref<IyXMLModel> CreateXMLModel(const Ref<IyDOMNode> &XMLDOMNode);

// The grammar-load lock: one process-wide, re-entrant lock held while a
// grammar document is created and loaded.
class CyXMLSyntaxCritical__OBSOLETE__ {
public:
    static void Enter();
    static void Leave();
};
