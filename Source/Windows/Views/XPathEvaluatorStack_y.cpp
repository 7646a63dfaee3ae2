/*
 * Builds the evaluator pages from Qt widgets and keeps them in step with the stack's settings.
 * MakePage creates the widgets in a fixed order, and the page object stores no pointers to them:
 * its getters look them up by child position at every call. A size change of the field or the
 * label reaches the stack through OnSize; the stack then finds the page that owns the sender and
 * runs its Layout. Layout settles the heights, while the top panel's resizeEvent settles the
 * field's left edge and width. The setters store a value and push it to the existing pages, and
 * MakePage reads the stored display settings for a new one.
 */
#include "Windows/Views/XPathEvaluatorStack_y.h"

#include "Controls/PanelW_y.h"

#include <QAction>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The field keeps a margin at each side as the panel's width changes.
class TyXPathEvaluatorTopPanel : public TPanelW {
public:
    explicit TyXPathEvaluatorTopPanel(QWidget *Owner) : TPanelW(Owner) {}
    TyXPathEditor *XPathEditor = nullptr;
    TyXMLErrorLabel *XMLErrorLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *Event) override {
        TPanelW::resizeEvent(Event);
        // MakePage assigns the two pointers only after creating both children, so a resize that
        // comes earlier finds null and leaves the geometry alone.
        if (!XPathEditor)
            return;
        const int32_t margin = AdjustDPIValue(4);
        // With a margin of 4, a panel 200 wide gives a field at x 4 that is 192 wide. A panel 6
        // wide would give -2, which is raised to 0. The height is passed through unchanged,
        // because it belongs to the field.
        XPathEditor->setGeometry(margin, 0, std::max(0, width() - 2 * margin), XPathEditor->height());
        if (XMLErrorLabel)
            XMLErrorLabel->setGeometry(XPathEditor->x(), XMLErrorLabel->y(), XPathEditor->width(),
                                       XMLErrorLabel->height());
    }
};

// Counts widget children only, so a layout that is also a child of Parent does not shift the
// positions. For a panel whose children are layout, top panel and list, position 1 skips the
// layout, counts the top panel as 0 and returns the list. A widget of another type at that
// position yields null through qobject_cast. Qt's raise() and lower() reorder the child list, so
// restacking these widgets would break the lookup.
template <class T> T *ChildAt(QWidget *Parent, int32_t Position) {
    if (!Parent)
        return nullptr;
    int32_t i = 0;
    for (QObject *child : Parent->children())
        if (child->isWidgetType() && i++ == Position)
            return qobject_cast<T *>(child);
    return nullptr;
}

class CyXPathEvaluator : public CyXMLStackPage, public virtual IyXPathEvaluator {
public:
    CyXPathEvaluator(const QString &GUID, QWidget *Panel) : CyXMLStackPage(GUID, Panel) {}

    void Close() override {
        if (TXMLDOMNodeListBoxW *list = getXMLDOMNodeListBox())
            list->Close();
        CyXMLStackPage::Close();
    }
    void Layout() override {
        TPanelW *top = getTopPanel();
        TyXPathEditor *editor = geTyXPathEditor();
        TyXMLErrorLabel *label = getXMLErrorLabel();
        if (!top || !editor || !label)
            return;
        // A field 24 high and a label 18 high make the panel 42 high, with the label starting at y
        // 24. Running this again with unchanged heights sets the same values, so repeated calls do
        // no harm.
        top->setFixedHeight(editor->height() + label->height());
        label->setGeometry(editor->x(), editor->height(), editor->width(), label->height());
    }
    QAction *getAction() override { return _Action; }
    void setAction(QAction *Value) override { _Action = Value; }
    TPanelW *getTopPanel() override { return ChildAt<TPanelW>(getPanel(), 0); }
    TyXPathEditor *geTyXPathEditor() override { return ChildAt<TyXPathEditor>(getTopPanel(), 0); }
    TXMLDOMNodeListBoxW *getXMLDOMNodeListBox() override { return ChildAt<TXMLDOMNodeListBoxW>(getPanel(), 1); }
    TyXMLErrorLabel *getXMLErrorLabel() override { return ChildAt<TyXMLErrorLabel>(getTopPanel(), 1); }

private:
    QAction *_Action = nullptr;
};

} // namespace

