// Keys that go over markup written for them, and written elements taken
// back when the user types them by hand.
#include "Windows/Editor/EditorWrittenMarkup_xT.h"

#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

bool IsLayout(QChar Ch) { return Ch == u' ' || Ch == u'\t' || Ch == u'\r' || Ch == u'\n'; }

// The place after Text written from (Linepos, Line); CR LF ends a line.
void Advance(const QString &Text, int32_t &Linepos, int32_t &Line) {
    for (const QChar ch : Text) {
        if (ch == u'\r')
            continue;
        if (ch == u'\n') {
            ++Line;
            Linepos = 1;
        } else
            ++Linepos;
    }
}

} // namespace

QString TxEditorWrittenMarkup::TextAfterCaret(int32_t Count) {
    return TextFrom(_Editor->getLinepos1(), _Editor->getLine1(), Count);
}

void TxEditorWrittenMarkup::setWrittenAhead(const QString &Text, int32_t Typed) {
    // Markup written in front of earlier written markup joins it: the user
    // types over both in turn.
    const QString joined = Text + _Written.Ahead;
    _Written.Ahead = !_Written.Ahead.isEmpty() && TextAfterCaret(int32_t(joined.size())) == joined ? joined : Text;
    _Written.AheadTyped = Typed;
    _Written.Echo.clear();
}

void TxEditorWrittenMarkup::setWrittenEcho(const QString &Text) {
    _Written.Echo = Text;
    // A lone ">" is the rest of "/>".
    _Written.EchoOfName = Text.size() > 1;
    _Written.EchoWithdrawn.clear();
    _Written.EchoDropped.clear();
    _Written.EchoLinepos = _Editor->getLinepos1();
    _Written.EchoLine = _Editor->getLine1();
}

void TxEditorWrittenMarkup::ForgetWritten() { _Written = TyWritten{}; }

bool TxEditorWrittenMarkup::TakeBackDroppedKey() {
    TyWritten &w = _Written;
    if (w.EchoDropped.isEmpty() || w.Echo.isEmpty() || !_Editor->getMarkupSelection()->getIsEmpty() ||
        _Editor->getLinepos1() != w.EchoLinepos || _Editor->getLine1() != w.EchoLine)
        return false;
    w.Echo.prepend(w.EchoDropped.back());
    w.EchoDropped.chop(1);
    return true;
}

QString TxEditorWrittenMarkup::TextFrom(int32_t Linepos, int32_t Line, int32_t Count) {
    // Only the characters asked for are read: a line may hold megabytes.
    const Ref<IxTextListRD> list = _Editor->getTextList();
    if (Line < 1 || Line > list->getCount())
        return QString();
    QString text = list->getItems(Line)->TextUTF16.getMiddOfText(Linepos, Count);
    while (text.size() < Count && Line < list->getCount()) {
        text += QStringLiteral("\r\n");
        // The head up to (and without) position Tail: the characters still wanted.
        text += list->getItems(++Line)->TextUTF16.getHeadOfText(int32_t(std::max<qsizetype>(0, Count - text.size())) +
                                                                1);
    }
    return text.left(Count);
}

QString TxEditorWrittenMarkup::TextBefore(int32_t Linepos, int32_t Line) {
    // As far back as a tag may reach; a line may hold megabytes.
    constexpr int32_t cReach = 4096;
    const int32_t from = std::max(1, Linepos - cReach);
    return _Editor->getTextList()->getItems(Line)->TextUTF16.getMiddOfText(from, Linepos - from);
}

namespace {

// The elements and end tags at the top level of markup written ahead: the
// offset and length of each in Text. An end tag at the top level closes an
// element that began before Text.
std::vector<std::pair<qsizetype, qsizetype>> TopLevelTags(const QString &Text) {
    std::vector<std::pair<qsizetype, qsizetype>> tags;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = Text.indexOf(u'<'); i >= 0 && i + 1 < Text.size(); i = Text.indexOf(u'<', i + 1)) {
        const qsizetype close = Text.indexOf(u'>', i);
        if (close < 0)
            break;
        const QChar kind = Text.at(i + 1);
        if (kind == u'/') {
            if (depth == 0)
                tags.emplace_back(i, close + 1 - i);
            else if (--depth == 0)
                tags.emplace_back(start, close + 1 - start);
        } else if (kind != u'!' && kind != u'?') {
            if (Text.at(close - 1) == u'/') {
                if (depth == 0)
                    tags.emplace_back(i, close + 1 - i);
            } else if (depth++ == 0)
                start = i;
        }
        i = close;
    }
    return tags;
}

bool Before(TPoint A, TPoint B) { return A.Y < B.Y || (A.Y == B.Y && A.X < B.X); }

// How much of markup written ahead belongs to the start tag the caret is
// in: up to its first ">" outside quotes (all of it when there is none).
qsizetype StartTagLength(QStringView Ahead) {
    QChar quote;
    for (qsizetype i = 0; i < Ahead.size(); ++i) {
        const QChar ch = Ahead.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'"' || ch == u'\'')
            quote = ch;
        else if (ch == u'>' || ch == u'<')
            return i;
    }
    return Ahead.size();
}

} // namespace

bool TxEditorWrittenMarkup::InAttributeValue(int32_t Line, int32_t Linepos) {
    const QString line = TextBefore(Linepos, Line);
    const qsizetype open = line.lastIndexOf(u'<');
    QChar quote;
    for (qsizetype i = open + 1; open >= 0 && i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'"' || ch == u'\'')
            quote = ch;
    }
    return !quote.isNull();
}

