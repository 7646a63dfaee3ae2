#pragma once
// One line prepared for painting: colour and style cells per character
// position (one more for the line break), filled by the line painters, and
// the iterator over the line's rows whose row painters draw the cells as
// runs on the editor's canvas.

#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/LinePainters_xT.h"
#include "Windows/Editor/WRAP_Values_y.h"

#include <limits>
#include <memory>
#include <string>

class IxCanvas;

// The cell arrays (LinePainters_xT.h), shared by the line canvas, its
// iterator and painters.
using PyLineCells = std::shared_ptr<TyLineCells>;

class IxLineIteratorPainter : public virtual IxObject {
public:
    virtual void First() = 0;
    virtual void Next() = 0;
    // Y0 and Y1: the row band in canvas y.
    virtual void Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) = 0;
    virtual bool getIsDone() = 0;
};

class IxLineIterator : public virtual IxObject {
public:
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual Ref<IxLineIteratorPainter> CreateBackgroundPainter(int32_t Row) = 0;
    virtual Ref<IxLineIteratorPainter> CreateHotLinePainter(int32_t Row) = 0;
    virtual Ref<IxLineIteratorPainter> CreateMarginPainter(int32_t Row) = 0;
    virtual Ref<IxLineIteratorPainter> CreateTextPainter(int32_t Row) = 0;
    virtual Ref<IxLineIteratorPainter> CreateTextStylesPainter(int32_t Row) = 0;
    virtual bool getIsDone() = 0;
    virtual int32_t getRow() = 0;
};

class IxLineCanvas : public virtual IxObject {
public:
    virtual Ref<IxLineIterator> CreateLineIterator() = 0;
    virtual void Paint(const Ref<IxLinePainter> &LinePainter) = 0;
};

class TxLineCanvas : public TxObject, public virtual IxLineCanvas {
public:
    TxLineCanvas(TxEditor *Editor, bool EOF_, int32_t Line, const Ref<IxTextItems> &TextItems, Int64 StackG,
                 Int64 StackS, const Ref<IyWrapInfo> &WrapInfo, int32_t Y, int32_t FirstPartiallyVisibleCharOffset,
                 int32_t LastPartiallyVisibleCharOffset);
    Ref<IxLineIterator> CreateLineIterator() override;
    void Paint(const Ref<IxLinePainter> &LinePainter) override;
    const PyLineCells &getCells() const { return _Cells; }
    TColor getMarginColor() const { return _MarginColor; }

private:
    TxEditor *_Editor;
    bool _EOF;
    int32_t _Line;
    Ref<IxTextItems> _TextItems;
    Int64 _StackG, _StackS;
    TColor _MarginColor = 0;
    PyLineCells _Cells;
    Ref<IyWrapInfo> _WrapInfo;
    // Kept as made; nothing here reads it.
    [[maybe_unused]] int32_t _Y;
    int32_t _FirstPartiallyVisibleCharOffset, _LastPartiallyVisibleCharOffset;
};

// The row painters' shared inputs.
struct TyRowInputs {
    TxEditor *Editor = nullptr;
    Ref<IyEditorColoring> EditorColoring;
    bool IsTextWrapped = false;
    int32_t Line = 0;
    int32_t Row = 0;
    const TyTextUTF16 *TextUTF16 = nullptr;
    Ref<IyWrapInfo> WrapInfo;
    PyLineCells Cells;
    int32_t First = 0, Last = 0;
};

class TxLineIterator : public TxObject, public virtual IxLineIterator {
public:
    TxLineIterator(TxEditor *Editor, int32_t Line, TColor MarginColor, Int64 MarginLeft, Int64 MarginRight,
                   const Ref<IxMarkupSelection> &MarkupSelection, const Ref<IxTextItems> &TextItems,
                   const Ref<IyWrapInfo> &WrapInfo, const PyLineCells &Cells, int32_t FirstPartiallyVisibleCharOffset,
                   int32_t LastPartiallyVisibleCharOffset);
    void First() override { _Row = 0; }
    void Next() override { ++_Row; }
    Ref<IxLineIteratorPainter> CreateBackgroundPainter(int32_t Row) override;
    Ref<IxLineIteratorPainter> CreateHotLinePainter(int32_t Row) override;
    Ref<IxLineIteratorPainter> CreateMarginPainter(int32_t Row) override;
    Ref<IxLineIteratorPainter> CreateTextPainter(int32_t Row) override;
    Ref<IxLineIteratorPainter> CreateTextStylesPainter(int32_t Row) override;
    bool getIsDone() override;
    int32_t getRow() override { return _Row; }

private:
    TyRowInputs Inputs(int32_t Row);
    int32_t _CharHeight;
    TxEditor *_Editor;
    Ref<IyEditorColoring> _EditorColoring;
    int32_t _IndentationInPixels;
    bool _IsTextWrapped;
    int32_t _Line;
    TColor _MarginColor;
    Int64 _MarginLeft, _MarginRight;
    Ref<IxMarkupSelection> _MarkupSelection;
    Ref<IxTextItems> _TextItems;
    Ref<IyWrapInfo> _WrapInfo;
    PyLineCells _Cells;
    int32_t _FirstPartiallyVisibleCharOffset, _LastPartiallyVisibleCharOffset;
    int32_t _Row = 0;
};

