/*
 * Runs Find and Replace on the editor's selection, which is both where a search starts and where
 * its match is shown. Replace builds on this: the match that one call selects is what the next
 * call tests and replaces before it searches on.
 */
#include "Text/EditorSearcher_xT.h"

TxEditorSearcher::TxEditorSearcher(IxEditor *Editor) : _Editor(Editor), _EuroSearcher(New<TxEuroSearcher40>(Editor)) {}

bool TxEditorSearcher::Search(const QString &SearchWhat, TxEuroSearcherOptions Options, bool &WrappedAround) {
    // These are read only after a successful search, so the -1 values never reach the editor.
    int32_t lineMin = -1, lineposMin = -1, lineMax = -1, lineposMax = -1;
    const bool found = _EuroSearcher->Search(_Editor->getLineMin(), _Editor->getLineposMin(), _Editor->getLineMax(),
                                             _Editor->getLineposMax(), SearchWhat, Options, lineMin, lineposMin,
                                             lineMax, lineposMax, WrappedAround);
    // The match start becomes the caret end; scroll mode 1 puts the match
    // two rows below the top when it lies at the edge of the view.
    if (found)
        _Editor->MoveSelectionToWithScroll(lineposMin, lineMin, lineposMax, lineMax, 1);
    return found;
}

bool TxEditorSearcher::Replace(const QString &SearchWhat, const QString &ReplaceWith, TxEuroSearcherOptions Options,
                               bool &WrappedAround) {
    TyEditorBlockUpdateScope update(_Editor, {TxEditorBlockUpdate::BlockUpdateCanvas});
    // A selection that is no match is left alone, so a first Replace may only find, and the second
    // one then changes the text.
    if (_EuroSearcher->Match(_Editor->getLineMin(), _Editor->getLineposMin(), _Editor->getLineMax(),
                             _Editor->getLineposMax(), SearchWhat, Options))
        _Editor->ReplaceSelection(_EuroSearcher->Translate(ReplaceWith), true);
    // Comes after the replacement, so the search starts from the selection that the replacement
    // left.
    const bool found = Search(SearchWhat, Options, WrappedAround);
    update.Done();
    return found;
}
