#include "Text/EditorReplacer_xT.h"

#include "IO/Data_y.h"
#include "IO/FIFO_y.h"
#include "Text/EuroReplacer11_xT.h"
#include "Text/TextList_xT.h"

#include <algorithm>
#include <cstring>

namespace {

// The bytes a FIFO holds for its reader as data, without a copy: the FIFO
// stays alive with them, and room claimed behind them holds the zero tail
// that data has.
class CyFIFOReaderData : public CyObject, public virtual IyData {
public:
    explicit CyFIFOReaderData(const Ref<IyFIFO> &FIFO)
        : _FIFO(FIFO), _Count(FIFO->getReaderCount()), _CreatedCount(_Count) {
        _FIFO->ClaimForWriter(DataTailCount());
        Trim(_Count);
    }
    void Trim(Int64 Count) override {
        _Count = std::clamp<Int64>(Count, 0, _CreatedCount);
        std::memset(static_cast<uint8_t *>(getP()) + _Count, 0, size_t(DataTailCount()));
    }
    void *getP() override { return _FIFO->getReaderP(); }
    Int64 getCount() override { return _Count; }

private:
    const Ref<IyFIFO> _FIFO;
    Int64 _Count;
    const Int64 _CreatedCount;
};

} // namespace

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
    // The lines are split in parallel out of the replacer's own block of the
    // new text, which is neither copied as a whole nor line by line.
    const Ref<IyData> data = New<CyFIFOReaderData>(FIFO);
    const Ref<TxTextList> textList = New<TxTextList>();
    QString detected;
    textList->LoadFromDataDecoded__PARALLEL__(data, detected);
    TyEditorBlockUpdateScope update(Editor,
                                    {TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo});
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
    update.Done();
}