void TxEditorWrittenMarkup::AddWrittenTags(const QString &Text, int32_t Linepos, int32_t Line) {
    const Ref<IxMarkupDocument> document = _Editor->getMarkupDocument();
    const int32_t lines = _Editor->getTextList()->getCount();
    for (const auto &[offset, length] : TopLevelTags(Text)) {
        int32_t c = Linepos, l = Line;
        Advance(Text.left(offset), c, l);
        if (l < 1 || l > lines)
            continue;
        const QString tag = Text.mid(offset, length);
        int32_t tc = c, tl = l;
        Advance(tag, tc, tl);
        const Ref<IxMarkupSelection> place = document->CreateMarkupSelection(c, l, tc, tl);
        const auto touched = std::make_shared<bool>(false);
        // An edit after its head and before its end is one by hand inside
        // it, even where it leaves the same text; the lines of a written
        // element may be indented anew, though.
        if (!tag.contains(u'\n'))
            place->setOnText([touched, tag](IxObject *Sender, const Ref<IxMarkupPoint> &MPMin,
                                            const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &, Int64) {
                auto *const self = dynamic_cast<IxMarkupSelection *>(Sender);
                if (!self)
                    return;
                const Ref<IxMarkupPoint> head = self->getMarkupPoint1();
                int32_t tc = int32_t(head->getC()), tl = int32_t(head->getL());
                Advance(tag, tc, tl);
                const TPoint at{int32_t(MPMin->getC()), int32_t(MPMin->getL())};
                if (Before(TPoint{int32_t(head->getC()), int32_t(head->getL())}, at) && Before(at, TPoint{tc, tl}))
                    *touched = true;
            });
        // Written after a line break and its indentation.
        qsizetype lead = offset;
        while (lead > 0 && (Text.at(lead - 1) == u' ' || Text.at(lead - 1) == u'\t'))
            --lead;
        _WrittenTags.push_back({tag, place, touched, lead > 0 && Text.at(lead - 1) == u'\n'});
    }
    // Only the latest matter: the user types near where they were written.
    // Each place follows every edit of the document, so the ones changed by
    // hand go first.
    constexpr size_t cKept = 64;
    if (_WrittenTags.size() > cKept)
        StandingWrittenTags();
    if (_WrittenTags.size() > cKept)
        _WrittenTags.erase(_WrittenTags.begin(), _WrittenTags.end() - cKept);
}

bool TxEditorWrittenMarkup::StandsAt(const QString &Text, TPoint Head, TPoint &Tail) {
    const QStringList lines = Text.split(QStringLiteral("\r\n"));
    const Ref<IxTextListRD> list = _Editor->getTextList();
    if (lines.size() == 1) {
        if (TextFrom(Head.X, Head.Y, int32_t(Text.size())) != Text)
            return false;
        Tail = {Head.X + int32_t(Text.size()), Head.Y};
        return true;
    }
    // Lines below the first may have been indented anew since.
    const int32_t last = Head.Y + int32_t(lines.size()) - 1;
    if (last > list->getCount() || list->getItems(Head.Y)->TextUTF16.getTailOfText(Head.X) != lines.first())
        return false;
    for (int32_t l = Head.Y + 1; l <= last; ++l) {
        const QString line = list->getItems(l)->TextUTF16.getAsString();
        const QString own = lines.at(l - Head.Y).trimmed();
        qsizetype blanks = 0;
        while (blanks < line.size() && (line.at(blanks) == u' ' || line.at(blanks) == u'\t'))
            ++blanks;
        if (l < last ? line.mid(blanks) != own : !line.mid(blanks).startsWith(own))
            return false;
        Tail = {int32_t(blanks + own.size()) + 1, l};
    }
    return true;
}

std::vector<TxEditorWrittenMarkup::TyWrittenTagAt> TxEditorWrittenMarkup::StandingWrittenTags() {
    std::vector<TyWrittenTagAt> standing;
    std::erase_if(_WrittenTags, [&](const TyWrittenTag &Tag) {
        // The tail of a place moves on when text is typed right after it;
        // its head alone says where it stands.
        const Ref<IxMarkupPoint> head = Tag.Place->getMarkupPoint1();
        const int32_t c = int32_t(head->getC()), l = int32_t(head->getL());
        TPoint tail;
        if (*Tag.Touched || c < 1 || !StandsAt(Tag.Text, {c, l}, tail))
            return true;
        standing.push_back({TPoint{c, l}, tail, Tag.Text, Tag.LineWritten});
        return false;
    });
    std::sort(standing.begin(), standing.end(),
              [](const TyWrittenTagAt &A, const TyWrittenTagAt &B) { return Before(A.Head, B.Head); });
    return standing;
}

void TxEditorWrittenMarkup::TypedOverWrittenTag(TPoint Head, int32_t StartTag) {
    std::vector<QString> content;
    std::erase_if(_WrittenTags, [&](const TyWrittenTag &Tag) {
        const Ref<IxMarkupPoint> head = Tag.Place->getMarkupPoint1();
        if (head->getC() != Head.X || head->getL() != Head.Y)
            return false;
        if (StartTag > 0 && !Tag.Text.startsWith(QStringLiteral("</")) && Tag.Text.size() > StartTag)
            content.push_back(Tag.Text.mid(StartTag));
        return true;
    });
    for (const QString &rest : content)
        AddWrittenTags(rest, Head.X + StartTag, Head.Y);
}

namespace {

// Whether the text from From to To holds only spaces, tabs and line breaks.
bool OnlyLayoutBetween(const Ref<IxTextListRD> &List, TPoint From, TPoint To) {
    for (int32_t l = From.Y; l <= To.Y; ++l) {
        const TyTextUTF16 &line = List->getItems(l)->TextUTF16;
        const int32_t first = l == From.Y ? From.X - 1 : 0;
        const int32_t last = std::min(l == To.Y ? To.X - 1 : line.Count, line.Count);
        for (int32_t i = first; i < last; ++i)
            if (const char16_t u = line.getUnit(i); u != u' ' && u != u'\t')
                return false;
    }
    return true;
}

} // namespace

void TxEditorWrittenMarkup::ForgetWrittenTagsIn(TPoint From, TPoint Tail) {
    std::erase_if(_WrittenTags, [&](const TyWrittenTag &Tag) {
        const Ref<IxMarkupPoint> head = Tag.Place->getMarkupPoint1();
        const TPoint at{int32_t(head->getC()), int32_t(head->getL())};
        return !Before(at, From) && Before(at, Tail);
    });
}

QString TxEditorWrittenMarkup::WithdrawTo(TPoint Tail, TPoint From) {
    const int32_t c = _Editor->getLinepos1(), l = _Editor->getLine1();
    if (From.Y < 1)
        From = {c, l};
    bool whole = false;
    const QString text = TextBetween(From, Tail, whole);
    // A withdrawn tag's place would stand on whatever follows it, the
    // user's own tag of the same text too.
    ForgetWrittenTagsIn(From, Tail);
    const Ref<IxEditorCMDInterpreter> ed = _Editor->getEditorCMDInterpreterED();
    ed->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({From.X, From.Y, Tail.X, Tail.Y}));
    ed->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QString()}));
    ed->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({c, l, c, l}));
    return text;
}

