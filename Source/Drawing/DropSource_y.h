#pragma once
// Dragging out: the dragged clip data is offered in every format of the
// table that can render it, and the drag runs Qt's modal drag loop with copy
// and move allowed; the outcome says what the drop target did.

#include "Drawing/ClipFormats_y.h"

#include <QPixmap>

#include <functional>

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

// The drag-out that a press over draggable content makes pending, as every
// control base keeps it: what the press offered, where it was, and whether
// the drag loop runs. The control owns the mouse while it is pending.
class TyDragOutPending {
public:
    using TyCollect = std::function<void(const Ref<IyClipData> &ClipData)>;
    using TyStarted = std::function<void(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData)>;
    using TyEnded = std::function<void(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData, TyDragDropAction Action)>;

    // Makes a drag pending at (X, Y) with what Collect puts into a fresh
    // clip; false, with none pending, when it holds neither text nor URLs.
    bool Start(int32_t X, int32_t Y, const TyCollect &Collect);
    // The pointer moved to (X, Y) (-1: far off) with Buttons held. False when
    // none is pending; else the move is the drag's, and once the left button
    // alone has carried the pointer beyond the start distance, the drag loop
    // runs from Source between Started and Ended.
    bool Move(QObject *Source, int32_t X, int32_t Y, Qt::MouseButtons Buttons, const TyStarted &Started,
              const TyEnded &Ended);
    // Gives the pending drag up; false when none was.
    bool End();

    bool getPending() const { return _Pending; }
    bool getDuring() const { return _During; }

private:
    Ref<IyClipData> _ClipData;
    bool _During = false;
    bool _Pending = false;
    int32_t _X = -1;
    int32_t _Y = -1;
};
