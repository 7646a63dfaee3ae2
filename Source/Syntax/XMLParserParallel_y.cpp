/*
 * Computes the state at the head of each line and the line's nesting deltas, chunk by chunk.
 * UpdateAllLines splits the lines with Divide, runs UpdateLines on each chunk at once, and after
 * the join sums the chunk totals and calls Repair per chunk. A chunk's scan only assumes that it
 * begins in the document state; Repair replaces that guess with the real end state of the line
 * before. The chunk's parameter object carries its range in and its total and long lines out.
 */
#include "Syntax/XMLParserParallel_y.h"

#include "Syntax/LineColoring_y.h"
#include "Syntax/RawXMLParser_y.h"
#include "XML/XMLParser_xT.h"

#include <thread>
#include <utility>
#include <vector>

CyXMLParserParam::CyXMLParserParam(const Ref<IxTextItems> &TextItems, Int64 TextItemsIndex, Int64 TextItemsCount)
    : _TextItems(TextItems), _TextItemsIndex(TextItemsIndex), _TextItemsCount(TextItemsCount) {}

void CyXMLParserParallel::Divide(Int64 LineCount, Int64 NrOfTasks, std::vector<Int64> &FirstLines,
                                 std::vector<Int64> &Counts) {
    NrOfTasks = std::max<Int64>(NrOfTasks, 1);
    FirstLines.assign(size_t(NrOfTasks), 0);
    Counts.assign(size_t(NrOfTasks), 0);
    Int64 next = 1, remaining = LineCount;
    for (Int64 k = 0; k < NrOfTasks; ++k) {
        FirstLines[size_t(k)] = next;
        Counts[size_t(k)] = remaining / (NrOfTasks - k);
        next += Counts[size_t(k)];
        remaining -= Counts[size_t(k)];
    }
}

void CyXMLParserParallel::UpdateLines(const Ref<IyXMLParserParam> &Param) {
    const Ref<IxTextItems> items = Param->getTextItems();
    const Int64 first = Param->getTextItemsIndex();
    const Int64 count = Param->getTextItemsCount();
    const Int64 lineCount = items->getCount();
    const Ref<TxXMLParser> parser = New<TxXMLParser>();
    Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
    Int64 sum = 0;
    // The records are contiguous and no one else changes them meanwhile.
    const PxItem records = count > 0 ? items->getItems(first) : nullptr;
    TyLineUnits units;
    for (Int64 line = first; line < first + count; ++line) {
        const PxItem item = records + (line - first);
        // The line's state is set once, stacks and deltas together.
        TyLineState state = item->getState();
        // The saved stacks are the state at the line's head, so they are taken before the scan
        // below moves g and s on to its end.
        state.StackG = g;
        state.StackS = s;
        int32_t delta = 0, deltaMin = 0, deltaMax = 0;
        const char16_t *text = LineText(item, units);
        const bool atDocument = g == XMLParserStackGDocument && s == XMLParserStackSDocument;
        if (units.Count >= TyXMLLongLineScan::cLongLine) {
            // The points come from the same pass: those the fast scan
            // vouches for, then the tokenizer's from the last of them.
            TyXMLLongLineScanned scanned{line, {}};
            if (atDocument) {
                std::vector<CyRawXMLParser::TyPlace> places;
                const bool whole = CyRawXMLParser::ParseXML(text, units.Count, delta, deltaMin, deltaMax, places,
                                                            TyXMLLongLineScan::cSpacing);
                scanned.Scan.Seed(item->UniqueID, units.Count, line == lineCount, places, whole);
            }
            scanned.Scan.Scan(*parser, item->UniqueID, text, units.Count, line == lineCount, g, s, delta, deltaMin,
                              deltaMax);
            Param->getLongLines().push_back(std::move(scanned));
        } else if (!atDocument || !CyRawXMLParser::ParseXML(text, units.Count, delta, deltaMin, deltaMax)) {
            // Reached when the line does not begin in the document state or the fast scan declines
            // it. The tokenizer advances g and s; after a fast scan that succeeds they simply stay
            // at the document state.
            parser->ScanUntilEOL(text, line == lineCount, delta, deltaMin, deltaMax, g, s);
        }
        state.Delta = delta;
        state.DeltaMin = deltaMin;
        state.DeltaMax = deltaMax;
        // An unchanged record is not written again.
        if (!(state == item->getState()))
            item->setState(state);
        sum += delta;
    }
    Param->setTotalDelta(sum);
}

