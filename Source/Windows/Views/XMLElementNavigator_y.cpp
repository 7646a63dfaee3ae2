/*
 * Turns the parent chain of an XML node into a row of clickable path segments and reports the
 * start of the one picked. Open fills parallel arrays, outermost ancestor first, and UpdateLayout
 * measures a full and a slash-free rectangle for each segment. Painting, hit testing and picking
 * then work from those arrays without going back to the nodes, so the arrays must keep the same
 * length and be measured again when names or font change. Mouse and keyboard both pick through
 * setActiveElement, which alone raises the select event.
 */
#include "Windows/Views/XMLElementNavigator_y.h"

#include "Coloring/EditorColoring_y.h"
#include "XML/XMLDOM_xI.h"

#include <algorithm>
#include <exception>

namespace {

int32_t TextWidth(const Ref<IxCanvas> &Canvas, const QString &Text) {
    QSize Size;
    Canvas->TextSize(Text.constData(), int32_t(Text.size()), false, Size);
    return Size.width();
}

// The slash belongs to the segment's text, which is why each segment also gets a rectangle without
// it. Other node types yield an empty text: they add no width but still take up an index in the
// path.
QString SegmentText(const Ref<IxXMLNode> &XMLNode) {
    switch (XMLNode->getType_()) {
    case TxXMLType::xmlTypeELEMENT:
        return QLatin1Char('/') + XMLNode->getName();
    case TxXMLType::xmlTypeCOMMENT:
        return QStringLiteral("/comment()");
    case TxXMLType::xmlTypePI:
        return QStringLiteral("/processing-instruction()");
    default:
        return QString();
    }
}

} // namespace

TyXMLElementNavigator::TyXMLElementNavigator(QWidget *Owner) : TWinControlW(Owner) {
    setBorderStyle(TBorderStyle::bsSingle);
    setColor(clBtnFace);
}

TyXMLElementNavigator::~TyXMLElementNavigator() = default;

// Resizes and resets the parallel arrays together, so an index below _ElementCount is valid in
// each of them. A count of 0 empties the bar.
void TyXMLElementNavigator::SetElementCount(int32_t Count) {
    _ElementCount = Count;
    _ElementLineHeads.assign(size_t(Count), 0);
    _ElementLineposHeads.assign(size_t(Count), 0);
    _ElementNames.assign(size_t(Count), QString());
    _ElementRects.assign(size_t(Count), TyRect{});
    _ElementRectsNoSlash.assign(size_t(Count), TyRect{});
}

// The first walk counts the chain, the second fills it from the back because parents come after
// their children. For c inside b inside a the count is 3: c goes to index 2, b to 1 and a to 0.
// The old pick is dropped without an event, since its index refers to the previous path.
void TyXMLElementNavigator::Open(const Ref<IxXMLNode> &XMLNode) {
    _ActiveElement = -1;
    try {
        int32_t Count = 0;
        for (Ref<IxXMLNode> Node = XMLNode; Node; Node = Node->getParent())
            ++Count;
        SetElementCount(Count);
        int32_t Index = Count - 1;
        for (Ref<IxXMLNode> Node = XMLNode; Node; Node = Node->getParent(), --Index) {
            const int32_t LineHead = Node->getLHead(), LineposHead = Node->getCHead();
            // A node without a known start cannot be picked: no path at all.
            if (LineHead == -1 || LineposHead == -1) {
                // The arrays are empty from here on, so the loop has to end before it writes at
                // Index again.
                SetElementCount(0);
                break;
            }
            _ElementLineHeads[size_t(Index)] = LineHead;
            _ElementLineposHeads[size_t(Index)] = LineposHead;
            _ElementNames[size_t(Index)] = SegmentText(Node);
        }
    } catch (const std::exception &) {
        // The bar follows the caret: a tree that fails here shows no path,
        // and the next caret move asks again.
        SetElementCount(0);
    }
    // Reached on success and failure alike, so an emptied path is repainted too.
    UpdateLayout();
}

void TyXMLElementNavigator::Close() { Open(nullptr); }

// The height is fixed first because Top centres the text line in it.
void TyXMLElementNavigator::UpdateLayout() {
    const Ref<IxCanvas> Canvas = getCanvas();
    setFixedHeight(Canvas->getFontHeight() + 2);
    const int32_t CharHeight = getCanvasCharHeight();
    const int32_t Top = (height() - CharHeight) / 2;
    {
        TxCanvasPaint Measuring(Canvas.get(), {TxGDI::xFont}, false);
        const int32_t SlashWidth = TextWidth(Canvas, QStringLiteral("/"));
        // Neighbouring segments share one pixel column.
        int32_t Right = 7;
        // With a slash 5 pixels wide and segments 12 and 20 wide, the rectangles run from 6 to 19
        // and from 18 to 39, sharing column 18; without their slashes they start at 11 and 23.
        for (int32_t I = 0; I < _ElementCount; ++I) {
            const int32_t Left = Right - 1;
            Right += TextWidth(Canvas, _ElementNames[size_t(I)]);
            _ElementRects[size_t(I)] = TyRect{Left, Top, Right, Top + CharHeight};
            _ElementRectsNoSlash[size_t(I)] = TyRect{Left + SlashWidth, Top, Right, Top + CharHeight};
        }
    }
    update();
}

