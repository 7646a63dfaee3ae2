#include "Windows/Editor/EditorCMDInterpreterED_xT.h"

#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Mover_xT.h"
#include "Windows/Editor/XMLSmartCompletion_y.h"

#include "Drawing/Clipboard_y.h"
#include "Windows/Services/Wait_y.h"

#include <QUuid>
#include <QWidget>

namespace {

using C = TxEditorCommand;

bool IsScrollCommand(C Command) { return Command >= C::cmdScrollPageLeft && Command <= C::cmdScrollVertTo; }

bool Select(const Ref<IxEditorCMD> &Cmd) { return ParamsOf<C::cmdMoveCaretLeft>(Cmd).Select; }

bool Can(TxEditor *Editor, TxEditorQuery Query) { return Editor->Query(Query).toBool(); }

// A is a row above B.
bool Before(const Ref<IyLineMapper> &Mapper, const Ref<IyLineRow> &A, const Ref<IyLineRow> &B) {
    return Mapper->DiffRow(A, B) > 0;
}

// Scrolls a range just placed so that two rows of context show around it:
// Mode 1 puts it two rows below the top, -1 two rows above the bottom, 0
// scrolls only as far as each end needs.
void ScrollForContext(TxEditor *Editor, int32_t Mode) {
    const Ref<IyLineMapper> mapper = Editor->getLineMapper();
    const Ref<IyLineRow> above = mapper->AddRow(Editor->getSelectionMin()->getLineRow(), -2);
    const Ref<IyLineRow> maxRow = Editor->getSelectionMax()->getLineRow();
    const Ref<IyLineRow> first = Editor->getFirstFullyVisibleLineRow(), last = Editor->getLastFullyVisibleLineRow();
    const int32_t lines = Editor->getLineCount();
    const bool needed = (LineOf(first) != 1 && Before(mapper, above, first)) ||
                        (LineOf(last) != lines && !Before(mapper, mapper->AddRow(maxRow, 1), last));
    if (!needed)
        return;
    switch (Mode) {
    case -1:
        Editor->setLastFullyVisibleLineRow(mapper->AddRow(maxRow, 2));
        break;
    case 0:
        if (Before(mapper, above, first))
            Editor->setFirstFullyVisibleLineRow(above);
        if (!Before(mapper, mapper->AddRow(maxRow, 1), Editor->getLastFullyVisibleLineRow()))
            Editor->setLastFullyVisibleLineRow(mapper->AddRow(maxRow, 2));
        break;
    case 1:
        Editor->setFirstFullyVisibleLineRow(above);
        break;
    default:
        break;
    }
}

// Deletes the selection as typing would, telling the smart completion.
void DeleteSelection(TxEditor *Editor) {
    const Ref<IxXMLSmartCompletion> smart = Editor->getXMLSmartCompletion();
    smart->Before(QString());
    Editor->getMarkupSelection()->setText(QString());
    smart->After();
}

} // namespace

