// Selection by address and the queries of element navigation.
#include "Drawing/Clipboard_y.h"
#include "Text/MarkupSnapshot_xI.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/Editor/EditorXMLExpert_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLFront11_y.h"
#include "Windows/Editor/XMLFront12_y.h"
#include "Windows/Editor/XMLNodePositions_y.h"
#include "Windows/Editor/XMLRefactory_xT.h"
#include "XML/Filetype_y.h"
#include "XML/Location_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "json/JSONAddress_y.h"

#include <QCursor>

#include <utility>

bool TxEditor::getIsXMLWithoutPanic() {
    const Ref<IyFiletype> filetype = getFiletypeRecord();
    return filetype && filetype->getID() == TyFiletypeID::idXML && !getPanic();
}

bool TxEditor::SelectElementByJSONAddress(const Ref<IyJSONAddress> &JSONAddress) {
    MoveSelectionToWithScroll(JSONAddress->getHeadLinepos(), JSONAddress->getHeadLine(), JSONAddress->getTailLinepos(),
                              JSONAddress->getTailLine(), 0);
    return true;
}

bool TxEditor::getCanCopyToClipboard() { return Query(TxEditorQuery::cmdCanCopyToClipboard).toBool(); }

Ref<IyLineRowOffset> TxEditor::getSelectionMin() {
    return _LineMapper->MarkupPoint2LineRowOffset(_MarkupSelection->getMPMin());
}

Ref<IyLineRowOffset> TxEditor::getSelectionMax() {
    return _LineMapper->MarkupPoint2LineRowOffset(_MarkupSelection->getMPMax());
}

// ---------------------------------------------------------------------------
// Element navigation over the elements the tokenizer finds in the text.

namespace {
void MoveCaretTo(TxEditor *Editor, int32_t C, int32_t L) {
    Editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretTo>({C, L, false, false}));
}
} // namespace

bool TxEditor::GoToBeginOfCurrentElement() { return GoToBeginOfElement(getLineposMin(), getLineMin()); }

bool TxEditor::GoToEndOfCurrentElement() { return GoToEndOfElement(getLineposMax(), getLineMax()); }

namespace {
// Element navigation over the text front, with text runs and references
// giving way to the element around them.
struct TyElementFront {
    explicit TyElementFront(TxEditor *Editor) : Items(Editor->getTextItems()) {
        Ref<IxXMLParser> parser = Editor->getXMLParser();
        if (!parser)
            parser = New<TxXMLParser>();
        Front = New<CyXMLFront>(parser);
    }
    TyXMLFrontNodeEnd Head(int32_t C, int32_t L) { return Front->GetHeadOfCurrentElement(false, Items, C, L); }
    TyXMLFrontNodeEnd ParentHead(int32_t C, int32_t L) {
        return Front->GetHeadOfCurrentParentElement(false, Items, C, L);
    }
    TyXMLFrontNodeEnd Tail(int32_t C, int32_t L) { return Front->GetTailOfCurrentElement(false, Items, C, L); }
    // The position is where the current element begins, or where an element
    // that ends there ends.
    bool IsHead(int32_t C, int32_t L) {
        const TyXMLFrontNodeEnd h = Head(C, L);
        return h.Char == C && h.Line == L;
    }
    bool IsTail(int32_t C, int32_t L) {
        if (C <= 1)
            return false;
        const TyXMLFrontNodeEnd t = Tail(C - 1, L);
        return t.Char == C && t.Line == L;
    }
    Ref<IxTextItems> Items;
    Ref<IyXMLFront> Front;
};

bool Found(const TyXMLFrontNodeEnd &End) { return End.Char != -1 && End.Line != -1; }
} // namespace

bool TxEditor::GoToBeginOfElement(int32_t CharOffset, int32_t Line) {
    TyElementFront front(this);
    TyXMLFrontNodeEnd head;
    if (front.IsHead(CharOffset, Line))
        head = front.ParentHead(CharOffset, Line);
    else if (front.IsTail(CharOffset, Line))
        head = front.Head(CharOffset - 1, Line);
    else
        head = front.Head(CharOffset, Line);
    if (!Found(head))
        return false;
    MoveCaretTo(this, head.Char, head.Line);
    return true;
}

