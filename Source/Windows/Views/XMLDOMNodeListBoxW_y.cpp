#include "Windows/Views/XMLDOMNodeListBoxW_y.h"

#include "Coloring/XMLColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Controls/KeyCodes_y.h"
#include "Drawing/Canvas_xT.h"
#include "Drawing/Colors_y.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"
#include "XML/XMLDOMAddress_y.h"
#include "XML/XPath_y.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

TyXMLDOMNodePainterOptions ListPainterOptions(const TXMLDOMNodeListBoxW &List, const QString &Prefix) {
    TyXMLDOMNodePainterOptions options;
    options.PrefixDefaultNamespace = Prefix;
    options.ShowAttributes = List.getShowAttributes();
    options.ShowComment = true;
    options.ShowElementName = List.getShowElementName();
    options.ShowPI = true;
    options.ShowText = List.getShowText();
    options.ShowTypes = List.getShowTypes();
    return options;
}

// The colour of an atomic item by the kind number the processor gives it.
TyItemMarkup AtomicItemMarkup(int32_t ItemType) {
    const Ref<IyXPathColoring> coloring = XPathColoring();
    switch (ItemType) {
    case 1:
    case 2:
    case 3:
        return coloring->getConstructor_();
    case 4:
        return coloring->getNumber();
    case 5:
        return coloring->getString_();
    default:
        return coloring->getSchemaType();
    }
}

} // namespace

TXMLDOMNodeListBoxW::TXMLDOMNodeListBoxW(QWidget *Owner) : TWinControlW(Owner), _ListBox(new TVirtualListBoxW(this)) {
    _ListBox->setHotTrack(true);
    _ListBox->OnClick = [this](TWinControlW *) {
        if (OnClick)
            OnClick(this);
    };
    _ListBox->OnLeftButtonDoubleClick = [this](TWinControlW *) {
        if (OnLeftButtonDoubleClick)
            OnLeftButtonDoubleClick(this);
    };
    // Enter on a row goes where a double click on it goes.
    _ListBox->OnKeyDown = [this](TWinControlW *, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        if (CharCode == VK_RETURN && !(Keys & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) &&
            _ListBox->getItemFocused() >= 0 && OnLeftButtonDoubleClick)
            OnLeftButtonDoubleClick(this);
    };
    _ListBox->OnFocusChanged = [this](TWinControlW *) {
        if (OnFocusChanged)
            OnFocusChanged(this);
    };
    _ListBox->OnDrawItemBackground = [this](TVirtualListBoxW *Sender, const Ref<IxCanvas> &Canvas, const TyRect &Rect,
                                            int32_t ItemIndex) {
        // A selected row keeps the selection colours the list put on the
        // canvas.
        if (!Sender->getItemSelected(ItemIndex)) {
            const TColor color = Sender->getItemHot(ItemIndex) ? getColorManagerGroup()->getHotBackgroundColor()
                                                               : getColorManagerGroup()->getNormalBackgroundColor();
            Canvas->getBrush()->setColor(color);
            Canvas->getPen()->setColor(color);
        }
        Canvas->DrawRect(Rect);
    };
    _ListBox->OnDrawItemText = [this](TVirtualListBoxW *, const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y,
                                      int32_t ItemIndex, const QString &) { DrawItemText(Canvas, X, Y, ItemIndex); };
    _ListBox->OnGetItemCount = [this](TVirtualListBoxW *, int32_t &Count) { Count = getXMLDOMNodesCount(); };
    _ListBox->OnGetItemImageIndex = [](TVirtualListBoxW *, int32_t, int32_t &ImageIndex) { ImageIndex = -1; };
    // What the accessibility layer reads of a row: a node's name, an atomic
    // value's text. Not the painted line: an element's line holds all its
    // text, the whole document's for the document element.
    _ListBox->OnGetItemText = [this](TVirtualListBoxW *, int32_t ItemIndex, QString &Text) {
        if (!_XMLDOMXPathList || ItemIndex < 0 || ItemIndex >= _XMLDOMXPathList->getLength())
            return;
        const Ref<IyDOMNode> node = _XMLDOMXPathList->getItem(ItemIndex);
        Text = node ? node->getNodeName() : _XMLDOMXPathList->getItemText(ItemIndex);
    };
    _ListBox->OnGetItemTextWidthMax = [](TVirtualListBoxW *Sender, int32_t &Width) {
        Width = Sender->getClientWidth() - (Sender->getImages() ? Sender->getImages()->getWidth() + 4 : 2);
    };
    _ListBox->OnFirstSelectItem = [this](TVirtualListBoxW *Sender, int32_t ItemIndex, bool Selected) {
        if (OnFirstSelectItem)
            OnFirstSelectItem(Sender, ItemIndex, Selected);
    };
    _ListBox->OnSelectItem = [this](TVirtualListBoxW *Sender, int32_t ItemIndex, bool Selected) {
        if (OnSelectItem)
            OnSelectItem(Sender, ItemIndex, Selected);
    };
    setFocusProxy(_ListBox);
    FollowRowBackground();
}

