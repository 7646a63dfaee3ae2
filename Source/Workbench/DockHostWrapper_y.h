/*
 * Puts a dock host behind a reference-counted interface, so that a docking area can place it,
 * measure it and fill it by direction without choosing between x and y itself. The list stores
 * references to such wrappers in a vector whose order is the order of the row. Dropping a wrapper
 * from the list therefore destroys its host, unless another reference still holds the wrapper.
 */
#pragma once
// A docking area keeps its dock hosts in an ordered list of wrappers, one per
// position of its row. A wrapper owns its dock host (the host goes with the
// last reference to the wrapper) and answers for it in the terms of the row.

#include "Workbench/DockHost_y.h"

class IyDockHostWrapper : public virtual IyObject {
public:
    virtual void DockWindow(TyWindow *Window) = 0;
    virtual void UndockWindow() = 0;
    virtual void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) = 0;
    // Like Qt's x() and y(), the position is relative to the host's parent widget.
    virtual int32_t getLeftOrTop(TyDockHostDirection Direction) = 0;
    virtual int32_t getWidthOrHeight(TyDockHostDirection Direction) = 0;
    virtual TyDockHost *getDockHost() = 0;
    virtual TyWindow *getWindow() = 0;
    // The cursor is read from and set on the host's panel, not on the host itself.
    virtual Qt::CursorShape getCursor() = 0;
    virtual void setCursor(Qt::CursorShape Cursor) = 0;
};

class CyDockHostWrapper : public CyObject, public virtual IyDockHostWrapper {
public:
    // Takes ownership of the host, so a host must not be given to two wrappers.
    explicit CyDockHostWrapper(TyDockHost *DockHost) : _DockHost(DockHost) {}
    ~CyDockHostWrapper() override;
    void DockWindow(TyWindow *Window) override;
    void UndockWindow() override;
    void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
    int32_t getLeftOrTop(TyDockHostDirection Direction) override;
    int32_t getWidthOrHeight(TyDockHostDirection Direction) override;
    TyDockHost *getDockHost() override { return _DockHost; }
    // Yields null for an empty host and also once the host has been destroyed.
    TyWindow *getWindow() override { return _DockHost ? WindowOf(_DockHost) : nullptr; }
    Qt::CursorShape getCursor() override;
    void setCursor(Qt::CursorShape Cursor) override;

private:
    // Becomes null by itself when the host is destroyed by someone else, for instance by its Qt
    // parent.
    QPointer<TyDockHost> _DockHost;
};

class IyDockHostWrappers : public virtual IyObject {
public:
    // Index runs from 0 to Count, where Count appends.
    virtual void InsertBefore(int32_t Index, const Ref<IyDockHostWrapper> &DockHostWrapper) = 0;
    // Index runs from -1 to Count-1, where -1 prepends.
    virtual void InsertAfter(int32_t Index, const Ref<IyDockHostWrapper> &DockHostWrapper) = 0;
    virtual void InsertAtBegin(const Ref<IyDockHostWrapper> &DockHostWrapper) = 0;
    virtual void InsertAtEnd(const Ref<IyDockHostWrapper> &DockHostWrapper) = 0;
    // To keep the host alive, take a reference to its wrapper before removing it.
    virtual void Remove(int32_t Index) = 0;
    // The first wrapper of that very dock host; Where stays when none.
    virtual bool Find(TyDockHost *DockHost, int32_t &Where) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyDockHostWrapper> getDockHostWrappers(int32_t Index) = 0;
};

class CyDockHostWrappers : public CyObject, public virtual IyDockHostWrappers {
public:
    void InsertBefore(int32_t Index, const Ref<IyDockHostWrapper> &DockHostWrapper) override {
        // Wrappers at Index and behind it move up by one position.
        _DockHostWrappers.insert(_DockHostWrappers.begin() + Index, DockHostWrapper);
    }
    void InsertAfter(int32_t Index, const Ref<IyDockHostWrapper> &DockHostWrapper) override {
        InsertBefore(Index + 1, DockHostWrapper);
    }
    void InsertAtBegin(const Ref<IyDockHostWrapper> &DockHostWrapper) override { InsertBefore(0, DockHostWrapper); }
    void InsertAtEnd(const Ref<IyDockHostWrapper> &DockHostWrapper) override {
        _DockHostWrappers.push_back(DockHostWrapper);
    }
    void Remove(int32_t Index) override;
    bool Find(TyDockHost *DockHost, int32_t &Where) override;
    int32_t getCount() override { return int32_t(_DockHostWrappers.size()); }
    // Index is not checked and must lie in 0 … Count-1.
    Ref<IyDockHostWrapper> getDockHostWrappers(int32_t Index) override { return _DockHostWrappers[Index]; }

private:
    std::vector<Ref<IyDockHostWrapper>> _DockHostWrappers;
};
