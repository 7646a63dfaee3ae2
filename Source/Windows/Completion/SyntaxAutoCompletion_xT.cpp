#include "Windows/Completion/SyntaxAutoCompletion_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/MemoryFixed_y.h"
#include "Syntax/GrammarParser_y.h"
#include "Syntax/JSONLineColoring_y.h"
#include "Text/TextItems_xI.h"
#include "Text/TextItems_xT.h"
#include "Text/TextListLoader_y.h"
#include "Text/TextList_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "json/JSONFormatter_y.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <new>
#include <span>
#include <thread>

namespace {

using C = TxEditorCommand;

const ResourceString SJSONNotWellFormed("SyntaxAutoCompletion_xT",
                                        "Cannot format document because it's not well-formed.");
const ResourceString SJSONEditedWhileFormatting("SyntaxAutoCompletion_xT",
                                                "The document was changed while it was being formatted, so it was "
                                                "left as you changed it.");

QString SyntaxLeadingBlanks(const QString &Text) {
    qsizetype n = 0;
    while (n < Text.size() && (Text[n] == u' ' || Text[n] == u'\t'))
        ++n;
    return Text.left(n);
}

QString SyntaxLineText(TxEditor *Editor, int32_t Line) {
    return Editor->getTextItems()->getItems(Line)->TextUTF16.getAsString();
}

QString SyntaxRepeated(const QString &Unit, int32_t Count) { return Count > 0 ? Unit.repeated(Count) : QString(); }

void SyntaxExec(TxEditor *Editor, const Ref<IxEditorCMD> &Cmd) { Editor->getEditorCMDInterpreterED()->Exec(Cmd); }

// Texts at least this long are formatted on a thread of their own; shorter
// ones take less than a frame.
constexpr qsizetype cJSONFormatOnWorker = qsizetype(1) << 18;

// Set while the UI thread waits for a worker: a format asked for meanwhile
// (by a timer, say) runs in place rather than nesting another wait.
bool JSONFormatWaiting = false;

// Raised into the formatter when the text it formats has been edited.
struct TyJSONFormatStopped {};

// The document's text as the format reads it, in pages of its own: each
// stretch the formatter is done with goes back to the system, so the text
// and the formatted lines made from it are never held whole side by side.
// Copied on the UI thread, a stretch a turn of its event loop (CopyOn), since
// the editor owns the lines; the worker then reads it, gives it back and
// frees it.
class TyJSONSourceText {
public:
    explicit TyJSONSourceText(TxEditor *Editor)
        : _Items(Editor->getTextItems()), _Lines(_Items->getCount()), _NL(Editor->getNL()),
          _Count(Editor->getFullTextCount()) {
        // A zero unit after the text, as the formatter wants.
        _Bytes = (size_t(_Count + 1) * sizeof(char16_t) + cStretch - 1) & ~(cStretch - 1);
        void *p = ::mmap(nullptr, _Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        _P = static_cast<char16_t *>(p);
        AdviseLargePages(_P, Int64(_Bytes));
    }
    // Copies on from where the last call stopped, a stretch at a time, until
    // the whole text is copied (true) or BudgetNs has passed. The lines must
    // be the ones this was made from: a caller stops at an edit.
    bool CopyOn(qint64 BudgetNs) {
        QElapsedTimer spent;
        spent.start();
        // The records lie one after the other, unchanged since the last step.
        const TxItem *const records = _Items->getItems(1);
        while (_Line <= _Lines) {
            const Int64 end = std::min<Int64>(_At + cCopyUnits, _Count);
            // The kernel maps a stretch's pages in at once, faster than the
            // copy's faults would one by one; the zeroing of them is what
            // the copy costs most.
            PrefaultForWriting(_P + _At, (end + 1 - _At) * Int64(sizeof(char16_t)));
            do {
                if (_Line > 1 && !_NLDone) {
                    std::copy_n(reinterpret_cast<const char16_t *>(_NL.constData()), _NL.size(), _P + _At);
                    _At += _NL.size();
                    _NLDone = true;
                }
                const TyTextUTF16 &line = records[_Line - 1].TextUTF16;
                const auto n = int32_t(std::min<Int64>(line.Count - _Offset, std::max<Int64>(end - _At, 0)));
                if (n > 0)
                    line.CopyUnits(_P + _At, _Offset, n);
                _At += n;
                _Offset += n;
                if (_Offset >= line.Count) {
                    _Offset = 0;
                    _NLDone = false;
                    ++_Line;
                }
            } while (_Line <= _Lines && _At < end);
            if (_Line <= _Lines && spent.nsecsElapsed() >= BudgetNs)
                return false;
        }
        _P[_Count] = 0;
        return true;
    }
    ~TyJSONSourceText() { Free(); }
    TyJSONSourceText(const TyJSONSourceText &) = delete;
    TyJSONSourceText &operator=(const TyJSONSourceText &) = delete;

    QStringView getView() const { return QStringView(_P, qsizetype(_Count)); }
    // The whole stretches before unit Units go back; reading them again
    // would give zero units.
    void GiveBack(Int64 Units) {
        if (!_P)
            return;
        // Up to a large page's boundary, so that the pages after it stay whole.
        const auto base = reinterpret_cast<uintptr_t>(_P);
        const uintptr_t to = (base + uintptr_t(std::clamp<Int64>(Units, 0, _Count)) * sizeof(char16_t)) &
                             ~uintptr_t(cStretch - 1);
        if (to <= base + _Given)
            return;
        (void)::madvise(reinterpret_cast<void *>(base + _Given), to - (base + _Given), MADV_DONTNEED);
        _Given = to - base;
    }
    void Free() {
        if (_P)
            ::munmap(_P, _Bytes);
        _P = nullptr;
    }

private:
    // A large page's size: what is given back at a time.
    static constexpr size_t cStretch = size_t(2) << 20;
    // What CopyOn copies between two looks at the time: a fraction of a
    // millisecond's work.
    static constexpr Int64 cCopyUnits = Int64(1) << 18;
    const Ref<IxTextItems> _Items;
    const Int64 _Lines;
    const QString _NL;
    const Int64 _Count;
    size_t _Bytes = 0, _Given = 0;
    char16_t *_P = nullptr;
    // Where CopyOn goes on: the unit, the line, the unit within the line, and
    // whether the line break before that line is written.
    Int64 _At = 0, _Line = 1;
    int32_t _Offset = 0;
    bool _NLDone = false;
};

// The formatted lines as a text list of their own, and whether they are the
// text they were made from, unit for unit, with NL between lines.
class TyJSONFormattedTextList : public IyJSONFormattedLines {
public:
    TyJSONFormattedTextList(TyJSONSourceText &Source, const QString &NL, const std::atomic<bool> &Stop)
        : _Source(Source), _Text(Source.getView()), _NL(NL), _Stop(Stop), _Rounds(List) {}

