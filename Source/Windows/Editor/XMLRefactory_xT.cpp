#include "Windows/Editor/XMLRefactory_xT.h"

#include "Collections/ScopeGuard_y.h"
#include "Drawing/Clipboard_y.h"
#include "Syntax/RawXMLParser_y.h"
#include "Text/TextItems_xI.h"
#include "Text/TextItems_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLNames_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <span>

namespace {

using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;
using B = TxEditorBlockUpdate;
using C = TxEditorCommand;
constexpr auto cRefactoryOpenTag = TxXMLNodeHitType::hitStructureOpenTag;
constexpr auto cRefactoryCloseTag = TxXMLNodeHitType::hitStructureCloseTag;

// The units of text renamed as one stretch: few enough that the stretch's
// edits and the document's list of its changed lines stay in the processor's
// cache from the scan to the edit and are reused, warm, by the next stretch;
// the document adds every stretch to one undo entry.
constexpr Int64 cRenameStretchUnits = Int64(128) << 10;
// The lines of such a stretch in ordinary text, for the room kept for it.
constexpr int32_t cRenameStretchLines = 1 << 13;

// The text-changed part tells the views kept in step with the text (the
// Outline, the inspectors) once, at the end, as a typed key does.
const TxEditorBlockUpdates cRefactoryBlock{B::BlockUpdateCanvas,         B::BlockUpdateCaret,
                                           B::BlockUpdateText,           B::BlockUpdateUndoRedo,
                                           B::BlockUpdateXMLHighlighter, B::BlockUpdateTextChanged};

// One token of a scanned line: its group, symbol, 1-based column, length
// and characters (valid until the next token).
struct TyRefactoryToken {
    int32_t Group;
    int32_t Symbol;
    int32_t Column;
    int32_t Count;
    const char16_t *Text;
    bool Is(G Group_, S Symbol_) const { return Group == +Group_ && Symbol == +Symbol_; }
    QStringView View() const { return QStringView(Text, Count); }
};

// The edits of every line, collected before any is applied: the lines'
// saved tokenizer states stay those of the text that was scanned. The
// markers of all lines lie in one array, and all lines are replaced in one
// edit of the document.
struct TyRefactoryEdits {
    std::vector<TxLineMarkers> Lines;
    TxArrayOfTextListMarker Markers;
    // Replacement texts made for one edit; a deque keeps their addresses.
    std::deque<QString> Texts;

