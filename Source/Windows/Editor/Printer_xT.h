#pragma once
// Printing a document: the job (pages, header with the document's name,
// footer with the page number, page range, cancel through the page event)
// and the layout of one document line in rows that wrap at the right margin,
// painted in the colours of a line colouring.

#include "Collections/Exception_y.h"
#include "Drawing/Canvas_xT.h"
#include "Syntax/LineColoring_y.h"
#include "Text/TextItems_xI.h"

#include <functional>
#include <memory>

class IxPrinter;
class QPrinter;

using TxAbortPrintEvent = std::function<void(IxPrinter *Sender)>;
using TxEndPrintEvent = std::function<void(IxPrinter *Sender)>;
using TxPrintPageEvent = std::function<void(IxPrinter *Sender, int32_t CurrentPage, bool PageVisible, bool &Cancel)>;

// Unwinds a job that the page event cancelled; carries no message.
class EPrintCancelled : public QuintleException {
public:
    EPrintCancelled() : QuintleException(QString()) {}
};

class IxPrinter : public virtual IxObject {
public:
    // Runs the job. A cancel ends it as aborted and returns normally; any
    // other failure aborts it and passes on.
    virtual void Print() = 0;
    virtual void PrintHeader() = 0;
    virtual void PrintFooter() = 0;
    virtual void DoAbortPrint() = 0;
    virtual void DoEndPrint() = 0;
    virtual void DoPrintPage() = 0;
    // The text area in device pixels.
    virtual TyRect getClientRect() = 0;
    virtual bool getMustPrintCurrentPage() = 0;
    virtual TxAbortPrintEvent getOnAbortPrint() = 0;
    virtual void setOnAbortPrint(const TxAbortPrintEvent &Value) = 0;
    virtual TxEndPrintEvent getOnEndPrint() = 0;
    virtual void setOnEndPrint(const TxEndPrintEvent &Value) = 0;
    virtual TxPrintPageEvent getOnPrintPage() = 0;
    virtual void setOnPrintPage(const TxPrintPageEvent &Value) = 0;
};

class TxPrinter : public TxObject, public virtual IxPrinter {
public:
    // FirstPage and LastPage from 1; -1 leaves that end open.
    TxPrinter(const QString &FileName, const Ref<IxCanvas> &Canvas, const Ref<IyLineColoring> &LineColoring,
              const Ref<IxTextItems> &TextItems, int32_t FirstPage, int32_t LastPage, int32_t TabWidth);

    void Print() override;
    // The job a few lines at a time, so that the program stays responsive
    // between them: each call prints whole lines until a page was finished
    // or MaxLines lines were printed, and answers whether lines are left.
    // The last call ends the job as Print does (a cancel as aborted; any
    // other failure aborts it and passes on).
    bool PrintStep(int32_t MaxLines);
    void PrintHeader() override;
    void PrintFooter() override;
    void DoAbortPrint() override;
    void DoEndPrint() override;
    void DoPrintPage() override;
    TyRect getClientRect() override;
    bool getMustPrintCurrentPage() override;
    TxAbortPrintEvent getOnAbortPrint() override { return _OnAbortPrint; }
    void setOnAbortPrint(const TxAbortPrintEvent &Value) override { _OnAbortPrint = Value; }
    TxEndPrintEvent getOnEndPrint() override { return _OnEndPrint; }
    void setOnEndPrint(const TxEndPrintEvent &Value) override { _OnEndPrint = Value; }
    TxPrintPageEvent getOnPrintPage() override { return _OnPrintPage; }
    void setOnPrintPage(const TxPrintPageEvent &Value) override { _OnPrintPage = Value; }

    int32_t getCurrentPage() const { return _CurrentPage; }
    int32_t getCharHeight() const { return _CharHeight; }
    int32_t getXResolution() const { return _XResolution; }
    int32_t getYResolution() const { return _YResolution; }

private:
    void StartPage();
    void EndPage();
    // Ends the document: delivered, or given up after a cancel or failure.
    void EndDoc();
    void AbortDoc();
    // Draws Text centred in the text area with its top at Y.
    void DrawCentred(const QString &Text, int32_t Y);

    QString _FileName;
    Ref<IxCanvas> _Canvas;
    Ref<IyLineColoring> _LineColoring;
    Ref<IxTextItems> _TextItems;
    int32_t _CurrentPage = 0;
    int32_t _FirstPage;
    int32_t _LastPage;
    int32_t _TabWidth;
    int32_t _CharHeight = 0;
    int32_t _CharHeightAscent = 0;
    int32_t _CharHeightDescent = 0;
    int32_t _CharWidth = 0;
    bool _CharWidthFixed = false;
    int32_t _XOrigin = 0;
    int32_t _YOrigin = 0;
    int32_t _XResolution = 96;
    int32_t _YResolution = 96;
    bool _Cancel = false;
    TxAbortPrintEvent _OnAbortPrint;
    TxEndPrintEvent _OnEndPrint;
    TxPrintPageEvent _OnPrintPage;
    // The printer under the canvas, when it is one.
    QPrinter *_Printer = nullptr;
    // Pages begun on the device, and whether the current one is still open.
    int32_t _PagesStarted = 0;
    bool _PageOpen = false;
    // The job between steps: painting on the printer's canvas, the next
    // line and the row position.
    std::unique_ptr<class TxCanvasPaint> _Paint;
    bool _Started = false;
    bool _Ended = false;
    Int64 _NextLine = 1;
    int32_t _X = 0;
    int32_t _Y = 0;
};

class IxLinePrinter : public virtual IxObject {
public:
    virtual void First() = 0;
    virtual void Next() = 0;
    // Moves to a new page when the next row does not fit.
    virtual void Adjust(int32_t &X, int32_t &Y) = 0;
    virtual void Paint(int32_t Y) = 0;
    virtual bool getIsDone() = 0;
};

class TxLinePrinter : public TxObject, public virtual IxLinePrinter {
public:
    // X and Y are the job's running position, updated in place; they must
    // outlive the line printer.
    TxLinePrinter(const Ref<IxPrinter> &Printer, const Ref<IxCanvas> &Canvas, const Ref<IyLineColoring> &LineColoring,
                  int32_t Line, const Ref<IxTextItems> &TextItems, int32_t TabWidth, int32_t CharHeight, int32_t &X,
                  int32_t &Y);

    void First() override;
    void Next() override;
    void Adjust(int32_t &X, int32_t &Y) override;
    void Paint(int32_t Y) override;
    bool getIsDone() override { return _Head == _Tail; }

    int32_t getHead() const { return _Head; }
    int32_t getTail() const { return _Tail; }

private:
    // Characters of the line.
    int32_t Count() const { return int32_t(_dXs.size()) - 1; }
    const char16_t *Text();
    void SkipEmptyItems();

    Ref<IxPrinter> _Printer;
    Ref<IxCanvas> _Canvas;
    Ref<IyLineColoring> _LineColoring;
    int32_t _Line;
    Ref<IxTextItems> _TextItems;
    int32_t *_pXRow;
    int32_t *_pYRow;
    TyArrayOfInteger _dXs;
    // The line's units, read when the printer is made.
    TyLineUnits _Units;
    TyArrayOfInteger _Xs;
    int32_t _CharHeight;
    int32_t _Head = -1;
    int32_t _Tail = -1;
};

// The printer the next job goes to, as the print dialog chose it: a printer
// by name (empty: the system's default), or a PDF file when OutputFileName is
// set. UI thread only.
struct TyPrinterChoice {
    QString PrinterName;
    QString OutputFileName;
};
TyPrinterChoice &CurrentPrinter();
