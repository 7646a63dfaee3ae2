#pragma once
// The sync control of the active editor's content-model page: shows the
// grammar declaration of the element at the caret (once per text version),
// and follows the caret while the tree does not have the focus. It raises
// no events and never moves the editor.

#include "Sync/SyncControl_y.h"
#include "Windows/Views/XMLModelInspectorStack_y.h"

#include <QPointer>

class CyXMLModelInspectorSyncControl : public CySyncControlNIL {
public:
    explicit CyXMLModelInspectorSyncControl(const Ref<IyXMLModelInspector> &XMLModelInspector);

    void OpenByXMLSyntaxElement(bool ForceSync, Int64 SyncID, const Ref<IyElement> &XMLSyntaxElement) override;
    void SelectByXMLSyntaxElement(const Ref<IyElement> &XMLSyntaxElement) override;
    void SelectCurrentElement() override {}
    void SetFocus() override;
    bool getIsSynchronizing() override { return _XMLModelInspectorIsSynchronizing; }
    void setIsSynchronizing(bool Value) override { _XMLModelInspectorIsSynchronizing = Value; }
    bool getActive() override;
    bool getData() override { return true; }
    bool getFocused() override;
    Int64 getSyncID() override;

private:
    Ref<IyXMLModelInspector> _XMLModelInspector;
    // The page's tree; it may go before the control.
    QPointer<TyXMLModelInspector> _Inspector;
    bool _XMLModelInspectorIsSynchronizing = false;
};
