#include "Text/EditorReplacer_xT.h"

#include "Text/EuroReplacer11_xT.h"
#include "Text/TextList_xT.h"

#include <cstring>

TxEditorReplacer::TxEditorReplacer(IxEditor *Editor) : _Editor(Editor), _EuroReplacer(New<TxEuroReplacer11>(Editor)) {}

TyArrayOfInt64 TxEditorReplacer::SelectionMarkers(const QString &NL) {
    const Ref<IxTextItems> items = _Editor->getTextList()->getTextItems();
    Int64 caret = 0, sidekick = 0;
    items->ConvertLineLineposToOffset(NL, _Editor->getLine1(), _Editor->getLinepos1(), caret);
    items->ConvertLineLineposToOffset(NL, _Editor->getLine2(), _Editor->getLinepos2(), sidekick);
    return {caret, sidekick};
}

bool TxEditorReplacer::ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                                  Int64 &ReplaceCount) {
    const QString nl = _Editor->getNL();
    TyArrayOfInt64 markers = SelectionMarkers(nl);
    Ref<IyFIFO> fifo;
    if (!_EuroReplacer->ReplaceAll(SearchWhat, ReplaceWith, nl, Options, fifo, markers, ReplaceCount))
        return false;
    ReplaceEditorTextAndSelect(_Editor, fifo, markers[0], markers[1]);
    return true;
}

bool TxEditorReplacer::ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                                   Int64 &ReplaceCount) {
    const QString nl = _Editor->getNL();
    TyArrayOfInt64 markers = SelectionMarkers(nl);
    // Forward: from the selection start to the end; backward: from the start
    // of the document to the selection end.
    const bool forward = Options.contains(TxEuroReplacerOption::eurForward);
    const int32_t line = forward ? _Editor->getLineMin() : _Editor->getLineMax();
    const int32_t linepos = forward ? _Editor->getLineposMin() : _Editor->getLineposMax();
    Ref<IyFIFO> fifo;
    if (!_EuroReplacer->ReplaceRest(SearchWhat, ReplaceWith, line, linepos, nl, Options, fifo, markers, ReplaceCount))
        return false;
    ReplaceEditorTextAndSelect(_Editor, fifo, markers[0], markers[1]);
    return true;
}

void ReplaceEditorTextAndSelect(IxEditor *Editor, const Ref<IyFIFO> &FIFO, Int64 Offset1, Int64 Offset2) {
    // The lines share one block of the new text, split in parallel, rather
    // than each being copied on its own.
    const Int64 bytes = FIFO->getReaderCount();
    const Ref<IyData> data = New<CyData>(bytes);
    if (bytes > 0)
        std::memcpy(data->getP(), FIFO->getReaderP(), size_t(bytes));
    data->Trim(bytes);
    const Ref<TxTextList> textList = New<TxTextList>();
    QString detected;
    textList->LoadFromDataDecoded__PARALLEL__(data, detected);
    const TyEditorBlockUpdateScope update(
        Editor, {TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo});
    {
        // The view stays where it was, also when the replacement fails.
        struct TyRestoreRow {
            IxEditor *Editor;
            Ref<IyLineRow> Row;
            ~TyRestoreRow() { Editor->setFirstFullyVisibleLineRow(Row); }
        } restore{Editor, Editor->getFirstFullyVisibleLineRow()};
        Editor->SetDocumentText(Ref<IxTextListRD>(textList));
    }
    const QString nl = Editor->getNL();
    const Ref<IxTextItems> items = Editor->getTextList()->getTextItems();
    Int64 line1 = 1, linepos1 = 1, line2 = 1, linepos2 = 1;
    items->ConvertOffsetToLineLinepos(nl, Offset1, line1, linepos1);
    items->ConvertOffsetToLineLinepos(nl, Offset2, line2, linepos2);
    Editor->Select11(int32_t(line1), int32_t(linepos1), int32_t(line2), int32_t(linepos2));
}