// Walks the runs of equal cells of one row.
class TxLineIteratorRunPainter : public TxObject, public virtual IxLineIteratorPainter {
public:
    explicit TxLineIteratorRunPainter(const TyRowInputs &Inputs);
    void First() override;
    void Next() override;
    bool getIsDone() override { return _Head == _Tail; }

protected:
    virtual bool SameCell(int32_t A, int32_t B) = 0;
    // The left and right canvas x of the run Head .. Tail - 1.
    Int64 RunLeft();
    Int64 RunRight();
    TyRowInputs _In;
    int32_t _Head = -1;
    int32_t _Tail = -1;
};

class TxLineIteratorBackgroundPainter : public TxLineIteratorRunPainter {
public:
    using TxLineIteratorRunPainter::TxLineIteratorRunPainter;
    void Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) override;

protected:
    bool SameCell(int32_t A, int32_t B) override;
};

class TxLineIteratorTextPainter : public TxLineIteratorRunPainter {
public:
    using TxLineIteratorRunPainter::TxLineIteratorRunPainter;
    void Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) override;

protected:
    bool SameCell(int32_t A, int32_t B) override;
};

class TxLineIteratorTextStylesPainter : public TxLineIteratorRunPainter {
public:
    using TxLineIteratorRunPainter::TxLineIteratorRunPainter;
    void Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) override;

protected:
    bool SameCell(int32_t A, int32_t B) override;
};

class TxLineIteratorOncePainter : public TxObject, public virtual IxLineIteratorPainter {
public:
    void First() override { _IsDone = false; }
    void Next() override { _IsDone = true; }
    bool getIsDone() override { return _IsDone; }

protected:
    bool _IsDone = true;
};

class TxLineIteratorMarginPainter : public TxLineIteratorOncePainter {
public:
    TxLineIteratorMarginPainter(TColor MarginColor, Int64 MarginLeft, Int64 MarginRight, int32_t Row,
                                const Ref<IyWrapInfo> &WrapInfo)
        : _MarginColor(MarginColor), _MarginLeft(MarginLeft), _MarginRight(MarginRight), _Row(Row),
          _WrapInfo(WrapInfo) {}
    void Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) override;

private:
    TColor _MarginColor;
    Int64 _MarginLeft, _MarginRight;
    int32_t _Row;
    Ref<IyWrapInfo> _WrapInfo;
};

class TxLineIteratorHighlightLinePainter : public TxLineIteratorOncePainter {
public:
    TxLineIteratorHighlightLinePainter(TxEditor *Editor, int32_t Line, int32_t Row);
    void Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) override;
    // Whether it paints the row's whole width in a colour of its own (the
    // caret's row where the scheme gives it a background), over what the
    // background and margin painters drew there.
    bool getCoversRow();

private:
    TxEditor *_Editor;
    Ref<IyEditorColoring> _EditorColoring;
    int32_t _Line, _Row;
};

// The indentation guides of one line.
class TxLineIteratorTextIndentationPainter : public TxObject, public virtual IxLineIteratorPainter {
public:
    // Active: the active guide as TyEditorLayout::ActiveGuide finds it.
    TxLineIteratorTextIndentationPainter(TxEditor *Editor, const Ref<IyEditorColoring> &EditorColoring,
                                         int32_t IndentationInPixels, const Ref<IyLineRow> &LineRow,
                                         const TyEditorLayout::TyActiveGuide &Active = {});
    void First() override {}
    void Next() override { _IsDone = true; }
    bool getIsDone() override { return _IsDone; }
    void Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) override;
    // The guides of another line next: the measures of the blanks last met
    // are kept for it.
    void setLineRow(const Ref<IyLineRow> &LineRow) {
        _LineRow = LineRow;
        _IsDone = false;
    }
    // Only the guides from canvas x X0 to X1 are drawn: the others lie
    // outside what is painted.
    void setColumns(Int64 X0, Int64 X1) {
        _X0 = X0;
        _X1 = X1;
    }

private:
    TxEditor *_Editor;
    Ref<IyEditorColoring> _EditorColoring;
    int32_t _IndentationInPixels;
    bool _IsDone = false;
    Int64 _X0 = std::numeric_limits<Int64>::min(), _X1 = std::numeric_limits<Int64>::max();
    Ref<IyLineRow> _LineRow;
    Ref<IxTextItems> _TextItems;
    TyEditorLayout::TyActiveGuide _Active;
    TyLeadingWidths _LeadingWidths;
};
