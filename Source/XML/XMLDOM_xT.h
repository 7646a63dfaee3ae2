/*
 * Declares a tree node and the two lists that hold its attributes and child nodes. Ownership runs
 * downward: a node holds its lists by Ref, and the lists hold their nodes by Ref. The way back, to
 * parent, siblings and owner, goes through links that do not own, so these fields form no
 * reference cycle. Each node also carries four sets of positions, picked by a hit type, which the
 * setters and update methods take in and the getters hand out. Both lists count their items from
 * 1.
 */
#pragma once
// The node, attribute list and child list of the editor's node tree.

#include "Collections/Fast/FastList_y.h"
#include "Collections/ObjectList18_xT.h"
#include "XML/XMLDOM_xI.h"

#include <memory>

// A link that never keeps its node alive and reads as none once the node is
// gone: the node clears the shared cell when it goes.
class TxXMLNodeLink {
public:
    // Hands out a Ref, so the caller holds a share of the node while using it. Test the result: an
    // unset link reads as none too.
    Ref<IxXMLNode> get() const;
    void set(const Ref<IxXMLNode> &Node);

private:
    // Nodes are counted by Ref, which a weak_ptr cannot watch, so it watches a small cell that the
    // node owns and that holds the node's address.
    std::weak_ptr<IxXMLNode *> _Cell;
};

class TxXMLNode : public TxObject, public virtual IxXMLNode {
public:
    explicit TxXMLNode(const QString &Name = QString(), int32_t QValue = 0);
    // Has to clear the pointer in _LinkCell: somebody may share the cell at this very moment, and
    // a stale address in it would be handed out as a live node.
    ~TxXMLNode() override;

