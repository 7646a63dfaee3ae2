#pragma once
// The back-and-forward history of a page control's pages, kept as page GUID
// texts like a browser's: the back list holds the pages shown before the
// active one (the most recent last); the forward list ends with the active
// page, the pages one can go forward to standing before it. A GUID stands at
// most once in both lists together.

#include "Collections/Fast/FastList_y.h"

class IyPageHistory : public virtual IyObject {
public:
    virtual void Activate(const QString &PageGUID) = 0;
    virtual void Remove(const QString &PageGUID) = 0;
    // Each does nothing unless its query (getCanMovePrev, getCanMoveNext)
    // allows it.
    virtual void MovePrev() = 0;
    virtual void MoveNext() = 0;
    virtual int32_t getCount() = 0;
    // Entry Index counted from the active page (0) backwards through the
    // forward pages and then the back list; empty outside 0 … Count − 1.
    virtual QString getPageGUIDs(int32_t Index) = 0;
    virtual QString getActivePageGUID() = 0;
    virtual bool getCanMovePrev() = 0;
    virtual bool getCanMoveNext() = 0;
};

class CyPageHistory : public CyObject, public virtual IyPageHistory {
public:
    CyPageHistory();

    void Activate(const QString &PageGUID) override;
    void Remove(const QString &PageGUID) override;
    void MovePrev() override;
    void MoveNext() override;
    int32_t getCount() override { return _Prev->getCount() + _Next->getCount(); }
    QString getPageGUIDs(int32_t Index) override;
    QString getActivePageGUID() override;
    bool getCanMovePrev() override { return _Prev->getCount() > 0; }
    bool getCanMoveNext() override { return _Next->getCount() > 1; }

private:
    Ref<IyFastStringList> _Prev;
    Ref<IyFastStringList> _Next;
};
