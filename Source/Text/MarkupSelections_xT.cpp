/*
 * Keeps plain pointers to a document's selections, sorted by address, and passes the document's
 * notifications on to them. Attach and Detach find their slot by binary search, so the order must
 * hold after each change. Wipes and events run through ForEach, which calls the selections one
 * after another with the registry as sender. Snap puts the selections' ends on the undo tape, and
 * setSnapshots brings one back by GUID.
 */
#include "Text/MarkupSelections_xT.h"

#include "Collections/Assert_y.h"

#include <functional>

// Binary search over slots counted from 1. Where receives the slot of the pointer or, if it is
// absent, the slot at which it must be inserted; an empty registry gives 1.
bool TxMarkupSelections::Find(IxMarkupSelection *MarkupSelection, int32_t &Where) {
    int32_t lo = 1, hi = getCount() + 1;
    // std::less orders pointers to unrelated objects reliably, which the built-in comparison does
    // not promise.
    const std::less<IxMarkupSelection *> less;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        IxMarkupSelection *entry = _MarkupSelections[size_t(mid - 1)];
        if (less(MarkupSelection, entry))
            hi = mid;
        else if (MarkupSelection == entry) {
            Where = mid;
            return true;
        } else
            lo = mid + 1;
    }
    // With three entries and a pointer above them all, lo goes 1, 3, 4 and Where becomes 4, one
    // behind the last.
    Where = lo;
    return false;
}

void TxMarkupSelections::Attach(IxMarkupSelection *MarkupSelection) {
    int32_t where = 0;
    // The Find in the assertion does double duty: it rules out a second entry and sets the slot
    // used below.
    yAssert(!Find(MarkupSelection, where), "MarkupSelections_xT", __LINE__);
    // Slots count from 1 and iterators from 0, hence the minus one. Slot 1 inserts at the front.
    _MarkupSelections.insert(_MarkupSelections.begin() + (where - 1), MarkupSelection);
}

void TxMarkupSelections::Detach(IxMarkupSelection *MarkupSelection) {
    int32_t where = 0;
    // A selection must be registered to be removed; Find also supplies the slot to erase.
    yAssert(Find(MarkupSelection, where), "MarkupSelections_xT", __LINE__);
    _MarkupSelections.erase(_MarkupSelections.begin() + (where - 1));
}

// Goes by index because a handler may create or destroy selections, which would invalidate
// iterators. The count taken at the start bounds the loop while entries are added, and the current
// size keeps the index valid while they are removed.
template <class F> void TxMarkupSelections::ForEach(const F &Call) {
    const size_t count = _MarkupSelections.size();
    for (size_t i = 0; i < count && i < _MarkupSelections.size(); ++i)
        Call(_MarkupSelections[i]);
}

void TxMarkupSelections::Snap() {
    const Ref<IxMarkupSnapshots> snapshots = _MarkupDocumentPtr->getMarkupSnapshots();
    // Inside a block the tape keeps text changes only: the selections' points
    // would be made to be dropped (each key's edit snaps twice in its block).
    if (snapshots->getBlock())
        return;
    // Each selection records both ends with its GUID, by which setSnapshots finds it later.
    ForEach([&](IxMarkupSelection *s) { snapshots->Push(s->getSnapshot()); });
}

// The same edit goes to all selections, since each keeps coordinates of its own.
void TxMarkupSelections::Wipe(const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                              const Ref<IxMarkupPoint> &NewMPMax) {
    ForEach([&](IxMarkupSelection *s) { s->Wipe(MPMin, OldMPMax, NewMPMax); });
}

void TxMarkupSelections::Wipe(int32_t Line, int32_t CMin, int32_t OldCMax, int32_t NewCMax) {
    ForEach([&](IxMarkupSelection *s) { s->Wipe(Line, CMin, OldCMax, NewCMax); });
}

void TxMarkupSelections::Wipe(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) {
    ForEach([&](IxMarkupSelection *s) { s->Wipe(Line, Source, Target); });
}

void TxMarkupSelections::LoadBinaryEvent(IxObject *) {
    // The incoming sender is dropped and the registry passed in its place, here and in the events
    // below.
    ForEach([&](IxMarkupSelection *s) { s->LoadBinaryEvent(this); });
}

void TxMarkupSelections::LoadBufferedInputStreamEvent(IxObject *, const Ref<IyURL> &UntitledURL) {
    ForEach([&](IxMarkupSelection *s) { s->LoadBufferedInputStreamEvent(this, UntitledURL); });
}

void TxMarkupSelections::LoadTemplateEvent(IxObject *, const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                                           TyXMLFormattingOptions StartXMLFormattingOptions,
                                           TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint) {
    ForEach([&](IxMarkupSelection *s) {
        s->LoadTemplateEvent(this, UntitledURL, Check, Format, StartXMLFormattingOptions, StartXMLLayoutOptions,
                             UseStartPoint);
    });
}

void TxMarkupSelections::LoadTextEvent(IxObject *) {
    ForEach([&](IxMarkupSelection *s) { s->LoadTextEvent(this); });
}

void TxMarkupSelections::LoadURLEvent(IxObject *) {
    ForEach([&](IxMarkupSelection *s) { s->LoadURLEvent(this); });
}

void TxMarkupSelections::SaveEvent(IxObject *) {
    ForEach([&](IxMarkupSelection *s) { s->SaveEvent(this); });
}

void TxMarkupSelections::BeforeTextEvent(IxObject *, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &MPMax) {
    ForEach([&](IxMarkupSelection *s) { s->BeforeTextEvent(this, MPMin, MPMax); });
}

void TxMarkupSelections::TextEvent(IxObject *, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                                   const Ref<IxMarkupPoint> &NewMPMax, int32_t OldRowCount) {
    ForEach([&](IxMarkupSelection *s) { s->TextEvent(this, MPMin, OldMPMax, NewMPMax, Int64(OldRowCount)); });
}

// The span is passed on as it is, so all selections look at the same entries during the call.
void TxMarkupSelections::BeforeLinesEvent(IxObject *, std::span<const TxEditedLine> Lines) {
    ForEach([&](IxMarkupSelection *s) { s->BeforeLinesEvent(this, Lines); });
}

void TxMarkupSelections::LinesEvent(IxObject *, std::span<const TxEditedLine> Lines) {
    ForEach([&](IxMarkupSelection *s) { s->LinesEvent(this, Lines); });
}

// A linear search, because the order is by address and not by GUID. The GUID values are compared,
// not the objects, and a null or unknown GUID gives null.
Ref<IxMarkupSelection> TxMarkupSelections::getSelections(const Ref<IyGUID> &GUID) {
    if (!GUID)
        return nullptr;
    for (IxMarkupSelection *s : _MarkupSelections)
        if (s->getGUID()->getGUID() == GUID->getGUID())
            return Ref<IxMarkupSelection>(s);
    return nullptr;
}

// Reading by GUID is not supported and throws; snapshots are made through Snap or the selection
// itself.
Ref<IxMarkupSelectionSnapshot> TxMarkupSelections::getSnapshots(const Ref<IyGUID> &) {
    throw CyShouldNeverHappenException();
}

void TxMarkupSelections::setSnapshots(const Ref<IyGUID> &GUID,
                                      const Ref<IxMarkupSelectionSnapshot> &MarkupSelectionSnapshot) {
    // A selection may have been destroyed since its snapshot was taken; its GUID is then not found
    // and the snapshot is ignored.
    if (const Ref<IxMarkupSelection> s = getSelections(GUID))
        s->setSnapshot(MarkupSelectionSnapshot);
}
