#pragma once
// Creating or changing one import scenario while looking at the file: the
// name, the source settings (a CSV file's encoding and delimiter, or a
// worksheet), the header and data rows and the template. The dialog reads
// the file, lists the headers and rows, and shows the XML the template makes
// of the first rows; refreshes wait 750 ms after the last change. It stores
// nothing: its caller copies the values in and out.

#include "Dialogs/Table_y.h"
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

class QStackedWidget;
class QTimer;
class TCheckBoxW;
class TComboBoxW;
class TEditW;
class TLabelW;
class TListViewW;
class TPushButtonW;
class TyXMLPreviewer;
class TyXMLTemplateEditor;

enum class TyInvalidView : uint8_t { upReadFile, upInputHeaders, upInputValues, upOutputXML };
using TyInvalidViews = TySet<TyInvalidView>;

class TyImportTableEditScenarioDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyImportTableEditScenarioDialog(QWidget *Owner = nullptr);

    // Marks views for the refresh that runs 750 ms after the last request.
    virtual void InvalidateViews(TyInvalidViews InvalidViews);
    // Rebuilds the marked views now.
    virtual void UpdateViews();
    // Postpones a pending refresh.
    virtual void DelayUpdateViews();
    // The table of the file; raises when it cannot be read.
    virtual Ref<IyTable> CreateTable() = 0;
    virtual int32_t GetActivePageIndex() = 0;
    // The preview's XML; A the rows it shows, B the data rows of the table.
    virtual QString GetXMLPreview(int32_t &A, int32_t &B);
    virtual QChar getDelimiter();
    // Null when no encoding is selected.
    virtual Ref<IyEncoding> getEncoding();
    // 0-based rows; -1 for no header row and for up to the last row.
    virtual int32_t getRowContainingHeaders() = 0;
    virtual void setRowContainingHeaders(int32_t RowContainingHeaders) = 0;
    virtual int32_t getRowDataStarts() = 0;
    virtual void setRowDataStarts(int32_t RowDataStarts) = 0;
    virtual int32_t getRowDataEnds() = 0;
    virtual void setRowDataEnds(int32_t RowDataEnds) = 0;
    virtual Ref<IyURL> getURL() { return _URL; }
    virtual void setURL(const Ref<IyURL> &URL) { _URL = URL; }
    virtual QString getWorksheet();
    // The XML of the whole table.
    virtual QString getXMLFull();

    // Selects the first item whose text equals Text without regard to
    // letter case; none when no item does.
    static void SelectItemText(TComboBoxW *ComboBox, const QString &Text);
    // The row edits show 1-based rows: a text that is no integer above 0
    // gives Default; a negative row shows NegativeText.
    static int32_t GetRowField(TEditW *Edit, int32_t Default);
    static void SetRowField(TEditW *Edit, int32_t Row, const QString &NegativeText);

    TEditW *getNameEditW() const { return _NameEditW; }
    QStackedWidget *getPageControlW() const { return _PageControlW; }
    TComboBoxW *getCSVEncodingsCB() const { return _CSVEncodingsCB; }
    TComboBoxW *getCSVDelimitersCB() const { return _CSVDelimitersCB; }
    TEditW *getCSVRowContainingHeadersEditW() const { return _CSVRowContainingHeadersEditW; }
    TEditW *getCSVRowDataStartsEditW() const { return _CSVRowDataStartsEditW; }
    TEditW *getCSVRowDataEndsEditW() const { return _CSVRowDataEndsEditW; }
    TComboBoxW *getExcelWorksheetsCB() const { return _ExcelWorksheetsCB; }
    TEditW *getExcelRowContainingHeadersEditW() const { return _ExcelRowContainingHeadersEditW; }
    TEditW *getExcelRowDataStartsEditW() const { return _ExcelRowDataStartsEditW; }
    TEditW *getExcelRowDataEndsEditW() const { return _ExcelRowDataEndsEditW; }
    TLabelW *getValuesLabel() const { return _ValuesLabel; }
    TListViewW *getValuesListViewW() const { return _ValuesListViewW; }
    TCheckBoxW *getAutomaticCB() const { return _AutomaticCB; }
    TyXMLTemplateEditor *getXMLTemplateEditor() const { return _XMLTemplateEditor; }
    TLabelW *getPreviewLabel() const { return _PreviewLabel; }
    TyXMLPreviewer *getXMLPreviewer() const { return _XMLPreviewer; }
    QTimer *getUpdateTimer() const { return _UpdateTimer; }
    TyInvalidViews getInvalidViews() const { return _InvalidViews; }
    Ref<IyTable> getTable() const { return _Table; }
    Ref<IyTableWriter> getTableWriter() const { return _TableWriter; }

    // Every view read afresh from the file, then the dialog runs.
    int ShowModal() override;

protected:
    void hideEvent(QHideEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    // The writer over a new empty table, set from the row fields; for the
    // variants' constructors.
    void ResetTable();

private:
    void FormShow();
    void UpdateInputHeaders();
    void UpdateInputValues();
    void UpdateOutputXML();
    void ClipboardMenu(const QPoint &Position);

    Ref<IyTable> _Table;
    Ref<IyTableWriter> _TableWriter;
    Ref<IyURL> _URL;
    TyInvalidViews _InvalidViews;

    TEditW *_NameEditW = nullptr;
    QStackedWidget *_PageControlW = nullptr;
    TComboBoxW *_CSVEncodingsCB = nullptr;
    TComboBoxW *_CSVDelimitersCB = nullptr;
    TEditW *_CSVRowContainingHeadersEditW = nullptr;
    TEditW *_CSVRowDataStartsEditW = nullptr;
    TEditW *_CSVRowDataEndsEditW = nullptr;
    TComboBoxW *_ExcelWorksheetsCB = nullptr;
    TEditW *_ExcelRowContainingHeadersEditW = nullptr;
    TEditW *_ExcelRowDataStartsEditW = nullptr;
    TEditW *_ExcelRowDataEndsEditW = nullptr;
    TLabelW *_ValuesLabel = nullptr;
    TListViewW *_ValuesListViewW = nullptr;
    TCheckBoxW *_AutomaticCB = nullptr;
    TyXMLTemplateEditor *_XMLTemplateEditor = nullptr;
    TLabelW *_PreviewLabel = nullptr;
    TyXMLPreviewer *_XMLPreviewer = nullptr;
    TPushButtonW *_OKButton = nullptr;
    TPushButtonW *_CancelButton = nullptr;
    QTimer *_UpdateTimer = nullptr;
};

// "Values:" with the counts 5 and 120 is "Values(5/120):": the caption up to
// its first "(" or ":", then the counts.
QString ImportTableCountsCaption(const QString &Caption, int32_t A, int32_t B);
// The data rows of the writer's whole table, whatever its row limit.
int32_t ImportTableDataRowCount(const Ref<IyTableWriter> &Writer);
