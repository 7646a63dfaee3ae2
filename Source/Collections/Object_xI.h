#pragma once
// Root interface of every reference-counted object of the program.

#include <cstdint>

class IxObject {
public:
    // Counting is intrusive: every Ref<> calls these. Both answer -1 while the
    // object is under construction or destruction.
    virtual int32_t _AddRef() = 0;
    virtual int32_t _Release() = 0;

protected:
    virtual ~IxObject() = default;
};
