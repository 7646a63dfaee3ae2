#include "Windows/Completion/XMLSmartCompletion_xT.h"

#include "Collections/ScopeGuard_y.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLNames_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr auto cSmartOpenTag = TxXMLNodeHitType::hitStructureOpenTag;
constexpr auto cSmartCloseTag = TxXMLNodeHitType::hitStructureCloseTag;

bool IsTagNameChar(QChar Ch) { return Ch.isLetterOrNumber() || Ch == u'.' || Ch == u'-' || Ch == u'_' || Ch == u':'; }

// Line first, then column.
bool PointBefore(int32_t C1, int32_t L1, int32_t C2, int32_t L2) { return L1 < L2 || (L1 == L2 && C1 < C2); }

bool HeadAndTailKnown(IxXMLNode &Node, TxXMLNodeHitType Hit) {
    return Node.getCaseCHead(Hit) != -1 && Node.getCaseLHead(Hit) != -1 && Node.getCaseCTail(Hit) != -1 &&
           Node.getCaseLTail(Hit) != -1;
}

bool NameKnown(IxXMLNode &Node, TxXMLNodeHitType Hit) {
    return Node.getIDCHead(Hit) != -1 && Node.getIDLHead(Hit) != -1 && Node.getIDCTail(Hit) != -1 &&
           Node.getIDLTail(Hit) != -1;
}

} // namespace

TxXMLSmartCompletion::TxXMLSmartCompletion(TxEditor *Editor) : _Editor(Editor), _XMLParser(New<TxXMLParser>()) {}

bool TxXMLSmartCompletion::Applies() { return !_Editor->getPanic() && _Editor->getTextList()->getTotalDelta() == 0; }

Ref<IxXMLNode> TxXMLSmartCompletion::ElementAt(int32_t C, int32_t L, bool Detailed, bool EndTag, int32_t MinHead,
                                               int32_t MaxTail) {
    Ref<IxXMLNode> node;
    CompletionRequestAtCaret(_Editor)->getFront(C, L)->GetAxisCurrent(
        false, Detailed ? THeadInfo::hiDetailed : THeadInfo::hiBrief,
        EndTag ? TTailInfo::tiDetailed : TTailInfo::tiNone, MinHead, MaxTail, node);
    return node && node->getType_() == TxXMLType::xmlTypeELEMENT ? node : nullptr;
}

void TxXMLSmartCompletion::Replace(int32_t C1, int32_t L1, int32_t C2, int32_t L2, const QString &Text) {
    TxEditor *const e = _Editor;
    const Ref<IxMarkupSelection> selection = e->getMarkupSelection();
    const Ref<IxMarkupSelection> saved = selection->Clone();
    auto restore = TyScopeGuard([&] {
        selection->MoveTo(saved);
        e->UpdateAnchor();
    });
    selection->MoveTo(e->CreateMarkupPoint(C1, L1), e->CreateMarkupPoint(C2, L2));
    selection->setText(Text);
    restore.Done();
}

namespace {
// Only typing in a name (or deleting) renames: "/", "<" or ">" change which
// tags there are, and their partners are not to follow.
bool EditsAName(const QString &NewText) { return std::all_of(NewText.begin(), NewText.end(), IsTagNameChar); }
} // namespace

void TxXMLSmartCompletion::Before(const QString &NewText) {
    _EditsAName = EditsAName(NewText);
    _KnownTailAfter = 0;
    if (!Applies())
        return;
    if (_EditsAName && _Known.Items) {
        // Usable only when nothing changed since the last rename and this
        // edit types one name character into that name, or deletes one.
        TxEditor *const e = _Editor;
        const Ref<IxTextItems> items = e->getTextItems();
        const TyKnownPartner &k = _Known;
        const int32_t l1 = e->getLineMin(), l2 = e->getLineMax();
        const int32_t c1 = e->getCharOffsetMin(), c2 = e->getCharOffsetMax();
        if (k.Items == items.get() && e->getMarkupDocument()->getUniqueCurrentID() == k.DocumentID &&
            k.FromLine <= items->getCount() && k.ToLine <= items->getCount() &&
            items->getItems(k.FromLine)->UniqueID == k.FromLineID &&
            items->getItems(k.ToLine)->UniqueID == k.ToLineID && l1 == k.FromLine && l2 == k.FromLine) {
            if (NewText.size() == 1 && c1 == c2 && c1 >= k.FromHead && c1 <= k.FromTail)
                _KnownTailAfter = k.FromTail + 1;
            else if (NewText.isEmpty() && c2 == c1 + 1 && c1 >= k.FromHead && c1 < k.FromTail)
                _KnownTailAfter = k.FromTail - 1;
        }
    }
    if (_KnownTailAfter == 0)
        _Known = {};
    if (EmptyTagLosesSlash(NewText) || StartTagBecomesEmpty(NewText))
        return;
    DeletionTakesEndTags(NewText);
}

