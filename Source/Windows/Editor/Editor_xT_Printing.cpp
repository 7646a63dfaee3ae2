// Printing the editor's document on the current printer.
#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/WinControl_y.h"
#include "Dialogs/PrintPageNotifier_xT.h"
#include "Drawing/DC_xT.h"
#include "Drawing/DC_xT_PrintSupport.h"
#include "Drawing/ThemeRenderer_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Printer_xT.h"
#include "Windows/Editor/TextLineColoring_y.h"

#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QTimer>

namespace {

const ResourceString SAlreadyPrinting("Editor_xT", "The document is being printed.");

// Lines printed between two turns of the event loop when no page ends
// sooner: small enough that a click on Cancel is answered at once.
constexpr int32_t cPrintStepLines = 200;

// One job: its steps run on the event loop, so the program never waits in a
// loop of its own; the editor counts as printing until the job ends.
class TyEditorPrintJob : public QObject {
public:
    // Ended runs once the job is over, before Done.
    TyEditorPrintJob(TxEditor *Editor, const Ref<TxPrinter> &Printer, TxPrintPageNotifier *Notifier,
                     std::function<void()> Ended, std::function<void(const QString &)> Done)
        : QObject(Editor), _Printer(Printer), _Notifier(Notifier), _Ended(std::move(Ended)), _Done(std::move(Done)) {}

    void Next() {
        QTimer::singleShot(0, this, [this] { Step(); });
    }

private:
    void Step() {
        QString error;
        try {
            if (_Printer->PrintStep(cPrintStepLines)) {
                Next();
                return;
            }
        } catch (const std::exception &E) {
            // Anything but a cancel is a failure the user must hear of, not
            // a finished print.
            error = GetExceptionMessage(E);
            if (_Notifier)
                _Notifier->hide();
        }
        _Ended();
        if (_Done)
            _Done(error);
        deleteLater();
    }

    Ref<TxPrinter> _Printer;
    QPointer<TxPrintPageNotifier> _Notifier;
    std::function<void()> _Ended;
    std::function<void(const QString &)> _Done;
};

} // namespace

bool TxEditor::Print(int32_t FirstPage, int32_t LastPage, QString &Error,
                     std::function<void(const QString &Error)> Done) {
    if (_IsPrinting) {
        // One job at a time: the progress window's modality keeps a second
        // one from being asked for by the user.
        Error = SAlreadyPrinting.get();
        return false;
    }
    TxPrintPageNotifier *notifier = PrintPageNotifier();
    Ref<TxPrinter> printer;
    try {
        const TyPrinterChoice &choice = CurrentPrinter();
        const QString job = QStringLiteral("Tarnwick: ") + getCaptionShortUSER();
        const Ref<TxPrinterDC> dc = New<TxPrinterDC>(choice.PrinterName, choice.OutputFileName, job);
        const Ref<TxCanvas> canvas = New<TxCanvas>(Ref<IxDC>(dc));
        // The editor's font, at the printer's resolution.
        TyFont font = getCanvas()->getFont()->getFont();
        font.Height = CyDPIExpert::AdjustFontHeight(
            static_cast<const QPaintDevice *>(dc->getPrinter())->logicalDpiY(),
            CyDPIExpert::AntiAdjustFontHeight(CyDPIExpert::GetDPI(this), font.Height));
        canvas->getFont()->setFont(font);

        notifier->lblFileName->setText(getCaptionShortUSER());
        notifier->lblPrinterName->setText(choice.OutputFileName.isEmpty() ? PrintSupport().PrinterName(dc->getPrinter())
                                                                          : choice.OutputFileName);

        const Ref<IxTextItems> textItems = getTextItems();
        const Ref<IyLineColoring> coloring = ThemeRenderer()->getDarkMode()
                                                 ? Ref<IyLineColoring>(New<CyTextLineColoringBlackOnWhite>(textItems))
                                                 : _LineColoring;
        printer = New<TxPrinter>(job, canvas, coloring, textItems, FirstPage, LastPage, getTabWidth());
        const QPointer<TxPrintPageNotifier> shown(notifier);
        printer->setOnAbortPrint([this, shown](IxPrinter *) {
            if (shown)
                shown->AbortPrintEvent(this);
        });
        printer->setOnEndPrint([this, shown](IxPrinter *) {
            if (shown)
                shown->EndPrintEvent(this);
        });
        printer->setOnPrintPage([this, shown](IxPrinter *, int32_t CurrentPage, bool PageVisible, bool &Cancel) {
            if (shown)
                shown->PrintPageEvent(this, CurrentPage, PageVisible, Cancel);
        });
    } catch (const std::exception &E) {
        Error = GetExceptionMessage(E);
        return false;
    }
    notifier->Show(this);
    _IsPrinting = true;
    const QPointer<TxEditor> self(this);
    const auto ended = [self] {
        if (self)
            self->_IsPrinting = false;
    };
    (new TyEditorPrintJob(this, printer, notifier, ended, std::move(Done)))->Next();
    return true;
}