    void Lines(const char16_t *P, std::span<const int32_t> Counts, bool Last) override {
        if (_Stop.load(std::memory_order_relaxed))
            throw TyJSONFormatStopped();
        if (Same)
            Compare(P, Counts, Last);
        _Rounds.Append(P, Counts, Last);
    }
    // While the lines are the text so far, the comparison reads on from
    // where they end.
    void Read(Int64 Units) override { _Source.GiveBack(Same ? std::min<Int64>(Units, _At) : Units); }
    void Finish() {
        QString nl;
        _Rounds.Finish(nl);
    }

    const Ref<TxTextList> List = New<TxTextList>();
    bool Same = true;

private:
    void Compare(const char16_t *P, std::span<const int32_t> Counts, bool Last) {
        const QStringView text = _Text;
        for (size_t k = 0; k < Counts.size() && Same; ++k) {
            const qsizetype count = Counts[k];
            const bool last = Last && k + 1 == Counts.size();
            Same = _At + count <= text.size() && text.sliced(_At, count) == QStringView(P, count);
            _At += count;
            P += count + 2;
            if (!Same)
                break;
            if (last)
                Same = _At == text.size();
            else {
                Same = text.sliced(_At).startsWith(_NL);
                _At += _NL.size();
            }
        }
    }

    TyJSONSourceText &_Source;
    const QStringView _Text;
    const QString &_NL;
    const std::atomic<bool> &_Stop;
    TyTextListLineRounds _Rounds;
    qsizetype _At = 0;
};

// The state the JSON colouring gives every line, set as the lines are made:
// it keeps nothing across lines, so every line starts and ends in the same
// state (Scanned's stacks and depth changes), and the editor need not scan
// millions of new lines again on the UI thread.
void SetJSONLineStates(TxTextList &Lines, const TyLineState &Scanned) {
    const Ref<IxTextItems> items = Lines.getTextItems();
    const Int64 count = items->getCount();
    if (count < 1)
        return;
    uint32_t from = ~0u, to = 0;
    // The records lie one after the other.
    PxItem item = items->getItems(1);
    for (Int64 l = 1; l <= count; ++l, ++item) {
        if (item->StateNumber != from) {
            from = item->StateNumber;
            TyLineState state = item->getState();
            state.StackG = Scanned.StackG;
            state.StackS = Scanned.StackS;
            state.Delta = Scanned.Delta;
            state.DeltaMin = Scanned.DeltaMin;
            state.DeltaMax = Scanned.DeltaMax;
            to = LineStateTable::Intern(state);
        }
        item->StateNumber = to;
    }
}

// What the editor's JSON colouring makes of a line, as its rescan sets it;
// false for another colouring, or one that carries a state across lines.
bool JSONScannedLineState(const Ref<IyLineColoring> &Coloring, TyLineState &Scanned) {
    if (!dynamic_cast<CyJSONLineColoring *>(Coloring.get()))
        return false;
    TxItem line{};
    Int64 g = Coloring->getStartStackG(), s = Coloring->getStartStackS();
    line.setStacks(g, s);
    Coloring->ScanUntilEndOfLine(&line, false, g, s);
    Scanned = line.getState();
    return g == Scanned.StackG && s == Scanned.StackS;
}

// While a worker formats, the editor goes on taking what the user types
// into it (keys, the input method, the wheel), and every window repaints;
// other input (clicks, shortcuts, closing a window) is dropped, so nothing
// closes the editor or starts another command under the waiting one.
class TyJSONFormatInputFilter : public QObject {
public:
    explicit TyJSONFormatInputFilter(QWidget *Editor) : _Editor(Editor) { qApp->installEventFilter(this); }
    ~TyJSONFormatInputFilter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        // A window hands its input on to the widget it is for, and this
        // filter sees it there.
        if (Watched->isWindowType())
            return false;
        switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::Wheel:
            return !IntoEditor(Watched) && Drop(Event);
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::Close:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return Drop(Event);
        default:
            return false;
        }
    }

private:
    // Refused, not only not delivered: a close that nobody answers closes.
    static bool Drop(QEvent *Event) {
        Event->ignore();
        return true;
    }
    bool IntoEditor(QObject *Watched) const {
        for (QObject *o = Watched; o; o = o->parent())
            if (o == _Editor)
                return true;
        return false;
    }

