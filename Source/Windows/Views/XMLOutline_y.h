#pragma once
// The outline of one editor's document as its last background parse built
// it: a row per node of the document element's subtree, made when first
// shown, each painted as one line by the node painter. Attributes, and the
// text of an element holding only text, show in their element's row.
//
// Open binds the tree to a new document and keeps the expansion and the
// current row by position (the path of child indexes from the top), not by
// node identity: a new parse after an edit keeps the rows a user opened.

#include "Coloring/ColorManager_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Controls/VirtualStringTreeEx_y.h"
#include "DOM/MSXML/DOM.h"
#include "IO/Streams_y.h"
#include "Windows/Views/XMLOutlineItem_y.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLDOM_y.h"
#include "json/JSONAddress_y.h"

#include <functional>
#include <memory>
#include <vector>

class TyXMLOutlineModel;

class TyXMLOutline : public TVirtualStringTreeEx {
    Q_OBJECT
public:
    explicit TyXMLOutline(QWidget *Owner = nullptr);
    ~TyXMLOutline() override;

    virtual void Open(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &PrefixDefaultNamespace);
    // Empties the tree; the document and prefix stay for a font change.
    virtual void Close();
    virtual void CollapseOneMoreLevel(const QModelIndex &Node);
    virtual void ExpandOneMoreLevel(const QModelIndex &Node);
    virtual void FullCollapseTree();
    virtual void FullExpandTree();
    // The row of the node the address names, or of its nearest shown
    // ancestor; an address of the document clears the selection, one that
    // names no node (text changed since the parse) is logged and ignored.
    virtual void SelectNodeByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText);
    // The text of the selected row, never cut; nothing without one.
    virtual void WriteSelectedNodes(const Ref<IyOutputStream> &OutputStream);

    bool getIsActuallyVisible() const;
    // A JSON document is shown through the program's own DOM view of it.
    bool getIsJSON() const;
    bool getIsXML() const { return !getIsJSON(); }
    // The row of the JSON value at the address's head; a position in no
    // value clears the selection.
    virtual void SelectNodeByJSONAddress(const Ref<IyJSONAddress> &JSONAddress);
    // Head and tail of the selected value; -1 four times without one.
    Ref<IyJSONAddress> getJSONAddressOfSelectedXMLDOMNode() const;
    Ref<IyXMLAddress> getXMLAddressWithTextOfSelectedXMLDOMNode();
    QString getXPathOfSelectedXMLDOMNode();
    QModelIndex getSelectedVirtualNode() const;
    Ref<IyDOMNode> getSelectedXMLDOMNode() const;
    Ref<IyDOMNode> getXMLDOMNode(const QModelIndex &Node) const;
    Ref<IyDOMDocument> getXMLDOMDocument() const { return _XMLDOMDocument; }

    // Rows of an earlier parse kept while the text does not read: painted
    // faded, as out of date.
    bool getIsOutOfDate() const { return _IsOutOfDate; }
    void setIsOutOfDate(bool Value);

    bool getShowAttributes() const { return _ShowAttributes; }
    void setShowAttributes(bool Value);
    bool getShowComment() const { return _ShowComment; }
    void setShowComment(bool Value);
    bool getShowElementName() const { return _ShowElementName; }
    void setShowElementName(bool Value);
    bool getShowPI() const { return _ShowPI; }
    void setShowPI(bool Value);
    bool getShowText() const { return _ShowText; }
    void setShowText(bool Value);
    QString getPrefixDefaultNamespace() const { return _PrefixDefaultNamespace; }
    Ref<IyColorManagerGroup> getColorManagerGroup() const { return _ColorManagerGroup; }
    Ref<IyXMLColoring> getXMLColoring() const;

    // After the input focus moved in or out.
    std::function<void(TyXMLOutline *Sender)> OnFocusChange;
    // After the current row changed while the outline has the focus.
    std::function<void(TyXMLOutline *Sender)> OnFocusChanged;
    std::function<void(TyXMLOutline *Sender)> OnDblClick;

protected:
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void currentChanged(const QModelIndex &Current, const QModelIndex &Previous) override;
    void changeEvent(QEvent *Event) override;

private:
    void Rebind(bool Reset);
    // After the rows were bound to a new parse of the same shape.
    void RepaintChangedRows();
    // The shown-row rules changed: rebuild keeping the expansion.
    void Reopen();

    Ref<IyColorManagerGroup> _ColorManagerGroup;
    Ref<IyXMLDOM> _XMLDOM;
    Ref<IyDOMDocument> _XMLDOMDocument;
    bool _IsJSON = false;
    bool _IsOutOfDate = false;
    QString _PrefixDefaultNamespace;
    bool _ShowAttributes = true, _ShowComment = true, _ShowElementName = true, _ShowPI = true, _ShowText = true;
    TyXMLOutlineModel *_Model;
};

// The node an address names in the document a view shows, or none, logged
// under the view's name: an address taken from text that changed after the
// parse names nothing until the next pass brings a document it fits.
Ref<IyDOMNode> FindShownNodeByXMLAddress(const Ref<IyDOMDocument> &Document, const Ref<IyXMLAddress> &Address,
                                         const char *View);
