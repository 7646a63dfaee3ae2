#pragma once
// The light node tree that the editor services build over the editor text on
// demand: every node keeps the head and tail positions of its parts (tags,
// attribute names and values, text runs), so callers can ask which part of a
// tag lies at the caret. Positions are (C, L): 1-based column and line; -1
// marks a part that is not present.

#include "Collections/Quintle_y.h"
#include "Collections/Set_y.h"
#include "Text/MarkupPoint_xI.h"

enum class TxXMLNodeHitType : uint8_t { hitNoStructureNoText, hitStructureOpenTag, hitStructureCloseTag, hitText };

enum class TxXMLType : uint8_t {
    xmlTypeINVALID,
    xmlTypeCDATA,
    xmlTypeCOMMENT,
    xmlTypeDOCTYPE,
    xmlTypeDOCTYPE_DECL,
    xmlTypeDOCTYPE_DECL_ATTLIST,
    xmlTypeDOCTYPE_DECL_COMMENT,
    xmlTypeDOCTYPE_DECL_ELEMENT,
    xmlTypeDOCTYPE_DECL_ENTITY,
    xmlTypeDOCTYPE_DECL_NOTATION,
    xmlTypeDOCUMENT,
    xmlTypeELEMENT,
    xmlTypePI,
    xmlTypeREF_ENTITY,
    xmlTypeTEXT,
    xmlTypeXML_DECLARATION,
    xmlTypeXML_MODEL,
    xmlTypeXML_STYLESHEET
};

enum class TxXMLPart : uint8_t {
    xmlInvalid,
    xmlOpen,
    xmlOpenCaseOpen,
    xmlOpenTagName,
    xmlOpenWhitespace,
    xmlOpenAttribute,
    xmlOpenAttributeName,
    xmlOpenAttributeEquals,
    xmlOpenAttributeValueQuoteOpen,
    xmlOpenAttributeValue,
    xmlOpenAttributeValueQuoteClose,
    xmlOpenCaseClose,
    xmlElements,
    xmlClose,
    xmlCloseCaseOpen,
    xmlCloseTagName,
    xmlCloseWhitespace,
    xmlCloseCaseClose
};
using TxXMLParts = TySet<TxXMLPart>;

class IxXMLAttributes;
class IxXMLElements;