bool TxEditor::GoToEndOfElement(int32_t CharOffset, int32_t Line) {
    const TyXMLFrontNodeEnd tail = TyElementFront(this).Tail(CharOffset, Line);
    if (!Found(tail))
        return false;
    MoveCaretTo(this, tail.Char, tail.Line);
    return true;
}

bool TxEditor::SelectCurrentElement() {
    TyElementFront front(this);
    const int32_t c = getLinepos1(), l = getLine1();
    TyXMLFrontNodeEnd head;
    if (front.IsHead(c, l)) {
        const TyXMLFrontNodeEnd tail = front.Tail(c, l);
        if (Found(tail) && getLinepos2() == tail.Char && getLine2() == tail.Line)
            head = front.ParentHead(c, l); // selected already: the parent
        else
            head.Char = c, head.Line = l;
    } else {
        head = front.Head(c, l);
    }
    if (!Found(head))
        return false;
    const TyXMLFrontNodeEnd tail = front.Tail(head.Char, head.Line);
    if (!Found(tail))
        return false;
    ExecMoveSelectionTo(head.Char, head.Line, tail.Char, tail.Line);
    return true;
}

bool TxEditor::SelectRestOfElement(int32_t CHead, int32_t LHead) {
    TyElementFront front(this);
    if (!front.IsHead(CHead, LHead))
        return false;
    const TyXMLFrontNodeEnd tail = front.Tail(CHead, LHead);
    if (!Found(tail))
        return false;
    MoveSelectionToWithScroll(CHead, LHead, tail.Char, tail.Line, 0);
    return true;
}

Ref<IxEditorXMLExpert> TxEditor::getXMLExpert() {
    if (!_XMLExpert)
        _XMLExpert = New<TxEditorXMLExpert>(this);
    return _XMLExpert.as<IxEditorXMLExpert>();
}

// ---------------------------------------------------------------------------
// Selection by the locations and node positions other views report.

namespace {
// The node reported at (Line, Linepos) selected whole, caret at its head.
void SelectReportedNode(TxEditor *Editor, int32_t Line, int32_t Linepos) {
    Ref<IyXMLFrontPosition11> head, headExtra, tail;
    TxXMLType type = TxXMLType::xmlTypeINVALID;
    New<CyXMLFront12>(Editor->getTextItems())
        ->GetHeadInfoExtra(New<CyXMLFrontPosition11>(Line, Linepos), head, headExtra, tail, type);
    // Nothing there: the selection stays as it is.
    if (type == TxXMLType::xmlTypeINVALID || !head || !tail)
        return;
    Editor->SelectTop11(head->getLine(), head->getLinepos(), tail->getLine(), tail->getLinepos());
}

void CollapseAtCaret(TxEditor *Editor) {
    Editor->Select11(Editor->getLine1(), Editor->getLinepos1(), Editor->getLine1(), Editor->getLinepos1());
}
} // namespace

bool TxEditor::SelectByXMLMoodyLocation(const Ref<IyXMLMoodyLocation> &XMLMoodyLocation) {
    if (XMLMoodyLocation)
        SelectReportedNode(this, XMLMoodyLocation->getLine(), XMLMoodyLocation->getLinepos());
    else
        CollapseAtCaret(this);
    return true;
}

bool TxEditor::SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText) {
    if (XMLMoodyLocationNoText)
        SelectReportedNode(this, XMLMoodyLocationNoText->getLine(), XMLMoodyLocationNoText->getLinepos());
    else
        CollapseAtCaret(this);
    return true;
}

bool TxEditor::SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint) {
    Ref<IyXMLMoodyLocation> location;
    XMLMoodyPintToXMLMoodyLocation(getTextItems(), XMLMoodyPint, location);
    return SelectByXMLMoodyLocation(location);
}

// The line states of another language mean nothing to the XML tokenizer: only
// an XML document reports node locations.
Ref<IyXMLMoodyLocation> TxEditor::getXMLMoodyLocation() {
    if (!getIsXMLWithoutPanic())
        return nullptr;
    Ref<IyXMLFrontPosition11> head, tail;
    TxXMLType type = TxXMLType::xmlTypeINVALID;
    New<CyXMLFront12>(getTextItems())
        ->GetHeadInfo(New<CyXMLFrontPosition11>(getLine1(), getLinepos1()), head, tail, type);
    return head ? New<CyXMLMoodyLocation>(head->getLine(), head->getLinepos()) : nullptr;
}