    // Room for a rename of every element of LineCount lines.
    void Reserve(int32_t LineCount) {
        Lines.reserve(size_t(LineCount));
        Markers.reserve(2 * size_t(LineCount));
    }
    // Empty, keeping the room for the next stretch of lines.
    void Clear() {
        Lines.clear();
        Markers.clear();
        Texts.clear();
    }
    void Push(int32_t L, const TxTextListMarker &Marker) {
        if (Lines.empty() || Lines.back().Line != L)
            Lines.push_back({L, int32_t(Markers.size()), 0});
        Markers.push_back(Marker);
        ++Lines.back().Count;
    }
    void Add(int32_t L, int32_t Offset, int32_t OldCount, const QString &New) {
        const QString &kept = Texts.emplace_back(New);
        Push(L, {Offset, OldCount, kept.isEmpty() ? nullptr : reinterpret_cast<const char16_t *>(kept.utf16()),
                 int32_t(kept.size())});
    }
    // The markers of the last line with any, which is line L, else none.
    std::span<TxTextListMarker> LastLine(int32_t L) {
        if (Lines.empty() || Lines.back().Line != L)
            return {};
        return std::span<TxTextListMarker>(Markers).subspan(size_t(Lines.back().First));
    }
    // Drops the last line's markers from Kept on.
    void TrimLastLine(size_t Kept) {
        Markers.resize(size_t(Lines.back().First) + Kept);
        Lines.back().Count = int32_t(Kept);
        if (Kept == 0)
            Lines.pop_back();
    }
    void Apply(IxMarkupDocument &Document) {
        const auto before = [](const TxTextListMarker &A, const TxTextListMarker &B_) { return A.Offset < B_.Offset; };
        // The scans find a line's pieces in order nearly always: only the
        // rare line out of order is sorted (a stable sort takes a buffer).
        for (const TxLineMarkers &line : Lines) {
            const auto first = Markers.begin() + line.First;
            if (!std::is_sorted(first, first + line.Count, before))
                std::stable_sort(first, first + line.Count, before);
        }
        Document.ReplaceOnLines(Lines, Markers);
    }
};

// Attributes whose values are qualified names (or lists of them) in the
// vocabularies the editor knows: XML Schema, XSLT and the instance type.
bool IsQNameValuedAttribute(QStringView Name) {
    static const QStringList names{
        QStringLiteral("type"),     QStringLiteral("base"),        QStringLiteral("ref"),
        QStringLiteral("itemType"), QStringLiteral("memberTypes"), QStringLiteral("substitutionGroup"),
        QStringLiteral("refer"),    QStringLiteral("mode"),        QStringLiteral("use-attribute-sets"),
        QStringLiteral("as")};
    const qsizetype colon = Name.indexOf(u':');
    const QStringView local = colon < 0 ? Name : Name.mid(colon + 1);
    return names.contains(local);
}

// Attributes whose values list prefixes (XSLT).
bool IsPrefixListAttribute(QStringView Name) {
    const qsizetype colon = Name.indexOf(u':');
    const QStringView local = colon < 0 ? Name : Name.mid(colon + 1);
    return local == u"exclude-result-prefixes" || local == u"extension-element-prefixes";
}

bool IsRefactoryBlank(char16_t Ch) { return Ch == u' ' || Ch == u'\t' || Ch == u'\r' || Ch == u'\n'; }

// The prefix part of a name with its colon ("p:"), empty without one.
QStringView PrefixPartOf(QStringView Name) {
    const qsizetype colon = Name.indexOf(u':');
    return colon < 0 ? QStringView() : Name.left(colon + 1);
}

// Case-maps each UTF-16 unit on its own (a character without a one-unit
// form keeps its own), so that the text keeps its length; entity and
// character references keep their characters.
QString RefactoryCased(QStringView Text, bool Upper) {
    QString out = Text.toString();
    bool inReference = false;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar ch = out[i];
        if (inReference) {
            if (ch == u';')
                inReference = false;
            continue;
        }
        if (ch == u'&') {
            inReference = true;
            continue;
        }
        if (ch.isSurrogate())
            continue;
        out[i] = Upper ? ch.toUpper() : ch.toLower();
    }
    return out;
}

QString NormalizedRefactoryLine(QString Text) {
    for (QChar &ch : Text)
        if (ch == u'\t' || ch == u'\n' || ch == u'\r')
            ch = u' ';
    while (Text.contains(QStringLiteral("  ")))
        Text.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (Text.startsWith(u' '))
        Text.remove(0, 1);
    if (Text.endsWith(u' '))
        Text.chop(1);
    return Text;
}

} // namespace

bool IsXMLRefactoryQName(const QString &Name) {
    const qsizetype colon = Name.indexOf(u':');
    if (colon < 0)
        return CyXMLNames::IsNCName(Name);
    return CyXMLNames::IsNCName(Name.left(colon)) && CyXMLNames::IsNCName(Name.mid(colon + 1));
}

TxXMLRefactory::TxXMLRefactory(TxEditor *Editor, const Ref<IxMarkupDocument> &MarkupDocument,
                               const Ref<IxMarkupSelection> &MarkupSelection)
    : _Editor(Editor), _MarkupDocument(MarkupDocument), _MarkupSelection(MarkupSelection),
      _TextList(MarkupDocument->getTextList()) {
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    if (filetype && filetype->getID() == TyFiletypeID::idXML) {
        _XMLParser = Editor->getXMLParser();
        if (!_XMLParser)
            _XMLParser = New<TxXMLParser>();
    }
}

Ref<IxXMLRefactory> TxEditor::getXMLRefactory() { return _Navigation.getXMLRefactory(); }

bool TxXMLRefactory::Guard() { return _XMLParser && !_Editor->getPanic(); }

bool TxXMLRefactory::SelectionGuard() { return Guard() && !_MarkupSelection->getIsEmpty(); }

const char16_t *TxXMLRefactory::StartLine(int32_t Line, TyLineUnits &Units) {
    const PxItem item = _TextList->getItems(Line);
    const char16_t *text = Units.Set(item->TextUTF16);
    _XMLParser->First(text, Line == _TextList->getCount(), item->getStackG(), item->getStackS());
    return text;
}