class IxXMLNode : public virtual IxObject {
public:
    // Every tag part at the position; XMLAttribute the attribute it lies in.
    virtual void Analyse(int32_t C, int32_t L, Ref<IxXMLNode> &XMLAttribute, TxXMLParts &XMLParts) = 0;
    // The one decisive part.
    virtual TxXMLPart Analyse(int32_t C, int32_t L, Ref<IxXMLNode> &XMLAttribute) = 0;
    // -1, 0 or 1: before, inside (head inclusive, tail exclusive) or after the case of Hit.
    virtual Int64 Compare(TxXMLNodeHitType Hit, int32_t C, int32_t L) = 0;
    // Hit test over the subtree. MustFind: finding nothing is an impossible state.
    virtual bool Find(int32_t C, int32_t L, bool MustFind, Ref<IxXMLNode> &XMLElement, TxXMLNodeHitType &Hit) = 0;
    virtual void UpdateHeadInfo(TxXMLNodeHitType Hit, int32_t CaseCHead, int32_t CaseLHead, int32_t CaseIntCHead,
                                int32_t CaseIntLHead, int32_t IDCHead, int32_t IDLHead) = 0;
    virtual void UpdateHeadInfo(TxXMLNodeHitType Hit, int32_t CaseCHead, int32_t CaseLHead, int32_t CaseIntCHead,
                                int32_t CaseIntLHead) = 0;
    virtual void UpdateTailInfo(TxXMLNodeHitType Hit, int32_t CaseCTail, int32_t CaseLTail, int32_t CaseIntCTail,
                                int32_t CaseIntLTail, int32_t IDCTail, int32_t IDLTail) = 0;
    virtual void UpdateTailInfo(TxXMLNodeHitType Hit, int32_t CaseCTail, int32_t CaseLTail, int32_t CaseIntCTail,
                                int32_t CaseIntLTail) = 0;
    virtual void UpdateHeadInfoTailInfo(TxXMLNodeHitType Hit, int32_t CHead, int32_t LHead, int32_t CTail,
                                        int32_t LTail) = 0;
    virtual void AddToValue(const char16_t *P, Int64 Count) = 0;
    virtual void AddToValue(const QString &Value) = 0;
    // Links that never keep a node alive: none once the node is gone.
    virtual Ref<IxXMLNode> getParent() = 0;
    virtual void setParent(const Ref<IxXMLNode> &Node) = 0;
    virtual Ref<IxXMLNode> getPrevSibling() = 0;
    virtual void setPrevSibling(const Ref<IxXMLNode> &Node) = 0;
    virtual Ref<IxXMLNode> getNextSibling() = 0;
    virtual void setNextSibling(const Ref<IxXMLNode> &Node) = 0;
    virtual Ref<IxXMLAttributes> getAttributes() = 0;
    virtual Ref<IxXMLElements> getElements() = 0;
    virtual QString getLocalName() = 0;
    virtual QString getPrefix() = 0;
    virtual QString getPrefixWithColon() = 0;
    virtual QString getName() = 0;
    virtual void setName(const QString &Name) = 0;
    virtual QString getNameQ() = 0;
    virtual int32_t getQName() = 0;
    virtual void setQName(int32_t QName) = 0;
    virtual QString getValue() = 0;
    virtual void setValue(const QString &Value) = 0;
    virtual bool getValueIsEmpty() = 0;
    virtual QString getValueQ() = 0;
    virtual int32_t getQValue() = 0;
    virtual void setQValue(int32_t QValue) = 0;
    virtual TxXMLType getType_() = 0;
    virtual void setType_(TxXMLType Type_) = 0;
    virtual QString getTypeAsStr() = 0;
    virtual bool getHasCase(TxXMLNodeHitType Hit) = 0;
    virtual bool getHasID(TxXMLNodeHitType Hit) = 0;
    virtual bool getIsCaseCloseMissing(TxXMLNodeHitType Hit) = 0;
    virtual TPoint getCaseHead(TxXMLNodeHitType Hit) = 0;
    virtual TPoint getCaseTail(TxXMLNodeHitType Hit) = 0;
    virtual TPoint getCaseIntHead(TxXMLNodeHitType Hit) = 0;
    virtual TPoint getCaseIntTail(TxXMLNodeHitType Hit) = 0;
    virtual TPoint getIDHead(TxXMLNodeHitType Hit) = 0;
    virtual TPoint getIDTail(TxXMLNodeHitType Hit) = 0;
    virtual QString getCaseAsStr(TxXMLNodeHitType Hit) = 0;
    virtual QString getIDAsStr(TxXMLNodeHitType Hit) = 0;
    virtual int32_t getCHead() = 0;
    virtual int32_t getLHead() = 0;
    virtual int32_t getCTail() = 0;
    virtual int32_t getLTail() = 0;
    virtual int32_t getCaseCHead(TxXMLNodeHitType Hit) = 0;
    virtual void setCaseCHead(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getCaseLHead(TxXMLNodeHitType Hit) = 0;
    virtual void setCaseLHead(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getCaseCTail(TxXMLNodeHitType Hit) = 0;
    virtual void setCaseCTail(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getCaseLTail(TxXMLNodeHitType Hit) = 0;
    virtual void setCaseLTail(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getCaseIntCHead(TxXMLNodeHitType Hit) = 0;
    virtual void setCaseIntCHead(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getCaseIntLHead(TxXMLNodeHitType Hit) = 0;
    virtual void setCaseIntLHead(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getCaseIntCTail(TxXMLNodeHitType Hit) = 0;
    virtual void setCaseIntCTail(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getCaseIntLTail(TxXMLNodeHitType Hit) = 0;
    virtual void setCaseIntLTail(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getIDCHead(TxXMLNodeHitType Hit) = 0;
    virtual void setIDCHead(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getIDLHead(TxXMLNodeHitType Hit) = 0;
    virtual void setIDLHead(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getIDCTail(TxXMLNodeHitType Hit) = 0;
    virtual void setIDCTail(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual int32_t getIDLTail(TxXMLNodeHitType Hit) = 0;
    virtual void setIDLTail(TxXMLNodeHitType Hit, int32_t V) = 0;
    virtual bool getIsCaseBorder(int32_t C, int32_t L) = 0;
    virtual bool getIsIDBorder(int32_t C, int32_t L) = 0;
    virtual QString getIndent() = 0;
    virtual QString getToStr() = 0;
};

// Attributes of a start tag, 1-based; attribute nodes get no parent link.
class IxXMLAttributes : public virtual IxObject {
public:
    virtual void InsertAtBegin() = 0;
    virtual void InsertAtEnd() = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    virtual void Clear() = 0;
    virtual bool Find(const QString &Name, int32_t &Where) = 0;
    virtual Ref<IxXMLNode> getOwner() = 0;
    // By 1-based index, or by exact name; an absent one is an assertion failure.
    virtual Ref<IxXMLNode> getAttributes(int32_t Index) = 0;
    virtual Ref<IxXMLNode> getAttributes(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IxXMLNode> getFirst() = 0;
    virtual Ref<IxXMLNode> getLast() = 0;
    // " name=value" per attribute with a value, " name" without.
    virtual QString getText() = 0;
};

// Children, 1-based; the list keeps their parent and sibling links.
class IxXMLElements : public virtual IxObject {
public:
    virtual void InsertBefore(int32_t Index, const Ref<IxXMLNode> &Element) = 0;
    virtual void InsertAfter(int32_t Index, const Ref<IxXMLNode> &Element) = 0;
    virtual void InsertAtBegin(const Ref<IxXMLNode> &Element) = 0;
    virtual void InsertAtEnd(const Ref<IxXMLNode> &Element) = 0;
    virtual void Remove(const Ref<IxXMLNode> &Element) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    virtual void Replace(const Ref<IxXMLNode> &ElementOLD, const Ref<IxXMLNode> &ElementNEW) = 0;
    virtual void Clear() = 0;
    virtual Ref<IxXMLNode> getOwner() = 0;
    virtual Ref<IxXMLNode> getElements(int32_t Index) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IxXMLNode> getFirst() = 0;
    virtual Ref<IxXMLNode> getLast() = 0;
};
