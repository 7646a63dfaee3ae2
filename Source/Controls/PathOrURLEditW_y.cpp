/*
 * Wraps a TEditW in a field that judges its text through PathOrURLToIyURL and shows the verdict
 * while painting. A drop and setPathOrURL both end in the edit's text, and the painter asks
 * IsAccepted again whenever it paints, so no verdict is stored that could go stale. The edit also
 * dictates the wrapper's height: its OnSize calls SizeEvent, which copies the height over.
 */
#include "Controls/PathOrURLEditW_y.h"

#include "IO/PathOrURL_y.h"

TPathOrURLEditW::TPathOrURLEditW(QWidget *Owner) : TWinControlWrapper(Owner) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The lines below use _EditW, which is null until CreateWinControl has run, so this call has
    // to come before them.
    InitializeWrapper();
    // The wrapper base takes the border away; the field keeps its own.
    _EditW->setBorderStyle(TBorderStyle::bsSingle);
    SizeEvent();
}

QWidget *TPathOrURLEditW::CreateWinControl() {
    _EditW = new TEditW(this);
    _EditW->setObjectName(QStringLiteral("EditW"));
    _EditW->getTextPainters()->Append(New<CyPathOrURLEditWPainter>(this));
    _EditW->setOnDragDropEvent(
        [this](TWinControlW *, const Ref<IyDragDropEvent> &Event, bool &Accept) { DragDropEvent(Event, Accept); });
    _EditW->OnSize = [this](TWinControlW *) { SizeEvent(); };
    return _EditW;
}

void TPathOrURLEditW::SizeEvent() {
    // Comparing first avoids setting the size again when both heights already agree.
    if (_EditW && height() != _EditW->height())
        setFixedHeight(_EditW->height());
}

bool TPathOrURLEditW::IsAccepted(const QString &PathOrURL) {
    try {
        const Ref<IyURL> URL = PathOrURLToIyURL(PathOrURL);
        if (!URL)
            return false;
        return (_AcceptFiles && URL->getIsFile()) || (_AcceptFolders && URL->getIsFolder());
    } catch (const std::exception &) {
        // A text that is no URL is not accepted; the mark says so.
        return false;
    }
}

void TPathOrURLEditW::DragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    switch (DragDropEvent->getEventType()) {
    case TyDragDropEventType::ddDragOverURLs: {
        const auto URLs = DragDropEvent.as<IyDragOverURLsEvent>();
        const TyArrayOfString List = URLs ? URLs->getURLs() : TyArrayOfString();
        // Only the first URL is judged while dragging, since it is the only one a drop takes over.
        Accept = DragDropEvent->getActionType() == TyDragDropActionType::daCopy && !List.empty() &&
                 IsAccepted(List.front());
        break;
    }
    case TyDragDropEventType::ddDropURLs: {
        const auto URLs = DragDropEvent.as<IyDropURLsEvent>();
        if (URLs && !URLs->getURLs().empty())
            _EditW->setText(URLToPathOrURL(URLs->getURLs().front()));
        break;
    }
    default:
        break;
    }
}

void CyPathOrURLEditWPainter::PaintText(const QString &Text, TyArrayOfColor &, TyArrayOfColor &,
                                        TyArrayOfFontStyles &Styles) {
    // The verdict is on the field's whole text, not on Text; an empty or disabled field is not
    // marked.
    if (_PathOrURLEditW->isEnabled() && !Text.isEmpty() &&
        !_PathOrURLEditW->IsAccepted(_PathOrURLEditW->getPathOrURL()))
        for (qsizetype I = 0; I < Text.size(); ++I)
            Styles[size_t(I)] += TFontStyle::fsStrikeOut;
    Styles[size_t(Text.size())] -= TFontStyle::fsStrikeOut;
}
