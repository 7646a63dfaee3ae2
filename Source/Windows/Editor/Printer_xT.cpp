/*
 * Lays out lines of text on pages and draws them in their syntax colours, with a header and a
 * footer. Print repeats PrintStep, which gives each line to a TxLinePrinter; that one cuts the
 * line into rows that fit the width, turns the page in Adjust and draws in Paint. It moves the
 * printer's own _X and _Y through pointers, so the position carries over from line to line and
 * from step to step. Pages outside the chosen range are laid out and counted but neither started
 * nor drawn. A cancel in the page event travels as an exception up to PrintStep, which ends the
 * job.
 */
#include "Windows/Editor/Printer_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Drawing/DC_xT.h"
#include "Drawing/DC_xT_PrintSupport.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <climits>

static const ResourceString SPageNumber("Printer_xT", "Page %d");

static constexpr TColor cFrameColor = 8421504; // RGB 128, 128, 128
static constexpr TColor cBlack = 0x000000;

// One choice for the whole process, made at the first call; callers share and change the same
// object.
TyPrinterChoice &CurrentPrinter() {
    static TyPrinterChoice choice;
    return choice;
}

TxPrinter::TxPrinter(const QString &FileName, const Ref<IxCanvas> &Canvas, const Ref<IyLineColoring> &LineColoring,
                     const Ref<IxTextItems> &TextItems, int32_t FirstPage, int32_t LastPage, int32_t TabWidth)
    : _FileName(FileName), _Canvas(Canvas), _LineColoring(LineColoring), _TextItems(TextItems), _FirstPage(FirstPage),
      _LastPage(LastPage), _TabWidth(TabWidth) {
    // Measured first, since getClientRect takes its margins from these sizes.
    _Canvas->FontExtent(_CharHeight, _CharHeightAscent, _CharHeightDescent, _CharWidth, _CharWidthFixed);
    if (const Ref<TxPrinterDC> dc = _Canvas->getDCObject().as<TxPrinterDC>()) {
        _Printer = dc->getPrinter();
        const QRect paper = PrintSupport().PaperRect(_Printer);
        const QRect page = PrintSupport().PageRect(_Printer);
        // How far the printable area lies inside the sheet's left and top edges.
        _XOrigin = page.left() - paper.left();
        _YOrigin = page.top() - paper.top();
        // Through the base the GUI library defines: print support is loaded
        // late, and a checked call on the printer itself would need its type.
        const QPagedPaintDevice *device = _Printer;
        _XResolution = device->logicalDpiX();
        _YResolution = device->logicalDpiY();
    } else if (QPainter *p = _Canvas->getDC(); p && p->device()) {
        _XResolution = p->device()->logicalDpiX();
        _YResolution = p->device()->logicalDpiY();
    }
}

// The text area: three characters' width and height are left free on each side. For characters of
// 10 by 20 on a page of 2000 by 3000 it is 30, 60, 1970, 2940. The header and footer are drawn in
// the margins above and below.
TyRect TxPrinter::getClientRect() {
    const Ref<IxDC> dc = _Canvas->getDCObject();
    const int32_t horzRes = dc->getClientWidth(), vertRes = dc->getClientHeight();
    return TyRect{3 * _CharWidth, 3 * _CharHeight, horzRes - 3 * _CharWidth, vertRes - 3 * _CharHeight};
}

bool TxPrinter::getMustPrintCurrentPage() {
    // -1 leaves that end of the range open: first 2 and last -1 print from page 2 on.
    const int32_t first = _FirstPage == -1 ? 1 : _FirstPage;
    const int32_t last = _LastPage == -1 ? INT_MAX : _LastPage;
    return first <= _CurrentPage && _CurrentPage <= last;
}

void TxPrinter::StartPage() {
    // The printer's first page is open once painting begins, so a new one is asked for from the
    // second on. Started pages are counted, not _CurrentPage: a range that begins at page 3 would
    // otherwise put out an empty sheet first.
    if (_Printer && _PagesStarted > 0)
        static_cast<QPagedPaintDevice *>(_Printer)->newPage();
    ++_PagesStarted;
    _PageOpen = true;
}

