#include "Drawing/DropSource_y.h"

#include <QDrag>
#include <QMimeData>

int32_t CyDropSource::GetData(const QString &FormatEtc, QMimeData &StgMedium) {
    try {
        ClipFormats()->GetDropSourceClipData(FormatEtc, _ClipData, StgMedium);
        return CLIP_S_OK;
    } catch (const std::exception &) {
        // Rendering errors never leave the data object.
        return DV_E_FORMATETC;
    }
}

int32_t CyDropSource::QueryGetData(const QString &FormatEtc) {
    QMimeData scratch;
    return GetData(FormatEtc, scratch);
}

int32_t CyDropSource::EnumFormatEtc(int32_t Direction, Ref<IyEnumFormatEtc> &Enum) {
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
    default:
        return TyDragDropAction::ddCancel;
    }
}

void DragDrop(QObject *Source, const Ref<IyClipData> &ClipData, TyDragDropAction &Action, const QPixmap &Pixmap) {
    const Ref<CyDropSource> source = New<CyDropSource>(ClipData);
    QDrag *drag = new QDrag(Source);
    drag->setMimeData(source->CreateMimeData());
    if (!Pixmap.isNull())
        drag->setPixmap(Pixmap);
    Action = DragDropActionOfDrop(drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::IgnoreAction));
}