void TxEditorWrittenMarkup::WithdrawWrittenEndTag(const QString &Name) {
    const int32_t c = _Editor->getLinepos1(), l = _Editor->getLine1();
    const bool chosen = _Written.EchoOfName && c == _Written.EchoLinepos && l == _Written.EchoLine;
    // The end tag "</" asked for closes an element whose end tag the editor
    // wrote before it: that one gives way, and the one written further on
    // closes the element around.
    if (chosen && WithdrawStrandedEndTags({c - int32_t(Name.size()) - 3, l}))
        return;
    QString withdrawn;
    const bool ahead = WithdrawEndTagAhead(Name, &withdrawn);
    // The editor chose the name: should the user type another, the end tag
    // comes back.
    if (chosen) {
        _Written.EchoWithdrawn = withdrawn;
        // The end tag "</" asked for closes an element before the caret.
        if (!ahead && !WithdrawEndTagOfNextElement(Name))
            WithdrawEndTagAfterContent(Name);
    }
}

bool TxEditorWrittenMarkup::WithdrawEndTagAhead(const QString &Name, QString *Withdrawn) {
    if (_WrittenTags.empty() || Name.isEmpty())
        return false;
    const TPoint caret{_Editor->getLinepos1(), _Editor->getLine1()};
    const QString endTag = QStringLiteral("</") + Name + u'>';
    const Ref<IxTextListRD> list = _Editor->getTextList();
    TPoint at = caret, from{0, 0};
    // End tags of other names the user typed ahead of their start tags,
    // which close nothing between (one typed inside the written element, the
    // user's end tag of that element now typed before it): the written tags
    // around them go one by one, and theirs stay.
    bool stray = false;
    std::vector<TyWrittenTagAt> passed;
    for (const TyWrittenTagAt &tag : StandingWrittenTags()) {
        if (Before(tag.Head, caret))
            continue;
        if (!OnlyLayoutBetween(list, at, tag.Head)) {
            bool whole = false;
            const QString between = TextBetween(at, tag.Head, whole);
            static const QRegularExpression cEndTags(QStringLiteral("^(\\s*</[^<>/\\s]+\\s*>)+\\s*$"));
            if (!whole || !cEndTags.match(between).hasMatch() || between.contains(endTag))
                return false;
            stray = true;
        }
        // Line breaks the user typed before the first written tag stay: only
        // the one written with it goes.
        if (from.Y < 1 && tag.Head.Y - at.Y > (tag.LineWritten ? 1 : 0))
            from = tag.LineWritten ? TPoint{list->getItems(tag.Head.Y - 1)->TextUTF16.Count + 1, tag.Head.Y - 1}
                                   : tag.Head;
        else if (from.Y < 1)
            from = caret;
        passed.push_back(tag);
        if (tag.Text == endTag) {
            if (stray) {
                for (auto t = passed.rbegin(); t != passed.rend(); ++t)
                    WithdrawWrittenTag(*t);
                return true;
            }
            const QString text = WithdrawTo(tag.Tail, from);
            if (Withdrawn)
                *Withdrawn = text;
            return true;
        }
        // Another element's end tag comes first: that one is not closed here.
        if (tag.Text.startsWith(QStringLiteral("</")))
            return false;
        // An element written for the user that they went past: it goes with
        // the end tag.
        at = tag.Tail;
    }
    return false;
}

QString TxEditorWrittenMarkup::TextBetween(TPoint From, TPoint To, bool &Whole) {
    // As far back as the user's own content may reach from a written end
    // tag they went past: a line may hold megabytes.
    constexpr int32_t cReach = 1 << 16;
    Whole = false;
    const Ref<IxTextListRD> list = _Editor->getTextList();
    if (Before(To, From) || From.Y < 1 || To.Y > list->getCount())
        return QString();
    QString text;
    for (int32_t l = From.Y; l <= To.Y; ++l) {
        const TyTextUTF16 &line = list->getItems(l)->TextUTF16;
        const int32_t first = l == From.Y ? From.X : 1;
        const int32_t last = l == To.Y ? std::min(To.X, line.Count + 1) : line.Count + 1;
        if (last - first + text.size() > cReach)
            return QString();
        if (l > From.Y)
            text += QStringLiteral("\r\n");
        if (last > first)
            text += line.getMiddOfText(first, last - first);
    }
    Whole = true;
    return text;
}