    void Analyse(int32_t C, int32_t L, Ref<IxXMLNode> &XMLAttribute, TxXMLParts &XMLParts) override;
    TxXMLPart Analyse(int32_t C, int32_t L, Ref<IxXMLNode> &XMLAttribute) override;
    Int64 Compare(TxXMLNodeHitType Hit, int32_t C, int32_t L) override;
    bool Find(int32_t C, int32_t L, bool MustFind, Ref<IxXMLNode> &XMLElement, TxXMLNodeHitType &Hit) override;
    // The two overloads differ only in the trailing ID pair, so the argument count picks between
    // them: seven or five. The positions are all int32_t, C before L in each pair, so the compiler
    // does not notice a swapped pair.
    void UpdateHeadInfo(TxXMLNodeHitType Hit, int32_t CaseCHead, int32_t CaseLHead, int32_t CaseIntCHead,
                        int32_t CaseIntLHead, int32_t IDCHead, int32_t IDLHead) override;
    void UpdateHeadInfo(TxXMLNodeHitType Hit, int32_t CaseCHead, int32_t CaseLHead, int32_t CaseIntCHead,
                        int32_t CaseIntLHead) override;
    void UpdateTailInfo(TxXMLNodeHitType Hit, int32_t CaseCTail, int32_t CaseLTail, int32_t CaseIntCTail,
                        int32_t CaseIntLTail, int32_t IDCTail, int32_t IDLTail) override;
    void UpdateTailInfo(TxXMLNodeHitType Hit, int32_t CaseCTail, int32_t CaseLTail, int32_t CaseIntCTail,
                        int32_t CaseIntLTail) override;
    void UpdateHeadInfoTailInfo(TxXMLNodeHitType Hit, int32_t CHead, int32_t LHead, int32_t CTail,
                                int32_t LTail) override;
    void AddToValue(const char16_t *P, Int64 Count) override;
    void AddToValue(const QString &Value) override;
    // Setting the parent does not enter this node in the parent's child list. Nor does it keep the
    // parent alive, so code that holds on to a child alone can find no parent here.
    Ref<IxXMLNode> getParent() override { return _ParentPtr.get(); }
    void setParent(const Ref<IxXMLNode> &Node) override { _ParentPtr.set(Node); }
    Ref<IxXMLNode> getPrevSibling() override { return _PrevSiblingPtr.get(); }
    void setPrevSibling(const Ref<IxXMLNode> &Node) override { _PrevSiblingPtr.set(Node); }
    Ref<IxXMLNode> getNextSibling() override { return _NextSiblingPtr.get(); }
    void setNextSibling(const Ref<IxXMLNode> &Node) override { _NextSiblingPtr.set(Node); }
    Ref<IxXMLAttributes> getAttributes() override;
    Ref<IxXMLElements> getElements() override;
    QString getLocalName() override;
    QString getPrefix() override;
    QString getPrefixWithColon() override;
    QString getName() override { return _Name; }
    // Changes the text only; _QName keeps its number. A caller for which the two belong together
    // has to set both.
    void setName(const QString &Name) override { _Name = Name; }
    QString getNameQ() override;
    int32_t getQName() override { return _QName; }
    void setQName(int32_t QName) override { _QName = QName; }
    QString getValue() override;
    void setValue(const QString &Value) override;
    // Counts the entries of the list, not their characters: a single entry that holds an empty
    // string already makes the value count as not empty.
    bool getValueIsEmpty() override { return _ValueList->getCount() == 0; }
    QString getValueQ() override;
    int32_t getQValue() override { return _QValue; }
    void setQValue(int32_t QValue) override { _QValue = QValue; }
    TxXMLType getType_() override { return _Type_; }
    void setType_(TxXMLType Type_) override { _Type_ = Type_; }
    QString getTypeAsStr() override;
    // A C value of -1 in the head marks the part as absent; the other coordinates are not looked
    // at. Whoever clears a range must therefore reset this one.
    bool getHasCase(TxXMLNodeHitType Hit) override { return _CaseCHead[H(Hit)] != -1; }
    bool getHasID(TxXMLNodeHitType Hit) override { return _IDCHead[H(Hit)] != -1; }
    bool getIsCaseCloseMissing(TxXMLNodeHitType Hit) override;
    // The point carries C first and L second. For an absent part the first is -1, so ask
    // getHasCase before using it as a position.
    TPoint getCaseHead(TxXMLNodeHitType Hit) override { return {_CaseCHead[H(Hit)], _CaseLHead[H(Hit)]}; }
    TPoint getCaseTail(TxXMLNodeHitType Hit) override { return {_CaseCTail[H(Hit)], _CaseLTail[H(Hit)]}; }
    TPoint getCaseIntHead(TxXMLNodeHitType Hit) override { return {_CaseIntCHead[H(Hit)], _CaseIntLHead[H(Hit)]}; }
    TPoint getCaseIntTail(TxXMLNodeHitType Hit) override { return {_CaseIntCTail[H(Hit)], _CaseIntLTail[H(Hit)]}; }
    TPoint getIDHead(TxXMLNodeHitType Hit) override { return {_IDCHead[H(Hit)], _IDLHead[H(Hit)]}; }
    TPoint getIDTail(TxXMLNodeHitType Hit) override { return {_IDCTail[H(Hit)], _IDLTail[H(Hit)]}; }
    QString getCaseAsStr(TxXMLNodeHitType Hit) override;
    QString getIDAsStr(TxXMLNodeHitType Hit) override;
    int32_t getCHead() override;
    int32_t getLHead() override;
    int32_t getCTail() override;
    int32_t getLTail() override;
    // The setters are out of line on purpose (see XMLDOM_xT.cpp).
    int32_t getCaseCHead(TxXMLNodeHitType Hit) override { return _CaseCHead[H(Hit)]; }
    void setCaseCHead(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getCaseLHead(TxXMLNodeHitType Hit) override { return _CaseLHead[H(Hit)]; }
    void setCaseLHead(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getCaseCTail(TxXMLNodeHitType Hit) override { return _CaseCTail[H(Hit)]; }
    void setCaseCTail(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getCaseLTail(TxXMLNodeHitType Hit) override { return _CaseLTail[H(Hit)]; }
    void setCaseLTail(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getCaseIntCHead(TxXMLNodeHitType Hit) override { return _CaseIntCHead[H(Hit)]; }
    void setCaseIntCHead(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getCaseIntLHead(TxXMLNodeHitType Hit) override { return _CaseIntLHead[H(Hit)]; }
    void setCaseIntLHead(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getCaseIntCTail(TxXMLNodeHitType Hit) override { return _CaseIntCTail[H(Hit)]; }
    void setCaseIntCTail(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getCaseIntLTail(TxXMLNodeHitType Hit) override { return _CaseIntLTail[H(Hit)]; }
    void setCaseIntLTail(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getIDCHead(TxXMLNodeHitType Hit) override { return _IDCHead[H(Hit)]; }
    void setIDCHead(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getIDLHead(TxXMLNodeHitType Hit) override { return _IDLHead[H(Hit)]; }
    void setIDLHead(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getIDCTail(TxXMLNodeHitType Hit) override { return _IDCTail[H(Hit)]; }
    void setIDCTail(TxXMLNodeHitType Hit, int32_t V) override;
    int32_t getIDLTail(TxXMLNodeHitType Hit) override { return _IDLTail[H(Hit)]; }
    void setIDLTail(TxXMLNodeHitType Hit, int32_t V) override;
    bool getIsCaseBorder(int32_t C, int32_t L) override;
    bool getIsIDBorder(int32_t C, int32_t L) override;
    QString getIndent() override;
    QString getToStr() override;

    // The cell that links to this node share.
    const std::shared_ptr<IxXMLNode *> &getLinkCell() const { return _LinkCell; }

private:
    // Turns a hit type into an array index. Its numeric value must lie in 0 to 3, as each position
    // array has four slots.
    static size_t H(TxXMLNodeHitType Hit) { return size_t(Hit); }
    // P in the case range of Hit, head inclusive, tail inclusive as given.
    bool InCase(TxXMLNodeHitType Hit, int32_t C, int32_t L, bool TailInclusive);

    // This is the owning reference to the cell; links hold it weakly. A copy of the pointer keeps
    // the cell alive, but not the node.
    std::shared_ptr<IxXMLNode *> _LinkCell;
    TxXMLNodeLink _ParentPtr;
    TxXMLNodeLink _PrevSiblingPtr;
    TxXMLNodeLink _NextSiblingPtr;
    Ref<IxXMLAttributes> _Attributes;
    Ref<IxXMLElements> _Elements;
    QString _Name;
    int32_t _QName = 0;
    Ref<IyFastStringList> _ValueList;
    int32_t _QValue = 0;
    TxXMLType _Type_ = TxXMLType::xmlTypeINVALID;
    // One slot per hit type. The arrays have no initialisers here, so the constructor has to fill
    // them, with -1 in the C values of the heads if getHasCase and getHasID are to report the
    // parts as absent.
    int32_t _CaseCHead[4], _CaseLHead[4], _CaseCTail[4], _CaseLTail[4];
    int32_t _CaseIntCHead[4], _CaseIntLHead[4], _CaseIntCTail[4], _CaseIntLTail[4];
    int32_t _IDCHead[4], _IDLHead[4], _IDCTail[4], _IDLTail[4];
};

class TxXMLAttributes : public TxObject, public virtual IxXMLAttributes {
public:
    explicit TxXMLAttributes(const Ref<IxXMLNode> &Owner);

    void InsertAtBegin() override;
    void InsertAtEnd() override;
    void RemoveAtBegin() override { _Attributes->RemoveAtBegin(); }
    void RemoveAtEnd() override { _Attributes->RemoveAtEnd(); }
    void Clear() override { _Attributes->Clear(); }
    bool Find(const QString &Name, int32_t &Where) override;
    Ref<IxXMLNode> getOwner() override { return _OwnerPtr.get(); }
    Ref<IxXMLNode> getAttributes(int32_t Index) override { return _Attributes->getItems(Index); }
    Ref<IxXMLNode> getAttributes(const QString &Name) override;
    int32_t getCount() override { return _Attributes->getCount(); }
    Ref<IxXMLNode> getFirst() override { return _Attributes->getItems(1); }
    // Items count from 1, so the last index equals the count: with three attributes it is 3.
    Ref<IxXMLNode> getLast() override { return _Attributes->getItems(_Attributes->getCount()); }
    QString getText() override;

private:
    // The node holds this list by Ref, so a Ref back would keep both alive for ever. A list that
    // outlives its node reports no owner.
    TxXMLNodeLink _OwnerPtr;
    Ref<IxObjectList18<IxXMLNode>> _Attributes;
};

class TxXMLElements : public TxObject, public virtual IxXMLElements {
public:
    explicit TxXMLElements(const Ref<IxXMLNode> &Owner);

    void InsertBefore(int32_t Index, const Ref<IxXMLNode> &Element) override;
    // Inserting after item 2 is inserting before item 3. The other inserts also end in
    // InsertBefore, so a rule that must hold for every new child belongs there.
    void InsertAfter(int32_t Index, const Ref<IxXMLNode> &Element) override { InsertBefore(Index + 1, Element); }
    void InsertAtBegin(const Ref<IxXMLNode> &Element) override { InsertBefore(1, Element); }
    // One past the last item has to be a valid index for InsertBefore: with three children the new
    // one goes in before position 4, in an empty list before position 1.
    void InsertAtEnd(const Ref<IxXMLNode> &Element) override { InsertBefore(getCount() + 1, Element); }
    void Remove(const Ref<IxXMLNode> &Element) override;
    void Remove(int32_t Index) override;
    // Both end removals go through Remove(Index) and not straight to _Elements, so they share
    // whatever it does for a child in the middle.
    void RemoveAtBegin() override { Remove(1); }
    void RemoveAtEnd() override { Remove(getCount()); }
    void Replace(const Ref<IxXMLNode> &ElementOLD, const Ref<IxXMLNode> &ElementNEW) override;
    void Clear() override { _Elements->Clear(); }
    Ref<IxXMLNode> getOwner() override { return _OwnerPtr.get(); }
    Ref<IxXMLNode> getElements(int32_t Index) override { return _Elements->getItems(Index); }
    int32_t getCount() override { return _Elements->getCount(); }
    Ref<IxXMLNode> getFirst() override;
    Ref<IxXMLNode> getLast() override;

private:
    TxXMLNodeLink _OwnerPtr;
    Ref<IxObjectList18<IxXMLNode>> _Elements;
};