void CyXMLParserParallel::UpdateAllLines(const Ref<IxTextItems> &TextItems, Int64 &TotalDelta, Int64 NrOfTasks,
                                         std::vector<TyXMLLongLineScanned> *LongLines) {
    std::vector<Int64> firstLines, counts;
    Divide(TextItems->getCount(), NrOfTasks, firstLines, counts);
    std::vector<Ref<IyXMLParserParam>> params;
    for (size_t k = 0; k < firstLines.size(); ++k)
        params.push_back(New<CyXMLParserParam>(TextItems, firstLines[k], counts[k]));
    {
        // Each task writes only the records of its own chunk; all are joined
        // before the repairs read across the boundaries.
        std::vector<std::jthread> tasks;
        // Chunk 0 runs on the calling thread, so only the others get a thread. The closing brace
        // of this block destroys the jthreads, which joins them; the totals and records must not
        // be read before that.
        for (size_t k = 1; k < params.size(); ++k)
            tasks.emplace_back([param = params[k]] { UpdateLines(param); });
        UpdateLines(params[0]);
    }
    TotalDelta = 0;
    for (const Ref<IyXMLParserParam> &param : params)
        TotalDelta += param->getTotalDelta();
    // Ascending order matters: a repair starts from the last line of the chunk before, whose
    // record must already be corrected. TotalDelta is adjusted along the way, so it has to hold
    // the full sum by now.
    for (size_t k = 0; k < firstLines.size(); ++k) {
        Int64 repairCount = 0;
        Repair(TextItems, firstLines[k], counts[k], TotalDelta, repairCount);
    }
    if (!LongLines)
        return;
    LongLines->clear();
    // A repair may have given a line another state at its head.
    for (const Ref<IyXMLParserParam> &param : params)
        for (TyXMLLongLineScanned &placed : param->getLongLines()) {
            const PxItem item = TextItems->getItems(placed.Line);
            if (item->getStackG() == XMLParserStackGDocument && item->getStackS() == XMLParserStackSDocument)
                LongLines->push_back(std::move(placed));
        }
}

// Changes lines from StartLine on until a saved head state agrees with the one carried over, or
// the chunk ends. RepairCount tells how many lines were rescanned.
void CyXMLParserParallel::Repair(const Ref<IxTextItems> &TextItems, Int64 StartLine, Int64 LineCount, Int64 &TotalDelta,
                                 Int64 &RepairCount) {
    RepairCount = 0;
    if (StartLine <= 1 || LineCount <= 0)
        return;
    const Ref<IxXMLParser> parser = New<TxXMLParser>();
    const Int64 lineCount = TextItems->getCount();
    const PxItem before = TextItems->getItems(StartLine - 1);
    Int64 g = before->getStackG(), s = before->getStackS();
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    TyLineUnits units;
    // Records keep head states only, so the end state of the line before is found by scanning it
    // again. It is never the last line, hence the false.
    parser->ScanUntilEOL(LineText(before, units), false, delta, deltaMin, deltaMax, g, s);
    for (Int64 line = StartLine; line < StartLine + LineCount; ++line) {
        const PxItem item = TextItems->getItems(line);
        // From an equal head state the rest of the chunk would scan to the results it already has,
        // so the repair can stop.
        if (item->getStackG() == g && item->getStackS() == s)
            return;
        TyLineState state = item->getState();
        state.StackG = g;
        state.StackS = s;
        // The old delta leaves the total before the record is overwritten, and the new one joins
        // it below: a line going from 1 to 0 lowers TotalDelta by 1.
        TotalDelta -= item->getDelta();
        parser->ScanUntilEOL(LineText(item, units), line == lineCount, delta, deltaMin, deltaMax, g, s);
        state.Delta = delta;
        state.DeltaMin = deltaMin;
        state.DeltaMax = deltaMax;
        item->setState(state);
        TotalDelta += delta;
        ++RepairCount;
    }
}
