#pragma once
// The content model of one grammar item as a tree: the item as the one root
// row, below it the attributes and model groups the grammar allows, down to
// the next element declarations, which the user opens row by row. Rows are
// made when first shown and painted by the node painter; nothing is edited.

#include "Coloring/ColorManager_y.h"
#include "Controls/VirtualStringTreeEx_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include <QWidget>

#include <vector>

// The child items of one row, in order.
class IyXMLModelInspectoraSyntaxItems : public virtual IyObject {
public:
    virtual void InsertAtEnd(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLSyntaxItem> getXMLModelInspectoraSyntaxItems(int32_t Index) = 0;
    // Whether a row over these children has something to open: with
    // attributes hidden, only the items that are no attributes count.
    virtual bool getHasVisibleItems(bool ShowAttributes) = 0;
};

class CyXMLModelInspectoraSyntaxItems : public CyObject, public virtual IyXMLModelInspectoraSyntaxItems {
public:
    void InsertAtEnd(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) override;
    int32_t getCount() override { return int32_t(_XMLSyntaxItems.size()); }
    Ref<IyXMLSyntaxItem> getXMLModelInspectoraSyntaxItems(int32_t Index) override;
    bool getHasVisibleItems(bool ShowAttributes) override;

private:
    std::vector<Ref<IyXMLSyntaxItem>> _XMLSyntaxItems;
};

class TyXMLModelInspectorModel;

class TyXMLModelInspector : public QWidget {
    Q_OBJECT
public:
    explicit TyXMLModelInspector(QWidget *Owner = nullptr);
    ~TyXMLModelInspector() override;

    // Shows the item as the root row, opened down to the next elements; no
    // item empties the tree.
    virtual void Open(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem);
    virtual void Close();
    // Opens the row and the group rows below it; element rows stay closed.
    virtual void Expand(const QModelIndex &Node);
    // A new list of the item's child items under the current text-view rule.
    virtual Ref<IyXMLModelInspectoraSyntaxItems>
    getXMLModelInspectoraSyntaxItems(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem, bool IsRootNode);

    TVirtualStringTreeEx *getTreeView() const { return _Tree; }
    Ref<IyXMLSyntaxItem> getXMLSyntaxItem() const { return _XMLSyntaxItem; }
    // The grammar item of a row; none for none.
    Ref<IyXMLSyntaxItem> getXMLSyntaxItem(const QModelIndex &Node) const;
    bool getShowAnnotations() const { return _ShowAnnotations; }
    virtual void setShowAnnotations(bool Value);
    bool getShowAttributes() const { return _ShowAttributes; }
    virtual void setShowAttributes(bool Value);
    bool getTextView() const { return _TextView; }
    virtual void setTextView(bool Value);
    TyColorGroup getColorGroup() const { return _ColorGroup; }
    void setColorGroup(TyColorGroup Value);
    Ref<IyColorManagerGroup> getColorManagerGroup() const;

protected:
    void changeEvent(QEvent *Event) override;

private:
    void AddChildItems(const Ref<IyXMLModelInspectoraSyntaxItems> &Items, const Ref<IyXMLSyntaxItem> &XMLSyntaxItem,
                       bool IsRootNode);
    void ExpandBelow(const QModelIndex &Node);
    // Attribute rows below Node follow the attributes flag.
    void ApplyAttributeRows(const QModelIndex &Node);

    bool _Expanding = false;
    Ref<IyXMLSyntaxItem> _XMLSyntaxItem;
    Ref<IyXMLModelInspectoraSyntaxItems> _XMLSyntaxItems;
    bool _ShowAnnotations = true;
    bool _ShowAttributes = true;
    bool _TextView = false;
    TyColorGroup _ColorGroup = TyColorGroup::colGroupA;
    TVirtualStringTreeEx *_Tree;
    TyXMLModelInspectorModel *_Model;
};