void TXMLDOMNodeListBoxW::resizeEvent(QResizeEvent *Event) {
    TWinControlW::resizeEvent(Event);
    _ListBox->setGeometry(0, 0, width(), height());
}

void TXMLDOMNodeListBoxW::changeEvent(QEvent *Event) {
    TWinControlW::changeEvent(Event);
    // A new theme comes as a new palette.
    if (Event->type() == QEvent::PaletteChange)
        FollowRowBackground();
}

void TXMLDOMNodeListBoxW::setColorGroup(TyColorGroup Value) {
    _ListBox->setColorGroup(Value);
    FollowRowBackground();
}

void TXMLDOMNodeListBoxW::FollowRowBackground() {
    QWidget *viewport = _ListBox->getView()->viewport();
    QPalette palette = viewport->palette();
    const QColor color = ToQColor(_ListBox->getColorManagerGroup()->getNormalBackgroundColor());
    if (palette.color(QPalette::Base) == color)
        return;
    palette.setColor(QPalette::Base, color);
    viewport->setPalette(palette);
}

void TXMLDOMNodeListBoxW::setColor(TColor Value) {
    TWinControlW::setColor(Value);
    _ListBox->setColor(Value);
}

void TXMLDOMNodeListBoxW::Open(const Ref<IXMLDOMXPathList> &XMLDOMXPathList, const QString &PrefixDefaultNamespace) {
    _PrefixDefaultNamespace = PrefixDefaultNamespace;
    _XMLDOM = XMLDOMXPathList ? XMLDOMXPathList->getXMLDOM() : nullptr;
    _XMLDOMXPathList = XMLDOMXPathList;
    _ListBox->Refresh();
}

void TXMLDOMNodeListBoxW::Close() {
    _XMLDOM = nullptr;
    _XMLDOMXPathList = nullptr;
    _ListBox->Refresh();
}

void TXMLDOMNodeListBoxW::SelectAll() { _ListBox->SelectAll(); }

void TXMLDOMNodeListBoxW::SelectNodeByIndex(int32_t Index) {
    // A plain click's selection: the row alone, focused and brought into view.
    _ListBox->Select(std::clamp(Index, -1, _ListBox->getItemCount() - 1), TSelectionType::stSelect, true);
}

void TXMLDOMNodeListBoxW::SelectNodeByJSONRoute(const Ref<IyJSONRoute> &JSONRoute) {
    if (_XMLDOMXPathList && JSONRoute) {
        const QString route = JSONRoute->getJSONRoute();
        for (int32_t i = 0, n = _XMLDOMXPathList->getLength(); i < n; ++i)
            if (_XMLDOMXPathList->getRoute(i) == route) {
                SelectNodeByIndex(i);
                return;
            }
    }
    SelectNodeByIndex(-1);
}

void TXMLDOMNodeListBoxW::SelectNodeByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText) {
    Ref<IyDOMNode> first;
    for (int32_t i = 0, n = getXMLDOMNodesCount(); i < n && !first; ++i)
        first = _XMLDOMXPathList->getItem(i);
    if (!first || !XMLAddressWithoutText) {
        SelectNodeByIndex(-1);
        return;
    }
    const Ref<IyDOMNode> document = first->getNodeType() == TyDOMNodeType::ntDocument
                                        ? first
                                        : Ref<IyDOMNode>(first->getOwnerDocument());
    Ref<IyDOMNode> node;
    try {
        node = document ? FindNodeByXMLAddress(document, XMLAddressWithoutText, false) : nullptr;
    } catch (const std::exception &E) {
        // An address taken from text that changed since the evaluation: the
        // next pass brings a result it fits.
        qWarning("XPath results: an address finds no node: %s", E.what());
    }
    int32_t index = node ? _XMLDOMXPathList->Find(node) : -1;
    // The caret in a start tag names the element; a result that is one of its
    // attributes stands for it, as a click on that row selects the element.
    if (node && index < 0 && node->getNodeType() == TyDOMNodeType::ntElement) {
        const Ref<IyXMLDOM> dom = XMLDOM();
        for (int32_t i = 0, n = getXMLDOMNodesCount(); i < n && index < 0; ++i) {
            const Ref<IyDOMNode> item = _XMLDOMXPathList->getItem(i);
            if (item && item->getNodeType() == TyDOMNodeType::ntAttribute &&
                dom->AreSame(dom->GetOwnerNode(item), node))
                index = i;
        }
    }
    SelectNodeByIndex(index);
}