namespace {

// Calls Each for every token of the line.
template <class F> void ForEachRefactoryToken(IxXMLParser &P, F Each) {
    for (; !P.getIsDone(); P.Next())
        Each(TyRefactoryToken{P.getGroup0(), P.getSymbol0(), P.getOffset0(), P.getCount(), P.getText()});
}

// An end tag's name token runs to its ">", with the white space before it
// ("</item >"): the name is the token without that.
template <class U> int32_t NameCountOfEndTag(const U *Text, int32_t Count) {
    while (Count > 0 && (Text[Count - 1] == u' ' || Text[Count - 1] == u'\t' || Text[Count - 1] == u'\r' ||
                         Text[Count - 1] == u'\n'))
        --Count;
    return Count;
}

// Every start and end tag named Old on lines From.. becomes New, until the
// lines scanned hold Budget units; the number of start tags among them.
// Returns the last line scanned. KeepsStates stays true when no line's
// state at its end changes with the names (see RenameElements).
template <class P>
int32_t ScanTagNames(P &Parser, IxTextListRD &List, int32_t From, Int64 Budget, const QString &Old, const QString &New,
                     TyRefactoryEdits &Edits, int32_t &Count, bool &KeepsStates) {
    const auto *oldName = reinterpret_cast<const char16_t *>(Old.utf16());
    const auto *newName = reinterpret_cast<const char16_t *>(New.utf16());
    const int32_t oldCount = int32_t(Old.size()), newCount = int32_t(New.size());
    const bool prefixChanges = Old.contains(u':') != New.contains(u':');
    TyLineUnits units;
    std::vector<CyRawXMLParser::TyTagName> names;
    const int32_t lines = int32_t(List.getCount());
    int32_t l = From;
    for (Int64 scanned = 0; l <= lines && scanned < Budget; ++l) {
        const PxItem item = List.getItems(l);
        const TyTextUTF16 &stored = item->TextUTF16;
        scanned += stored.Count + 1;
        // A plain line of tags and text, from the document-content state
        // and not the last, is read by the fast scan, which finds the
        // tokenizer's names of its tags at a fraction of its cost; any other
        // line is tokenized. A one-byte text is scanned as its bytes stand.
        const bool plain = l < lines && item->getStackG() == XMLParserStackGDocument &&
                           item->getStackS() == XMLParserStackSDocument;
        const auto renameNames = [&](const auto *Text) {
            for (const CyRawXMLParser::TyTagName &name : names) {
                const auto *at = Text + name.Head0;
                if ((name.End ? NameCountOfEndTag(at, name.Count) : name.Count) != oldCount ||
                    !std::equal(at, at + oldCount, oldName))
                    continue;
                Edits.Push(l, {name.Head0 + 1, oldCount, newName, newCount});
                if (!name.End)
                    ++Count;
            }
        };
        const bool narrow = stored.getIsNarrow();
        if (plain && narrow) {
            const auto *bytes = static_cast<const uint8_t *>(stored.getBlock());
            if (CyRawXMLParser::ParseXML(bytes, stored.Count, names)) {
                renameNames(bytes);
                continue;
            }
        }
        const char16_t *text = units.Set(stored);
        if (plain && !narrow && CyRawXMLParser::ParseXML(text, units.Count, names)) {
            renameNames(text);
            continue;
        }
        for (Parser.First(text, l == lines, item->getStackG(), item->getStackS()); !Parser.getIsDone(); Parser.Next()) {
            const int32_t group = Parser.getGroup0();
            if ((group != +G::ELEMENT_OPEN && group != +G::ELEMENT_CLOSE) || Parser.getSymbol0() != +S::TAG ||
                (group == +G::ELEMENT_CLOSE ? NameCountOfEndTag(Parser.getText(), Parser.getCount())
                                            : Parser.getCount()) != oldCount ||
                std::char_traits<char16_t>::compare(Parser.getText(), oldName, size_t(oldCount)) != 0)
                continue;
            Edits.Push(l, {Parser.getOffset0(), oldCount, newName, newCount});
            if (group == +G::ELEMENT_OPEN)
                ++Count;
            else if (prefixChanges && Parser.getOffset0() - 1 + oldCount == units.Count)
                KeepsStates = false;
        }
    }
    return l - 1;
}

} // namespace

