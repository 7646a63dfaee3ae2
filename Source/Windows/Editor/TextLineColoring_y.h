/*
 * Serves a line in the order First, the item getters, Next, with getIsDone turning true after that
 * one step. An empty line still gives one run, with a count of 0. No state passes from one line to
 * the next, so lines can be visited in any order and the EOF and stack arguments of First are
 * ignored. The two classes differ in where the colours come from: the editor's colour set, or
 * constants that need no editor.
 */
#pragma once
// The colouring of text without syntax: every line is one run in the normal
// text colours of the editor's colour set.

#include "Syntax/LineColoring_y.h"

class TxEditor;

class CyTextLineColoring : public CyObject, public virtual IyLineColoring {
public:
    CyTextLineColoring(TxEditor *Editor, const Ref<IxTextItems> &TextItems) : _Editor(Editor), _TextItems(TextItems) {}
    void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) override;
    // The single run covers the whole line, so there is no position to advance.
    void Next() override { _IsDone = true; }
    void ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) override;
    void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) override;
    // Plain text embeds nothing, so callers must be ready for null here and from getXMLParser.
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return nullptr; }
    Int64 getStartStackG() override { return cNotScanned; }
    Int64 getStartStackS() override { return cNotScanned; }
    bool getIsDone() override { return _IsDone; }
    TColor getItemBackgroundColor() override;
    TColor getItemForegroundColor() override;
    TFontStyles getItemStyles() override { return {}; }
    // Line positions count from 1, and the run starts at the first character.
    int32_t getItemLinepos() override { return 1; }
    const char16_t *getItemText() override { return _Text; }
    int32_t getItemTextCount() override { return _Count; }
    Int64 getStackG() override { return cNotScanned; }
    Int64 getStackS() override { return cNotScanned; }

private:
    // Not owned. The colours are fetched through it at each call, so the editor must outlive this
    // object.
    TxEditor *_Editor;
    Ref<IxTextItems> _TextItems;
    // True until First runs, so a loop started without it ends at once.
    bool _IsDone = true;
    const char16_t *_Text = u"";
    TyLineUnits _Units;
    int32_t _Count = 0;
};

// The same runs in black on white: what a document prints as while the
// theme is dark.
class CyTextLineColoringBlackOnWhite : public CyObject, public virtual IyLineColoring {
public:
    explicit CyTextLineColoringBlackOnWhite(const Ref<IxTextItems> &TextItems) : _TextItems(TextItems) {}
    void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) override;
    void Next() override { _IsDone = true; }
    void ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) override;
    void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) override;
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return nullptr; }
    Int64 getStartStackG() override { return cNotScanned; }
    Int64 getStartStackS() override { return cNotScanned; }
    bool getIsDone() override { return _IsDone; }
    // White and black read the same whichever end of the value holds red, so no channel order
    // matters here.
    TColor getItemBackgroundColor() override { return 0xFFFFFF; }
    TColor getItemForegroundColor() override { return 0x000000; }
    TFontStyles getItemStyles() override { return {}; }
    int32_t getItemLinepos() override { return 1; }
    const char16_t *getItemText() override { return _Text; }
    int32_t getItemTextCount() override { return _Count; }
    Int64 getStackG() override { return cNotScanned; }
    Int64 getStackS() override { return cNotScanned; }

private:
    bool _IsDone = true;
    const char16_t *_Text = u"";
    TyLineUnits _Units;
    int32_t _Count = 0;
    Ref<IxTextItems> _TextItems;
};

// The colouring a document prints with: its own, or black on white while
// the theme is dark.
Ref<IyLineColoring> PrintLineColoring(const Ref<IyLineColoring> &EditorLineColoring, const Ref<IxTextItems> &TextItems);