Ref<IxEditorCMD> TxEditorCMDInterpreterED::MapKeyDown(uint16_t CharCode, TShiftState Keys) {
    ++Asks.Map;
    using M = TShiftStateMember;
    const bool shift = Keys.contains(M::ssShift), ctrl = Keys.contains(M::ssCtrl), alt = Keys.contains(M::ssAlt);
    const bool onlyCtrl = Keys == TShiftState{M::ssCtrl};
    const bool shortcut = onlyCtrl && _Editor->getAutoShortCuts();
    Ref<IxEditorCMD> answer = ctrl || alt ? NewEditorCMD<C::cmdUnknown>() : NewEditorCMD<C::cmdNone>();
    if ((CharCode == VK_SHIFT || CharCode == VK_CONTROL) && (onlyCtrl || Keys == TShiftState{M::ssShift, M::ssCtrl}) &&
        !_Editor->getIsHyperlinksVisible())
        answer = NewEditorCMD<C::cmdShowHyperlinks>();
    switch (CharCode) {
    case VK_BACK:
        return NewEditorCMD<C::cmdDeleteLeftChar>();
    case VK_SPACE:
        return ctrl ? NewEditorCMD<C::cmdShowCodeCompletionAlternatives>() : answer;
    case VK_PRIOR:
        return NewEditorCMD<C::cmdPageUp>({shift});
    case VK_NEXT:
        return NewEditorCMD<C::cmdPageDown>({shift});
    case VK_END:
        return ctrl ? NewEditorCMD<C::cmdMoveCaretToEndOfDocument>({shift})
                    : NewEditorCMD<C::cmdMoveCaretToEndOfNonWhitespace>({shift});
    case VK_HOME:
        return ctrl ? NewEditorCMD<C::cmdMoveCaretToBeginOfDocument>({shift})
                    : NewEditorCMD<C::cmdMoveCaretToBeginOfNonWhitespace>({shift});
    case VK_LEFT:
        return ctrl ? NewEditorCMD<C::cmdMoveCaretToBeginOfPrevWord>({shift})
                    : NewEditorCMD<C::cmdMoveCaretLeft>({shift});
    case VK_RIGHT:
        return ctrl ? NewEditorCMD<C::cmdMoveCaretToBeginOfNextWord>({shift})
                    : NewEditorCMD<C::cmdMoveCaretRight>({shift});
    case VK_UP:
        return ctrl ? NewEditorCMD<C::cmdScrollLineUp>({1}) : NewEditorCMD<C::cmdMoveCaretUp>({1, shift});
    case VK_DOWN:
        return ctrl ? NewEditorCMD<C::cmdScrollLineDown>({1}) : NewEditorCMD<C::cmdMoveCaretDown>({1, shift});
    case VK_INSERT:
        return Keys.isEmpty() ? NewEditorCMD<C::cmdToggleOverwrite>() : answer;
    case VK_DELETE:
        return _Editor->getSelectedTextIsEmpty() && shift ? NewEditorCMD<C::cmdDeleteCurrentLine>()
                                                          : NewEditorCMD<C::cmdDeleteRightChar>();
    case 'A':
        return shortcut ? NewEditorCMD<C::cmdSelectDocument>() : answer;
    case 'C':
        return shortcut ? NewEditorCMD<C::cmdCopyToClipboard>() : answer;
    case 'D':
        return ctrl ? NewEditorCMD<C::cmdDeleteSelectedLines>() : answer;
    case 'G':
        if (Keys == TShiftState{M::ssShift, M::ssCtrl})
            return NewEditorCMD<C::cmdText>({QUuid::createUuid().toString(QUuid::WithBraces).toUpper()});
        return answer;
    case 'N':
        if (Keys == TShiftState{M::ssAlt, M::ssCtrl}) {
            if (QWidget *main = _Editor->window())
                main->setGeometry(main->x(), main->y(), 884, 728);
            return NewEditorCMD<C::cmdNone>();
        }
        return answer;
    case 'V':
        return shortcut ? NewEditorCMD<C::cmdPasteFromClipboard>() : answer;
    case 'X':
        return shortcut ? NewEditorCMD<C::cmdCutToClipboard>() : answer;
    case 'Y':
        return shortcut ? NewEditorCMD<C::cmdRedo>() : answer;
    case 'Z':
        return shortcut ? NewEditorCMD<C::cmdUndo>() : answer;
    default:
        return answer;
    }
}

Ref<IxEditorCMD> TxEditorCMDInterpreterED::MapKeyUp(uint16_t, TShiftState Keys) {
    ++Asks.Map;
    using M = TShiftStateMember;
    // Keys is the state after the release: letting Ctrl go hides the links.
    if (Keys != TShiftState{M::ssCtrl} && Keys != TShiftState{M::ssShift, M::ssCtrl} &&
        _Editor->getIsHyperlinksVisible())
        return NewEditorCMD<C::cmdHideHyperlinks>();
    return Keys.contains(M::ssCtrl) || Keys.contains(M::ssAlt) ? NewEditorCMD<C::cmdUnknown>()
                                                               : NewEditorCMD<C::cmdNone>();
}

