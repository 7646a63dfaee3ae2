#pragma once
// The top-level definitions of a schema, service description or stylesheet,
// grouped by kind: the defines of a RELAX NG grammar, the bindings,
// messages, port types and services of a WSDL 1.1 description, the global
// components of an XML Schema, the top-level declarations of an XSLT
// stylesheet. A group is a bold row; its definitions show their names (a
// template also its match pattern), sorted by that text.

#include "Coloring/ColorManager_y.h"
#include "Controls/VirtualStringTreeEx_y.h"
#include "DOM/MSXML/DOM.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLDOM_y.h"

#include <QWidget>

#include <functional>
#include <vector>

class TyXMLSmartOutline;

namespace XMLSmartOutline_y {

class IyXMLSmartOutlineItem : public virtual IyObject {
public:
    // Below 0 when Item1 sorts first.
    virtual int32_t CompareItems(const Ref<IyXMLSmartOutlineItem> &Item1, const Ref<IyXMLSmartOutlineItem> &Item2,
                                 int32_t Column) = 0;
    virtual QString getName() = 0;
    // The definition element; none for a group.
    virtual Ref<IyDOMNode> getXMLDOMNode() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLSmartOutlineItem> getItems(int32_t Index) = 0;
    virtual Ref<IyColorManagerGroup> getColorManagerGroup() = 0;
};

} // namespace XMLSmartOutline_y

// A group: its definitions are the nodes of one XPath result.
class CyXMLSmartOutlineItem1 : public CyObject, public virtual XMLSmartOutline_y::IyXMLSmartOutlineItem {
public:
    CyXMLSmartOutlineItem1(const QString &Name, TyXMLSmartOutline *XMLSmartOutline, const Ref<IyXMLDOM> &XMLDOM,
                           const Ref<IXMLDOMXPathList> &XMLDOMXPathList,
                           const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, const QStringList &XPathChildrenNames);
    // Groups keep the order they were found in.
    int32_t CompareItems(const Ref<IyXMLSmartOutlineItem> &, const Ref<IyXMLSmartOutlineItem> &, int32_t) override {
        return -1;
    }
    QString getName() override { return _Name; }
    Ref<IyDOMNode> getXMLDOMNode() override { return nullptr; }
    int32_t getCount() override;
    Ref<IyXMLSmartOutlineItem> getItems(int32_t Index) override;
    Ref<IyColorManagerGroup> getColorManagerGroup() override { return _ColorManagerGroup; }

private:
    Ref<IyColorManagerGroup> _ColorManagerGroup;
    QString _Name;
    Ref<IyXMLDOM> _XMLDOM;
    Ref<IXMLDOMXPathList> _XMLDOMXPathList;
    Ref<IyXMLPrefixMappings> _XMLPrefixMappings;
    TyXMLSmartOutline *_XMLSmartOutline;
    QStringList _XPathChildrenNames;
};

// A definition: its text is the values its name XPaths select.
class CyXMLSmartOutlineItem2 : public CyObject, public virtual XMLSmartOutline_y::IyXMLSmartOutlineItem {
public:
    CyXMLSmartOutlineItem2(TyXMLSmartOutline *XMLSmartOutline, const Ref<IyXMLDOM> &XMLDOM,
                           const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                           const QStringList &XPathNames);
    // By the texts, ordinal and case-sensitive.
    int32_t CompareItems(const Ref<IyXMLSmartOutlineItem> &Item1, const Ref<IyXMLSmartOutlineItem> &Item2,
                         int32_t Column) override;
    // Worked out once: each name value without spaces and line breaks
    // ("..." when nothing is left), two spaces between them.
    QString getName() override;
    Ref<IyDOMNode> getXMLDOMNode() override { return _XMLDOMNode; }
    int32_t getCount() override { return 0; }
    Ref<IyXMLSmartOutlineItem> getItems(int32_t) override { return nullptr; }
    Ref<IyColorManagerGroup> getColorManagerGroup() override { return _ColorManagerGroup; }

private:
    Ref<IyColorManagerGroup> _ColorManagerGroup;
    QString _Name;
    Ref<IyXMLDOM> _XMLDOM;
    Ref<IyDOMNode> _XMLDOMNode;
    Ref<IyXMLPrefixMappings> _XMLPrefixMappings;
    TyXMLSmartOutline *_XMLSmartOutline;
    QStringList _XPathNames;
};

class TyXMLSmartOutlineModel;

class TyXMLSmartOutline : public QWidget {
    Q_OBJECT
public:
    explicit TyXMLSmartOutline(QWidget *Owner = nullptr);
    ~TyXMLSmartOutline() override;

    // Rebuilds the groups for the document: every group open, nothing
    // selected.
    virtual void Open(const Ref<IyDOMDocument> &XMLDOMDocument);
    virtual void Close();
    // Selects the definition that holds the addressed node; an address of
    // the document, or a node in no definition, clears the selection. An
    // address that names no node (text changed since the parse) is logged
    // and ignored.
    virtual void SelectNodeByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText);

    TVirtualStringTreeEx *getTreeView() const { return _Tree; }
    // Of the first selected row; none without one or for a group.
    Ref<IyDOMNode> getSelectedXMLDOMNode() const;
    // The address of path (0) when nothing is selected.
    Ref<IyXMLAddress> getXMLAddressWithTextOfSelectedXMLDOMNode() const;
    QString getXPathOfSelectedXMLDOMNode(const QString &PrefixDefaultNamespace) const;
    Ref<XMLSmartOutline_y::IyXMLSmartOutlineItem> getItem(const QModelIndex &Node) const;
    Ref<IyColorManagerGroup> getColorManagerGroup() const;

    std::function<void(TyXMLSmartOutline *Sender)> OnDblClick;
    std::function<void(TyXMLSmartOutline *Sender)> OnFocusChanged;
    std::function<void(TyXMLSmartOutline *Sender)> OnFocusChanging;
    std::function<void(TyXMLSmartOutline *Sender)> OnSelectionChanged;

protected:
    void changeEvent(QEvent *Event) override;

private:
    std::vector<Ref<XMLSmartOutline_y::IyXMLSmartOutlineItem>> _Items;
    Ref<IyXMLDOM> _XMLDOM;
    Ref<IyDOMDocument> _XMLDOMDocument;
    Ref<IyXMLPrefixMappings> _XMLPrefixMappings;
    TVirtualStringTreeEx *_Tree;
    TyXMLSmartOutlineModel *_Model;
};
