#pragma once
// The sync control of the active editor's element path bar: shows the path
// of the node at the caret (once per text version, and on every caret move
// while the bar has no focus), tells the thread when the user picks a
// segment so that the editor selects that element, and gives the focus back
// to the editor on a double click. The bar's events are taken back when the
// control goes.

#include "Sync/SyncControl_y.h"
#include "Windows/Views/XMLElementNavigator_y.h"

#include <QPointer>

class CyXMLElementNavigatorSyncControl : public CySyncControlNIL {
public:
    explicit CyXMLElementNavigatorSyncControl(TyXMLElementNavigator *XMLElementNavigator);
    ~CyXMLElementNavigatorSyncControl() override;

    void OpenByXMLNode(bool ForceSync, Int64 SyncID, const Ref<IxXMLNode> &XMLNode) override;
    void SelectByXMLNode(const Ref<IxXMLNode> &XMLNode) override;
    void SelectCurrentElement() override {}
    void SetFocus() override;
    bool getIsSynchronizing() override { return _XMLElementNavigatorIsSynchronizing; }
    void setIsSynchronizing(bool Value) override { _XMLElementNavigatorIsSynchronizing = Value; }
    bool getActive() override;
    bool getData() override { return true; }
    bool getFocused() override;
    Int64 getSyncID() override { return _XMLElementNavigatorSyncID; }
    TyXMLElementNavigatorElementType getXMLElement() override;
    void setOnSelectionChanged(const TySelectionChangedEvent &Value) override;

    void LeftButtonDoubleClickEvent();

private:
    void RaiseSelectionChanged();

    QPointer<TyXMLElementNavigator> _XMLElementNavigator;
    bool _XMLElementNavigatorIsSynchronizing = false;
    Int64 _XMLElementNavigatorSyncID = -1;
};