Ref<IxEditorCMD> TxEditorCMDInterpreterED::MapKeyPress(QChar Ch, TShiftState Keys) {
    ++Asks.Map;
    if (Ch == u'\t') {
        if (Keys.contains(TShiftStateMember::ssShift))
            return NewEditorCMD<C::cmdDecreaseIndent>();
        if (_Editor->getLineMin() == _Editor->getLineMax())
            return NewEditorCMD<C::cmdText>({_Editor->getIndentation()});
        return NewEditorCMD<C::cmdIncreaseIndent>();
    }
    if (Ch == u'\r')
        return NewEditorCMD<C::cmdText>({QStringLiteral("\r\n")});
    return NewEditorCMD<C::cmdText>({QString(Ch), true});
}

void TxEditorCMDInterpreterED::MoveCaretRows(int32_t Count, bool Select) {
    Ref<IyLineMapper> mapper = _Editor->getLineMapper();
    Ref<IyLineRowOffset> caret = _Editor->getSelectionCaret();
    Ref<IyXYXY> box = _Editor->getLineRowOffsetExtent(caret);
    if (_Editor->getGhostCaretX() < 0)
        _Editor->setGhostCaretX(int32_t(box->getLT()->getX()->getX()));
    const int32_t ghost = _Editor->getGhostCaretX();
    Ref<IyLineRow> row = _Editor->CaptureLineRow(mapper->AddRow(caret->getLineRow(), Count));
    Ref<IyOffset> offset = _Editor->MapX2OffsetByRounding(row, New<CyX>(ghost));
    Ref<IxMarkupPoint> p = mapper->LineRowOffset2MarkupPoint(New<CyLineRowOffset>(row, offset));
    _Editor->getMarkupSelection()->MoveTo(p, Select, false, true);
    _Editor->setGhostCaretX(ghost);
}

