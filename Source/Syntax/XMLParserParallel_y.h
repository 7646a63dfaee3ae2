#pragma once
// Recompute of the line states of a whole XML document in several tasks:
// consecutive chunks, each scanned from the document-content state by a
// task of its own, then the chunk boundaries repaired in order on the
// calling thread. The result equals one sequential scan.

#include "Syntax/RawXMLParser_y.h"
#include "Syntax/XMLLongLineScan_y.h"
#include "Text/TextItems_xI.h"

#include <vector>

// A line of at least TyXMLLongLineScan::cLongLine units with the restart
// points its scan left.
struct TyXMLLongLineScanned {
    Int64 Line;
    TyXMLLongLineScan Scan;
};

class IyXMLParserParam : public virtual IyObject {
public:
    virtual Ref<IxTextItems> getTextItems() = 0;
    virtual void setTextItems(const Ref<IxTextItems> &Value) = 0;
    virtual Int64 getTextItemsIndex() = 0;
    virtual void setTextItemsIndex(Int64 Value) = 0;
    virtual Int64 getTextItemsCount() = 0;
    virtual void setTextItemsCount(Int64 Value) = 0;
    virtual Int64 getTotalDelta() = 0;
    virtual void setTotalDelta(Int64 Value) = 0;
    // The long lines of the chunk with their restart points.
    virtual std::vector<TyXMLLongLineScanned> &getLongLines() = 0;
};

class CyXMLParserParam : public CyObject, public virtual IyXMLParserParam {
public:
    CyXMLParserParam(const Ref<IxTextItems> &TextItems, Int64 TextItemsIndex, Int64 TextItemsCount);
    Ref<IxTextItems> getTextItems() override { return _TextItems; }
    void setTextItems(const Ref<IxTextItems> &Value) override { _TextItems = Value; }
    Int64 getTextItemsIndex() override { return _TextItemsIndex; }
    void setTextItemsIndex(Int64 Value) override { _TextItemsIndex = Value; }
    Int64 getTextItemsCount() override { return _TextItemsCount; }
    void setTextItemsCount(Int64 Value) override { _TextItemsCount = Value; }
    Int64 getTotalDelta() override { return _TotalDelta; }
    void setTotalDelta(Int64 Value) override { _TotalDelta = Value; }
    std::vector<TyXMLLongLineScanned> &getLongLines() override { return _LongLines; }

private:
    std::vector<TyXMLLongLineScanned> _LongLines;
    Ref<IxTextItems> _TextItems;
    Int64 _TextItemsIndex;
    Int64 _TextItemsCount;
    Int64 _TotalDelta = -1;
};

struct CyXMLParserParallel {
    CyXMLParserParallel() = delete;
    // NrOfTasks below 1 counts as 1. LongLines, when given, receives the
    // long lines that the fast scan read from the document-content state,
    // which their saved state still is, with their restart places.
    static void UpdateAllLines(const Ref<IxTextItems> &TextItems, Int64 &TotalDelta, Int64 NrOfTasks,
                               std::vector<TyXMLLongLineScanned> *LongLines = nullptr);
    static void Repair(const Ref<IxTextItems> &TextItems, Int64 StartLine, Int64 LineCount, Int64 &TotalDelta,
                       Int64 &RepairCount);
    // The chunks: first line and line count of each task.
    static void Divide(Int64 LineCount, Int64 NrOfTasks, std::vector<Int64> &FirstLines, std::vector<Int64> &Counts);
    // One chunk, from the document-content state.
    static void UpdateLines(const Ref<IyXMLParserParam> &Param);
};
