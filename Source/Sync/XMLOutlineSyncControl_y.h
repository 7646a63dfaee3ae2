#pragma once
// The sync control of the active editor's outline page: puts each parse
// into the outline (once per text version), selects the row of the caret's
// element, and tells the thread when the user picked a row. A double click
// gives the focus back to the editor. The outline's events are taken back
// when the control goes.

#include "Sync/SyncControl_y.h"
#include "Windows/Views/XMLOutlineStack_y.h"

#include <QPointer>

class CyXMLOutlineSyncControl : public CySyncControlNIL {
public:
    explicit CyXMLOutlineSyncControl(const Ref<IyXMLOutlineWrapper> &XMLOutlineWrapper);
    ~CyXMLOutlineSyncControl() override;

    void OpenByXMLDOMDocument(bool ForceSync, Int64 SyncID, const Ref<IyDOMDocument> &XMLDOMDocument,
                              const QString &PrefixDefaultNamespaceForViewing) override;
    void SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText) override;
    void SelectByJSONAddress(const Ref<IyJSONAddress> &JSONAddress) override;
    Ref<IyJSONAddress> getJSONAddress() override;
    void SelectCurrentElement() override {}
    void SetFocus() override;
    bool getIsSynchronizing() override { return _XMLOutlineWrapperIsSynchronizing; }
    void setIsSynchronizing(bool Value) override { _XMLOutlineWrapperIsSynchronizing = Value; }
    bool getActive() override;
    bool getData() override { return true; }
    bool getFocused() override;
    Int64 getSyncID() override;
    Ref<IyXMLAddress> getXMLAddressWithText() override;
    void setOnSelectionChanged(const TySelectionChangedEvent &Value) override;
    // The page's quality bar: busy while a pass brings a newer text, then
    // well-formed or the parser's reason with its place.
    void SynchronizingStarted(Int64 SyncID) override;
    void SynchronizingReady(Int64 SyncID, const QString &URL, const Ref<IyDOMParseError> &XMLDOMParseError) override;

    void LeftButtonDoubleClickEvent();

private:
    Ref<IyXMLOutlineWrapper> _XMLOutlineWrapper;
    QPointer<TyXMLOutline> _Outline;
    QPointer<TxQualityBar> _QualityBar;
    bool _XMLOutlineWrapperIsSynchronizing = false;
};
