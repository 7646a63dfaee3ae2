#pragma once
// The one-line path bar above an editor: the node at the caret and its
// ancestors, outermost first, each "/" and its name; picking one reports
// where that node starts so that the editor can select it.

#include "Controls/WinControlW_y.h"

#include <QString>

#include <functional>
#include <vector>

class IxXMLNode;

struct TyXMLElementNavigatorElementType {
    int32_t LineHead = 1;
    int32_t LineposHead = 1;
};

class TyXMLElementNavigator;
using TyXMLElementNavigatorSelectElementEvent =
    std::function<void(TyXMLElementNavigator *Sender, int32_t LineHead, int32_t LineposHead)>;

class TyXMLElementNavigator : public TWinControlW {
    Q_OBJECT
public:
    explicit TyXMLElementNavigator(QWidget *Owner = nullptr);
    ~TyXMLElementNavigator() override;

    // The segments of the node and its ancestors; none for no node, and
    // none when a node of the chain has no known start.
    virtual void Open(const Ref<IxXMLNode> &XMLNode);
    virtual void Close();
    // Height and segment rectangles.
    virtual void UpdateLayout();
    // While the mouse is over the bar: the first segment whose name (the
    // part after its slash) is under it.
    virtual bool MouseIsWithinElementRect(int32_t &Index);
    // Where the picked segment's node starts; line 1, column 1 without pick.
    virtual TyXMLElementNavigatorElementType getActive();
    virtual int32_t getActiveElement() { return _ActiveElement; }
    // Clamped to -1..count-1; a new pick other than -1 raises OnSelectElement.
    virtual void setActiveElement(int32_t Index);
    virtual TyXMLElementNavigatorSelectElementEvent getOnSelectElement() { return _OnSelectElement; }
    virtual void setOnSelectElement(const TyXMLElementNavigatorSelectElementEvent &Value) { _OnSelectElement = Value; }
    bool getHeightFixedByFont() override { return true; }

    // The segments, for the hosts and tests.
    int32_t getElementCount() const { return _ElementCount; }
    QString getElementNames(int32_t Index) const { return _ElementNames.at(size_t(Index)); }
    TyRect getElementRects(int32_t Index) const { return _ElementRects.at(size_t(Index)); }
    TyRect getElementRectsNoSlash(int32_t Index) const { return _ElementRectsNoSlash.at(size_t(Index)); }

protected:
    void KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) override;
    void MouseEnterEvent() override;
    void MouseLeaveEvent() override;
    void MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    // Gaining the focus, losing it, and the notice before losing it all
    // drop the pick.
    void FocusChangedEvent() override;
    void EnterEvent() override { FocusChangedEvent(); }
    void LeaveEvent() override { FocusChangedEvent(); }
    void FontChangedEvent() override;
    void PaintBGEvent() override;
    void PaintFGEvent() override;

private:
    void SetElementCount(int32_t Count);
    // The hand over a segment's name, else the bar's own cursor; then a
    // repaint, so that the hot segment follows the mouse.
    void UpdateCursor();

    int32_t _ElementCount = 0;
    std::vector<int32_t> _ElementLineHeads;
    std::vector<int32_t> _ElementLineposHeads;
    std::vector<QString> _ElementNames;
    std::vector<TyRect> _ElementRects;
    std::vector<TyRect> _ElementRectsNoSlash;
    int32_t _ActiveElement = -1;
    bool _MouseInControl = false;
    TyXMLElementNavigatorSelectElementEvent _OnSelectElement;
};