    QPointer<QWidget> _Editor;
};

// Runs Prepare on this thread, a step a turn of its event loop, until it
// answers true, then Work on a worker thread, while this thread's event loop
// goes on: the windows repaint, timers fire and the editor takes keys. When
// Edited answers true (polled meanwhile), Stop is set for the worker to see,
// and a Prepare not yet done is called no more. Prepare's and Work's
// exceptions are raised here.
template <class P, class F, class E>
void RunBesideEventLoop(QWidget *Editor, P &&Prepare, F &&Work, E &&Edited, std::atomic<bool> &Stop) {
    QEventLoop loop;
    std::exception_ptr failure;
    JSONFormatWaiting = true;
    auto waiting = TyScopeGuard([] { JSONFormatWaiting = false; });
    TyJSONFormatInputFilter filter(Editor);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (Edited())
            Stop = true;
    });
    poll.start(10);
    std::thread worker;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        bool prepared = false;
        try {
            if (Stop || Edited())
                Stop = true;
            else
                prepared = Prepare();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!prepared && !Stop && !failure)
            return;
        step.stop();
        if (!prepared) {
            loop.quit();
            return;
        }
        worker = std::thread([&] {
            try {
                Work();
            } catch (...) {
                failure = std::current_exception();
            }
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    });
    // A zero timer fires once the events already queued are handled.
    step.start(0);
    loop.exec();
    if (worker.joinable())
        worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