Ref<IyXMLStackPage> TyXPathEvaluatorStack::MakePage(const QString &GUID, QWidget *Panel) {
    // The margins and the spacing are zeroed so that the top panel and the list touch each other
    // and the panel's edges.
    auto *layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Creation order is part of the contract: the top panel must be the first widget child of
    // Panel and the list the second, and inside the top panel the field must come before the
    // label. A widget created in between would make the getters return null.
    auto *top = new TyXPathEvaluatorTopPanel(Panel);
    top->setColorGroup(TyColorGroup::colGroupB);
    const int32_t margin = top->AdjustDPIValue(4);

    auto *editor = new TyXPathEditor(top);
    editor->setColorGroup(TyColorGroup::colGroupB);
    editor->setGeometry(margin, 0, std::max(0, top->width() - 2 * margin), editor->height());
    editor->setText(QString());
    // Assigned after the initial geometry and text, so that this first setup does not call back
    // into the stack. The lambda holds a bare this, so the stack must outlive the field; the same
    // goes for the label below.
    editor->OnSize = [this](TyXPathEditor *Sender) { EditSizeEvent(Sender); };

    auto *label = new TyXMLErrorLabel(top);
    label->setColorGroup(TyColorGroup::colGroupB);
    label->setSeverityImages(_SeverityImages);
    label->setGeometry(editor->x(), editor->height(), editor->width(), label->height());
    // The cast holds because this handler is installed on a TyXMLErrorLabel and receives that
    // label as its sender.
    label->OnSize = [this](TWinControlW *Sender) { XMLErrorLabelSizeEvent(static_cast<TyXMLErrorLabel *>(Sender)); };
    top->XPathEditor = editor;
    top->XMLErrorLabel = label;
    // Applies the same sizing as Layout by hand, since the page object that offers Layout is
    // created only at the end.
    top->setFixedHeight(editor->height() + label->height());
    layout->addWidget(top);

    auto *list = new TXMLDOMNodeListBoxW(Panel);
    list->setGUID(GUID);
    list->setColorGroup(TyColorGroup::colGroupB);
    list->setDrawFocusRect(false);
    list->setMultiSelect(true);
    list->setPopupMenu_(_PopupMenu);
    list->setShowAttributes(_ShowAttributes);
    list->setShowElementName(_ShowElementName);
    list->setShowText(_ShowText);
    list->setShowXPaths(_ShowXPaths);
    // The stretch of 1 gives the list the height that the fixed-height top panel leaves over.
    layout->addWidget(list, 1);

    return New<CyXPathEvaluator>(GUID, Panel);
}

// A page that is not an evaluator casts to a null reference and is left untouched.
void TyXPathEvaluatorStack::ClosePage(const Ref<IyXMLStackPage> &Page) {
    if (const Ref<IyXPathEvaluator> page = Page.as<IyXPathEvaluator>()) {
        if (TyXMLErrorLabel *label = page->getXMLErrorLabel())
            label->Close();
        if (TXMLDOMNodeListBoxW *list = page->getXMLDOMNodeListBox())
            list->Close();
    }
}

// Wraps ForEachPage and skips pages of another kind, so callers get a valid evaluator reference.
// The template is defined here and not in the header, so it can only be used within this source
// file.
template <class F> void TyXPathEvaluatorStack::ForEachEvaluator(F &&Each) {
    ForEachPage([&](const Ref<IyXMLStackPage> &Page) {
        if (const Ref<IyXPathEvaluator> page = Page.as<IyXPathEvaluator>())
            Each(*page);
    });
}

