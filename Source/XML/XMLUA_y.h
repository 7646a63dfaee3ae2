#pragma once
// Questions about the XML at one position: the node there, the elements
// around it, the node before it at its level, its address and an XPath to it.
// Each answer is made afresh; the nodes returned belong to the caller.

#include "Collections/Fast/FastList_y.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLPrefixMappings_y.h"

// How much of the node's head to report: what the text front knows, or also
// the parsed tag with its attributes.
enum class THeadInfo { hiBrief, hiDetailed };
// How much of its tail: what the text front knows, also the parsed end tag,
// or nothing (the tail is not searched).
enum class TTailInfo { tiBrief, tiDetailed, tiNone };

class IyXMLUAFront : public virtual IyObject {
public:
    // MinHead: the lowest line searched back for the head (-1: line 1);
    // MaxTail: the highest searched forward for the tail (-1: the last line).
    virtual void GetAxisAncestorsWithCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo, TTailInfo TailInfo,
                                             int32_t MinHead, int32_t MaxTail, Ref<IxXMLNode> &XMLRoot,
                                             Ref<IxXMLNode> &XMLCurrent) = 0;
    virtual void GetAxisAncestorsWithCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo, TTailInfo TailInfo,
                                             Ref<IxXMLNode> &XMLRoot, Ref<IxXMLNode> &XMLCurrent) = 0;
    virtual void GetAxisCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo, TTailInfo TailInfo,
                                int32_t MinHead, int32_t MaxTail, Ref<IxXMLNode> &XMLCurrent) = 0;
    virtual void GetAxisCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo, TTailInfo TailInfo,
                                Ref<IxXMLNode> &XMLCurrent) = 0;
    virtual void GetAxisPrecedingSibling(const Ref<IxXMLNode> &XMLCurrent, Ref<IxXMLNode> &XMLPrecedingSibling) = 0;
    virtual void GetXMLAddressWithoutText(Ref<IyXMLAddress> &XMLAddressWithoutText) = 0;
    virtual void GetXPath(const Ref<IyXMLPrefixMappings> &PrefixMappings, const QString &PrefixDefaultNamespace,
                          QString &XPath) = 0;
};

class CyXMLUAFront : public CyObject, public virtual IyXMLUAFront {
public:
    using IyXMLUAFront::GetAxisAncestorsWithCurrent;
    using IyXMLUAFront::GetAxisCurrent;
    // The short forms search without bounds.
    void GetAxisAncestorsWithCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo, TTailInfo TailInfo,
                                     Ref<IxXMLNode> &XMLRoot, Ref<IxXMLNode> &XMLCurrent) override {
        GetAxisAncestorsWithCurrent(AcceptTextRefCharRefEntity, HeadInfo, TailInfo, -1, -1, XMLRoot, XMLCurrent);
    }
    void GetAxisCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo, TTailInfo TailInfo,
                        Ref<IxXMLNode> &XMLCurrent) override {
        GetAxisCurrent(AcceptTextRefCharRefEntity, HeadInfo, TailInfo, -1, -1, XMLCurrent);
    }
};

// One node of the preceding-node axis: its name as written and its type.
class IyXMLUAFrontAxisItem : public virtual IyObject {
public:
    // The split at the colon; more than one colon raises QuintleException.
    virtual QString getLocalName() = 0;
    virtual QString getPrefix() = 0;
    virtual QString getQName() = 0;
    virtual TxXMLType getType_() = 0;
};

class CyXMLUAFrontAxisItem : public CyObject, public virtual IyXMLUAFrontAxisItem {
public:
    CyXMLUAFrontAxisItem(const QString &QName, TxXMLType Type_) : _QName(QName), _Type_(Type_) {}
    QString getLocalName() override;
    QString getPrefix() override;
    QString getQName() override { return _QName; }
    TxXMLType getType_() override { return _Type_; }

private:
    QString _QName;
    TxXMLType _Type_;
};

// Levels, outermost first; each holds the node on the path at that level and
// then the nodes before it there, nearest first.
using IyXMLUAFrontAxisLevel = IyFastObjectList<IyXMLUAFrontAxisItem>;
using IyXMLUAFrontAxis = IyFastObjectList<IyXMLUAFrontAxisLevel>;