// Clears the flag that PrintFooter tests, so a page already closed gets no second footer when a
// cancel arrives.
void TxPrinter::EndPage() { _PageOpen = false; }

void TxPrinter::EndDoc() {
    if (const Ref<TxPrinterDC> dc = _Canvas->getDCObject().as<TxPrinterDC>())
        dc->Finish();
}

void TxPrinter::AbortDoc() {
    const Ref<TxPrinterDC> dc = _Canvas->getDCObject().as<TxPrinterDC>();
    if (!dc)
        return;
    // Qt's PDF and spooling engines cannot withdraw a job; what a cancelled
    // job wrote to a file is removed, so no half document is left behind.
    const bool withdrawn = PrintSupport().Abort(_Printer);
    try {
        dc->Finish();
    } catch (const std::exception &) {
        // The job is being given up; a failure to close it changes nothing.
    }
    const QString written = PrintSupport().OutputFileName(_Printer);
    // Done after Finish, so that the job no longer writes to the file; an empty name means there
    // is none.
    if (!withdrawn && !written.isEmpty())
        QFile::remove(written);
}

void TxPrinter::DrawCentred(const QString &Text, int32_t Y) {
    const TyRect r = getClientRect();
    QSize size;
    _Canvas->TextSize(Text.constData(), int32_t(Text.size()), false, size);
    // With edges 30 and 1970, a text 400 wide starts at 30 + (1940 - 400) / 2 = 800.
    const int32_t x = r.Left + (r.Right - r.Left - size.width()) / 2;
    _Canvas->getFont()->setColor(cBlack);
    _Canvas->DrawText(TyPoint{x, Y}, Text.constData(), int32_t(Text.size()), TA_LEFT | TA_TOP);
}

void TxPrinter::PrintHeader() {
    // Counted before the range test, so skipped pages keep their numbers and the range can be
    // reached.
    ++_CurrentPage;
    if (!getMustPrintCurrentPage())
        return;
    StartPage();
    const TyRect r = getClientRect();
    // With a text area from 60 down and characters 20 high, the name stands at 0 and the rule at
    // 40.
    DrawCentred(_FileName, r.Top - 3 * _CharHeight);
    _Canvas->getPen()->setColor(cFrameColor);
    _Canvas->DrawLine(TyPoint{r.Left, r.Top - _CharHeight}, TyPoint{r.Right, r.Top - _CharHeight});
}

void TxPrinter::PrintFooter() {
    if (!getMustPrintCurrentPage() || !_PageOpen)
        return;
    const TyRect r = getClientRect();
    _Canvas->getPen()->setColor(cFrameColor);
    _Canvas->DrawLine(TyPoint{r.Left, r.Bottom + _CharHeight}, TyPoint{r.Right, r.Bottom + _CharHeight});
    DrawCentred(yString::Format(SPageNumber.get(), {_CurrentPage}), r.Bottom + 2 * _CharHeight);
    EndPage();
}

void TxPrinter::DoPrintPage() {
    if (!_OnPrintPage)
        return;
    // The handler asks for a cancel through _Cancel. The exception then leaves Adjust and the row
    // loop at once, before the next page's header.
    _OnPrintPage(this, _CurrentPage, getMustPrintCurrentPage(), _Cancel);
    if (_Cancel)
        throw EPrintCancelled();
}

void TxPrinter::DoAbortPrint() {
    if (_OnAbortPrint)
        _OnAbortPrint(this);
}

void TxPrinter::DoEndPrint() {
    if (_OnEndPrint)
        _OnEndPrint(this);
}

void TxPrinter::Print() {
    while (PrintStep(INT_MAX)) {
    }
}