// --- Renaming ---------------------------------------------------------------

bool TxXMLRefactory::CanRenameElements() { return Guard(); }
bool TxXMLRefactory::CanRenameNamespacePrefix() { return Guard(); }

void TxXMLRefactory::RenameElements(const QString &OldElementName, const QString &NewElementName,
                                    int32_t &RenameElementsCount) {
    if (!Guard())
        return;
    RenameElementsCount = 0;
    // A new name that is no name would leave the document not well-formed.
    if (!IsXMLRefactoryQName(OldElementName) || !IsXMLRefactoryQName(NewElementName) ||
        OldElementName == NewElementName)
        return;
    // The lines are scanned and renamed a stretch at a time, with the
    // buffers of one stretch reused for the next: the edits of a million
    // lines held at once cost more in fresh pages than in filling them.
    // Recolouring waits for the block's end, so a stretch still scans from
    // the saved states of the text before the rename.
    TyRefactoryEdits edits;
    int32_t count = 0;
    const int32_t lines = int32_t(_TextList->getCount());
    // Over many stretches, the new texts fill packs whole, and the packs the
    // old texts give up are taken again rather than fresh ones.
    std::optional<TyLargePacks> largePacks;
    if (lines > cRenameStretchLines)
        largePacks.emplace();
    edits.Reserve(std::min(lines, cRenameStretchLines));
    std::optional<TyEditorBlockUpdateScope> block;
    Ref<IyObject> saved;
    std::optional<TyScopeGuard<std::function<void()>>> restore;
    TxXMLParser *parser = dynamic_cast<TxXMLParser *>(_XMLParser.get());
    for (int32_t from = 1; from <= lines;) {
        edits.Clear();
        // The editor's own tokenizer is called directly, not through its
        // interface, and a token's name is looked at only for a tag: the
        // scan costs little more than the tokenizing.
        bool keepsStates = true;
        const int32_t last = parser ? ScanTagNames(*parser, *_TextList, from, cRenameStretchUnits, OldElementName,
                                                   NewElementName, edits, count, keepsStates)
                                    : ScanTagNames(*_XMLParser, *_TextList, from, cRenameStretchUnits, OldElementName,
                                                   NewElementName, edits, count, keepsStates);
        from = last + 1;
        if (edits.Lines.empty())
            continue;
        if (!block) {
            block.emplace(_Editor, cRefactoryBlock);
            saved = _Editor->SaveContainer();
            restore.emplace([this, &saved] { _Editor->RestoreContainer(saved); });
        }
        // Each piece is a whole tag-name token of a start or end tag, and
        // the new name is a name too: the tokenizer ends it at the same
        // character, in the same state, so no line's saved state or depth
        // change moves. Only the mark a prefix sets differs; a start tag
        // drops it before its line ends, an end tag whose name ends the
        // line carries it into the next: then the lines are rescanned.
        if (keepsStates)
            _Editor->BeginStatesKept();
        const auto kept = TyScopeGuard([this, keepsStates] {
            if (keepsStates)
                _Editor->EndStatesKept();
        });
        edits.Apply(*_MarkupDocument);
    }
    if (!restore)
        return;
    restore->Done();
    block->Done();
    RenameElementsCount = count;
}

bool TxXMLRefactory::IsNamespacePrefixDeclared(const QString &Prefix) {
    if (!_XMLParser)
        return false;
    const QString declaration = Prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + Prefix;
    bool found = false;
    TyLineUnits units;
    const int32_t lines = int32_t(_TextList->getCount());
    for (int32_t l = 1; l <= lines && !found; ++l) {
        StartLine(l, units);
        ForEachRefactoryToken(*_XMLParser, [&](const TyRefactoryToken &t) {
            if (t.Is(G::ELEMENT_OPEN, S::ATTRIBUTE_NAME) && t.View() == declaration)
                found = true;
        });
    }
    return found;
}