// Index is written in both outcomes, -1 for no hit, so PaintFGEvent can ignore the result and
// compare with Index directly.
bool TyXMLElementNavigator::MouseIsWithinElementRect(int32_t &Index) {
    if (_MouseInControl)
        for (int32_t I = 0; I < _ElementCount; ++I) {
            const TyRect &R = _ElementRectsNoSlash[size_t(I)];
            if (getMouseIsWithinRect(QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top))) {
                Index = I;
                return true;
            }
        }
    Index = -1;
    return false;
}

TyXMLElementNavigatorElementType TyXMLElementNavigator::getActive() {
    if (_ActiveElement == -1)
        return {};
    return {_ElementLineHeads[size_t(_ActiveElement)], _ElementLineposHeads[size_t(_ActiveElement)]};
}

// On an empty bar both clamp limits are -1, so no index can be picked. The pick is stored before
// the event is raised, so a handler that calls getActive sees the new one. Picking the same
// segment again raises nothing.
void TyXMLElementNavigator::setActiveElement(int32_t Index) {
    Index = std::clamp(Index, -1, _ElementCount - 1);
    if (Index == _ActiveElement)
        return;
    _ActiveElement = Index;
    update();
    if (Index != -1 && _OnSelectElement)
        _OnSelectElement(this, _ElementLineHeads[size_t(Index)], _ElementLineposHeads[size_t(Index)]);
}

void TyXMLElementNavigator::KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers) {
    switch (CharCode) {
    case VK_END:
        setActiveElement(_ElementCount - 1);
        break;
    case VK_HOME:
        setActiveElement(0);
        break;
    case VK_LEFT:
    case VK_UP:
        // From no pick the clamp keeps no pick.
        setActiveElement(_ActiveElement - 1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        // Without a pick this goes from -1 to 0, the outermost segment; on the last segment the
        // clamp makes it a no-op.
        setActiveElement(_ActiveElement + 1);
        break;
    default:
        break;
    }
}

void TyXMLElementNavigator::UpdateCursor() {
    int32_t Index;
    if (MouseIsWithinElementRect(Index))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void TyXMLElementNavigator::MouseEnterEvent() {
    // Set before UpdateCursor, whose hit test finds nothing while the flag is false.
    _MouseInControl = true;
    UpdateCursor();
}

void TyXMLElementNavigator::MouseMoveEvent(int32_t, int32_t, Qt::KeyboardModifiers) { UpdateCursor(); }

void TyXMLElementNavigator::MouseLeaveEvent() {
    _MouseInControl = false;
    unsetCursor();
    update();
}

void TyXMLElementNavigator::LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) {
    // Runs before the pick: a focus change made in here would drop a pick already set, through
    // FocusChangedEvent.
    TWinControlW::LeftButtonDownEvent(X, Y, Keys);
    int32_t Index;
    if (MouseIsWithinElementRect(Index))
        setActiveElement(Index);
}

void TyXMLElementNavigator::FocusChangedEvent() {
    // Without an event: a pick is the user's, made while the bar has the focus.
    _ActiveElement = -1;
    update();
}

// Segment widths and bar height depend on the font; the names and the pick stay.
void TyXMLElementNavigator::FontChangedEvent() { UpdateLayout(); }

void TyXMLElementNavigator::PaintBGEvent() {
    const Ref<IyEditorColoring> Coloring = EditorColoring();
    const Ref<IxCanvas> Canvas = getCanvas();
    Canvas->getBrush()->setColor(Coloring->getTextNormal()->getBackgroundColor());
    Canvas->getPen()->setColor(Coloring->getIndentGuide()->getForegroundColor());
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
}

void TyXMLElementNavigator::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    int32_t Hot;
    MouseIsWithinElementRect(Hot);
    const bool HasFocus = Focused();
    Canvas->getFont()->setColor(EditorColoring()->getLineNumber()->getForegroundColor());
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    for (int32_t I = 0; I < _ElementCount; ++I) {
        const TyRect &R = _ElementRects[size_t(I)];
        const TyRect &NoSlash = _ElementRectsNoSlash[size_t(I)];
        if (I == _ActiveElement || I == Hot) {
            // A picked segment under the mouse keeps the selection colour; the hot colour is for
            // unpicked ones.
            const TColor Highlight = I != _ActiveElement ? getHotBackgroundColor()
                                     : HasFocus          ? getFocusedSelectionBackgroundColor()
                                                         : getUnfocusedSelectionBackgroundColor();
            Canvas->getBrush()->setColor(Highlight);
            Canvas->getPen()->setColor(Highlight);
            // Leaves out the slash and the last pixel column, which the next segment shares.
            Canvas->DrawRect(TyRect{NoSlash.Left, 1, NoSlash.Right - 1, height()});
        }
        // Character by character at the measured offsets, so the text stands
        // exactly where the rectangles were measured.
        const QString &Name = _ElementNames[size_t(I)];
        const int32_t Count = int32_t(Name.size());
        Canvas->TextExtent(Name.constData(), Count, 1, dXs, Xs);
        for (int32_t K = 0; K < Count; ++K)
            Canvas->DrawText(TyPoint{R.Left + int32_t(Xs[size_t(K)]), R.Top}, Name.constData() + K, 1, TA_LEFT);
    }
}