// Prints up to MaxLines lines and returns true while lines remain; _NextLine, _X and _Y keep the
// place for the next call. MaxLines has to be at least 1, or a call makes no progress. After the
// job has ended, calls return false and do nothing.
bool TxPrinter::PrintStep(int32_t MaxLines) {
    if (_Ended)
        return false;
    try {
        if (!_Started) {
            _Started = true;
            _Paint = std::make_unique<TxCanvasPaint>(_Canvas.get(), TxGDIs{TxGDI::xBrush, TxGDI::xFont, TxGDI::xPen},
                                                     true);
            PrintHeader();
            const TyRect r = getClientRect();
            _X = r.Left;
            _Y = r.Top;
        }
        const TyRect r = getClientRect();
        const int32_t page = _CurrentPage;
        // The count is read at each step: lines are never read past the
        // document's end.
        const Int64 count = _TextItems->getCount();
        // A page turn also ends the step, but not within a line: the line that caused it is
        // printed to its end first, over several pages if it is that long.
        for (int32_t printed = 0; _NextLine <= count && printed < MaxLines && _CurrentPage == page;
             ++_NextLine, ++printed) {
            _X = r.Left;
            const Ref<TxLinePrinter> linePrinter = New<TxLinePrinter>(Ref<IxPrinter>(this), _Canvas, _LineColoring,
                                                                      int32_t(_NextLine), _TextItems, _TabWidth,
                                                                      _CharHeight, _X, _Y);
            for (linePrinter->First(); !linePrinter->getIsDone(); linePrinter->Next()) {
                // Before Paint, as it may turn the page and move _Y to the top.
                linePrinter->Adjust(_X, _Y);
                linePrinter->Paint(_Y);
            }
        }
        if (_NextLine <= count)
            return true;
        PrintFooter();
    } catch (const EPrintCancelled &) {
        // The page event's cancel: the page it ended is closed already; the
        // job ends as aborted and nothing more is printed.
        _Ended = true;
        _Paint.reset();
        PrintFooter();
        DoAbortPrint();
        AbortDoc();
        return false;
    } catch (...) {
        // Any other failure gives the job up as well, but goes on to the caller, and the abort
        // event is not raised.
        _Ended = true;
        _Paint.reset();
        AbortDoc();
        throw;
    }
    // Set before the event, so a handler that calls PrintStep again gets false. The paint object
    // is released before EndDoc finishes the device.
    _Ended = true;
    _Paint.reset();
    DoEndPrint();
    EndDoc();
    return false;
}

// ---------------------------------------------------------------------------

TxLinePrinter::TxLinePrinter(const Ref<IxPrinter> &Printer, const Ref<IxCanvas> &Canvas,
                             const Ref<IyLineColoring> &LineColoring, int32_t Line, const Ref<IxTextItems> &TextItems,
                             int32_t TabWidth, int32_t CharHeight, int32_t &X, int32_t &Y)
    : _Printer(Printer), _Canvas(Canvas), _LineColoring(LineColoring), _Line(Line), _TextItems(TextItems), _pXRow(&X),
      _pYRow(&Y), _CharHeight(CharHeight) {
    // _Xs holds the edges between characters, one more than there are characters: _Xs[i - 1] is
    // the left edge of character i and _Xs[i] its right edge. For three characters 10 wide they
    // are 0, 10, 20, 30.
    const TxItem *item = _TextItems->getItems(_Line);
    TyArrayOfInt64 xs;
    const char16_t *text = LineText(item, _Units);
    _Canvas->TextExtent(reinterpret_cast<const QChar *>(text), _Units.Count, TabWidth, _dXs, xs);
    // The measure adds entries past the characters; only theirs are kept.
    // The printer works with 32-bit edges.
    _dXs.resize(size_t(item->TextUTF16.Count) + 1);
    _Xs.assign(xs.begin(), xs.begin() + qsizetype(item->TextUTF16.Count) + 1);
}

const char16_t *TxLinePrinter::Text() { return _Units.P; }

// Leaves the colouring on an item that has text, or done.
void TxLinePrinter::SkipEmptyItems() {
    while (!_LineColoring->getIsDone() && _LineColoring->getItemTextCount() == 0)
        _LineColoring->Next();
}

void TxLinePrinter::First() {
    _Head = _Tail = 1;
    const TxItem *item = _TextItems->getItems(_Line);
    _LineColoring->First(_Line, false, item->getStackG(), item->getStackS());
    SkipEmptyItems();
    // Next adds a row's height, so it is taken off here to keep the first row at the present Y.
    // With rows 20 high, Y goes from 60 to 40 and back to 60, and the Next after the row moves it
    // to 80. An empty line skips this and goes from 60 to 80 at once, which leaves a blank row.
    if (Count() > 0)
        *_pYRow -= _CharHeight;
    *_pXRow = -1;
    Next();
}