namespace {

// The name of the tag that begins at Open in Text ("<" or "</" before it).
QString TagName(const QString &Text, qsizetype Open) {
    qsizetype end = Open;
    while (end < Text.size() && !IsLayout(Text.at(end)) && Text.at(end) != u'>' && Text.at(end) != u'/')
        ++end;
    return Text.mid(Open, end - Open);
}

// Where a comment, CDATA section or processing instruction beginning at I
// in Text ends: the offset after it, -1 when it is cut off, and I itself when
// none begins there.
qsizetype PastUnparsed(const QString &Text, qsizetype I) {
    static const std::pair<QString, QString> cKinds[] = {{QStringLiteral("<!--"), QStringLiteral("-->")},
                                                         {QStringLiteral("<![CDATA["), QStringLiteral("]]>")},
                                                         {QStringLiteral("<?"), QStringLiteral("?>")}};
    for (const auto &[head, tail] : cKinds)
        if (QStringView(Text).mid(I).startsWith(head)) {
            const qsizetype end = Text.indexOf(tail, I + head.size());
            return end < 0 ? -1 : end + tail.size();
        }
    return I;
}

// Whether the markup in Text closes only what it opens, but for end tags the
// editor wrote (beginning at the offsets Written) that close elements opened
// before Text: their indices in Written go into Closing. Comments, CDATA
// sections and processing instructions are passed over.
bool ClosesOnlyItsOwn(const QString &Text, const std::vector<qsizetype> &Written, std::vector<size_t> &Closing) {
    std::vector<QString> open;
    for (qsizetype i = Text.indexOf(u'<'); i >= 0; i = Text.indexOf(u'<', i)) {
        if (const qsizetype past = PastUnparsed(Text, i); past != i) {
            if (past < 0)
                return false;
            i = past;
            continue;
        }
        if (i + 1 >= Text.size() || Text.at(i + 1) == u'!')
            return false;
        if (Text.at(i + 1) == u'/') {
            const qsizetype close = Text.indexOf(u'>', i);
            if (close < 0)
                return false;
            const QString name = Text.mid(i + 2, close - i - 2).trimmed();
            if (!open.empty() && open.back() == name)
                open.pop_back();
            else if (const auto w = std::find(Written.begin(), Written.end(), i); open.empty() && w != Written.end())
                Closing.push_back(size_t(w - Written.begin()));
            else
                return false;
            i = close + 1;
            continue;
        }
        const qsizetype close = i + 1 + StartTagLength(QStringView(Text).mid(i + 1));
        if (close >= Text.size() || Text.at(close) != u'>')
            return false;
        if (Text.at(close - 1) != u'/')
            open.push_back(TagName(Text, i + 1));
        i = close + 1;
    }
    return open.empty();
}

// The name of the first end tag in Text that closes an element begun before
// Text, the markup before it closing only what it opens; empty when there is
// none or the markup is cut off. End tags the editor wrote, beginning at the
// offsets Written, that close elements begun before Text are passed over,
// their indices in Written going into Passed.
QString FirstEndTagOutside(const QString &Text, qsizetype *At = nullptr, const std::vector<qsizetype> &Written = {},
                           std::vector<size_t> *Passed = nullptr) {
    std::vector<QString> open;
    for (qsizetype i = Text.indexOf(u'<'); i >= 0; i = Text.indexOf(u'<', i)) {
        if (const qsizetype past = PastUnparsed(Text, i); past != i) {
            if (past < 0)
                return QString();
            i = past;
            continue;
        }
        const qsizetype close = Text.indexOf(u'>', i);
        if (close < 0 || i + 1 >= Text.size() || Text.at(i + 1) == u'!')
            return QString();
        if (Text.at(i + 1) == u'/') {
            const QString name = Text.mid(i + 2, close - i - 2).trimmed();
            if (const auto w = std::find(Written.begin(), Written.end(), i); open.empty() && w != Written.end()) {
                if (Passed)
                    Passed->push_back(size_t(w - Written.begin()));
                i = close + 1;
                continue;
            }
            if (open.empty()) {
                if (At)
                    *At = close + 1;
                return name;
            }
            if (open.back() != name)
                return QString();
            open.pop_back();
        } else if (Text.at(close - 1) != u'/')
            open.push_back(TagName(Text, i + 1));
        i = close + 1;
    }
    return QString();
}

// How many characters of text lie from From to To, a line break counting two
// (CR LF); From is not after To.
int32_t CharsBetween(const Ref<IxTextListRD> &List, TPoint From, TPoint To) {
    if (From.Y == To.Y)
        return To.X - From.X;
    int32_t n = List->getItems(From.Y)->TextUTF16.Count + 1 - From.X + 2;
    for (int32_t l = From.Y + 1; l < To.Y; ++l)
        n += List->getItems(l)->TextUTF16.Count + 2;
    return n + To.X - 1;
}

} // namespace

void TxEditorWrittenMarkup::WithdrawBefore(TPoint Head, TPoint Tail, bool LineWritten) {
    const Ref<IxTextListRD> list = _Editor->getTextList();
    // A tag that begins the line written for it goes with that line break;
    // what the user typed after it joins the line before.
    if (LineWritten && Head.Y > 1 && OnlyLayoutBetween(list, {1, Head.Y}, Head))
        Head = {list->getItems(Head.Y - 1)->TextUTF16.Count + 1, Head.Y - 1};
    TPoint caret{_Editor->getLinepos1(), _Editor->getLine1()};
    if (caret.Y == Tail.Y) {
        caret.X = Head.X + (caret.X - Tail.X);
        caret.Y = Head.Y;
    } else
        caret.Y -= Tail.Y - Head.Y;
    if (_Written.EchoLine == _Editor->getLine1() && _Written.EchoLinepos == _Editor->getLinepos1()) {
        _Written.EchoLinepos = caret.X;
        _Written.EchoLine = caret.Y;
    }
    ForgetWrittenTagsIn(Head, Tail);
    const Ref<IxEditorCMDInterpreter> ed = _Editor->getEditorCMDInterpreterED();
    ed->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({Head.X, Head.Y, Tail.X, Tail.Y}));
    ed->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QString()}));
    ed->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({caret.X, caret.Y, caret.X, caret.Y}));
}

void TxEditorWrittenMarkup::WithdrawTypedEndTag(const QString &Name, TPoint TagHead) {
    if (_WrittenTags.empty() || Name.isEmpty() ||
        WithdrawStrandedEndTags(TagHead, QStringLiteral("</") + Name + u'>') || WithdrawEndTagAhead(Name) ||
        WithdrawEndTagOfNextElement(Name))
        return;
    if (!WithdrawEndTagAfterContent(Name))
        WithdrawEndTagBeforeTheirs(Name, TagHead);
}

bool TxEditorWrittenMarkup::OpenBefore(TPoint At, QStringList &Open, bool &Whole) {
    const Ref<IxTextListRD> list = _Editor->getTextList();
    constexpr int32_t cReach = 1 << 16;
    int32_t from = At.Y, count = At.X;
    while (from > 1 && count + list->getItems(from - 1)->TextUTF16.Count + 2 < cReach)
        count += list->getItems(--from)->TextUTF16.Count + 2;
    bool read = false;
    const QString text = TextBetween({1, from}, At, read);
    if (!read)
        return false;
    Whole = from == 1;
    std::vector<QString> open;
    for (qsizetype i = text.indexOf(u'<'); i >= 0; i = text.indexOf(u'<', i)) {
        if (const qsizetype past = PastUnparsed(text, i); past != i) {
            if (past < 0)
                return false;
            i = past;
            continue;
        }
        if (i + 1 >= text.size())
            return false;
        if (text.at(i + 1) == u'!') {
            // A document type declaration; one with an internal subset is
            // not read.
            const qsizetype close = text.indexOf(u'>', i);
            if (close < 0 || text.mid(i, close - i).contains(u'['))
                return false;
            i = close + 1;
            continue;
        }
        const qsizetype close = i + 1 + StartTagLength(QStringView(text).mid(i + 1));
        if (close >= text.size() || text.at(close) != u'>')
            return false;
        if (text.at(i + 1) == u'/') {
            // An end tag of an element begun before what was read.
            const QString name = text.mid(i + 2, close - i - 2).trimmed();
            if (!open.empty() && open.back() == name)
                open.pop_back();
            else if (!open.empty() || Whole)
                return false;
        } else if (text.at(close - 1) != u'/')
            open.push_back(TagName(text, i + 1));
        i = close + 1;
    }
    Open.clear();
    for (auto name = open.rbegin(); name != open.rend(); ++name)
        Open << *name;
    return true;
}

