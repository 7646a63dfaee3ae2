#pragma once
// Dragging out: the dragged clip data is offered in every format of the
// table that can render it, and the drag runs Qt's modal drag loop with copy
// and move allowed; the outcome says what the drop target did.

#include "Drawing/ClipFormats_y.h"

#include <QPixmap>

class QObject;

enum class TyDragDropAction { ddCancel, ddCopy, ddMove };

constexpr int32_t DV_E_FORMATETC = int32_t(0x80040064);
constexpr int32_t DATADIR_GET = 1;
constexpr int32_t DATADIR_SET = 2;

class CyDropSource : public CyObject {
public:
    explicit CyDropSource(const Ref<IyClipData> &ClipData) : _ClipData(ClipData) {}

    // CLIP_S_OK and the rendered format, or DV_E_FORMATETC; never raises.
    int32_t GetData(const QString &FormatEtc, QMimeData &StgMedium);
    int32_t QueryGetData(const QString &FormatEtc);
    // DATADIR_GET: an enumerator over the clip data; DATADIR_SET: none and
    // CLIP_E_NOTIMPL.
    int32_t EnumFormatEtc(int32_t Direction, Ref<IyEnumFormatEtc> &Enum);
    // Mime data holding every format that can render the clip data; the
    // caller owns it.
    QMimeData *CreateMimeData();
    Ref<IyClipData> getClipData() const { return _ClipData; }

private:
    const Ref<IyClipData> _ClipData;
};

TyDragDropAction DragDropActionOfDrop(Qt::DropAction Effect);

// Runs the drag from Source with the pixmap (if any) under the pointer.
void DragDrop(QObject *Source, const Ref<IyClipData> &ClipData, TyDragDropAction &Action,
              const QPixmap &Pixmap = QPixmap());