void TxLinePrinter::Next() {
    const int32_t count = Count();
    const TyRect r = _Printer->getClientRect();
    *_pXRow = -_Xs[size_t(_Tail - 1)];
    *_pYRow += _CharHeight;
    // The new row begins where the last one ended, and the negative X set above makes the edges
    // count from its start. With the area from 30 to 75 and characters 10 wide, _Tail stops at 5,
    // as the fifth would end at 80; the row is characters 1 to 4, and the next starts from X =
    // -40.
    _Head = _Tail;
    while (_Tail <= count && r.Left + *_pXRow + _Xs[size_t(_Tail)] < r.Right)
        ++_Tail;
    // A character wider than the whole text area gets a row of its own, so
    // the rest of the line still prints.
    if (_Tail == _Head && _Tail <= count)
        ++_Tail;
}

void TxLinePrinter::Adjust(int32_t &X, int32_t &Y) {
    const TyRect r = _Printer->getClientRect();
    // A row that ends exactly at the bottom still fits: with the bottom at 2940 and rows 20 high,
    // 2920 is the last Y that stays on the page.
    if (Y + _CharHeight <= r.Bottom)
        return;
    // The footer has to come before the header, which raises the page number the footer prints.
    _Printer->PrintFooter();
    _Printer->DoPrintPage();
    _Printer->PrintHeader();
    X = r.Left;
    Y = r.Top;
    // The page event lets the window repaint, and the editor paints with the
    // same colouring object: put it back on this line (Paint moves on to the
    // row's first item from there).
    const TxItem *item = _TextItems->getItems(_Line);
    _LineColoring->First(_Line, false, item->getStackG(), item->getStackS());
    SkipEmptyItems();
}

// Draws characters _Head to _Tail - 1, cut into runs of one colour. On a skipped page the
// colouring is not moved on; the loop below catches up later.
void TxLinePrinter::Paint(int32_t Y) {
    if (_LineColoring->getIsDone() || !_Printer->getMustPrintCurrentPage())
        return;
    const TyRect r = _Printer->getClientRect();
    const char16_t *text = Text();
    QString run;
    int32_t x = r.Left;
    int32_t c = _Head;
    while (c < _Tail) {
        const int32_t itemEnd = _LineColoring->getItemLinepos() + _LineColoring->getItemTextCount();
        // Passes over items that ended in earlier rows, or goes on to the next one within this
        // row.
        if (c >= itemEnd) {
            _LineColoring->Next();
            SkipEmptyItems();
            if (_LineColoring->getIsDone())
                break;
            continue;
        }
        // An item can reach beyond the row: one over characters 3 to 7 has itemEnd 8, and in a row
        // of 5 to 11 its run is 5 to 7. What lies past _Tail is left for the next row, with the
        // colouring still on that item.
        const int32_t runEnd = std::min(itemEnd, _Tail);
        const int32_t width = _Xs[size_t(runEnd - 1)] - _Xs[size_t(c - 1)];
        // Every run on its own background, the row's first one included.
        const TColor background = _LineColoring->getItemBackgroundColor();
        if (background != clNone) {
            _Canvas->getBrush()->setColor(background);
            _Canvas->getPen()->setColor(background);
            _Canvas->DrawRect(TyRect{x, Y, x + width, Y + _CharHeight}, background);
        }
        _Canvas->getFont()->setColor(_LineColoring->getItemForegroundColor());
        // Tabs are spaces on paper; the measured advances place the rest.
        run = QString::fromUtf16(text + (c - 1), runEnd - c);
        run.replace(QLatin1Char('\t'), QLatin1Char(' '));
        // Both arrays are passed from entry c, which for _Xs is the right edge of the run's first
        // character.
        _Canvas->DrawText(TyPoint{x, Y}, run.constData(), int32_t(run.size()), &_dXs[size_t(c)], &_Xs[size_t(c)]);
        x += width;
        c = runEnd;
    }
}