void TXMLDOMNodeListBoxW::SelectNodeByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint) {
    SelectNodeByIndex(_XMLDOMXPathList && XMLMoodyPint ? _XMLDOMXPathList->Find(XMLMoodyPint) : -1);
}

int32_t TXMLDOMNodeListBoxW::getXMLDOMNodesCount() { return _XMLDOMXPathList ? _XMLDOMXPathList->getLength() : 0; }

bool TXMLDOMNodeListBoxW::getSupportsXMLMoodyPint() { return _XMLDOM && _XMLDOM->SupportsXMLMoodyPint(nullptr); }

int32_t TXMLDOMNodeListBoxW::getFirstSelectedIndex() { return SelectedItem(0); }

Ref<IyDOMNode> TXMLDOMNodeListBoxW::NodeOf(int32_t Item) {
    if (!_XMLDOMXPathList || Item < 0 || Item >= _XMLDOMXPathList->getLength())
        return nullptr;
    return _XMLDOMXPathList->getItem(Item);
}

int32_t TXMLDOMNodeListBoxW::SelectedItem(int32_t Index) {
    if (!_XMLDOMXPathList || Index < 0 || Index >= _ListBox->getSelectedItemsCount())
        return -1;
    return _ListBox->getSelectedItems(Index);
}

Ref<IyDOMNode> TXMLDOMNodeListBoxW::getFirstSelectedXMLDOMNode() { return NodeOf(SelectedItem(0)); }

Ref<IyJSONRoute> TXMLDOMNodeListBoxW::getFirstSelectedJSONRoute() {
    const int32_t item = SelectedItem(0);
    return item < 0 ? nullptr : New<CyJSONRoute>(_XMLDOMXPathList->getRoute(item));
}

Ref<IyXMLAddress> TXMLDOMNodeListBoxW::getXMLAddressWithTextOfFirstSelectedXMLDOMNode() {
    return CreateXMLAddressOfNode(getFirstSelectedXMLDOMNode());
}

Ref<IyXMLMoodyPint> TXMLDOMNodeListBoxW::getXMLMoodyPintOfFirstSelectedXMLDOMNode() {
    const Ref<IyDOMNode> node = getFirstSelectedXMLDOMNode();
    return node ? XMLDOM()->GetXMLMoodyPint(node) : nullptr;
}

QString TXMLDOMNodeListBoxW::getXPathOfFirstSelectedXMLDOMNode(const QString &PrefixDefaultNamespace) {
    const Ref<IyDOMNode> node = getFirstSelectedXMLDOMNode();
    return node ? GetXPathOfNode(node, PrefixDefaultNamespace) : QString();
}

int32_t TXMLDOMNodeListBoxW::getSelectedXMLDOMNodesCount() {
    return _XMLDOMXPathList ? _ListBox->getSelectedItemsCount() : 0;
}

Ref<IyDOMNode> TXMLDOMNodeListBoxW::getSelectedXMLDOMNodes(int32_t Index) { return NodeOf(SelectedItem(Index)); }

QString TXMLDOMNodeListBoxW::getSelectedXMLDOMNodesText(int32_t Index) {
    const int32_t item = SelectedItem(Index);
    return item < 0 ? QString() : _XMLDOMXPathList->getItemText(item);
}

Ref<IyXMLAddress> TXMLDOMNodeListBoxW::getXMLAddressWithTextOfSelectedXMLDOMNodes(int32_t Index) {
    const Ref<IyDOMNode> node = getSelectedXMLDOMNodes(Index);
    return node ? CreateXMLAddressOfNode(node) : nullptr;
}

