// Printing the editor's document on the current printer.
#include "Collections/Exception_y.h"
#include "Dialogs/PrintPageNotifier_xT.h"
#include "Drawing/DC_xT.h"
#include "Drawing/ThemeRenderer_y.h"
#include "Windows/Controls/WinControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Printer_xT.h"
#include "Windows/Editor/TextLineColoring_y.h"

#include <QLabel>
#include <QPrinter>

namespace {
// Hides the progress window at the end, whatever happens.
class TyNotifierScope {
public:
    void Show(TxPrintPageNotifier *Notifier) {
        _Notifier = Notifier;
        _Notifier->Show();
        _Notifier->repaint();
    }
    ~TyNotifierScope() {
        if (_Notifier)
            _Notifier->hide();
    }

private:
    TxPrintPageNotifier *_Notifier = nullptr;
};
} // namespace

bool TxEditor::Print(int32_t FirstPage, int32_t LastPage, QString &Error) {
    TyNotifierScope notifierScope;
    Ref<TxPrinter> printer;
    try {
        const TyPrinterChoice &choice = CurrentPrinter();
        const Ref<TxPrinterDC> dc = New<TxPrinterDC>(choice.PrinterName, choice.OutputFileName);
        const Ref<TxCanvas> canvas = New<TxCanvas>(Ref<IxDC>(dc));
        // The editor's font, at the printer's resolution.
        TyFont font = getCanvas()->getFont()->getFont();
        font.Height = CyDPIExpert::AdjustFontHeight(
            dc->getPrinter()->logicalDpiY(), CyDPIExpert::AntiAdjustFontHeight(CyDPIExpert::GetDPI(this), font.Height));
        canvas->getFont()->setFont(font);

        TxPrintPageNotifier *notifier = PrintPageNotifier();
        notifier->lblFileName->setText(getCaptionShortUSER());
        notifier->lblPrinterName->setText(choice.OutputFileName.isEmpty() ? dc->getPrinter()->printerName()
                                                                          : choice.OutputFileName);
        notifierScope.Show(notifier);

        const Ref<IxTextItems> textItems = getTextItems();
        const Ref<IyLineColoring> coloring = ThemeRenderer()->getDarkMode()
                                                 ? Ref<IyLineColoring>(New<CyTextLineColoringBlackOnWhite>(textItems))
                                                 : _LineColoring;
        printer = New<TxPrinter>(QStringLiteral("Tarnwick: ") + getCaptionShortUSER(), canvas, coloring, textItems,
                                 FirstPage, LastPage, _TabWidth);
        printer->setOnAbortPrint([this, notifier](IxPrinter *) { notifier->AbortPrintEvent(this); });
        printer->setOnEndPrint([this, notifier](IxPrinter *) { notifier->EndPrintEvent(this); });
        printer->setOnPrintPage([this, notifier](IxPrinter *, int32_t CurrentPage, bool PageVisible, bool &Cancel) {
            notifier->PrintPageEvent(this, CurrentPage, PageVisible, Cancel);
        });
    } catch (const std::exception &E) {
        Error = GetExceptionMessage(E);
        return false;
    }
    // A cancel ends the job inside Print; anything that still leaves it is a
    // failure the user must hear of, not a finished print.
    try {
        printer->Print();
    } catch (const std::exception &E) {
        Error = GetExceptionMessage(E);
        return false;
    }
    return true;
}
