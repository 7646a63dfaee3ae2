#pragma once
// TxObject, the root class, and Ref<T>, the intrusive reference every
// interface pointer travels in.

#include "Collections/Object_xI.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

class TxObject : public virtual IxObject {
public:
    TxObject() = default;
    TxObject(const TxObject &) = delete;
    TxObject &operator=(const TxObject &) = delete;

    int32_t _AddRef() override;
    int32_t _Release() override;

    // Ends the "under construction" phase; the creation function calls it.
    void _AfterConstruction() { _RefUse.store(true, std::memory_order_release); }
    int32_t getRefCount() const { return _RefCount.load(std::memory_order_acquire); }

protected:
    ~TxObject() override = default;

private:
    std::atomic<int32_t> _RefCount{0};
    std::atomic<bool> _RefUse{false};
};

// Intrusive counted reference to an object or interface.
template <class T> class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T *p) noexcept : _P(p) {
        if (_P)
            static_cast<IxObject *>(_P)->_AddRef();
    }
    Ref(const Ref &o) noexcept : Ref(o._P) {}
    Ref(Ref &&o) noexcept : _P(std::exchange(o._P, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
    Ref(const Ref<U> &o) noexcept : Ref(static_cast<T *>(o.get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
    Ref(Ref<U> &&o) noexcept : _P(static_cast<T *>(o.detach())) {}
    ~Ref() {
        if (_P)
            static_cast<IxObject *>(_P)->_Release();
    }

    Ref &operator=(const Ref &o) noexcept {
        Ref(o).swap(*this);
        return *this;
    }
    Ref &operator=(Ref &&o) noexcept {
        Ref(std::move(o)).swap(*this);
        return *this;
    }
    Ref &operator=(std::nullptr_t) noexcept {
        Ref().swap(*this);
        return *this;
    }

    T *get() const noexcept { return _P; }
    T *operator->() const noexcept { return _P; }
    T &operator*() const noexcept { return *_P; }
    explicit operator bool() const noexcept { return _P != nullptr; }
    void swap(Ref &o) noexcept { std::swap(_P, o._P); }
    // Gives up the count without releasing it (for moves between types).
    T *detach() noexcept { return std::exchange(_P, nullptr); }

    // "Supports" cast: a reference to the same object as U, or null.
    template <class U> Ref<U> as() const { return Ref<U>(_P ? dynamic_cast<U *>(_P) : nullptr); }
    template <class U> bool supports() const { return _P && dynamic_cast<U *>(_P) != nullptr; }

    // The object's identity, the same whatever interface reaches it.
    const void *identity() const noexcept {
        return _P ? dynamic_cast<const void *>(static_cast<const IxObject *>(_P)) : nullptr;
    }

    friend bool operator==(const Ref &a, const Ref &b) noexcept { return a.identity() == b.identity(); }
    friend bool operator==(const Ref &a, std::nullptr_t) noexcept { return a._P == nullptr; }

private:
    T *_P = nullptr;
};

// Creation function: runs the constructor chain with counting off, then turns
// counting on and hands out the first counted reference. A constructor that
// throws leaves nothing behind.
template <class T, class... A> Ref<T> New(A &&...args) {
    T *p = new T(std::forward<A>(args)...);
    p->_AfterConstruction();
    return Ref<T>(p);
}

template <class T> struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T> &r) const noexcept { return std::hash<const void *>()(r.identity()); }
};
