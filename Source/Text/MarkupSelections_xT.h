/*
 * Declares the list through which a document reaches its selections. The document calls Snap, Wipe
 * and the event methods once, and the registry repeats the call for each entry. Since the entries
 * are plain pointers, the list is valid only as long as each selection detaches before it is gone.
 */
#pragma once
// The registry of all selections of one document. Selections enter it from
// their constructor and leave it from their destructor; it never owns them.

#include "Text/MarkupSelection_xI.h"

#include <vector>

class TxMarkupSelections : public TxObject, public virtual IxMarkupSelections {
public:
    // The document owns the registry and is not counted.
    explicit TxMarkupSelections(IxMarkupDocument *MarkupDocument) : _MarkupDocumentPtr(MarkupDocument) {}

    // The pointer must not be registered yet; entering one twice fails the assertion.
    void Attach(IxMarkupSelection *MarkupSelection) override;
    void Detach(IxMarkupSelection *MarkupSelection) override;
    // Where counts from 1 and is set on failure too, as the place to insert.
    bool Find(IxMarkupSelection *MarkupSelection, int32_t &Where) override;
    // Does nothing while the tape has a block open.
    void Snap() override;
    void Wipe(const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
              const Ref<IxMarkupPoint> &NewMPMax) override;
    void Wipe(int32_t Line, int32_t CMin, int32_t OldCMax, int32_t NewCMax) override;
    void Wipe(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) override;
    void LoadBinaryEvent(IxObject *Sender) override;
    void LoadBufferedInputStreamEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL) override;
    void LoadTemplateEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                           TyXMLFormattingOptions StartXMLFormattingOptions, TyXMLLayoutOptions StartXMLLayoutOptions,
                           bool UseStartPoint) override;
    void LoadTextEvent(IxObject *Sender) override;
    void LoadURLEvent(IxObject *Sender) override;
    void SaveEvent(IxObject *Sender) override;
    void BeforeTextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &MPMax) override;
    // OldRowCount is 32 bits wide here and widened for the selections.
    void TextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                   const Ref<IxMarkupPoint> &NewMPMax, int32_t OldRowCount) override;
    void BeforeLinesEvent(IxObject *Sender, std::span<const TxEditedLine> Lines) override;
    void LinesEvent(IxObject *Sender, std::span<const TxEditedLine> Lines) override;
    // Makes a counted reference for the caller, though the registry itself holds none.
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    int32_t getCount() override { return int32_t(_MarkupSelections.size()); }
    // Returns a counted reference, or null if no selection has this GUID.
    Ref<IxMarkupSelection> getSelections(const Ref<IyGUID> &GUID) override;
    // Always throws; only the setter below works.
    Ref<IxMarkupSelectionSnapshot> getSnapshots(const Ref<IyGUID> &GUID) override;
    void setSnapshots(const Ref<IyGUID> &GUID, const Ref<IxMarkupSelectionSnapshot> &MarkupSelectionSnapshot) override;

private:
    // Defined in the source file, so it can be used only there.
    template <class F> void ForEach(const F &Call);

    // A counted reference here would form a cycle with the owning document and keep both alive.
    IxMarkupDocument *const _MarkupDocumentPtr;
    // Sorted by address; not counted.
    std::vector<IxMarkupSelection *> _MarkupSelections;
};