Ref<IxEditorCMD> TxEditorCMDInterpreterED::Exec(const Ref<IxEditorCMD> &EditorCMD) {
    ++Asks.Exec;
    TxEditor *e = _Editor;
    Ref<IxMarkupDocument> doc = e->getMarkupDocument();
    Ref<IxMarkupSelection> sel = e->getMarkupSelection();
    const C command = EditorCMD->getCommand();
    const bool readOnly = e->getIsReadOnly();
    QString error;
    switch (command) {
    case C::cmdNone:
    case C::cmdUnknown:
        return EditorCMD;
    case C::cmdLoadBinary: {
        const TyCMDLoadBinary &p = ParamsOf<C::cmdLoadBinary>(EditorCMD);
        sel->MoveTo(doc->getBeginOfDocument(), false, false, false);
        EditorCMD->setResult(doc->LoadBinary__PARALLEL__(p.BaseURL, p.Text));
        break;
    }
    case C::cmdLoadBufferedInputStream: {
        const TyCMDLoadBufferedInputStream &p = ParamsOf<C::cmdLoadBufferedInputStream>(EditorCMD);
        EditorCMD->setResult(
            doc->LoadBufferedInputStream__PARALLEL__(p.BaseURL, p.BaseURLIsReal, p.BufferedInputStream));
        break;
    }
    case C::cmdLoadTemplate: {
        const TyCMDLoadTemplate &p = ParamsOf<C::cmdLoadTemplate>(EditorCMD);
        const bool ok = doc->LoadTemplate__NOT_PARALLEL__(p.URL, p.Parameters, p.UntitledURL, p.Check, p.Format,
                                                          p.StartXMLFormattingOptions, p.StartXMLLayoutOptions,
                                                          p.UseStartPoint, error);
        EditorCMD->setResult(ok);
        if (!ok)
            EditorCMD->setError(error);
        break;
    }
    case C::cmdLoadText: {
        const TyCMDLoadText &p = ParamsOf<C::cmdLoadText>(EditorCMD);
        e->Exec(NewEditorCMD<C::cmdMoveCaretToBeginOfDocument>({false}));
        EditorCMD->setResult(doc->LoadText__PARALLEL__(p.BaseURL, p.BaseURLIsReal, p.Text));
        break;
    }
    case C::cmdLoadURL: {
        const TyCMDLoadURL &p = ParamsOf<C::cmdLoadURL>(EditorCMD);
        const TyLoadOutcome outcome = doc->LoadURL__PARALLEL__(p.URL, p.ErrorHandler);
        EditorCMD->setLoadOutcome(outcome);
        EditorCMD->setResult(outcome.getLoaded());
        EditorCMD->setError(outcome.Message);
        break;
    }
    case C::cmdSave: {
        const bool ok = doc->Save(error);
        EditorCMD->setResult(ok);
        if (!ok)
            EditorCMD->setError(error);
        break;
    }
    case C::cmdSaveAs: {
        const TyCMDSaveAs &p = ParamsOf<C::cmdSaveAs>(EditorCMD);
        const bool ok = doc->SaveAs(p.URL, p.BOM, p.Encoding, p.NL, error);
        EditorCMD->setResult(ok);
        if (!ok)
            EditorCMD->setError(error);
        break;
    }
    case C::cmdMoveCaretTo: {
        const TyCMDMoveCaretTo &p = ParamsOf<C::cmdMoveCaretTo>(EditorCMD);
        sel->MoveTo(e->CreateMarkupPoint(p.C, p.L), p.Select, p.Wrap, true);
        break;
    }
    case C::cmdMoveCaretToLine: {
        const TyCMDMoveCaretToLine &p = ParamsOf<C::cmdMoveCaretToLine>(EditorCMD);
        sel->MoveTo(e->CreateMarkupPoint(p.C, p.L), false, false, true);
        break;
    }
    case C::cmdMoveCaretToBeginOfDocument:
        sel->MoveTo(doc->getBeginOfDocument(), Select(EditorCMD), false, true);
        break;
    case C::cmdMoveCaretToEndOfDocument:
        sel->MoveTo(doc->getEndOfDocument(), Select(EditorCMD), false, true);
        break;
    case C::cmdMoveCaretToBeginOfLine:
        sel->MoveTo(doc->getBeginOfLine(sel->getMarkupPoint1()), Select(EditorCMD), false, true);
        break;
    case C::cmdMoveCaretToEndOfLine:
        sel->MoveTo(doc->getEndOfLine(sel->getMarkupPoint1()), Select(EditorCMD), false, true);
        break;
    case C::cmdMoveCaretToBeginOfNonWhitespace:
    case C::cmdMoveCaretToEndOfNonWhitespace: {
        const Ref<IxMarkupPoint> caret = sel->getMarkupPoint1();
        const int32_t line = int32_t(caret->getL()), c = int32_t(caret->getC());
        const TyTextUTF16 &text = e->getTextList()->getItems(line)->TextUTF16;
        const auto blank = [&](int32_t i) { return text.getUnit(i) == u' ' || text.getUnit(i) == u'\t'; };
        int32_t target;
        if (command == C::cmdMoveCaretToBeginOfNonWhitespace) {
            int32_t first = 0;
            while (first < text.Count && blank(first))
                ++first;
            target = c == first + 1 ? 1 : first + 1;
        } else {
            int32_t last = text.Count;
            while (last > 0 && blank(last - 1))
                --last;
            target = c == last + 1 ? text.Count + 1 : last + 1;
        }
        sel->MoveTo(e->CreateMarkupPoint(target, line), Select(EditorCMD), false, true);
        break;
    }
    case C::cmdDeleteCurrentLine:
    case C::cmdDeleteSelectedLines: {
        if (readOnly)
            break;
        const TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateText});
        const bool current = command == C::cmdDeleteCurrentLine;
        const Ref<IxMarkupPoint> first = current ? sel->getMarkupPoint1() : sel->getMPMin();
        const Ref<IxMarkupPoint> last = current ? sel->getMarkupPoint1() : sel->getMPMax();
        const Ref<IxMarkupPoint> end = doc->getEndOfLine(last);
        sel->MoveTo(end, doc->getBeginOfLine(first));
        // The line break goes too, except after the last line.
        if (const Ref<IxMarkupPoint> next = end->getNext())
            sel->MoveTo(next, true, true, true);
        sel->setText(QString());
        break;
    }
    case C::cmdIncreaseIndent:
    case C::cmdDecreaseIndent: {
        TyWaitScope wait;
        int32_t l1 = sel->getMPMin()->getL(), l2 = sel->getMPMax()->getL();
        // A selection that ends at column 1 leaves that line alone.
        if (l1 < l2 && sel->getMPMax()->getC() == 1)
            --l2;
        if (command == C::cmdIncreaseIndent)
            doc->IncreaseIndent(l1, l2, e->getIndentation());
        else
            doc->DecreaseIndent(l1, l2, e->getIndentation());
        sel->MoveTo(e->CreateMarkupPoint(1, l1), doc->getEndOfLine(e->CreateMarkupPoint(1, l2)));
        break;
    }
    case C::cmdClearAllBookmarks:
        sel->ClearAllBookmarks();
        e->update();
        break;
    case C::cmdCreateBookmark:
        sel->CreateBookmark(ParamsOf<C::cmdCreateBookmark>(EditorCMD).Bookmark);
        e->update();
        break;
    case C::cmdGoToBookmark:
        sel->GoToBookmark(ParamsOf<C::cmdGoToBookmark>(EditorCMD).Bookmark);
        break;
    case C::cmdMoveCaretLeft:
    case C::cmdMoveCaretRight: {
        const bool select = Select(EditorCMD), left = command == C::cmdMoveCaretLeft;
        if (!select && !sel->getIsEmpty()) {
            sel->MoveTo(left ? sel->getMPMin() : sel->getMPMax(), false, false, true);
            break;
        }
        Ref<IxMarkupPoint> p = left ? sel->getMarkupPoint1()->getPrev() : sel->getMarkupPoint1()->getNext();
        if (p)
            sel->MoveTo(p, select, false, true);
        break;
    }
    case C::cmdMoveCaretUp:
    case C::cmdMoveCaretDown: {
        const TyCMDMoveCaretRows &p = ParamsOf<C::cmdMoveCaretUp>(EditorCMD);
        const int32_t rows = std::max(1, p.Count);
        MoveCaretRows(command == C::cmdMoveCaretUp ? -rows : rows, p.Select);
        break;
    }
    case C::cmdMoveSelectionTo: {
        const TyCMDMoveSelectionTo &p = ParamsOf<C::cmdMoveSelectionTo>(EditorCMD);
        sel->MoveTo(e->CreateMarkupPoint(p.C1, p.L1), e->CreateMarkupPoint(p.C2, p.L2));
        break;
    }
    case C::cmdMoveSelectionToWithScroll: {
        const TyCMDMoveSelectionToWithScroll &p = ParamsOf<C::cmdMoveSelectionToWithScroll>(EditorCMD);
        sel->MoveTo(e->CreateMarkupPoint(p.C1, p.L1), e->CreateMarkupPoint(p.C2, p.L2));
        e->EnsureSelectionIsVisible();
        ScrollForContext(e, p.Mode);
        break;
    }
    case C::cmdMoveSelectionTo11:
    case C::cmdMoveSelectionToTop11: {
        const TyCMDMoveSelectionTo11 &p = ParamsOf<C::cmdMoveSelectionTo11>(EditorCMD);
        sel->MoveTo(doc->CreateMarkupPoint11(p.Line1, p.Linepos1), doc->CreateMarkupPoint11(p.Line2, p.Linepos2));
        if (command == C::cmdMoveSelectionToTop11)
            e->setFirstFullyVisibleLineRow(e->getSelectionCaret()->getLineRow());
        break;
    }
    case C::cmdSelectWord:
        e->getMover()->SelectWord();
        break;
    case C::cmdMoveCaretToBeginOfPrevWord:
    case C::cmdMoveCaretToBeginOfNextWord: {
        int32_t c = e->getLinepos1(), l = e->getLine1();
        if (e->getMover()->FindBeginOfWord(c, l, command == C::cmdMoveCaretToBeginOfPrevWord ? -1 : 1, false))
            sel->MoveTo(e->CreateMarkupPoint(c, l), Select(EditorCMD), true, true);
        break;
    }
    case C::cmdSelectDocument:
        e->getMover()->SelectDocument();
        break;
    case C::cmdSelectLine:
        e->getMover()->SelectLine(ParamsOf<C::cmdSelectLine>(EditorCMD).L);
        break;
    case C::cmdPageUp:
    case C::cmdPageDown: {
        // One row of the old page stays in view.
        const int32_t rows = e->getAverageFullyVisibleLineCountRow() - 1;
        const bool up = command == C::cmdPageUp;
        e->setFirstFullyVisibleLineRow(e->getLineMapper()->AddRow(e->getFirstFullyVisibleLineRow(), up ? -rows : rows));
        const bool select = Select(EditorCMD);
        e->Exec(up ? NewEditorCMD<C::cmdMoveCaretUp>({rows, select})
                   : NewEditorCMD<C::cmdMoveCaretDown>({rows, select}));
        break;
    }
    case C::cmdScrollPageLeft:
    case C::cmdScrollPageRight: {
        const Int64 w = std::max<Int64>(1, e->getClientWidth() / std::max(1, e->getCharWidth())) * e->getCharWidth();
        e->ScrollHorzTo(e->getWindowLeft() + (command == C::cmdScrollPageLeft ? -w : w));
        break;
    }
    case C::cmdScrollLineLeft:
        e->ScrollHorzTo(e->getWindowLeft() - e->getCharWidth());
        break;
    case C::cmdScrollLineRight:
        e->ScrollHorzTo(e->getWindowLeft() + e->getCharWidth());
        break;
    case C::cmdScrollPageUp:
    case C::cmdScrollPageDown:
    case C::cmdScrollLineUp:
    case C::cmdScrollLineDown: {
        const int32_t pageRows = e->getAverageFullyVisibleLineCountRow() - 1;
        const bool page = command == C::cmdScrollPageUp || command == C::cmdScrollPageDown;
        int32_t rows = page ? pageRows : std::max(1, ParamsOf<C::cmdScrollLineUp>(EditorCMD).Count);
        if (command == C::cmdScrollPageUp || command == C::cmdScrollLineUp)
            rows = -rows;
        e->setFirstFullyVisibleLineRow(e->getLineMapper()->AddRow(e->getFirstFullyVisibleLineRow(), rows));
        break;
    }
    case C::cmdScrollHorzTo: {
        const Int64 cw = std::max(1, e->getCharWidth());
        e->ScrollHorzTo((ParamsOf<C::cmdScrollHorzTo>(EditorCMD).X / cw) * cw);
        break;
    }
    case C::cmdScrollVertTo:
        e->setFirstFullyVisibleLineRow(
            e->getLineMapper()->Y2LineRow(New<CyY>(ParamsOf<C::cmdScrollVertTo>(EditorCMD).Y)));
        break;
    case C::cmdCopyToClipboard:
        if (!sel->getIsEmpty())
            ClipboardCopyFIFO(sel->getFIFO());
        break;
    case C::cmdCutToClipboard:
        if (Can(e, TxEditorQuery::cmdCanCutToClipboard)) {
            ClipboardCopyFIFO(sel->getFIFO());
            if (readOnly)
                break;
            const TyEditorBlockUpdateScope block(
                e, {TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo});
            DeleteSelection(e);
        }
        break;
    case C::cmdPasteFromClipboard:
        // Without text on the clipboard (an image, say) the selection stays.
        if (Can(e, TxEditorQuery::cmdCanPasteFromClipboard)) {
            const TyEditorBlockUpdateScope block(
                e, {TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo});
            const QString text = ClipboardPasteText();
            const Ref<IxXMLSmartCompletion> smart = e->getXMLSmartCompletion();
            smart->Before(text);
            sel->setText(text);
            smart->After();
        }
        break;
    case C::cmdCopyPathToClipboard:
        if (Can(e, TxEditorQuery::cmdCanCopyPathToClipboard))
            ClipboardCopyText(e->getPath());
        break;
    case C::cmdCopyURLToClipboard:
        if (Can(e, TxEditorQuery::cmdCanCopyURLToClipboard))
            ClipboardCopyText(e->getURL()->getToStr());
        break;
    case C::cmdDeleteLeftChar:
    case C::cmdDeleteRightChar:
        if (readOnly)
            break;
        if (sel->getIsEmpty()) {
            Ref<IxMarkupPoint> caret = sel->getMarkupPoint1();
            Ref<IxMarkupPoint> other = command == C::cmdDeleteLeftChar ? caret->getPrev() : caret->getNext();
            if (!other)
                break;
            sel->MoveTo(other, caret);
        }
        sel->setText(QString());
        break;
    case C::cmdToggleOverwrite:
        e->setOverwrite(!e->getOverwrite());
        break;
    case C::cmdText: {
        if (readOnly)
            break;
        const TyCMDText &p = ParamsOf<C::cmdText>(EditorCMD);
        const QString &text = p.Text;
        const TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateText});
        // Overwrite replaces one character; a line break starts a new line
        // and replaces nothing, so Enter never eats the next character.
        const bool lineBreak = text.startsWith(u'\r') || text.startsWith(u'\n');
        if (sel->getIsEmpty() && e->getOverwrite() && !lineBreak) {
            const Ref<IxMarkupPoint> caret = sel->getMarkupPoint1();
            if (caret->getC() < doc->getEndOfLine(caret)->getC())
                sel->MoveTo(caret->getNext(), true, true, true);
        }
        if (p.Typed) {
            const Ref<IxXMLSmartCompletion> smart = e->getXMLSmartCompletion();
            smart->Before(text);
            sel->setText(text);
            smart->After();
        } else {
            sel->setText(text);
        }
        break;
    }
    case C::cmdUndo:
    case C::cmdRedo: {
        const bool undo = command == C::cmdUndo;
        if (readOnly || !Can(e, undo ? TxEditorQuery::cmdCanUndo : TxEditorQuery::cmdCanRedo))
            break;
        TyWaitScope wait;
        const bool block = e->getTextOptions().contains(TxTextOption::toBlockUndoRedo);
        const auto step = [&] { undo ? sel->Undo(block) : sel->Redo(block); };
        if (undo ? sel->UndoIsBlock() : sel->RedoIsBlock()) {
            // The highlighter is recomputed once, at the end of the block.
            const TyEditorBlockUpdateScope update(
                e, {TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateXMLHighlighter});
            step();
        } else {
            step();
        }
        break;
    }
    case C::cmdShowHyperlinks:
        if (!e->getTextOptions().contains(TxTextOption::toHyperlinkDetection))
            break;
        e->setIsHyperlinksVisible(true);
        e->UpdateVisualMouseCursor();
        e->update();
        break;
    case C::cmdHideHyperlinks:
        e->setIsHyperlinksVisible(false);
        e->UpdateVisualMouseCursor();
        e->update();
        break;
    default:
        // Not the editing interpreter's command (completion, bookmarks,
        // indentation): the command keeps its default outcome.
        break;
    }
    e->ExecEvent(e, EditorCMD);
    if (!IsScrollCommand(command) && command != C::cmdShowHyperlinks && command != C::cmdHideHyperlinks)
        e->EnsureCaretIsVisible();
    return EditorCMD;
}