void TxXMLSmartCompletion::After() {
    if (!_EditsAName || !Applies()) {
        _Known = {};
        return;
    }
    if (_KnownTailAfter > 0 && RenameKnownPartner())
        return;
    _Known = {};
    if (!RenamePartner(true))
        RenamePartner(false);
}

void TxXMLSmartCompletion::KeepPartner(int32_t FromLine, int32_t FromHead, int32_t FromTail, int32_t ToLine,
                                       int32_t ToHead, int32_t ToTail) {
    const Ref<IxTextItems> items = _Editor->getTextItems();
    _Known = {items.get(),
              FromLine,
              FromHead,
              FromTail,
              ToLine,
              ToHead,
              ToTail,
              items->getItems(FromLine)->UniqueID,
              items->getItems(ToLine)->UniqueID,
              _Editor->getMarkupDocument()->getUniqueCurrentID()};
}

bool TxXMLSmartCompletion::RenameKnownPartner() {
    TxEditor *const e = _Editor;
    const TyKnownPartner k = std::exchange(_Known, {});
    const Ref<IxTextItems> items = e->getTextItems();
    const bool sameLine = k.FromLine == k.ToLine;
    // This key's edit gave its line, and only that line, a new identity.
    if (items.get() != k.Items || e->getMarkupDocument()->getUniqueCurrentID() != k.DocumentID + 1 ||
        k.FromLine > items->getCount() || k.ToLine > items->getCount() ||
        items->getItems(k.FromLine)->UniqueID != k.DocumentID + 1 ||
        (!sameLine && items->getItems(k.ToLine)->UniqueID != k.ToLineID))
        return false;
    const int32_t head = k.FromHead, tail = _KnownTailAfter;
    const TyTextUTF16 &text = items->getItems(k.FromLine)->TextUTF16;
    // The name still fills the same place: "<" or "</" before it, a name
    // character in each unit, and the tag's space, "/" or ">" or the line's
    // end after it.
    if (tail <= head || tail - 1 > text.Count || head < 2)
        return false;
    const char16_t before = text.getUnit(head - 2);
    if (before != u'<' && !(before == u'/' && head >= 3 && text.getUnit(head - 3) == u'<'))
        return false;
    if (tail - 1 < text.Count) {
        const char16_t after = text.getUnit(tail - 1);
        if (after != u' ' && after != u'\t' && after != u'>' && after != u'/')
            return false;
    }
    for (int32_t i = head - 1; i < tail - 1; ++i)
        if (!IsTagNameChar(QChar(text.getUnit(i))))
            return false;
    const QString name = text.getAsString().mid(head - 1, tail - head);
    if (!CyXMLNames::IsName(name))
        return false;
    // A partner after the name on the same line moved with this key's edit;
    // a name after its partner moves with the partner's rename.
    const int32_t moved = sameLine && k.ToHead > k.FromHead ? tail - k.FromTail : 0;
    const int32_t toHead = k.ToHead + moved, toTail = k.ToTail + moved;
    const QString partner = items->getItems(k.ToLine)->TextUTF16.getAsString().mid(toHead - 1, toTail - toHead);
    const int32_t follows = sameLine && k.ToHead < k.FromHead ? int32_t(name.size()) - (toTail - toHead) : 0;
    const auto rename = [this, self = Ref<TxXMLSmartCompletion>(this), k, head, tail, toHead, toTail, follows, name,
                         partner] {
        if (partner != name)
            Replace(toHead, k.ToLine, toTail, k.ToLine, name);
        KeepPartner(k.FromLine, head + follows, tail + follows, k.ToLine, toHead, toHead + int32_t(name.size()));
    };
    // A partner off the screen need not delay the typed row.
    if (sameLine)
        rename();
    else
        _Editor->AfterTypedRowShown(k.ToLine, rename);
    return true;
}