void TxXMLRefactory::RenameNamespacePrefix(const QString &OldNamespacePrefix, const QString &NewNamespacePrefix,
                                           int32_t &RenameDeclCount, int32_t &RenameElementsCount) {
    if (!Guard())
        return;
    RenameDeclCount = 0;
    RenameElementsCount = 0;
    const auto usable = [](const QString &Prefix) {
        return Prefix.isEmpty() || (CyXMLNames::IsNCName(Prefix) && Prefix != u"xml" && Prefix != u"xmlns");
    };
    // A prefix declared already would merge two namespaces; "xml" and
    // "xmlns" are bound by the recommendation.
    if (!usable(OldNamespacePrefix) || !usable(NewNamespacePrefix) || OldNamespacePrefix == NewNamespacePrefix ||
        IsNamespacePrefixDeclared(NewNamespacePrefix))
        return;
    const QString oldQ = OldNamespacePrefix.isEmpty() ? QString() : OldNamespacePrefix + u':';
    const QString newQ = NewNamespacePrefix.isEmpty() ? QString() : NewNamespacePrefix + u':';
    const QString oldD = OldNamespacePrefix.isEmpty() ? QString() : u':' + OldNamespacePrefix;
    const QString newD = NewNamespacePrefix.isEmpty() ? QString() : u':' + NewNamespacePrefix;

    TyRefactoryEdits edits;
    int32_t declarations = 0, elements = 0;
    bool refused = false;
    // The attribute whose value comes next, across lines.
    QString attribute;
    TyLineUnits units;
    const int32_t lines = int32_t(_TextList->getCount());
    for (int32_t l = 1; l <= lines && !refused; ++l) {
        StartLine(l, units);
        ForEachRefactoryToken(*_XMLParser, [&](const TyRefactoryToken &t) {
            const QStringView name = t.View();
            if (t.Is(G::ELEMENT_OPEN, S::TAG) || t.Is(G::ELEMENT_CLOSE, S::TAG)) {
                if (PrefixPartOf(name) == oldQ) {
                    edits.Add(l, t.Column, int32_t(oldQ.size()), newQ);
                    if (t.Group == +G::ELEMENT_OPEN)
                        ++elements;
                }
                return;
            }
            if (t.Is(G::ELEMENT_OPEN, S::ATTRIBUTE_NAME)) {
                attribute = name.toString();
                if (name.size() > 5 && name.startsWith(u"xmlns:")) {
                    if (name.mid(5) == oldD) {
                        edits.Add(l, t.Column + 5, int32_t(oldD.size()), newD);
                        ++declarations;
                    }
                } else if (name == u"xmlns") {
                    if (oldD.isEmpty()) {
                        edits.Add(l, t.Column + 5, 0, newD);
                        ++declarations;
                    }
                } else if (!oldQ.isEmpty() && PrefixPartOf(name) == oldQ) {
                    // An attribute in no namespace cannot stand for one
                    // with a prefix: renaming to the default namespace
                    // would leave it unbound.
                    if (newQ.isEmpty())
                        refused = true;
                    else
                        edits.Add(l, t.Column, int32_t(oldQ.size()), newQ);
                }
                return;
            }
            const bool value = t.Group == +G::ELEMENT_OPEN && (t.Symbol == +S::STRING1_V || t.Symbol == +S::STRING2_V);
            if (!value || oldQ.isEmpty())
                return;
            const bool qnames = IsQNameValuedAttribute(attribute), prefixes = IsPrefixListAttribute(attribute);
            if (!qnames && !prefixes)
                return;
            // Each blank-separated word of the value.
            for (int32_t i = 0; i < t.Count;) {
                while (i < t.Count && IsRefactoryBlank(t.Text[i]))
                    ++i;
                int32_t j = i;
                while (j < t.Count && !IsRefactoryBlank(t.Text[j]))
                    ++j;
                const QStringView word = name.mid(i, j - i);
                if (qnames && PrefixPartOf(word) == oldQ) {
                    if (newQ.isEmpty() && attribute != u"type" && attribute != u"base" && attribute != u"ref" &&
                        attribute != u"itemType" && attribute != u"memberTypes" && attribute != u"substitutionGroup" &&
                        attribute != u"refer")
                        refused = true; // only schema names resolve by the default namespace
                    else
                        edits.Add(l, t.Column + i, int32_t(oldQ.size()), newQ);
                } else if (prefixes && word == OldNamespacePrefix) {
                    edits.Add(l, t.Column + i, int32_t(word.size()),
                              NewNamespacePrefix.isEmpty() ? QStringLiteral("#default") : NewNamespacePrefix);
                }
                i = j;
            }
        });
    }
    if (refused || edits.Lines.empty())
        return;
    TyEditorBlockUpdateScope block(_Editor, cRefactoryBlock);
    const Ref<IyObject> saved = _Editor->SaveContainer();
    auto restore = TyScopeGuard([this, saved] { _Editor->RestoreContainer(saved); });
    edits.Apply(*_MarkupDocument);
    restore.Done();
    block.Done();
    RenameDeclCount = declarations;
    RenameElementsCount = elements;
}

