#pragma once
// The string tree of the outlines and inspector grids: a QTreeView over a
// model its owner supplies, whose window theme follows the light or dark
// mode (applied once per mode change), whose expand buttons are the style's
// branch indicator at the theme's glyph size in the scheme's colours, hot
// while the pointer is exactly over one, and whose cells are edited in place
// by cell-editor links the owner hands out.

#include "Collections/Quintle_y.h"
#include "Drawing/Colors_y.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <functional>

class TVirtualStringTreeEx;

// Draws expand buttons for every tree of the program; it keeps nothing.
class IyVirtualTreeViewRenderer : public virtual IyObject {
public:
    // The size of every button: the theme's closed glyph.
    virtual QSize getButtonSize() = 0;
    // Draws the button into R in the colours of Palette: the text colour,
    // or the highlight colour when hot.
    virtual void PaintNodeButton(QPainter *Canvas, const QRect &R, bool IsExpanded, bool IsHot, const QPalette &Palette,
                                 QWidget *Wnd) = 0;
};

class CyVirtualTreeViewRenderer : public CyObject, public virtual IyVirtualTreeViewRenderer {
public:
    QSize getButtonSize() override;
    void PaintNodeButton(QPainter *Canvas, const QRect &R, bool IsExpanded, bool IsHot, const QPalette &Palette,
                         QWidget *Wnd) override;
};

Ref<IyVirtualTreeViewRenderer> VirtualTreeViewRenderer();

// The in-place editing contract between the tree and a cell editor: the tree
// prepares, places and begins it, and ends (commit) or cancels it; it holds
// the link while the cell is edited.
class IyCellEditLink : public virtual IyObject {
public:
    virtual bool BeginEdit() = 0;
    virtual bool CancelEdit() = 0;
    virtual bool EndEdit() = 0;
    virtual bool PrepareEdit(TVirtualStringTreeEx *Tree, const QModelIndex &Node, int32_t Column) = 0;
    virtual QRect GetBounds() = 0;
    virtual void SetBounds(QRect Rect) = 0;
    // The widget that edits the cell, placed over it by the tree.
    virtual QWidget *getEditWidget() = 0;
};

using TVirtualStringTreeCreateEditorEvent =
    std::function<Ref<IyCellEditLink>(TVirtualStringTreeEx *Sender, const QModelIndex &Node, int32_t Column)>;

class TVirtualStringTreeEx : public QTreeView {
    Q_OBJECT
public:
    explicit TVirtualStringTreeEx(QWidget *Owner = nullptr);
    ~TVirtualStringTreeEx() override;

    // Nodes are the rows' first-column indexes; a column picks the cell.
    QString getText(const QModelIndex &Node, int32_t Column) const;
    // Hands the text to the model (the owner's setData).
    void setText(const QModelIndex &Node, int32_t Column, const QString &Text);
    bool CanEdit(const QModelIndex &Node, int32_t Column) const;
    // Opens the owner's editor on the cell; false when it is not editable or
    // the owner gives none.
    bool EditNode(const QModelIndex &Node, int32_t Column);
    // Commits (through the link's EndEdit) and closes the open editor.
    void EndEditNode();
    // Closes the open editor without committing.
    void CancelEditNode();
    bool getIsEditing() const { return bool(_EditLink); }
    Ref<IyCellEditLink> getEditLink() const { return _EditLink; }
    QModelIndex getEditNode() const { return _EditNode; }
    int32_t getEditColumn() const { return _EditColumn; }

    QModelIndex getFocusedNode() const;
    void setFocusedNode(const QModelIndex &Node);
    int32_t getFocusedColumn() const { return _FocusedColumn; }
    void setFocusedColumn(int32_t Column);
    void setSelected(const QModelIndex &Node, bool Selected);
    void ClearSelection();
    // The visible rows above and below, children of expanded rows included;
    // an invalid index at either end.
    QModelIndex GetPreviousVisible(const QModelIndex &Node) const;
    QModelIndex GetNextVisible(const QModelIndex &Node) const;

    // Whether cell editors draw themed.
    bool getThemeAware() const { return _ThemeAware; }
    void setThemeAware(bool Value) { _ThemeAware = Value; }

    // The dark mode the window theme was last applied for, and how many
    // times it was applied.
    bool getDarkModeLastSync() const { return _DarkModeLastSync; }
    int32_t getThemeApplyCount() const { return _ThemeApplyCount; }
    // The button of Node in viewport coordinates (empty without one).
    QRect getButtonRect(const QModelIndex &Node) const;
    // The node whose button lies exactly under the viewport point.
    QModelIndex ButtonAt(QPoint Point) const;

    TVirtualStringTreeCreateEditorEvent OnCreateEditor;

    // The colour of the space beside and below the rows, which the owner's
    // rows paint in; asked again whenever the theme or the colours turn. None
    // leaves the viewport the tree's palette.
    std::function<TColor()> ViewportBackground;
    // Sets the viewport's palette from the tree's and ViewportBackground.
    void ApplyViewportBackground();

protected:
    bool event(QEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;
    void drawBranches(QPainter *Painter, const QRect &Rect, const QModelIndex &Index) const override;
    void currentChanged(const QModelIndex &Current, const QModelIndex &Previous) override;

private:
    friend class TyVirtualTreeEditDelegate;
    void ThemeChanged();
    void ApplyWindowTheme();
    void ReleaseEditLink();

    bool _DarkModeLastSync;
    int32_t _ThemeApplyCount = 0;
    bool _ThemeAware = true;
    int32_t _FocusedColumn = 0;
    QPoint _MousePos{-1, -1};
    QPersistentModelIndex _HotButton;
    Ref<IyCellEditLink> _EditLink;
    QPersistentModelIndex _EditNode;
    int32_t _EditColumn = -1;
    QPointer<QWidget> _EditWidget;
    bool _EditBegun = false;
    class TyVirtualTreeEditDelegate *_Delegate;
};

// Bridges Qt's editing of a cell to the tree's edit link.
class TyVirtualTreeEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TyVirtualTreeEditDelegate(TVirtualStringTreeEx *Tree) : QStyledItemDelegate(Tree), _Tree(Tree) {}
    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    void setEditorData(QWidget *Editor, const QModelIndex &Index) const override;
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                              const QModelIndex &Index) const override;
    void destroyEditor(QWidget *Editor, const QModelIndex &Index) const override;

protected:
    // Keys and focus belong to the link.
    bool eventFilter(QObject *, QEvent *) override { return false; }

private:
    TVirtualStringTreeEx *_Tree;
};
