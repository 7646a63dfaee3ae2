#include "Windows/Completion/XPathCodeCompletion_xT.h"

#include "System/Command_xI.h"
#include "Windows/Completion/XPathCodeCompletors_y.h"
#include "Windows/Editor/EditorCodeCompletionFactory_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XMLProcessor/ProcessorOptions_y.h"

namespace {

using C = TxEditorCommand;

// The 1-based line and position of the character Offset characters into
// Text, lines ending at CR LF, LF or CR as the editor counts them.
TPoint PositionOf(const QString &Text, qsizetype Offset) {
    int32_t line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < Offset && i < Text.size(); ++i) {
        if (Text[i] != u'\r' && Text[i] != u'\n')
            continue;
        if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') {
            if (i + 1 >= Offset)
                break;
            ++i;
        }
        ++line;
        lineStart = i + 1;
    }
    return TPoint{int32_t(Offset - lineStart) + 1, line};
}

// The offset of Line and Linepos in Text: the inverse of PositionOf.
qsizetype OffsetOf(const QString &Text, int32_t Line, int32_t Linepos) {
    qsizetype i = 0;
    for (int32_t line = 1; line < Line && i < Text.size(); ++i) {
        if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n')
            ++i;
        if (Text[i] == u'\r' || Text[i] == u'\n')
            ++line;
    }
    return std::min<qsizetype>(i + Linepos - 1, Text.size());
}

bool XPathCompletionSwitchedOn() {
    const Ref<IxFiles> files = Files();
    return files && files->getXMLCompletionOptions().contains(TxXMLCompletionOption::coXPathCompletion);
}

// The active document's editor; null when no document is open (the null
// document has none).
TxEditor *ActiveEditor() {
    const Ref<IxFiles> files = Files();
    const Ref<IxFile> active = files ? files->getActive() : nullptr;
    return active ? active->getEditor() : nullptr;
}

} // namespace

bool TxXPathCompletionKind::Anchor(TPoint &) { return false; }

void TxXPathCompletionKind::SkipPrefix() {
    const QStringList parts = GetPopup()->getText().split(u':');
    if (parts.size() != 2 || _TokenLine < 1)
        return;
    const TxEditorBlockUpdates updates{TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo};
    TyEditorBlockUpdateScope block(_Editor, updates);
    MoveSelectionTo(_TokenLinepos, _TokenLine, _TokenLinepos2, _TokenLine2);
    Text(parts.front());
    block.Done();
}

Ref<IxXMLCodeCompletion> TxXPathCompletionKind::Cascade() {
    Hide();
    QString dropped;
    Show(TxCC::ccAny, getOptions(), false, dropped);
    return this;
}

void TxXPathCompletionKind::Exec(QChar) {
    if (_TokenLine < 1)
        return;
    const TxEditorBlockUpdates updates{TxEditorBlockUpdate::BlockUpdateCanvas, TxEditorBlockUpdate::BlockUpdateCaret,
                                       TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo};
    TyEditorBlockUpdateScope block(_Editor, updates);
    const QString text = GetPopup()->getText();
    ReplaceTokenWithXPathRow(text, _TokenLinepos, _TokenLine, _TokenLinepos2, _TokenLine2);
    Cascade();
    block.Done();
}

Ref<IxEditorCMD> TxXPathCompletionKind::getMapKeyExecAfter(QChar Ch) {
    // Return that chose no row leaves the expression as typed, with no list
    // over what it finds.
    if (Ch == u'\r')
        return nullptr;
    return getIsVisible() ? NewEditorCMD<C::cmdUpdateCodeCompletion>() : NewEditorCMD<C::cmdShowCodeCompletion>();
}

bool TxXPathCodeCompletion::Update(bool, bool, QString &Error) {
    Error.clear();
    if (!XPathCompletionSwitchedOn())
        return false;
    Begin(Error);
    try {
        const QString text = _Editor->getFullText();
        // Across lines: an XPath file may hold several. The selection's start
        // counts, so that a selected "#" is the token under the caret.
        const qsizetype offset = OffsetOf(text, _Editor->getLineMin(), _Editor->getLineposMin());
        const bool enabled = XPathEvaluationOptions()->getIsVersion31();
        TxEditor *active = ActiveEditor();
        const Ref<IyXMLFocus> focus = active ? Ref<IyXMLFocus>(
                                                   New<CyXMLFocus>(active, active->getLine(), active->getLinepos()))
                                             : Ref<IyXMLFocus>(New<CyXMLFocusNIL>());
        QString left, right, group, nonGroup;
        CompleteXPath31(text, int32_t(offset), TyXPath31ParserRule::xprExpr, false, enabled, focus,
                        {TyXPathCodeCompletionOption::xcAddPath}, left, right, group, nonGroup);
        const TPoint head = PositionOf(text, left.size());
        const TPoint tail = PositionOf(text, left.size() + nonGroup.size());
        _TokenLine = head.Y;
        _TokenLinepos = head.X;
        _TokenLine2 = tail.Y;
        _TokenLinepos2 = tail.X;
        _NameTyped = CaretRightOf(_TokenLinepos, _TokenLine);
    } catch (const TxXMLCodeCompletionException &) {
        // Gathering was given up: the list stays as it was.
        return EndQuietly();
    } catch (...) {
        EndQuietly();
        throw;
    }
    return End(false);
}

void InstallXPathCodeCompletion() {
    SetEditorXPathCodeCompletionFactory([](TxEditor *Editor) { return New<TxXPathCodeCompletion>(Editor); });
}

void UninstallXPathCodeCompletion() { SetEditorXPathCodeCompletionFactory(nullptr); }
