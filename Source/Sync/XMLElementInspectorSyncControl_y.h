#pragma once
// The sync control of the active editor's attributes page: shows the
// element at the caret (once per text version, and again when the caret
// reaches another element), keeps the grid read-only while a pass runs, and
// after the grid's own edit marks the page current so the pass that edit
// starts does not reload the grid under the user's hands.

#include "Sync/SyncControl_y.h"
#include "Windows/Views/XMLElementInspectorStack_y.h"

#include <QPointer>

class CyXMLElementInspectorSyncControl : public CySyncControlNIL {
public:
    explicit CyXMLElementInspectorSyncControl(const Ref<IyXMLElementInspector> &XMLElementInspector);
    ~CyXMLElementInspectorSyncControl() override;

    void OpenByXMLElementWithAttributes(bool ForceSync, Int64 SyncID,
                                        const Ref<IyXMLElementWithAttributes> &XMLElementWithAttributes) override;
    void SelectByXMLElementWithAttributes(const Ref<IyXMLElementWithAttributes> &XMLElementWithAttributes) override;
    void SelectCurrentElement() override {}
    void SetFocus() override;
    void SynchronizingStarted(Int64) override;
    void SynchronizingReady(Int64, const QString &, const Ref<IyDOMParseError> &) override;
    bool getIsSynchronizing() override { return _XMLElementInspectorIsSynchronizing; }
    void setIsSynchronizing(bool Value) override { _XMLElementInspectorIsSynchronizing = Value; }
    bool getActive() override;
    bool getData() override { return true; }
    bool getFocused() override;
    Int64 getSyncID() override;

    void AttributeChangedEvent();
    void FocusChangedEvent();

private:
    Ref<IyXMLElementInspector> _XMLElementInspector;
    QPointer<TyXMLElementInspector> _Grid;
    bool _XMLElementInspectorIsSynchronizing = false;
};
