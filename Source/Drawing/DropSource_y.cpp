/*
 * Runs drags that start in the program. TyDragOutPending gathers the clip data at the press, waits
 * in Move until the pointer has gone far enough, then calls DragDrop, which renders the data
 * through CyDropSource and stays in Qt's drag loop until the drop or cancel. The caller goes
 * through Start, Move and End in that order; the clip data is held until End.
 */
#include "Drawing/DropSource_y.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QStyleHints>

#include <cstdlib>

int32_t CyDropSource::GetData(const QString &FormatEtc, QMimeData &StgMedium) {
    try {
        ClipFormats()->GetDropSourceClipData(FormatEtc, _ClipData, StgMedium);
        return CLIP_S_OK;
    } catch (const std::exception &) {
        // Rendering errors never leave the data object.
        return DV_E_FORMATETC;
    }
}

// Renders the format for real into a throwaway object, so asking costs as much as getting.
int32_t CyDropSource::QueryGetData(const QString &FormatEtc) {
    QMimeData scratch;
    return GetData(FormatEtc, scratch);
}

int32_t CyDropSource::EnumFormatEtc(int32_t Direction, Ref<IyEnumFormatEtc> &Enum) {
    // Cleared first, so the caller never keeps an old enumerator when the direction is refused or
    // raises.
    Enum = nullptr;
    if (Direction == DATADIR_GET) {
        Enum = ClipFormats()->OpenEnumFormatEtc(_ClipData);
        return CLIP_S_OK;
    }
    if (Direction == DATADIR_SET)
        return CLIP_E_NOTIMPL;
    throw CyShouldNeverHappenException();
}

QMimeData *CyDropSource::CreateMimeData() {
    auto *data = new QMimeData();
    const Ref<IyClipFormats> table = ClipFormats();
    // The result of GetData is ignored on purpose: a format that cannot render this clip data must
    // not stop the ones after it.
    for (int32_t i = 0; i < table->getCount(); ++i)
        GetData(table->getClipFormat(i)->getFormatEtc(), *data);
    return data;
}

TyDragDropAction DragDropActionOfDrop(Qt::DropAction Effect) {
    switch (Effect) {
    case Qt::CopyAction:
        return TyDragDropAction::ddCopy;
    case Qt::MoveAction:
        return TyDragDropAction::ddMove;
    // Everything but copy and move, such as a drop the target ignored, counts as cancelled.
    default:
        return TyDragDropAction::ddCancel;
    }
}

void DragDrop(QObject *Source, const Ref<IyClipData> &ClipData, TyDragDropAction &Action, const QPixmap &Pixmap) {
    const Ref<CyDropSource> source = New<CyDropSource>(ClipData);
    // Allocated on the heap because Qt disposes of the drag itself; the drag in turn takes over
    // the mime data.
    QDrag *drag = new QDrag(Source);
    drag->setMimeData(source->CreateMimeData());
    if (!Pixmap.isNull())
        drag->setPixmap(Pixmap);
    // Blocks in a nested event loop, so other events of the program are handled before it returns.
    Action = DragDropActionOfDrop(drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::IgnoreAction));
}

bool TyDragOutPending::Start(int32_t X, int32_t Y, const TyCollect &Collect) {
    const Ref<IyClipData> clip = New<CyClipData>();
    Collect(clip);
    if (clip->getText().isEmpty() && clip->getURLs().empty())
        return false;
    // The members are written only once the clip is known to hold something.
    _ClipData = clip;
    _During = false;
    _Pending = true;
    _X = X;
    _Y = Y;
    return true;
}

bool TyDragOutPending::Move(QObject *Source, int32_t X, int32_t Y, Qt::MouseButtons Buttons, const TyStarted &Started,
                            const TyEnded &Ended) {
    if (!_Pending)
        return false;
    const int32_t threshold = QGuiApplication::styleHints()->startDragDistance();
    // Turns the far-off marker into a position just past the limit: with the press at 100 and a
    // distance of 10, X becomes 111, and 11 > 10 starts the drag.
    if (X == -1)
        X = _X + threshold + 1;
    if (Y == -1)
        Y = _Y + threshold + 1;
    // Leaving the threshold on one axis is enough, but exactly the threshold is not. A second main
    // button held with the left one also holds the drag back; the move still counts as handled.
    if ((Buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) != Qt::LeftButton ||
        (std::abs(X - _X) <= threshold && std::abs(Y - _Y) <= threshold))
        return true;
    // Set before Started, so that handlers and events inside the drag loop see getDuring true.
    // Move does not reset it; End does.
    _During = true;
    // Ended may give the pending drag up, which drops the member.
    const Ref<IyClipData> clip = _ClipData;
    Started(X, Y, clip);
    TyDragDropAction action = TyDragDropAction::ddCancel;
    DragDrop(Source, clip, action);
    Ended(X, Y, clip, action);
    return true;
}

bool TyDragOutPending::End() {
    if (!_Pending)
        return false;
    _ClipData = nullptr;
    _During = false;
    _Pending = false;
    _X = -1;
    _Y = -1;
    return true;
}
