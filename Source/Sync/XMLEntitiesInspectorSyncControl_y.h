#pragma once
// The sync control of the active editor's entities page: shows the grammar
// of the root element (once per text version), and on a double click writes
// a reference to the selected entity into the active editor, selected, in
// one undo step. With no row selected it writes nothing.

#include "Sync/SyncControl_y.h"
#include "Windows/Views/XMLEntitiesInspectorStack_y.h"

#include <QPointer>

class TxEditor;

class CyXMLEntitiesInspectorSyncControl : public CySyncControlNIL {
public:
    explicit CyXMLEntitiesInspectorSyncControl(const Ref<IyXMLEntitiesInspector> &XMLEntitiesInspector);
    ~CyXMLEntitiesInspectorSyncControl() override;

    void OpenByXMLSyntax(bool ForceSync, Int64 SyncID, const Ref<IyXMLSyntax> &XMLSyntax) override;
    void SelectCurrentElement() override {}
    void SetFocus() override;
    bool getIsSynchronizing() override { return _XMLEntitiesInspectorIsSynchronizing; }
    void setIsSynchronizing(bool Value) override { _XMLEntitiesInspectorIsSynchronizing = Value; }
    bool getActive() override;
    bool getData() override { return true; }
    bool getFocused() override;
    Int64 getSyncID() override;

    // Inserts "&name;" at Editor's caret (over its selection) and selects it.
    void LeftButtonDoubleClickEvent(TxEditor *Editor);

private:
    Ref<IyXMLEntitiesInspector> _XMLEntitiesInspector;
    QPointer<TyXMLEntitiesInspector> _Grid;
    bool _XMLEntitiesInspectorIsSynchronizing = false;
};