bool TxEditorWrittenMarkup::WithdrawEndTagBeforeTheirs(const QString &Name, TPoint TagHead) {
    const QString endTag = QStringLiteral("</") + Name + u'>';
    const std::vector<TyWrittenTagAt> standing = StandingWrittenTags();
    const auto tag = std::find_if(standing.rbegin(), standing.rend(), [&](const TyWrittenTagAt &Tag) {
        return Tag.Text == endTag && !Before(TagHead, Tag.Tail);
    });
    if (tag == standing.rend())
        return false;
    bool whole = false;
    const QString between = TextBetween(tag->Tail, TagHead, whole);
    if (!whole)
        return false;
    // Only the user's end tags of Name close elements begun before it.
    qsizetype from = 0;
    int32_t ends = 0;
    for (qsizetype at = 0; !FirstEndTagOutside(between.mid(from), &at).isEmpty(); from += at, ++ends)
        if (FirstEndTagOutside(between.mid(from)) != Name)
            return false;
    std::vector<size_t> closing;
    if (ends == 0 || !ClosesOnlyItsOwn(between.mid(from), {}, closing))
        return false;
    QStringList open;
    bool fromStart = false;
    if (!OpenBefore(tag->Head, open, fromStart) || open.size() < ends + 1)
        return false;
    for (int32_t i = 0; i <= ends; ++i)
        if (open.at(i) != Name)
            return false;
    // With the written one standing, the user's tag closes nothing or an
    // element of another name.
    if (open.size() == ends + 1 ? !fromStart : open.at(ends + 1) == Name)
        return false;
    WithdrawWrittenTag(*tag);
    return true;
}

void TxEditorWrittenMarkup::WithdrawWrittenTag(const TyWrittenTagAt &Tag) {
    const TPoint caret{_Editor->getLinepos1(), _Editor->getLine1()};
    if (!Before(caret, Tag.Tail))
        return WithdrawBefore(Tag.Head, Tag.Tail, Tag.LineWritten);
    // After the caret: the line written for it goes with it, and what the
    // user typed after it joins the line before, as before the caret.
    const Ref<IxTextListRD> list = _Editor->getTextList();
    TPoint from = Tag.Head;
    if (Tag.LineWritten && Tag.Head.Y > caret.Y && OnlyLayoutBetween(list, {1, Tag.Head.Y}, Tag.Head))
        from = {list->getItems(Tag.Head.Y - 1)->TextUTF16.Count + 1, Tag.Head.Y - 1};
    WithdrawTo(Tag.Tail, from);
}

bool TxEditorWrittenMarkup::WithdrawStrandedEndTags(TPoint Limit, const QString &Typed) {
    // The user types near where the editor wrote: the nearest few are
    // looked at, each reading as far as the user's content may reach.
    constexpr int cLooked = 8;
    const Ref<IxTextListRD> list = _Editor->getTextList();
    bool withdrawn = false;
    for (int round = 0; round < cLooked && !_WrittenTags.empty(); ++round) {
        const std::vector<TyWrittenTagAt> standing = StandingWrittenTags();
        bool found = false;
        int looked = 0;
        for (auto tag = standing.rbegin(); tag != standing.rend() && looked < cLooked && !found; ++tag) {
            if (Before(Limit, tag->Tail) || !tag->Text.startsWith(QStringLiteral("</")))
                continue;
            ++looked;
            // The written end tags after it, which the content on the way
            // may pass over as they close elements around it.
            std::vector<TyWrittenTagAt> after;
            std::vector<qsizetype> offsets;
            for (const TyWrittenTagAt &t : standing)
                if (!Before(t.Head, tag->Tail) && t.Text.startsWith(QStringLiteral("</"))) {
                    after.push_back(t);
                    offsets.push_back(CharsBetween(list, tag->Tail, t.Head));
                }
            bool whole = false;
            const QString text = Typed.isEmpty() ? TextAhead(tag->Tail, whole)
                                                 : TextBetween(tag->Tail, Limit, whole) + Typed;
            qsizetype at = 0;
            std::vector<size_t> passed;
            const QString name = tag->Text.mid(2, tag->Text.size() - 3);
            if (!whole || FirstEndTagOutside(text, &at, offsets, &passed) != name)
                continue;
            // The user's own end tag of that name comes first (they typed its
            // start tag in front of it later, and the editor wrote this one
            // before it for the element around): the one typed now closes
            // that element, and the user's first one this one's.
            if (qsizetype next = 0; !Typed.isEmpty() && at != text.size() &&
                                    FirstEndTagOutside(text.mid(at), &next) == name && at + next == text.size())
                at = text.size();
            // Looked for further on, the end tag ends after Limit, and the
            // user's content stands between: with none, the user went past
            // the written end tag to close the element around.
            const qsizetype limit = CharsBetween(list, tag->Tail, Limit);
            if (Typed.isEmpty() ? at <= limit || std::all_of(text.begin(), text.begin() + limit, IsLayout)
                                : at != text.size())
                continue;
            // From the last one back, so that the places before stay as
            // they are.
            std::sort(passed.rbegin(), passed.rend());
            for (const size_t i : passed)
                WithdrawWrittenTag(after[i]);
            WithdrawWrittenTag(*tag);
            found = withdrawn = true;
        }
        // A typed end tag closes one element; a start tag may complete the
        // content of several.
        if (!found || !Typed.isEmpty())
            break;
    }
    return withdrawn;
}

