#include "Windows/Completion/SyntaxAutoCompletion_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Syntax/GrammarParser_y.h"
#include "Text/TextItems_xI.h"
#include "Text/TextList_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "json/JSONFormatter_y.h"

#include <QEventLoop>
#include <QPointer>

#include <exception>
#include <thread>

namespace {

using C = TxEditorCommand;

const ResourceString SJSONNotWellFormed("SyntaxAutoCompletion_xT",
                                        "Cannot format document because it's not well-formed.");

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

// Runs Work on a worker thread while this thread's event loop goes on
// without user input: the window repaints and timers fire, while keys and
// clicks wait in the queue until the work is done, so nothing edits the
// text under it. Work's exception is raised here.
template <class F> void RunBesideEventLoop(F &&Work) {
    QEventLoop loop;
    std::exception_ptr failure;
    JSONFormatWaiting = true;
    std::thread worker([&] {
        try {
            Work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    JSONFormatWaiting = false;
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
    QString text = e->getFullText();
    bool wellFormed = false;
    Ref<TxTextList> lines;
    // The formatted text is made into the editor's lines where it is made,
    // and each text is let go as soon as it has served.
    const auto format = [&] {
        QString formatted;
        wellFormed = JSONFormatter()->FormatToString(text, NL, formatted);
        const bool same = wellFormed && formatted == text;
        text = QString();
        lines = nullptr;
        if (!wellFormed || same)
            return;
        lines = New<TxTextList>();
        lines->setText(formatted);
    };
    if (text.size() < cJSONFormatOnWorker || JSONFormatWaiting)
        format();
    else {
        const Ref<IxMarkupDocument> document = e->getMarkupDocument();
        const Int64 version = document->getUniqueCurrentID();
        const QPointer<TxEditor> alive(e);
        RunBesideEventLoop(format);
        // Only what ran meanwhile without the user (a tool's command, say)
        // can have closed the editor or changed its text; a changed text is
        // formatted again, in place.
        if (!alive) {
            Changed = false;
            return false;
        }
        if (document->getUniqueCurrentID() != version) {
            text = e->getFullText();
            format();
        }
    }
    if (!wellFormed) {
        Changed = false;
        Error = SJSONNotWellFormed.get();
        return false;
    }
    Error.clear();
    if (!lines) {
        Changed = false;
        return true;
    }
    using B = TxEditorBlockUpdate;
    TyEditorBlockUpdateScope block(
        e, {B::BlockUpdateCanvas, B::BlockUpdateCaret, B::BlockUpdateText, B::BlockUpdateUndoRedo});
    const Ref<IyLineRow> first = e->getFirstFullyVisibleLineRow();
    {
        auto keepFirst = TyScopeGuard([e, first] { e->setFirstFullyVisibleLineRow(first); });
        e->SetDocumentText(Ref<IxTextListRD>(lines));
        lines = nullptr;
        SyntaxExec(e, NewEditorCMD<C::cmdMoveCaretToBeginOfDocument>({false}));
        keepFirst.Done();
    }
    Changed = true;
    return true;
}
