#pragma once
// The process-wide listener of the docking areas: tells the windows that they
// were docked or floated, gives a docked box the other direction, puts a box
// around a window dropped one level too high, hides a box that lost its last
// window, and makes the lengths set with a splitter the preferred ones.

#include "Workbench/DockHost_y.h"

class IyElbowEventListener : public virtual IyObject {
public:
    virtual void DockWindowEvent(QObject *Sender, TyWindow *Window) = 0;
    virtual void UndockWindowEvent(QObject *Sender, TyWindow *Window) = 0;
    virtual void DoneDockEvent(QObject *Sender, TyDockHost *DockHost, TyWindow *Window) = 0;
    virtual void DoneUndockEvent(QObject *Sender, TyDockHost *DockHost) = 0;
    virtual void ResizeWindowEvent(QObject *Sender) = 0;
};

class CyElbowEventListener : public CyObject, public virtual IyElbowEventListener {
public:
    void DockWindowEvent(QObject *Sender, TyWindow *Window) override;
    void UndockWindowEvent(QObject *Sender, TyWindow *Window) override;
    void DoneDockEvent(QObject *Sender, TyDockHost *DockHost, TyWindow *Window) override;
    void DoneUndockEvent(QObject *Sender, TyDockHost *DockHost) override;
    void ResizeWindowEvent(QObject *Sender) override;

private:
    bool _AddingOrRemovingElbow = false;
};

// Made on first use.
Ref<IyElbowEventListener> ElbowEventListener();