QString TXMLDOMNodeListBoxW::getXPathOfSelectedXMLDOMNodes(int32_t Index) {
    const Ref<IyDOMNode> node = getSelectedXMLDOMNodes(Index);
    return node ? GetXPathOfNode(node, _PrefixDefaultNamespace) : QString();
}

void TXMLDOMNodeListBoxW::WriteSelectedNodes(const Ref<IyOutputStream> &OutputStream) {
    const Ref<CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__> painter =
        New<CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__>(
            OutputStream, ListPainterOptions(*this, _PrefixDefaultNamespace), ::XMLColoring());
    const Ref<IyXMLDOM> dom = _XMLDOM ? _XMLDOM : XMLDOM();
    static const char16_t lineBreak[] = u"\r\n";
    for (int32_t i = 0, n = getSelectedXMLDOMNodesCount(); i < n; ++i) {
        if (i > 0)
            OutputStream->Write(lineBreak, 4);
        const int32_t item = SelectedItem(i);
        int32_t x = -1;
        if (const Ref<IyDOMNode> node = NodeOf(item)) {
            if (_ShowXPaths)
                painter->PaintXPath(x, -1, true, true, true, node, dom);
            else
                painter->PaintXMLDOMNode(x, -1, false, true, true, true, node, dom);
        } else {
            const QString text = _XMLDOMXPathList->getItemText(item);
            OutputStream->Write(text.constData(), Int64(text.size()) * 2);
        }
    }
}

void TXMLDOMNodeListBoxW::DrawItemText(const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y, int32_t ItemIndex) {
    if (!_XMLDOMXPathList || ItemIndex < 0 || ItemIndex >= _XMLDOMXPathList->getLength())
        return;
    QPainter *dc = Canvas->getDC();
    if (!dc)
        return;
    dc->save();
    dc->setFont(_ListBox->font());
    // The painters draw from the top of the text; the list gives the line
    // one pixel below it.
    const int32_t top = Y - 1;
    if (const Ref<IyDOMNode> node = _XMLDOMXPathList->getItem(ItemIndex)) {
        CyXMLDOMNodePainter2 painter(dc, _ListBox->getClientWidth(), _ListBox->getColorManagerGroup(),
                                     ListPainterOptions(*this, _PrefixDefaultNamespace), true, ::XMLColoring());
        const bool focused = _ListBox->Focused(), hot = _ListBox->getItemHot(ItemIndex),
                   selected = _ListBox->getItemSelected(ItemIndex);
        const Ref<IyXMLDOM> dom = _XMLDOM ? _XMLDOM : XMLDOM();
        int32_t x = X;
        if (_ShowXPaths)
            painter.PaintXPath(x, top, focused, hot, selected, node, dom);
        else
            painter.PaintXMLDOMNode(x, top, false, focused, hot, selected, node, dom);
    } else {
        const TyItemMarkup markup = AtomicItemMarkup(_XMLDOMXPathList->getItemType(ItemIndex));
        const QString text = _XMLDOMXPathList->getItemText(ItemIndex);
        const QRect bounds = dc->fontMetrics().boundingRect(text);
        if (markup) {
            // A kind without a background of its own stands on the row's,
            // as the node painters draw it.
            if (const TColor background = markup->getBackgroundColor(); background != clNone)
                dc->fillRect(QRect(X, top, bounds.width(), dc->fontMetrics().height()), ToQColor(background));
            dc->setPen(ToQColor(markup->getForegroundColor()));
        }
        dc->drawText(QPoint(X, top + dc->fontMetrics().ascent()), text);
    }
    dc->restore();
}

void TXMLDOMNodeListBoxW::Repaint() { _ListBox->getView()->viewport()->update(); }

void TXMLDOMNodeListBoxW::setShowAttributes(bool Value) {
    _ShowAttributes = Value;
    Repaint();
}

void TXMLDOMNodeListBoxW::setShowElementName(bool Value) {
    _ShowElementName = Value;
    Repaint();
}

void TXMLDOMNodeListBoxW::setShowText(bool Value) {
    _ShowText = Value;
    Repaint();
}

void TXMLDOMNodeListBoxW::setShowTypes(bool Value) {
    _ShowTypes = Value;
    Repaint();
}

void TXMLDOMNodeListBoxW::setShowXPaths(bool Value) {
    _ShowXPaths = Value;
    Repaint();
}