// --- Comments ---------------------------------------------------------------

bool TxXMLRefactory::CanCommentSelection() { return CommentWorker(true, true); }
bool TxXMLRefactory::CanUncommentSelection() { return CommentWorker(true, false); }
void TxXMLRefactory::CommentSelection() { CommentWorker(false, true); }
void TxXMLRefactory::UncommentSelection() { CommentWorker(false, false); }

// Lines the query of Uncomment Selection scans at most.
constexpr int32_t cUncommentScanLines = 200;

bool TxXMLRefactory::CommentWorker(bool CheckOnly, bool Comment) {
    if (!SelectionGuard())
        return false;
    // Any selection can be commented; uncommenting needs a comment to open
    // (its key is shared with Uppercase, which takes it otherwise).
    if (CheckOnly && Comment)
        return true;
    const Ref<IxMarkupPoint> p1 = _MarkupSelection->getMarkupPoint1(), p2 = _MarkupSelection->getMarkupPoint2();
    const bool forward = p1->getL() < p2->getL() || (p1->getL() == p2->getL() && p1->getC() <= p2->getC());
    int32_t c1 = int32_t(forward ? p1->getC() : p2->getC()), l1 = int32_t(forward ? p1->getL() : p2->getL());
    int32_t c2 = int32_t(forward ? p2->getC() : p1->getC()), l2 = int32_t(forward ? p2->getL() : p1->getL());
    // A range that begins or ends inside a comment takes in the whole of it.
    {
        Ref<IxXMLNode> node;
        New<CyXMLUAEditorFront>(_XMLParser, _Editor->getTextItems(), c1, l1)
            ->GetAxisCurrent(false, THeadInfo::hiBrief, TTailInfo::tiNone, node);
        if (node && node->getType_() == TxXMLType::xmlTypeCOMMENT && node->getCHead() > 0) {
            c1 = node->getCHead();
            l1 = node->getLHead();
        }
        node = nullptr;
        New<CyXMLUAEditorFront>(_XMLParser, _Editor->getTextItems(), c2, l2)
            ->GetAxisCurrent(false, THeadInfo::hiBrief, TTailInfo::tiBrief, node);
        if (node && node->getType_() == TxXMLType::xmlTypeCOMMENT && node->getCTail() > 0) {
            c2 = node->getCTail();
            l2 = node->getLTail();
        }
    }
    // The query asks at every idle turn: over many lines it answers at once.
    if (CheckOnly && l2 - l1 > cUncommentScanLines)
        return true;
    TyRefactoryEdits edits;
    TyLineUnits units;
    for (int32_t l = l1; l <= l2; ++l) {
        StartLine(l, units);
        const int32_t from = l == l1 ? c1 : 1, to = l == l2 ? c2 : units.Count;
        if (Comment && l == l1)
            edits.Add(l, from, 0, QStringLiteral("<!--"));
        ForEachRefactoryToken(*_XMLParser, [&](const TyRefactoryToken &t) {
            if (t.Group != +G::COMMENT || t.Column < from || t.Column > to)
                return;
            if (t.Symbol == +S::OPEN)
                edits.Add(l, t.Column, Comment ? 0 : t.Count, Comment ? QStringLiteral("-->") : QString());
            else if (t.Symbol == +S::CLOSE)
                edits.Add(l, Comment ? t.Column + t.Count : t.Column, Comment ? 0 : t.Count,
                          Comment ? QStringLiteral("<!--") : QString());
        });
        if (Comment && l == l2)
            edits.Add(l, to, 0, QStringLiteral("-->"));
        if (const std::span<TxTextListMarker> markers = edits.LastLine(l); Comment && !markers.empty()) {
            // A pair that would open and close at one place makes no empty
            // comment.
            for (size_t i = 0; i + 1 < markers.size(); i += 2)
                if (markers[i].Offset == markers[i + 1].Offset) {
                    markers[i].NewText = markers[i + 1].NewText = nullptr;
                    markers[i].NewTextCount = markers[i + 1].NewTextCount = 0;
                }
            const auto kept = std::remove_if(markers.begin(), markers.end(), [](const TxTextListMarker &M) {
                return M.OldTextCount == 0 && M.NewTextCount == 0;
            });
            edits.TrimLastLine(size_t(kept - markers.begin()));
        }
    }
    if (!Comment && edits.Lines.empty())
        return false;
    if (CheckOnly)
        return true;
    TyEditorBlockUpdateScope block(_Editor, cRefactoryBlock);
    const Ref<IyObject> saved = forward ? _Editor->SaveContainer(c1, l1, c2, l2)
                                        : _Editor->SaveContainer(c2, l2, c1, l1);
    auto restore = TyScopeGuard([this, saved] { _Editor->RestoreContainer(saved); });
    edits.Apply(*_MarkupDocument);
    restore.Done();
    block.Done();
    return true;
}

