#pragma once
// The identifier of a managed window: a GUID that the layout file stores;
// and ordered lists of them (a window's docked siblings).

#include "Collections/GUID_y.h"

#include <vector>

class IyWindowManagerWindowID : public virtual IyObject {
public:
    virtual Ref<IyGUID> getGUID() = 0;
};

class CyWindowManagerWindowID : public CyObject, public virtual IyWindowManagerWindowID {
public:
    explicit CyWindowManagerWindowID(const Ref<IyGUID> &GUID) : _GUID(GUID) {}
    Ref<IyGUID> getGUID() override { return _GUID; }
    QString getToStr() override { return _GUID->getToStr(); }
    // By GUID against another window identifier; any other object by identity.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    Ref<IyGUID> _GUID;
};

// The identifier made from the null GUID.
Ref<IyWindowManagerWindowID> NullWindowID();
// Equal identifiers, or both none.
bool SameWindowID(const Ref<IyWindowManagerWindowID> &A, const Ref<IyWindowManagerWindowID> &B);

class IyWindowManagerWindowIDs : public virtual IyObject {
public:
    virtual void InsertAtEnd(const Ref<IyWindowManagerWindowID> &WindowID) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyWindowManagerWindowID> getWindowIDs(int32_t Index) = 0;
    // None on an empty list.
    virtual Ref<IyWindowManagerWindowID> getFirstWindowID() = 0;
    virtual Ref<IyWindowManagerWindowID> getLastWindowID() = 0;
    // Each identifier followed by Separator, the last one too.
    virtual QString getText(const QString &Separator) = 0;
    // Replaces the contents by the parts that a Separator ends; text after
    // the last one is not taken. A part that is no GUID raises; the
    // identifiers before it stay.
    virtual void setText(const QString &Separator, const QString &Text) = 0;
};

class CyWindowManagerWindowIDs : public CyObject, public virtual IyWindowManagerWindowIDs {
public:
    void InsertAtEnd(const Ref<IyWindowManagerWindowID> &WindowID) override { _WindowIDs.push_back(WindowID); }
    int32_t getCount() override { return int32_t(_WindowIDs.size()); }
    Ref<IyWindowManagerWindowID> getWindowIDs(int32_t Index) override { return _WindowIDs[Index]; }
    Ref<IyWindowManagerWindowID> getFirstWindowID() override {
        return _WindowIDs.empty() ? nullptr : _WindowIDs.front();
    }
    Ref<IyWindowManagerWindowID> getLastWindowID() override { return _WindowIDs.empty() ? nullptr : _WindowIDs.back(); }
    QString getText(const QString &Separator) override;
    void setText(const QString &Separator, const QString &Text) override;
    // The texts joined with ",".
    QString getToStr() override;

private:
    std::vector<Ref<IyWindowManagerWindowID>> _WindowIDs;
};
