#pragma once
// For each element declaration (by its grammar item's ID), how many of its
// instances are open on the path the sample generator is writing.

#include "Collections/Quintle_y.h"

#include <vector>

class IyXMLFileGeneratorRecursionDepths : public virtual IyObject {
public:
    // An absent ID is first inserted with depth 0.
    virtual void IncreaseDepth(UInt64 ID) = 0;
    virtual void DecreaseDepth(UInt64 ID) = 0;
    // True with the ID's position, or false with where it would go.
    virtual bool Find(UInt64 ID, int32_t &Where) = 0;
    virtual void Insert(int32_t Where, UInt64 ID, int32_t Depth) = 0;
    // 0 for an absent ID, which stays absent.
    virtual int32_t getDepth(UInt64 ID) = 0;
};

class CyXMLFileGeneratorRecursionDepths : public CyObject, public virtual IyXMLFileGeneratorRecursionDepths {
public:
    CyXMLFileGeneratorRecursionDepths();
    void IncreaseDepth(UInt64 ID) override;
    void DecreaseDepth(UInt64 ID) override;
    bool Find(UInt64 ID, int32_t &Where) override;
    void Insert(int32_t Where, UInt64 ID, int32_t Depth) override;
    int32_t getDepth(UInt64 ID) override;
    int32_t getCount() const { return _Count; }
    size_t getCapacity() const { return _IDList.size(); }

private:
    int32_t _Count = 0;
    // Sorted ascending; positions _Count and on are spare capacity.
    std::vector<UInt64> _IDList;
    std::vector<int32_t> _DepthList;
};