bool TxXMLSmartCompletion::EmptyTagLosesSlash(const QString &NewText) {
    TxEditor *const e = _Editor;
    if (!NewText.isEmpty() || !e->getMarkupSelection()->getIsChar(u'/'))
        return false;
    const int32_t c = e->getCharOffsetMax(), l = e->getLineMax();
    const Ref<IxXMLNode> element = ElementAt(c, l, true, false);
    if (!element || element->getCaseCTail(cSmartOpenTag) == -1 || element->getCaseLTail(cSmartOpenTag) == -1)
        return false;
    // The "/" is followed only by the tag's ">": once it is gone the
    // element needs its end tag.
    if (element->getCaseCTail(cSmartOpenTag) == c + 1 && element->getCaseLTail(cSmartOpenTag) == l) {
        const int32_t tail = c + 1;
        Replace(tail, l, tail, l, QStringLiteral("</") + element->getName() + u'>');
    }
    return true;
}

bool TxXMLSmartCompletion::StartTagBecomesEmpty(const QString &NewText) {
    TxEditor *const e = _Editor;
    if (NewText != u"/" || !e->getMarkupSelection()->getIsEmpty())
        return false;
    const int32_t c = e->getCharOffset(), l = e->getLine();
    const Ref<IxXMLNode> element = ElementAt(c, l, true, false);
    if (!element || element->getCaseCTail(cSmartOpenTag) == -1 || element->getCaseLTail(cSmartOpenTag) == -1)
        return false;
    if (element->getCaseCTail(cSmartOpenTag) != c + 1 || element->getCaseLTail(cSmartOpenTag) != l)
        return true;
    const Ref<IxXMLNode> paired = ElementAt(c, l, false, true);
    if (!paired || !HeadAndTailKnown(*paired, cSmartCloseTag))
        return false;
    Replace(paired->getCaseCHead(cSmartCloseTag), paired->getCaseLHead(cSmartCloseTag),
            paired->getCaseCTail(cSmartCloseTag), paired->getCaseLTail(cSmartCloseTag), QString());
    return true;
}

bool TxXMLSmartCompletion::DeletionTakesEndTags(const QString &NewText) {
    TxEditor *const e = _Editor;
    const int32_t cMin = e->getCharOffsetMin(), lMin = e->getLineMin();
    const int32_t cMax = e->getCharOffsetMax(), lMax = e->getLineMax();
    if (!NewText.isEmpty() || e->getMarkupSelection()->getIsEmpty() ||
        e->getMarkupDocument()->getIsEndOfDocument(cMax, lMax))
        return false;
    // Without a "<" the selection holds no start tag: nothing to look up.
    if (!e->getMarkupSelection()->getText().contains(u'<'))
        return false;
    const TyXMLFrontEntries path =
        New<CyXMLFront>(_XMLParser)->GetPathHeadToCursor_FASTER_(lMin, false, e->getTextItems(), cMax, lMax, -1);
    struct TyRange {
        int32_t C1, L1, C2, L2;
    };
    std::vector<TyRange> endTags;
    for (int32_t k = 0; k < path.getCount(); ++k) {
        const int32_t c = path.Chars->getValues(k), l = path.Lines->getValues(k);
        const Ref<IxXMLNode> element = ElementAt(c, l, true, false);
        if (!element)
            return false;
        const int32_t hc = element->getCaseCHead(cSmartOpenTag), hl = element->getCaseLHead(cSmartOpenTag);
        const int32_t tc = element->getCaseCTail(cSmartOpenTag), tl = element->getCaseLTail(cSmartOpenTag);
        // Only start tags the selection holds whole.
        if (hc == -1 || tc == -1 || PointBefore(hc, hl, cMin, lMin) || PointBefore(cMax, lMax, tc, tl))
            continue;
        const Ref<IxXMLNode> paired = ElementAt(c, l, false, true);
        if (!paired)
            return false;
        if (HeadAndTailKnown(*paired, cSmartCloseTag) &&
            !PointBefore(paired->getCaseCHead(cSmartCloseTag), paired->getCaseLHead(cSmartCloseTag), cMax, lMax))
            endTags.push_back({paired->getCaseCHead(cSmartCloseTag), paired->getCaseLHead(cSmartCloseTag),
                               paired->getCaseCTail(cSmartCloseTag), paired->getCaseLTail(cSmartCloseTag)});
    }
    // Outermost first: the last in the text goes first, so no deletion
    // moves a range still to be deleted.
    for (const TyRange &r : endTags)
        Replace(r.C1, r.L1, r.C2, r.L2, QString());
    return !endTags.empty();
}