QString TxEditorWrittenMarkup::TextAhead(TPoint From, bool &Whole) {
    const Ref<IxTextListRD> list = _Editor->getTextList();
    const int32_t lines = list->getCount();
    // As far as the user's content may reach; a line may hold megabytes.
    constexpr int32_t cReach = 1 << 16;
    int32_t to = From.Y, count = list->getItems(to)->TextUTF16.Count;
    while (to < lines && count + list->getItems(to + 1)->TextUTF16.Count + 2 < cReach)
        count += list->getItems(++to)->TextUTF16.Count + 2;
    return TextBetween(From, {list->getItems(to)->TextUTF16.Count + 1, to}, Whole);
}

bool TxEditorWrittenMarkup::EndTagFollows(const QString &Name, std::vector<TyWrittenTagAt> *Passed) {
    if (Name.isEmpty())
        return false;
    const TPoint caret{_Editor->getLinepos1(), _Editor->getLine1()};
    bool whole = false;
    const QString text = TextAhead(caret, whole);
    if (!whole)
        return false;
    // The editor's end tags on the way give way to the user's.
    const Ref<IxTextListRD> list = _Editor->getTextList();
    std::vector<TyWrittenTagAt> written;
    std::vector<qsizetype> offsets;
    if (!_WrittenTags.empty())
        for (const TyWrittenTagAt &tag : StandingWrittenTags())
            if (!Before(tag.Head, caret) && tag.Text.startsWith(QStringLiteral("</"))) {
                written.push_back(tag);
                offsets.push_back(CharsBetween(list, caret, tag.Head));
            }
    std::vector<size_t> passed;
    if (FirstEndTagOutside(text, nullptr, offsets, &passed) != Name)
        return false;
    if (Passed)
        for (const size_t i : passed)
            Passed->push_back(written[i]);
    return true;
}

bool TxEditorWrittenMarkup::EndTagsFollow(const QStringList &Names) {
    bool whole = false;
    const QString text = TextAhead({_Editor->getLinepos1(), _Editor->getLine1()}, whole);
    qsizetype from = 0;
    for (const QString &name : Names) {
        qsizetype at = 0;
        if (!whole || name.isEmpty() || FirstEndTagOutside(text.mid(from), &at) != name)
            return false;
        from += at;
    }
    return !Names.isEmpty();
}

void TxEditorWrittenMarkup::WithdrawEndTagsBeforeOwn(const QString &Name) {
    std::vector<TyWrittenTagAt> passed;
    if (!EndTagFollows(Name, &passed))
        return;
    // From the last one back, so that the places before stay as they are.
    for (auto tag = passed.rbegin(); tag != passed.rend(); ++tag)
        WithdrawWrittenTag(*tag);
}

bool TxEditorWrittenMarkup::WithdrawEndTagOfNextElement(const QString &Name) {
    const TPoint caret{_Editor->getLinepos1(), _Editor->getLine1()};
    const QString endTag = QStringLiteral("</") + Name + u'>';
    for (const TyWrittenTagAt &tag : StandingWrittenTags()) {
        if (Before(tag.Head, caret) || tag.Text != endTag)
            continue;
        // Written after a start tag of Name and the content the user typed
        // in it since, what comes before that start tag and that content
        // each closing only what they open.
        bool whole = false;
        const QString between = TextBetween(caret, tag.Head, whole);
        if (!whole)
            return false;
        bool started = false;
        for (qsizetype open = between.lastIndexOf(u'<'); open >= 0 && !started;
             open = open > 0 ? between.lastIndexOf(u'<', open - 1) : -1) {
            const qsizetype close = between.indexOf(u'>', open);
            std::vector<size_t> closing;
            started = close > open && between.at(close - 1) != u'/' && TagName(between, open + 1) == Name &&
                      ClosesOnlyItsOwn(between.left(open), {}, closing) &&
                      ClosesOnlyItsOwn(between.mid(close + 1), {}, closing);
        }
        if (!started)
            return false;
        // The content after it ends that element already.
        const QString after = TextAhead(tag.Tail, whole);
        if (!whole || FirstEndTagOutside(after) != Name)
            return false;
        WithdrawWrittenTag(tag);
        return true;
    }
    return false;
}

bool TxEditorWrittenMarkup::WithdrawEndTagAfterContent(const QString &Name) {
    const TPoint caret{_Editor->getLinepos1(), _Editor->getLine1()};
    bool whole = false;
    const QString text = TextAhead(caret, whole);
    qsizetype at = 0;
    if (!whole || FirstEndTagOutside(text, &at) != Name)
        return false;
    const Ref<IxTextListRD> list = _Editor->getTextList();
    const std::vector<TyWrittenTagAt> standing = StandingWrittenTags();
    const auto own = std::find_if(standing.begin(), standing.end(), [&](const TyWrittenTagAt &Tag) {
        return !Before(Tag.Head, caret) && Tag.Text.startsWith(QStringLiteral("</")) &&
               CharsBetween(list, caret, Tag.Tail) == at;
    });
    if (own == standing.end())
        return false;
    // The elements the editor wrote for the grammar in that element, not in
    // the content between, go with it.
    std::vector<TyWrittenTagAt> gone;
    for (auto tag = standing.begin(); tag != own; ++tag) {
        std::vector<size_t> closing;
        if (!Before(tag->Head, caret) && !tag->Text.startsWith(QStringLiteral("</")) &&
            ClosesOnlyItsOwn(text.left(CharsBetween(list, caret, tag->Head)), {}, closing))
            gone.push_back(*tag);
    }
    WithdrawWrittenTag(*own);
    for (auto tag = gone.rbegin(); tag != gone.rend(); ++tag)
        WithdrawWrittenTag(*tag);
    return true;
}

void TxEditorWrittenMarkup::WrittenLineBeforeNextLine() {
    const int32_t next = _Editor->getLine1() + 1;
    for (TyWrittenTag &tag : _WrittenTags) {
        const Ref<IxMarkupPoint> head = tag.Place->getMarkupPoint1();
        if (head->getL() == next && tag.Text.startsWith(QStringLiteral("</")) &&
            OnlyLayoutBetween(_Editor->getTextList(), {1, next}, {int32_t(head->getC()), next}))
            tag.LineWritten = true;
    }
}