// Calls Test for each token of the line, from the state saved for it, until
// Test answers true.
template <class F> bool AnyTokenOfLine(IySyntax &Syntax, TxEditor *Editor, int32_t Line, F Test) {
    const PxItem item = Editor->getTextItems()->getItems(Line);
    TyLineUnits units;
    const char16_t *head = units.Set(item->TextUTF16);
    const char16_t *tail = head + units.Count;
    const Ref<IyGrammarParser> parser = Syntax.CreateParser();
    for (parser->First(item->getStackG(), head, tail); !parser->getIsDone(); parser->Next())
        if (Test(*parser, head, tail))
            return true;
    return false;
}

} // namespace

TxSyntaxAutoCompletion::TxSyntaxAutoCompletion(TxEditor *Editor, const Ref<IySyntax> &Syntax)
    : _Editor(Editor), _Syntax(Syntax) {}

Ref<IxEditorCMD> TxSyntaxAutoCompletion::getMapKeyExecAfter(const QString &Text) {
    if (Text.isEmpty())
        return nullptr;
    if (Text[0] == u'\r')
        return NewEditorCMD<C::cmdAutoCompleteSmartNewline>();
    // Only a key that opens a context gets its close symbol: any other key
    // is answered without reading the line from its head to the caret.
    if (!_Syntax->getOpensContext(Text))
        return nullptr;
    const Ref<IyGrammarParser> parser = _Syntax->CreateParser();
    if (!parser->SetContext(_Editor->getTextList(), _Editor->getCharOffset(), _Editor->getLine()))
        return nullptr;
    const PyContext context = parser->getCurrentContext();
    return context && context->OpenSymbol == Text ? NewEditorCMD<C::cmdAutoCompleteSmartBeginTag>() : nullptr;
}

void TxSyntaxAutoCompletion::SmartBeginTag() {
    TxEditor *const e = _Editor;
    const TxXMLCompletionOptions options = e->getXMLCompletionOptions();
    if (!options.contains(TxXMLCompletionOption::coXMLCompletionEnabled) ||
        !options.contains(TxXMLCompletionOption::coAddClosingTag))
        return;
    const int32_t c = e->getCharOffset(), l = e->getLine();
    const Ref<IyGrammarParser> parser = _Syntax->CreateParser();
    if (!parser->SetContext(e->getTextList(), c, l))
        return;
    const PyContext context = parser->getCurrentContext();
    if (!context || context->CloseSymbol.isEmpty())
        return;
    TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
    SyntaxExec(e, NewEditorCMD<C::cmdText>({context->CloseSymbol, false}));
    SyntaxExec(e, NewEditorCMD<C::cmdMoveSelectionTo>({c, l, c, l}));
    block.Done();
}