namespace {
// Whether the caret at column C of Line stands in or right after a name that
// follows "<" (start tag) or "</" (end tag): read left over the name alone,
// so that a key typed elsewhere in a long line scans nothing.
bool CaretInTagName(TxEditor *Editor, int32_t C, int32_t L, bool StartTag) {
    const TyTextUTF16 &text = Editor->getTextItems()->getItems(L)->TextUTF16;
    int32_t k = std::min(C - 1, text.Count);
    while (k > 0 && IsTagNameChar(QChar(text.getUnit(k - 1))))
        --k;
    if (StartTag)
        return k >= 1 && text.getUnit(k - 1) == u'<';
    return k >= 2 && text.getUnit(k - 1) == u'/' && text.getUnit(k - 2) == u'<';
}
} // namespace

bool TxXMLSmartCompletion::RenamePartner(bool FromStartTag) {
    TxEditor *const e = _Editor;
    const int32_t c = e->getCharOffset(), l = e->getLine();
    if (!CaretInTagName(e, c, l, FromStartTag))
        return false;
    const TxXMLNodeHitType from = FromStartTag ? cSmartOpenTag : cSmartCloseTag;
    const TxXMLNodeHitType to = FromStartTag ? cSmartCloseTag : cSmartOpenTag;
    // Limited to the caret line: a keystroke outside a tag name costs one
    // line's scan.
    const Ref<IxXMLNode> near = ElementAt(c, l, FromStartTag, !FromStartTag, l, l);
    if (!near || near->getIDCHead(from) == -1)
        return false;
    Ref<IxXMLNode> attribute;
    if (near->Analyse(c, l, attribute) != (FromStartTag ? TxXMLPart::xmlOpenTagName : TxXMLPart::xmlCloseTagName))
        return false;
    const Ref<IxXMLNode> element = ElementAt(c, l, true, true);
    if (!element || !NameKnown(*element, from) || !NameKnown(*element, to))
        return false;
    // A tag without its ">" is one being typed, before text that was there
    // ("<b" before "more</p>"): the tag after that text is not its partner.
    if (element->getIsCaseCloseMissing(from))
        return false;
    // Names never run over a line end.
    if (element->getIDLHead(from) != element->getIDLTail(from))
        return false;
    const QString line = e->getTextItems()->getItems(element->getIDLHead(from))->TextUTF16.getAsString();
    const QString name = line.mid(element->getIDCHead(from) - 1, element->getIDCTail(from) - element->getIDCHead(from));
    if (!name.isEmpty() && !CyXMLNames::IsName(name))
        return false;
    const QString partner = e->getTextItems()
                                ->getItems(element->getIDLHead(to))
                                ->TextUTF16.getAsString()
                                .mid(element->getIDCHead(to) - 1, element->getIDCTail(to) - element->getIDCHead(to));
    const int32_t fromLine = element->getIDLHead(from), fromHead = element->getIDCHead(from),
                  fromTail = element->getIDCTail(from);
    const int32_t toLine = element->getIDLHead(to), toHead = element->getIDCHead(to), toTail = element->getIDCTail(to),
                  toLastLine = element->getIDLTail(to);
    const auto rename = [this, self = Ref<TxXMLSmartCompletion>(this), fromLine, fromHead, fromTail, toLine, toHead,
                         toTail, toLastLine, name, partner] {
        if (partner != name)
            Replace(toHead, toLine, toTail, toLastLine, name);
        if (toLine == toLastLine) {
            // A start tag before the renamed end tag on its line moved with it.
            const int32_t follows = toLine == fromLine && toHead < fromHead ? int32_t(name.size() - partner.size()) : 0;
            KeepPartner(fromLine, fromHead + follows, fromTail + follows, toLine, toHead,
                        toHead + int32_t(name.size()));
        }
    };
    // A partner off the screen need not delay the typed row.
    if (toLine == fromLine)
        rename();
    else
        _Editor->AfterTypedRowShown(toLine, rename);
    return true;
}