void TxEditorWrittenMarkup::WithdrawWrittenElement(const QString &Name, TPoint TagHead) {
    if (_WrittenTags.empty() || Name.isEmpty())
        return;
    const TPoint caret{_Editor->getLinepos1(), _Editor->getLine1()};
    const QString start = u'<' + Name;
    const auto named = [&](const TyWrittenTagAt &Tag) {
        const QChar after = Tag.Text.size() > start.size() ? Tag.Text.at(start.size()) : QChar();
        return Tag.Text.startsWith(start) && (after == u'>' || after == u'/' || IsLayout(after));
    };
    const Ref<IxTextListRD> list = _Editor->getTextList();
    const std::vector<TyWrittenTagAt> standing = StandingWrittenTags();
    for (const TyWrittenTagAt &tag : standing) {
        if (Before(tag.Head, caret) || !named(tag))
            continue;
        // Next, with only layout between: the user types its content now.
        if (OnlyLayoutBetween(list, caret, tag.Head)) {
            WithdrawTo(tag.Tail);
            return;
        }
        // Further on in the same element: the user types it here instead.
        // The user's element may have its content and end tag already.
        bool whole = false;
        std::vector<size_t> closing;
        QString between = TextBetween(caret, tag.Head, whole);
        if (qsizetype own = 0; FirstEndTagOutside(between, &own) == Name)
            between = between.mid(own);
        if (!whole || !ClosesOnlyItsOwn(between, {}, closing))
            break;
        WithdrawWrittenTag(tag);
        return;
    }
    // Earlier in the same element, the user's content or the editor's end
    // tags for the elements around it between: it gives way, and so do
    // those end tags.
    for (auto tag = standing.rbegin(); tag != standing.rend(); ++tag) {
        if (Before(TagHead, tag->Tail) || !named(*tag))
            continue;
        std::vector<TyWrittenTagAt> after;
        for (const TyWrittenTagAt &t : standing)
            if (!Before(t.Head, tag->Tail) && !Before(TagHead, t.Tail) && t.Text.startsWith(QStringLiteral("</")))
                after.push_back(t);
        bool whole = false;
        const QString between = TextBetween(tag->Tail, TagHead, whole);
        std::vector<qsizetype> offsets;
        for (const TyWrittenTagAt &t : after)
            offsets.push_back(CharsBetween(list, tag->Tail, t.Head));
        std::vector<size_t> closing;
        if (!whole || !ClosesOnlyItsOwn(between, offsets, closing))
            return;
        std::sort(closing.rbegin(), closing.rend());
        for (const size_t i : closing)
            WithdrawBefore(after[i].Head, after[i].Tail, after[i].LineWritten);
        WithdrawBefore(tag->Head, tag->Tail, tag->LineWritten);
        return;
    }
}

// A ">" typed by hand closes the tag begun by the nearest "<" on the line:
// the editor's own copy of that tag, written ahead, gives way.
void TxEditorWrittenMarkup::WithdrawForTypedTag(int32_t GreaterAt) {
    if (GreaterAt < 3)
        return;
    const QString before = TextBefore(GreaterAt, _Editor->getLine1());
    const qsizetype open = before.lastIndexOf(u'<');
    if (open < 0)
        return;
    const QString typed = before.mid(open);
    if (typed.size() < 2 || typed.contains(u'>') || typed.count(u'"') % 2 != 0 || typed.count(u'\'') % 2 != 0)
        return;
    const QChar kind = typed.at(1);
    const TPoint head{GreaterAt - int32_t(typed.size()), _Editor->getLine1()};
    if (kind == u'/' || kind == u'!' || kind == u'?') {
        if (kind == u'/')
            WithdrawTypedEndTag(typed.mid(2).trimmed(), head);
        return;
    }
    qsizetype end = 1;
    while (end < typed.size() && !IsLayout(typed.at(end)) && typed.at(end) != u'/')
        ++end;
    const QString name = typed.mid(1, end - 1);
    // An empty-element tag needs no end tag: one written for it goes.
    if (typed.endsWith(u'/'))
        WithdrawWrittenEndTag(name);
    else
        WithdrawWrittenElement(name, head);
}

bool TxEditorWrittenMarkup::TypeOver(QChar Ch, bool Act) {
    const bool over = TypeOverWritten(Ch, Act);
    if (Act && Ch == u'>' && _Editor->getMarkupSelection()->getIsEmpty() && !_Editor->getIsReadOnly()) {
        // The ">" stands before the caret once stepped over, after it
        // once typed.
        const int32_t c = _Editor->getLinepos1();
        if (!over)
            WithdrawForTypedTag(c);
        else if (c > 2 && _Editor->getTextList()->getItems(_Editor->getLine1())->TextUTF16.getUnit(c - 3) == u'/')
            WithdrawForTypedTag(c - 1);
    }
    return over;
}