Ref<IyXMLMoodyLocationNoText> TxEditor::getXMLMoodyLocationNoText() {
    if (!getIsXMLWithoutPanic())
        return nullptr;
    const Ref<IyXMLFrontPosition11> head =
        New<CyXMLFront11>(getTextItems())->GetHeadOfNodeNoText(New<CyXMLFrontPosition11>(getLine1(), getLinepos1()));
    return head ? New<CyXMLMoodyLocationNoText>(head->getLine(), head->getLinepos()) : nullptr;
}

Ref<IyXMLMoodyPint> TxEditor::getXMLMoodyPint() {
    Ref<IyXMLMoodyPint> pint;
    XMLMoodyLocationToXMLMoodyPint(getTextItems(), getXMLMoodyLocation(), pint);
    return pint;
}

// ---------------------------------------------------------------------------
// Selection by address, the XPath of the caret, hyperlinks.

bool TxEditor::SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) {
    return SelectElementByXMLAddress(this, XMLAddressWithText);
}

bool TxEditor::CopyXPath(const QString &PrefixDefaultNamespace) {
    Ref<IyXMLPrefixMappings> mappings;
    if (const Ref<IyFiletype> filetype = getFiletypeRecord())
        if (const Ref<IyXMLFootprint> footprint = filetype->getAsXML())
            mappings = footprint->getXMLPrefixMappings();
    Ref<IxXMLParser> parser = getXMLParser();
    if (!parser)
        parser = New<TxXMLParser>();
    QString xpath;
    New<CyXMLUAEditorFront>(parser, getTextItems(), getLinepos1(), getLine1())
        ->GetXPath(mappings, PrefixDefaultNamespace, xpath);
    ClipboardCopyText(xpath);
    return true;
}

bool TxEditor::OpenHyperlinkAt(int32_t Line, int32_t Linepos, bool ShowInBrowser) {
    Ref<IyEditorHyperlinkLocation> source, target;
    if (!CreateEditorHyperlinkDetector()->Detect(this, Line, Linepos, source, target))
        return false;
    if (OnOpenHyperlink)
        OnOpenHyperlink(this, target, ShowInBrowser);
    return true;
}

bool TxEditor::DetectHyperlinkUnderMouse(Ref<IyEditorHyperlinkLocation> &Source) {
    Source = nullptr;
    if (!_IsHyperlinksVisible || !getMouseIsWithinControl())
        return false;
    const QPoint p = mapFromGlobal(QCursor::pos());
    // A press in the selection begins a drag and follows no link: none is shown there.
    if (IsInGutter(p.x(), p.y()) || getMouseIsWithinSelection())
        return false;
    const Ref<IxMarkupPoint> at = getMousePosition();
    return CreateEditorHyperlinkDetector()->DetectCheckOnly(this, int32_t(at->getL()), int32_t(at->getC()), Source) &&
           Source;
}

bool TxEditor::FollowHyperlink() { return OpenHyperlinkAt(getLine1(), getLinepos1(), false); }

bool TxEditor::getCanFollowHyperlink() {
    // Asked at each idle turn, and a caret blink makes one twice a second;
    // the check reads the line up to the caret, megabytes on a long line.
    // So the answer is kept until the text, its undo tape, the caret or the
    // file type changes.
    TyCanFollowHyperlinkAsked asked{_MarkupDocument->getUniqueCurrentID(),
                                    _MarkupDocument->getMarkupSnapshots()->getUniqueID(),
                                    getTextList()->getCount(),
                                    getLine1(),
                                    getLinepos1(),
                                    getTextList(),
                                    getFiletypeRecord()};
    if (asked == _CanFollowHyperlinkAsked)
        return _CanFollowHyperlink;
    Ref<IyEditorHyperlinkLocation> source;
    _CanFollowHyperlink = CreateEditorHyperlinkDetector()->DetectCheckOnly(this, asked.Line, asked.Linepos, source);
    _CanFollowHyperlinkAsked = std::move(asked);
    return _CanFollowHyperlink;
}

Ref<IxXMLRefactory> TxEditor::getXMLRefactory() { return New<TxXMLRefactory>(this, _MarkupDocument, _MarkupSelection); }