bool TxSyntaxAutoCompletion::LineEndsWithOpenSymbol(int32_t Line) {
    return AnyTokenOfLine(*_Syntax, _Editor, Line, [](IyGrammarParser &P, const char16_t *, const char16_t *Tail) {
        return P.getCurrentContextState() == TyContextState::csOpenSymbol && P.getTailOfCurrentToken() == Tail &&
               P.getHeadOfCurrentToken() != P.getTailOfCurrentToken();
    });
}

bool TxSyntaxAutoCompletion::LineBeginsWithCloseSymbol(int32_t Line) {
    return AnyTokenOfLine(*_Syntax, _Editor, Line, [](IyGrammarParser &P, const char16_t *Head, const char16_t *) {
        return P.getCurrentContextState() == TyContextState::csCloseSymbol && P.getHeadOfCurrentToken() == Head &&
               P.getHeadOfCurrentToken() != P.getTailOfCurrentToken();
    });
}

void TxSyntaxAutoCompletion::SmartNewline() {
    TxEditor *const e = _Editor;
    const TxIndentationOptions options = e->getIndentationOptions();
    const int32_t l = e->getLine();
    if (l >= 2 && options.contains(TxIndentationOption::ioSmartIndentOnEnter) && LineEndsWithOpenSymbol(l - 1) &&
        LineBeginsWithCloseSymbol(l)) {
        TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
        const QString same = SyntaxLeadingBlanks(SyntaxLineText(e, l - 1));
        SyntaxExec(e, NewEditorCMD<C::cmdText>({e->getIndentation() + same, false}));
        const int32_t c2 = e->getCharOffset(), l2 = e->getLine();
        SyntaxExec(e, NewEditorCMD<C::cmdText>({QStringLiteral("\r\n"), false}));
        SyntaxExec(e, NewEditorCMD<C::cmdText>({same, false}));
        SyntaxExec(e, NewEditorCMD<C::cmdMoveSelectionTo>({c2, l2, c2, l2}));
        block.Done();
    } else if (options.contains(TxIndentationOption::ioIndentOnEnter)) {
        SmartIndentLineAfterUserPressedEnter(e->getIndentation(), l);
    }
}

void TxSyntaxAutoCompletion::FindLinePartner(int32_t Line, bool, int32_t &LinePartner, QString &IndentationExtra,
                                             QString &IndentationLine, QString &IndentationLinePartner) {
    TxEditor *const e = _Editor;
    const Ref<IxTextItems> items = e->getTextItems();
    const QString unit = e->getIndentation();
    int32_t sum = 0;
    for (int32_t k = Line - 1; k >= 1; --k) {
        sum += items->getItems(k)->getDelta();
        if (sum >= 0) {
            LinePartner = k;
            IndentationExtra = SyntaxRepeated(unit, sum);
            IndentationLine = SyntaxLeadingBlanks(SyntaxLineText(e, Line));
            IndentationLinePartner = SyntaxLeadingBlanks(SyntaxLineText(e, k));
            return;
        }
    }
    if (Line <= 1) {
        LinePartner = 0;
        return;
    }
    LinePartner = Line - 1;
    IndentationExtra = SyntaxRepeated(unit, items->getItems(Line - 1)->getDelta());
    IndentationLine = SyntaxLeadingBlanks(SyntaxLineText(e, Line));
    IndentationLinePartner = SyntaxLeadingBlanks(SyntaxLineText(e, Line - 1));
}

void TxSyntaxAutoCompletion::SmartIndentLineAfterUserPressedEnter(const QString &, int32_t Line) {
    TxEditor *const e = _Editor;
    int32_t partner = 0;
    QString extra, indentationLine, indentationPartner;
    FindLinePartner(Line, true, partner, extra, indentationLine, indentationPartner);
    if (partner == 0)
        return;
    const QString indentation = indentationPartner + extra;
    e->ChangeIndent(Line, indentationLine, indentation);
    const int32_t c = int32_t(indentation.size()) + 1;
    SyntaxExec(e, NewEditorCMD<C::cmdMoveSelectionTo>({c, Line, c, Line}));
}