void TyXPathEvaluatorStack::UpdateLayoutAll() {
    ForEachEvaluator([](IyXPathEvaluator &Page) { Page.Layout(); });
}

// Identifies a page by comparing widget addresses. The walk has no early exit, so the test on Page
// keeps the first match; on failure Page is left null.
bool TyXPathEvaluatorStack::Find(TyXMLErrorLabel *XMLErrorLabel, Ref<IyXPathEvaluator> &Page) {
    Page = nullptr;
    ForEachEvaluator([&](IyXPathEvaluator &Each) {
        if (!Page && Each.getXMLErrorLabel() == XMLErrorLabel)
            Page = Ref<IyXPathEvaluator>(&Each);
    });
    return bool(Page);
}

bool TyXPathEvaluatorStack::Find(TyXPathEditor *XPathEditor, Ref<IyXPathEvaluator> &Page) {
    Page = nullptr;
    ForEachEvaluator([&](IyXPathEvaluator &Each) {
        if (!Page && Each.geTyXPathEditor() == XPathEditor)
            Page = Ref<IyXPathEvaluator>(&Each);
    });
    return bool(Page);
}

// Does nothing when no page holds the sender.
void TyXPathEvaluatorStack::EditSizeEvent(TyXPathEditor *Sender) {
    Ref<IyXPathEvaluator> page;
    if (Find(Sender, page))
        page->Layout();
}

void TyXPathEvaluatorStack::XMLErrorLabelSizeEvent(TyXMLErrorLabel *Sender) {
    Ref<IyXPathEvaluator> page;
    if (Find(Sender, page))
        page->Layout();
}

// Stores the value before the walk, so that it also takes effect when there are no pages yet. The
// other setters follow the same pattern.
void TyXPathEvaluatorStack::setShowAttributes(bool Value) {
    _ShowAttributes = Value;
    ForEachEvaluator([Value](IyXPathEvaluator &Page) {
        if (TXMLDOMNodeListBoxW *list = Page.getXMLDOMNodeListBox())
            list->setShowAttributes(Value);
    });
}

void TyXPathEvaluatorStack::setShowElementName(bool Value) {
    _ShowElementName = Value;
    ForEachEvaluator([Value](IyXPathEvaluator &Page) {
        if (TXMLDOMNodeListBoxW *list = Page.getXMLDOMNodeListBox())
            list->setShowElementName(Value);
    });
}

void TyXPathEvaluatorStack::setShowText(bool Value) {
    _ShowText = Value;
    ForEachEvaluator([Value](IyXPathEvaluator &Page) {
        if (TXMLDOMNodeListBoxW *list = Page.getXMLDOMNodeListBox())
            list->setShowText(Value);
    });
}

void TyXPathEvaluatorStack::setShowXPaths(bool Value) {
    _ShowXPaths = Value;
    ForEachEvaluator([Value](IyXPathEvaluator &Page) {
        if (TXMLDOMNodeListBoxW *list = Page.getXMLDOMNodeListBox())
            list->setShowXPaths(Value);
    });
}

void TyXPathEvaluatorStack::setAction(QAction *Value) {
    _Action = Value;
    ForEachEvaluator([Value](IyXPathEvaluator &Page) { Page.setAction(Value); });
}

void TyXPathEvaluatorStack::setPopupMenu(QMenu *Value) {
    _PopupMenu = Value;
    ForEachEvaluator([Value](IyXPathEvaluator &Page) {
        if (TXMLDOMNodeListBoxW *list = Page.getXMLDOMNodeListBox())
            list->setPopupMenu_(Value);
    });
}

// The images go to the label and not to the list, unlike the popup menu and the Show settings.
void TyXPathEvaluatorStack::setSeverityImages(TySVGImageList *Value) {
    _SeverityImages = Value;
    ForEachEvaluator([Value](IyXPathEvaluator &Page) {
        if (TyXMLErrorLabel *label = Page.getXMLErrorLabel())
            label->setSeverityImages(Value);
    });
}