// --- Character data -------------------------------------------------------

bool TxXMLRefactory::CanCopyTextInSelection() { return TextWorker(true, TyTextMode::Copy, nullptr); }
bool TxXMLRefactory::CanDeleteTextInSelection() { return TextWorker(true, TyTextMode::Delete, nullptr); }
bool TxXMLRefactory::CanLowercaseTextInSelection() { return TextWorker(true, TyTextMode::Lower, nullptr); }
bool TxXMLRefactory::CanUppercaseTextInSelection() { return TextWorker(true, TyTextMode::Upper, nullptr); }
void TxXMLRefactory::DeleteTextInSelection() { TextWorker(false, TyTextMode::Delete, nullptr); }
void TxXMLRefactory::LowercaseTextInSelection() { TextWorker(false, TyTextMode::Lower, nullptr); }
void TxXMLRefactory::UppercaseTextInSelection() { TextWorker(false, TyTextMode::Upper, nullptr); }

void TxXMLRefactory::CopyTextInSelection() {
    QString copied;
    // Nothing to copy leaves what the clipboard holds.
    if (TextWorker(false, TyTextMode::Copy, &copied) && !copied.isEmpty())
        ClipboardCopyText(copied);
}

bool TxXMLRefactory::TextWorker(bool CheckOnly, TyTextMode Mode, QString *Copied) {
    if (!SelectionGuard())
        return false;
    if (CheckOnly)
        return true;
    const int32_t l1 = _Editor->getLineMin(), c1 = _Editor->getCharOffsetMin();
    const int32_t l2 = _Editor->getLineMax(), c2 = _Editor->getCharOffsetMax();
    TyRefactoryEdits edits;
    TyLineUnits units;
    for (int32_t l = l1; l <= l2; ++l) {
        StartLine(l, units);
        const int32_t from = l == l1 ? c1 : 1, to = l == l2 ? c2 : units.Count + 1; // end excluded
        QString line;
        ForEachRefactoryToken(*_XMLParser, [&](const TyRefactoryToken &t) {
            if (!t.Is(G::TEXT, S::BODY))
                return;
            const int32_t head = std::max(from, t.Column), tail = std::min(to, t.Column + t.Count);
            if (tail <= head)
                return;
            const QStringView overlap(t.Text + (head - t.Column), tail - head);
            switch (Mode) {
            case TyTextMode::Copy:
                line.append(overlap);
                break;
            case TyTextMode::Delete:
                edits.Add(l, head, tail - head, QString());
                break;
            case TyTextMode::Lower:
            case TyTextMode::Upper: {
                const QString cased = RefactoryCased(overlap, Mode == TyTextMode::Upper);
                if (cased != overlap)
                    edits.Add(l, head, tail - head, cased);
                break;
            }
            }
        });
        if (Mode == TyTextMode::Copy) {
            line = NormalizedRefactoryLine(line);
            if (!line.isEmpty())
                Copied->append(line + QStringLiteral("\r\n"));
        }
    }
    if (Mode == TyTextMode::Copy || edits.Lines.empty())
        return true;
    TyEditorBlockUpdateScope block(_Editor, cRefactoryBlock);
    const Ref<IyObject> saved = _Editor->SaveContainer();
    auto restore = TyScopeGuard([this, saved] { _Editor->RestoreContainer(saved); });
    edits.Apply(*_MarkupDocument);
    restore.Done();
    block.Done();
    return true;
}
