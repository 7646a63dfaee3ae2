#pragma once
// The line colouring of JSON documents: every line is scanned on its own by
// the JSON scanner, each token is one run. JSON keeps no state across lines
// (no valid token spans a line break), so every saved state is 99.

#include "Coloring/XMLColoring_y.h"
#include "Syntax/LineColoring_y.h"
#include "Syntax/LongLinePoints_y.h"
#include "json/JSONScanner_y.h"

// A JSON text buffer over a line's existing text, without a copy. The text
// must stay alive and unchanged while it is used and end in a U+0000 after
// its Count units.
class CyJSONMemoryEx : public CyObject, public virtual IyJSONMemory {
public:
    CyJSONMemoryEx(const char16_t *Data, int32_t Count) : _Data(Data), _DataCount((Int64(Count) + 1) * 2) {}
    const char16_t *getData() override { return _Data; }
    Int64 getDataCount() override { return _DataCount; }

private:
    const char16_t *_Data;
    Int64 _DataCount;
};

class IyJSONScannerColoring : public virtual IyObject {
public:
    virtual TyItemMarkup GetMarkup(const Ref<IyJSONScanner> &JSONScanner) = 0;
};

// Reads the JSON categories and the editor colour set at every call, so it
// follows scheme changes.
class CyJSONScannerColoring : public CyObject, public virtual IyJSONScannerColoring {
public:
    TyItemMarkup GetMarkup(const Ref<IyJSONScanner> &JSONScanner) override;
};

Ref<IyJSONScannerColoring> JSONScannerColoring();

class CyJSONLineColoring : public CyObject, public virtual IyLineColoring {
public:
    explicit CyJSONLineColoring(const Ref<IxTextItems> &TextItems) : _TextItems(TextItems) {}

    void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) override;
    // A long line is scanned from the token head before Linepos: a token's
    // head is all the scanner needs to go on.
    void FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) override;
    void LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount) override {
        _LongLines.LineEdited(OldUniqueID, NewUniqueID, Head0, OldCount, NewCount);
    }
    void LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                       int32_t NewHead0) override {
        _LongLines.LineTailMoved(OldUniqueID, NewUniqueID, NewCount, OldHead0, NewHead0);
    }
    void Next() override;
    void ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) override;
    void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) override;
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return nullptr; }
    Int64 getStartStackG() override { return 99; }
    Int64 getStartStackS() override { return 99; }
    bool getIsDone() override { return !_JSONScanner; }
    TColor getItemBackgroundColor() override;
    TColor getItemForegroundColor() override;
    TFontStyles getItemStyles() override { return TFontStyles(); }
    int32_t getItemLinepos() override;
    // The editor and the printer never ask for the text of a JSON run.
    const char16_t *getItemText() override { throw CyShouldNeverHappenException(); }
    int32_t getItemTextCount() override;
    Int64 getStackG() override { return 99; }
    Int64 getStackS() override { return 99; }

private:
    Ref<IyJSONMemory> _JSONMemory;
    Ref<IyJSONScanner> _JSONScanner;
    TyJSONToken _JSONToken = jsonBOI;
    Ref<IxTextItems> _TextItems;
    // End of the current line's text, for the runs that reach to it.
    const char16_t *_LineEnd = nullptr;
    // The current line's units, which the scanner reads.
    TyLineUnits _Units;
    // Where the scanner began in its line.
    int32_t _Offset = 0;
    TyLongLinePointsMap _LongLines;

    void Start(const char16_t *Text, int32_t Count, int32_t Offset);
    // Extends the points of the long line Text (Count units) past Head0.
    void WalkLongLine(TyLongLinePoints &Points, Int64 UniqueID, const char16_t *Text, int32_t Count, int32_t Head0);
};
