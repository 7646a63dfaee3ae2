/*
 * Offers the grammar's keywords at the caret in a popup and replaces the typed word with the
 * chosen one. Show and Update both go through Adjust, which parses up to the caret, refills the
 * popup and records the word's columns. Exec later relies on those columns, so they must come from
 * the latest Adjust for the current caret.
 */
#include "Windows/Completion/SyntaxCodeCompletion_y.h"

#include "Coloring/GrammarColoring_y.h"
#include "Syntax/GrammarParser_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"

bool TxSyntaxCodeCompletion::Show(TxCC, TxXMLCompletionOptions Options, bool ShowAllAlternatives, QString &Error) {
    _Options = Options;
    _ShowAllAlternatives = ShowAllAlternatives;
    if (!Adjust(ShowAllAlternatives, Error))
        return false;
    const TRect r = _Editor->getDCaret();
    const TyRect w = _Editor->getCanvas()->Canvas2Window(TyRect{r.Left, r.Top, r.Right, r.Bottom});
    GetPopup()->Show(TRect{w.Left, w.Top, w.Right, w.Bottom});
    return true;
}

void TxSyntaxCodeCompletion::Hide() { GetPopup()->Hide(); }

Ref<IxXMLCodeCompletion> TxSyntaxCodeCompletion::Cascade() {
    Hide();
    return New<TxXMLCodeCompletionNIL>();
}

// An invisible popup ends this before Adjust runs, so typing cannot open the list. False also
// comes back when the refilled list has no rows, and Adjust has then hidden it.
bool TxSyntaxCodeCompletion::Update(bool, bool ShowAllAlternatives, QString &Error) {
    return getIsVisible() && Adjust(ShowAllAlternatives, Error);
}

void TxSyntaxCodeCompletion::SelectHome() { GetPopup()->SelectHome(); }
void TxSyntaxCodeCompletion::SelectEnd() { GetPopup()->SelectEnd(); }
void TxSyntaxCodeCompletion::SelectPrev() { GetPopup()->SelectPrev(); }
void TxSyntaxCodeCompletion::SelectNext() { GetPopup()->SelectNext(); }
void TxSyntaxCodeCompletion::SelectPageUp() { GetPopup()->SelectPageUp(); }
void TxSyntaxCodeCompletion::SelectPageDown() { GetPopup()->SelectPageDown(); }
bool TxSyntaxCodeCompletion::getIsVisible() { return GetPopup()->isVisible(); }

Ref<IxEditorCMD> TxSyntaxCodeCompletion::getMapKeyExecAfter(QChar) {
    return getIsVisible() ? NewEditorCMD<TxEditorCommand::cmdUpdateCodeCompletion>() : nullptr;
}

bool TxSyntaxCodeCompletion::Adjust(bool, QString &Error) {
    Error.clear();
    // Zero tells Exec that there is no word to replace; without this reset it could select the
    // columns of an earlier word.
    _KeywordBegin = _KeywordEnd = 0;
    TyPopup *popup = GetPopup();
    const Ref<IyPopupItems> items = popup->getPopupItems();
    const Ref<IyGrammarParser> parser = _Syntax->CreateParser();
    items->BeginUpdate();
    items->Clear();
    const int32_t caret = _Editor->getLinepos1();
    if (parser->SetContext(_Editor->getTextList(), caret, _Editor->getLine1())) {
        const PyContext context = parser->getCurrentContext();
        if (context && context->Type_ == TyContextType::ctText) {
            QString prefix;
            if (parser->getCurrentContextState() == TyContextState::csBody) {
                const int32_t head = int32_t(parser->getHeadOfCurrentToken() - parser->getHeadOfLine());
                const int32_t tail = int32_t(parser->getTailOfCurrentToken() - parser->getHeadOfLine());
                // Only the part before the caret filters. With head 4 and caret column 7 the
                // prefix is 7 - 1 - 4 = 2 characters. The lower bound of 0 matters because QString
                // takes a negative length to mean zero-terminated text.
                prefix = QString(reinterpret_cast<const QChar *>(parser->getHeadOfCurrentToken()),
                                 std::max(0, caret - 1 - head));
                if (!context->KeywordsCaseSensitive)
                    prefix = prefix.toLower();
                // Parser offsets count from 0 and editor columns from 1: head 4 and tail 10 give
                // columns 5 to 11, the end exclusive.
                _KeywordBegin = head + 1;
                _KeywordEnd = tail + 1;
            }
            PyArrayOfString keywords = nullptr, lowercase = nullptr;
            // The two lists are sorted each by itself: the lower-case form
            // is made here from the keyword as the grammar spells it.
            if (parser->FindKeywords(keywords, lowercase) && keywords) {
                const TyItemMarkup markup = GrammarColoring(_Syntax->getName())->getKeyword();
                // Outside a token body the prefix is still empty and every keyword of the context
                // matches. Case folding serves the comparison alone; the row keeps the grammar's
                // spelling.
                for (const QString &keyword : *keywords)
                    if ((context->KeywordsCaseSensitive ? keyword : keyword.toLower()).startsWith(prefix))
                        AddPopupItem(keyword, markup, TyPopupUse::usageOptional);
            }
        }
    }
    if (items->getCount() > 0) {
        popup->Layout(_Editor, false, 2);
        popup->setItemIndex(0);
        items->EndUpdate();
        return true;
    }
    Hide();
    items->EndUpdate();
    return false;
}

void TxSyntaxCodeCompletion::Exec(QChar) {
    const TxEditorBlockUpdates updates{TxEditorBlockUpdate::BlockUpdateCanvas, TxEditorBlockUpdate::BlockUpdateCaret,
                                       TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo};
    TyEditorBlockUpdateScope block(_Editor, updates);
    const Ref<IxEditorCMDInterpreter> ed = _Editor->getEditorCMDInterpreterED();
    const int32_t line = _Editor->getLine1();
    // Selecting the whole word, including what follows the caret, makes the text command below
    // replace it. Without a word the keyword goes in at the caret.
    if (_KeywordBegin != 0)
        ed->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({_KeywordBegin, line, _KeywordEnd, line}));
    ed->Exec(NewEditorCMD<TxEditorCommand::cmdText>({GetPopup()->getText()}));
    Cascade();
    block.Done();
}
