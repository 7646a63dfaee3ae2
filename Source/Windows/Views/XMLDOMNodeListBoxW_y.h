#pragma once
// The items of an XPath result as a virtual list: one row per item, a node
// as its coloured one-line text (or as its XPath), an atomic value as its
// text in the colour of its kind. The list keeps the result and the DOM
// services of its tree, and answers which node, address, node position or
// JSON route the first selected row stands for, and which row stands for a
// given one; nothing fails on a closed list or an index out of range. Enter
// on a row raises the double-click event, as a double click on it does.
//
// Rows are drawn from the result on demand: a result of any length costs
// only its visible rows.

#include "Controls/VirtualListBoxW_y.h"
#include "IO/Streams_y.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLDOM_y.h"
#include "json/JSONRoute_y.h"

#include <functional>

class TXMLDOMNodeListBoxW;

using TXMLDOMNodeListBoxWSelectItemEvent = std::function<void(QObject *Sender, int32_t ItemIndex, bool Selected)>;

class TXMLDOMNodeListBoxW : public TWinControlW {
    Q_OBJECT
public:
    explicit TXMLDOMNodeListBoxW(QWidget *Owner = nullptr);

    virtual void Open(const Ref<IXMLDOMXPathList> &XMLDOMXPathList, const QString &PrefixDefaultNamespace);
    virtual void Close();
    virtual void SelectAll();
    // As a plain click: clamped to -1..count-1, -1 clears the selection.
    virtual void SelectNodeByIndex(int32_t Index);
    virtual void SelectNodeByJSONRoute(const Ref<IyJSONRoute> &JSONRoute);
    virtual void SelectNodeByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText);
    virtual void SelectNodeByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint);
    // The selected rows in selection order, CR LF between them, as UTF-16LE.
    void WriteSelectedNodes(const Ref<IyOutputStream> &OutputStream);

    QString getGUID() const { return _GUID; }
    void setGUID(const QString &Value) { _GUID = Value; }
    virtual int32_t getXMLDOMNodesCount();
    virtual bool getSupportsXMLMoodyLocation() { return false; }
    virtual bool getSupportsXMLMoodyPint();
    virtual Ref<IyXMLAddress> getXMLAddressWithTextOfFirstSelectedXMLDOMNode();
    virtual Ref<IyXMLMoodyPint> getXMLMoodyPintOfFirstSelectedXMLDOMNode();
    virtual QString getXPathOfFirstSelectedXMLDOMNode(const QString &PrefixDefaultNamespace);
    virtual int32_t getFirstSelectedIndex();
    virtual Ref<IyJSONRoute> getFirstSelectedJSONRoute();
    virtual Ref<IyDOMNode> getFirstSelectedXMLDOMNode();
    virtual int32_t getSelectedXMLDOMNodesCount();
    // By position among the selected rows; none or empty out of range.
    virtual Ref<IyDOMNode> getSelectedXMLDOMNodes(int32_t Index);
    virtual QString getSelectedXMLDOMNodesText(int32_t Index);
    virtual Ref<IyXMLAddress> getXMLAddressWithTextOfSelectedXMLDOMNodes(int32_t Index);
    virtual QString getXPathOfSelectedXMLDOMNodes(int32_t Index);

    TVirtualListBoxW *getListBox() const { return _ListBox; }
    virtual bool getDrawFocusRect() { return _ListBox->getDrawFocusRect(); }
    virtual void setDrawFocusRect(bool Value) { _ListBox->setDrawFocusRect(Value); }
    virtual bool getMultiSelect() { return _ListBox->getMultiSelect(); }
    virtual void setMultiSelect(bool Value) { _ListBox->setMultiSelect(Value); }
    virtual QMenu *getPopupMenu_() { return _ListBox->PopupMenu; }
    virtual void setPopupMenu_(QMenu *Value) { _ListBox->PopupMenu = Value; }
    void setColor(TColor Value) override;
    TyColorGroup getColorGroup() override { return _ListBox->getColorGroup(); }
    void setColorGroup(TyColorGroup Value) override;
    bool getShowAttributes() const { return _ShowAttributes; }
    void setShowAttributes(bool Value);
    bool getShowElementName() const { return _ShowElementName; }
    void setShowElementName(bool Value);
    bool getShowText() const { return _ShowText; }
    void setShowText(bool Value);
    bool getShowTypes() const { return _ShowTypes; }
    void setShowTypes(bool Value);
    bool getShowXPaths() const { return _ShowXPaths; }
    void setShowXPaths(bool Value);
    // Whether the inner list has the input focus.
    bool Focused() override { return _ListBox->Focused(); }
    void SetFocus() override { _ListBox->SetFocus(); }

    // Passed on from the inner list, which is the sender.
    TXMLDOMNodeListBoxWSelectItemEvent OnFirstSelectItem, OnSelectItem;
    // A click on a row, the list the sender.
    TWinControlWNotifyEvent OnClick;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    // The item of the row'th selected row; -1 out of range.
    int32_t SelectedItem(int32_t Index);
    Ref<IyDOMNode> NodeOf(int32_t Item);
    void DrawItemText(const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y, int32_t ItemIndex);
    void Repaint();
    // The space below the last row in the rows' own background.
    void FollowRowBackground();

    QString _GUID;
    TVirtualListBoxW *_ListBox;
    Ref<IyXMLDOM> _XMLDOM;
    Ref<IXMLDOMXPathList> _XMLDOMXPathList;
    QString _PrefixDefaultNamespace;
    bool _ShowAttributes = true, _ShowElementName = true, _ShowText = true, _ShowTypes = true, _ShowXPaths = true;
};
