// What the editor tells the window around it about keys, the input method
// about the text at the caret, and keys that go over markup written for them.
#include "Windows/Editor/Editor_xT.h"

#include "Windows/Editor/EditorCMD_xT.h"

#include <algorithm>
#include <utility>

bool TxEditor::WantsKey(uint16_t CharCode, TShiftState Keys) {
    Ref<IxEditorCMD> cmd = MapKeyDown(CharCode, Keys);
    const TxEditorCommand command = cmd->getCommand();
    const bool wants = command != TxEditorCommand::cmdNone && command != TxEditorCommand::cmdUnknown;
    // The key's press comes next and executes this answer: the interpreters
    // are not asked again.
    _WantedKey = wants ? TyWantedKey{CharCode, Keys, std::move(cmd)} : TyWantedKey{};
    return wants;
}

Ref<IxEditorCMD> TxEditor::TakeWantedKey(uint16_t CharCode, TShiftState Keys) {
    TyWantedKey wanted = std::exchange(_WantedKey, TyWantedKey{});
    return wanted.CMD && wanted.CharCode == CharCode && wanted.Keys == Keys ? wanted.CMD : nullptr;
}

TxInputMethodState TxEditor::getInputMethodState() {
    TxInputMethodState state;
    try {
        const TRect caret = getDCaret();
        const TyRect r = getCanvas()->Canvas2Window(TyRect{caret.Left, caret.Top, caret.Right + 1, caret.Bottom});
        state.CaretRect = QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    } catch (...) {
        // A layout not yet renewed has no cell to measure: the input method
        // gets an empty rectangle, as for a window without text.
    }
    const int32_t line = getLine1();
    const Ref<IxTextListRD> list = getTextList();
    if (line < 1 || line > list->getCount())
        return state;
    const TyTextUTF16 &text = list->getItems(line)->TextUTF16;
    state.Line = text.getAsString();
    state.CaretPos = std::clamp(getLinepos1() - 1, 0, text.Count);
    const int32_t anchorLine = getLine2();
    state.AnchorPos = anchorLine < line   ? 0
                      : anchorLine > line ? text.Count
                                          : std::clamp(getLinepos2() - 1, 0, text.Count);
    return state;
}

// ---------------------------------------------------------------------------
// Keys over written markup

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

QString TxEditor::TextAfterCaret(int32_t Count) {
    const Ref<IxTextListRD> list = getTextList();
    int32_t line = getLine1();
    if (line < 1 || line > list->getCount())
        return QString();
    QString text = list->getItems(line)->TextUTF16.getAsString().mid(getLinepos1() - 1);
    while (text.size() < Count && line < list->getCount())
        text += QStringLiteral("\r\n") + list->getItems(++line)->TextUTF16.getAsString();
    return text.left(Count);
}

void TxEditor::setWrittenAhead(const QString &Text, int32_t Typed) {
    // Markup written in front of earlier written markup joins it: the user
    // types over both in turn.
    const QString joined = Text + _Written.Ahead;
    _Written.Ahead = !_Written.Ahead.isEmpty() && TextAfterCaret(int32_t(joined.size())) == joined ? joined : Text;
    _Written.AheadTyped = Typed;
    _Written.Echo.clear();
}

void TxEditor::setWrittenEcho(const QString &Text) {
    _Written.Echo = Text;
    _Written.EchoLinepos = getLinepos1();
    _Written.EchoLine = getLine1();
}

void TxEditor::ForgetWritten() { _Written = TyWritten{}; }

bool TxEditor::TypeOver(QChar Ch, bool Act) {
    if (!_MarkupSelection->getIsEmpty() || getIsReadOnly()) {
        if (Act)
            ForgetWritten();
        return false;
    }
    using C = TxEditorCommand;
    const auto edit = [this](const Ref<IxEditorCMD> &Command) {
        Ref<IxEditorCMDInterpreter>(_EditorCMDInterpreterED)->Exec(Command);
    };
    const auto done = [this] {
        // The list a key opened is about the place the caret left.
        Ref<IxEditorCMDInterpreter>(_EditorCMDInterpreterCC)->Exec(NewEditorCMD<C::cmdHideCodeCompletion>());
        EnsureCaretIsVisible();
        return true;
    };
    const int32_t c = getLinepos1(), l = getLine1();
    TyWritten &w = _Written;
    // The rest of a key written already: "/" wrote "/>", and ">" follows.
    if (!w.Echo.isEmpty()) {
        if (c == w.EchoLinepos && l == w.EchoLine && w.Echo.at(0) == Ch) {
            if (Act) {
                w.Echo.remove(0, 1);
                return done();
            }
            return true;
        }
        if (Act)
            w.Echo.clear();
    }
    if (w.Ahead.isEmpty())
        return false;
    if (TextAfterCaret(int32_t(w.Ahead.size())) != w.Ahead) {
        if (Act)
            ForgetWritten();
        return false;
    }
    // A closing ">" or quote written behind the caret is stepped over.
    if ((Ch == u'>' || Ch == u'"' || Ch == u'\'') && w.AheadTyped < w.Ahead.size() && w.Ahead.at(w.AheadTyped) == Ch) {
        if (Act) {
            const int32_t n = w.AheadTyped + 1;
            edit(NewEditorCMD<C::cmdMoveSelectionTo>({c + n, l, c + n, l}));
            w.Ahead.remove(0, n);
            w.AheadTyped = 0;
            return done();
        }
        return true;
    }
    // A tag the user types where the same tag was written next: the
    // written one stands, without the layout written before it.
    qsizetype layout = 0;
    while (layout < w.Ahead.size() && IsLayout(w.Ahead.at(layout)))
        ++layout;
    const QString next = w.Ahead.mid(layout);
    const QString line = getTextList()->getItems(l)->TextUTF16.getAsString();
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
    const QString written = next.left(tag);
    w.Ahead = next.mid(tag);
    w.AheadTyped = 0;
    // After "</" the user goes on with the name and ">".
    if (Ch == u'/')
        setWrittenEcho(written.mid(2));
    return done();
}