bool TxEditorWrittenMarkup::TypeOverWritten(QChar Ch, bool Act) {
    if (!_Editor->getMarkupSelection()->getIsEmpty() || _Editor->getIsReadOnly()) {
        if (Act)
            ForgetWritten();
        return false;
    }
    using C = TxEditorCommand;
    const auto edit = [this](const Ref<IxEditorCMD> &Command) { _Editor->getEditorCMDInterpreterED()->Exec(Command); };
    const auto done = [this] {
        // The list a key opened is about the place the caret left.
        _Editor->getEditorCMDInterpreterCC()->Exec(NewEditorCMD<C::cmdHideCodeCompletion>());
        _Editor->EnsureCaretIsVisible();
        return true;
    };
    const int32_t c = _Editor->getLinepos1(), l = _Editor->getLine1();
    TyWritten &w = _Written;
    // The rest of a key written already: "/" wrote "/>", and ">" follows.
    if (!w.Echo.isEmpty()) {
        const bool here = c == w.EchoLinepos && l == w.EchoLine;
        if (here && w.Echo.at(0) == Ch) {
            if (Act) {
                w.EchoDropped += w.Echo.at(0);
                w.Echo.remove(0, 1);
                return done();
            }
            return true;
        }
        // A slip after the "/" that wrote "/>" keeps it: once Backspace takes
        // the slip back, the ">" the user types next is still the one written.
        if (Act && (!here || w.EchoOfName)) {
            // The user types another name than the one written for them: the
            // rest of the written one gives way to what they type.
            if (here && w.EchoOfName && c > w.Echo.size() &&
                TextFrom(c - int32_t(w.Echo.size()), l, int32_t(w.Echo.size())) == w.Echo) {
                const int32_t from = c - int32_t(w.Echo.size());
                edit(NewEditorCMD<C::cmdMoveSelectionTo>({from, l, c, l}));
                edit(NewEditorCMD<C::cmdText>({QString()}));
                // The end tag of the name the editor chose, taken back for
                // it, is the editor's again, after the user's.
                if (const QString back = w.EchoWithdrawn; !back.isEmpty()) {
                    edit(NewEditorCMD<C::cmdText>({back}));
                    edit(NewEditorCMD<C::cmdMoveSelectionTo>({from, l, from, l}));
                    AddWrittenTags(back, from, l);
                }
            }
            w.Echo.clear();
            w.EchoWithdrawn.clear();
        }
    }
    if (w.Ahead.isEmpty())
        return false;
    if (TextAfterCaret(int32_t(w.Ahead.size())) != w.Ahead) {
        if (Act)
            ForgetWritten();
        return false;
    }
    // A closing ">" or quote written behind the caret is stepped over, and
    // so is the rest of a start tag written there (an attribute with its
    // name, "=" and quotes) as the user types the same characters.
    const bool inTag = w.AheadTyped < StartTagLength(w.Ahead);
    if (w.AheadTyped < w.Ahead.size() && w.Ahead.at(w.AheadTyped) == Ch &&
        (Ch == u'>' || Ch == u'"' || Ch == u'\'' || (inTag && Ch != u'<' && (Ch == u' ' || !IsLayout(Ch))))) {
        if (Act) {
            const int32_t n = w.AheadTyped + 1;
            edit(NewEditorCMD<C::cmdMoveSelectionTo>({c + n, l, c + n, l}));
            w.Ahead.remove(0, n);
            w.AheadTyped = 0;
            w.SteppedSpace = Ch == u' ';
            return done();
        }
        return true;
    }
    // "/" or ">" where the rest of the start tag, its ">" and its end tag
    // were written: the user ends the tag here, so the written attributes
    // after the caret no longer stand in it and go; after "/" the element is
    // empty, "/>" stands and the written end tag goes too.
    if ((Ch == u'/' || Ch == u'>') && w.AheadTyped == 0 && !InAttributeValue(l, c)) {
        const qsizetype rest = StartTagLength(w.Ahead);
        const qsizetype close = w.Ahead.indexOf(u'>', rest + 1);
        const bool endTagNext = w.Ahead.mid(rest).startsWith(QStringLiteral("></"));
        if (rest < w.Ahead.size() && w.Ahead.at(rest) == u'>' && (rest > 0 || (Ch == u'/' && endTagNext)) &&
            !w.Ahead.left(Ch == u'/' ? close + 1 : rest).contains(u'\r') && (Ch == u'>' || (endTagNext && close > 0))) {
            if (Act) {
                const qsizetype replaced = Ch == u'/' ? close + 1 : rest + 1;
                edit(NewEditorCMD<C::cmdMoveSelectionTo>({c, l, c + int32_t(replaced), l}));
                edit(NewEditorCMD<C::cmdText>({Ch == u'/' ? QStringLiteral("/>") : QStringLiteral(">")}));
                const int32_t after = c + (Ch == u'/' ? 2 : 1);
                edit(NewEditorCMD<C::cmdMoveSelectionTo>({after, l, after, l}));
                if (Ch == u'/') {
                    // Nothing written is left ahead: the ">" of "/>" is.
                    w.Ahead.clear();
                    setWrittenEcho(QStringLiteral(">"));
                } else
                    w.Ahead.remove(0, replaced);
                return done();
            }
            return true;
        }
    }
    // The user went over the space before a written attribute and types
    // another one: theirs goes before it, the written one keeps its space.
    if (inTag && w.SteppedSpace && w.AheadTyped == 0 && !IsLayout(Ch) && Ch != u'>' && Ch != u'/' && c > 1 &&
        _Editor->getTextList()->getItems(l)->TextUTF16.getUnit(c - 2) == u' ') {
        if (Act) {
            w.SteppedSpace = false;
            edit(NewEditorCMD<C::cmdText>({QString(Ch) + u' '}));
            edit(NewEditorCMD<C::cmdMoveSelectionTo>({c + 1, l, c + 1, l}));
            w.Ahead.prepend(u' ');
            return done();
        }
        return true;
    }
    if (Act)
        w.SteppedSpace = false;
    // A tag the user types where the same tag was written next: the
    // written one stands, without the layout written before it.
    qsizetype layout = 0;
    while (layout < w.Ahead.size() && IsLayout(w.Ahead.at(layout)))
        ++layout;
    const QString next = w.Ahead.mid(layout);
    const QString line = _Editor->getTextList()->getItems(l)->TextUTF16.getAsString();
    QString typed; // the part of the tag typed so far, from its "<"
    int32_t tag = 0;
    if (Ch == u'/' && c >= 2 && line.at(c - 2) == u'<' && next.startsWith(QStringLiteral("</"))) {
        typed = QStringLiteral("<");
        tag = int32_t(next.indexOf(u'>')) + 1;
    } else if (Ch == u'>') {
        const qsizetype open = line.lastIndexOf(u'<', c - 2);
        if (open >= 0) {
            typed = line.mid(open, c - 1 - open);
            if (typed.size() >= 2 && !typed.contains(u'>') && typed.at(1) != u'/' && typed.at(1) != u'!' &&
                typed.at(1) != u'?' && next.startsWith(typed + u'>'))
                tag = int32_t(typed.size()) + 1;
        }
    }
    if (tag <= 0) {
        if (Act)
            w.AheadTyped = 0;
        return false;
    }
    if (!Act)
        return true;
    const int32_t from = c - int32_t(typed.size());
    int32_t to = c, toLine = l;
    Advance(w.Ahead.left(layout), to, toLine);
    edit(NewEditorCMD<C::cmdMoveSelectionTo>({from, l, to, toLine}));
    edit(NewEditorCMD<C::cmdText>({QString()}));
    edit(NewEditorCMD<C::cmdMoveSelectionTo>({from + tag, l, from + tag, l}));
    // The user typed the written tag: an end tag of theirs later on closes
    // something else than this one.
    TypedOverWrittenTag({from, l}, Ch == u'/' ? 0 : tag);
    const QString written = next.left(tag);
    w.Ahead = next.mid(tag);
    w.AheadTyped = 0;
    // After "</" the user goes on with the name and ">".
    if (Ch == u'/')
        setWrittenEcho(written.mid(2));
    return done();
}
