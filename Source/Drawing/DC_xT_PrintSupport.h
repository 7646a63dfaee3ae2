#pragma once
// Qt's print support, reached through a module of the program's own that
// links it (libtarnwick_printsupport.so, DC_xT_PrintSupport.cpp): the module
// is loaded at the first print or printer check, so a start loads and
// relocates neither it nor the library. Its entries are the printing the
// program does; a printer it makes is a QPrinter, painted on as any paint
// device.

#include <QRect>
#include <QString>

class QPrinter;
class QWidget;

// The printer the system's print dialog starts from and what was chosen there.
struct TyPrintDialogChoice {
    QString PrinterName;
    QString OutputFileName;
    bool PageRange = false;
    int32_t FromPage = 1;
    int32_t ToPage = 1;
};

struct TyPrintSupportEntry {
    // A high-resolution printer: into a PDF file when OutputFileName is
    // given, else to the printer of that name.
    QPrinter *(*NewPrinter)(const QString &PrinterName, const QString &OutputFileName);
    void (*DeletePrinter)(QPrinter *Printer);
    bool (*IsValid)(const QPrinter *Printer);
    // In device pixels.
    QRect (*PaperRect)(const QPrinter *Printer);
    QRect (*PageRect)(const QPrinter *Printer);
    bool (*Abort)(QPrinter *Printer);
    QString (*OutputFileName)(const QPrinter *Printer);
    QString (*PrinterName)(const QPrinter *Printer);
    void (*SetDocName)(QPrinter *Printer, const QString &Name);
    // The system's print dialog over Choice's printer, all pages allowed,
    // "from 1 to 1" proposed; false when it was cancelled.
    bool (*RunPrintDialog)(QWidget *Parent, TyPrintDialogChoice &Choice);
    // Whether the printer of this name exists; without a name, whether a
    // default printer does.
    bool (*PrinterExists)(const QString &PrinterName);
};

inline constexpr char cPrintSupportModuleFile[] = "libtarnwick_printsupport.so";
inline constexpr char cPrintSupportEntryName[] = "TarnwickPrintSupportOpen";

// The entries; raises when the module or Qt's print support cannot be loaded.
const TyPrintSupportEntry &PrintSupport();
