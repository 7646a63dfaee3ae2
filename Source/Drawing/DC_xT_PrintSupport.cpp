// The module that links Qt's print support (DC_xT_PrintSupport.h): its one
// export answers the printing the program does.
#include "Drawing/DC_xT_PrintSupport.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <climits>

namespace {

// The caller owns the printer and gives it back through DeletePrinter. A non-empty OutputFileName
// wins: PrinterName is then ignored and the PDF format is set.
QPrinter *NewPrinter(const QString &PrinterName, const QString &OutputFileName) {
    auto *printer = new QPrinter(QPrinter::HighResolution);
    if (!OutputFileName.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(OutputFileName);
    } else {
        printer->setPrinterName(PrinterName);
    }
    return printer;
}

void DeletePrinter(QPrinter *Printer) { delete Printer; }

bool IsValid(const QPrinter *Printer) { return Printer->isValid(); }

// The whole sheet, margins included, while PageRect covers only the part inside the margins; both
// are rounded to whole device pixels.
QRect PaperRect(const QPrinter *Printer) { return Printer->paperRect(QPrinter::DevicePixel).toRect(); }

QRect PageRect(const QPrinter *Printer) { return Printer->pageRect(QPrinter::DevicePixel).toRect(); }

bool Abort(QPrinter *Printer) { return Printer->abort(); }

QString OutputFileName(const QPrinter *Printer) { return Printer->outputFileName(); }

QString PrinterName(const QPrinter *Printer) { return Printer->printerName(); }

void SetDocName(QPrinter *Printer, const QString &Name) { Printer->setDocName(Name); }

// The printer here only carries settings into and out of the dialog; nothing is painted on it, and
// the caller makes the real one from Choice.
bool RunPrintDialog(QWidget *Parent, TyPrintDialogChoice &Choice) {
    QPrinter printer;
    if (!Choice.OutputFileName.isEmpty())
        printer.setOutputFileName(Choice.OutputFileName);
    else if (!Choice.PrinterName.isEmpty())
        printer.setPrinterName(Choice.PrinterName);
    QPrintDialog dialog(&printer, Parent);
    // The document's length is not known here, so the upper limit is left open instead of cutting
    // off the pages a user may enter.
    dialog.setMinMax(1, INT_MAX);
    dialog.setFromTo(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after acceptance, so a cancelled dialog leaves Choice as it was passed in.
    Choice.OutputFileName = printer.outputFileName();
    // File and printer exclude each other: with an output file chosen the printer name comes back
    // empty, which matches the order in which the branches above test them.
    Choice.PrinterName = Choice.OutputFileName.isEmpty() ? printer.printerName() : QString();
    Choice.PageRange = printer.printRange() == QPrinter::PageRange;
    // Both page numbers are copied even when no range was chosen, so they count only while
    // PageRange is true.
    Choice.FromPage = printer.fromPage();
    Choice.ToPage = printer.toPage();
    return true;
}

bool PrinterExists(const QString &PrinterName) {
    return PrinterName.isEmpty() ? !QPrinterInfo::defaultPrinter().isNull()
                                 : !QPrinterInfo::printerInfo(PrinterName).isNull();
}

} // namespace

// C linkage and default visibility keep the symbol findable under the exact text of
// cPrintSupportEntryName; renaming one means renaming the other.
extern "C" __attribute__((visibility("default"))) const TyPrintSupportEntry *TarnwickPrintSupportOpen() {
    // Filled by position, so the order must follow the fields of TyPrintSupportEntry. PaperRect
    // and PageRect share a signature, as do OutputFileName and PrinterName, and the compiler would
    // not notice a swap.
    static const TyPrintSupportEntry entry{&NewPrinter, &DeletePrinter,  &IsValid,        &PaperRect,
                                           &PageRect,   &Abort,          &OutputFileName, &PrinterName,
                                           &SetDocName, &RunPrintDialog, &PrinterExists};
    return &entry;
}