bool TxJSONSyntaxAutoCompletion::FormatDocument(bool, const QString &, const QString &NL, TyXMLFormattingOptions,
                                                const QString &, const QString &, TyXMLLayoutOptions,
                                                const Ref<IyXMLPrefixMappings> &, bool &Changed, QString &Error) {
    TxEditor *const e = _Editor;
    Changed = false;
    // The text as it stands now: the worker reads this copy while the user
    // may go on editing the document.
    TyJSONSourceText text(e);
    // A short text is copied and formatted in place: less than a frame.
    const bool inPlace = text.getView().size() < cJSONFormatOnWorker || JSONFormatWaiting;
    bool wellFormed = false, stopped = false;
    Ref<TxTextList> lines;
    TyLinesMovedFacts facts;
    const Ref<IxMarkupDocument> document = e->getMarkupDocument();
    // The document's identities as they stand: unedited meanwhile, it gives
    // the lines the ones after, which the worker writes beside the lines.
    const Int64 version = document->getUniqueCurrentID();
    std::atomic<bool> stop{false};
    // What the colouring saves for every line, asked here: the colouring
    // belongs to the UI thread.
    const Ref<IyLineColoring> coloring = e->getLineColoring();
    TyLineState lineState;
    const bool scanned = JSONScannedLineState(coloring, lineState);
    // The formatted lines go into a list of their own as they are made, so
    // the formatted text is never held whole beside them.
    const auto format = [&] {
        TyJSONFormattedTextList formatted(text, NL, stop);
        try {
            wellFormed = JSONFormatter()->FormatToLines(text.getView(), formatted);
        } catch (const TyJSONFormatStopped &) {
            stopped = true;
            return;
        }
        if (wellFormed && !formatted.Same) {
            formatted.Finish();
            if (scanned)
                SetJSONLineStates(*formatted.List, lineState);
            facts = TxEditor::PrepareLinesMoved__THREAD_SAFE__(*formatted.List, version + 1);
            lines = formatted.List;
        }
        text.Free();
    };
    if (inPlace) {
        text.CopyOn(std::numeric_limits<qint64>::max());
        format();
    } else {
        const QPointer<TxEditor> alive(e);
        const auto edited = [&] { return !alive || document->getUniqueCurrentID() != version; };
        // The copy two milliseconds a turn, so that the window goes on
        // painting and taking keys while millions of units are copied (a
        // timer or a key waits for one step at most, beside what the system
        // gives other programs).
        const auto copy = [&] { return text.CopyOn(2'000'000); };
        RunBesideEventLoop(e, copy, format, edited, stop);
        if (!alive)
            return false;
        // What the user typed meanwhile stands: the result is dropped.
        if (stopped || edited()) {
            Error = SJSONEditedWhileFormatting.get();
            return false;
        }
    }
    if (!wellFormed) {
        Error = SJSONNotWellFormed.get();
        return false;
    }
    Error.clear();
    if (!lines)
        return true;
    using B = TxEditorBlockUpdate;
    TyEditorBlockUpdateScope block(
        e, {B::BlockUpdateCanvas, B::BlockUpdateCaret, B::BlockUpdateText, B::BlockUpdateUndoRedo});
    const Ref<IyLineRow> first = e->getFirstFullyVisibleLineRow();
    {
        auto keepFirst = TyScopeGuard([e, first] { e->setFirstFullyVisibleLineRow(first); });
        // Input other than keys into the editor was refused meanwhile, so
        // the colouring is still the one the states were made for.
        // The lines move into the document: the undo step shares them.
        facts.Scanned = scanned && e->getLineColoring() == coloring;
        e->SetDocumentLinesMoved(lines, facts);
        lines = nullptr;
        SyntaxExec(e, NewEditorCMD<C::cmdMoveCaretToBeginOfDocument>({false}));
        keepFirst.Done();
    }
    block.Done();
    Changed = true;
    return true;
}
