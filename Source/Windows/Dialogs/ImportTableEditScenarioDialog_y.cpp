/*
 * Runs the dialog around one table, one writer over it and a set of stale views. A change in a
 * control marks views in that set and restarts a single-shot timer; when it fires, UpdateViews
 * reads the file again if asked, hands the row fields and the template to the writer, and rebuilds
 * the marked views. The header captions, the listed row count and the XML preview all come from
 * that writer, so it has to be set up before any of them is drawn. ShowModal does one full refresh
 * without the timer before the dialog opens. Derived dialogs supply the table, the page index and
 * the row fields.
 */
#include "Windows/Dialogs/ImportTableEditScenarioDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/ListViewW_y.h"
#include "Controls/NoFlicker_y.h"
#include "Dialogs/Delimiters_y.h"
#include "Services/Wait_y.h"
#include "System/Command_xI.h"
#include "Windows/Dialogs/XMLPreviewer_y.h"
#include "Windows/Dialogs/XMLTemplateEditor_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {
const ResourceString SEditScenarioName("ImportTableEditScenarioDialog_y", "Name:");
const ResourceString SEditScenarioEncoding("ImportTableEditScenarioDialog_y", "Encoding:");
const ResourceString SEditScenarioDelimiter("ImportTableEditScenarioDialog_y", "Delimiter:");
const ResourceString SEditScenarioWorksheet("ImportTableEditScenarioDialog_y", "Worksheet:");
const ResourceString SEditScenarioHeaders("ImportTableEditScenarioDialog_y", "Headers in row:");
const ResourceString SEditScenarioDataStarts("ImportTableEditScenarioDialog_y", "Data starts in row:");
const ResourceString SEditScenarioDataEnds("ImportTableEditScenarioDialog_y", "Data ends in row:");
const ResourceString SEditScenarioValues("ImportTableEditScenarioDialog_y", "Values:");
const ResourceString SEditScenarioTemplate("ImportTableEditScenarioDialog_y", "Template:");
const ResourceString SEditScenarioAutomatic("ImportTableEditScenarioDialog_y", "Automatic");
const ResourceString SEditScenarioPreview("ImportTableEditScenarioDialog_y", "Preview:");
const ResourceString SEditScenarioOK("ImportTableEditScenarioDialog_y", "OK");
const ResourceString SEditScenarioCancel("ImportTableEditScenarioDialog_y", "Cancel");
const ResourceString SEditScenarioCut("ImportTableEditScenarioDialog_y", "Cu&t");
const ResourceString SEditScenarioCopy("ImportTableEditScenarioDialog_y", "&Copy");
const ResourceString SEditScenarioPaste("ImportTableEditScenarioDialog_y", "&Paste");

constexpr int cEditScenarioUpdateDelayMS = 750;
constexpr int32_t cEditScenarioPreviewRows = 5;
// For changes that affect how the source itself is read: encoding, delimiter or worksheet.
const TyInvalidViews cAllInvalidViews = TyInvalidViews{TyInvalidView::upReadFile, TyInvalidView::upInputHeaders,
                                                       TyInvalidView::upInputValues, TyInvalidView::upOutputXML};
// Leaves out upReadFile: the row fields only select rows of the table already in memory, so the
// file is not read again for them.
const TyInvalidViews cRowInvalidViews = TyInvalidViews{TyInvalidView::upInputHeaders, TyInvalidView::upInputValues,
                                                       TyInvalidView::upOutputXML};

// Returns the control it was given, so that creating, naming and assigning fit in one expression.
template <class T> T *EditNamed(T *Control, const char *Name) {
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

// Focus may be null for a label that leads to no control, as the preview's does.
TLabelW *EditLabel(QWidget *Owner, const QString &Caption, QWidget *Focus) {
    auto *label = new TLabelW(Owner);
    label->setCaptionW(Caption);
    if (Focus)
        label->setFocusControl(Focus);
    return label;
}

TComboBoxW *EditDropDownList(QWidget *Owner, const char *Name) {
    auto *box = EditNamed(new TComboBoxW(Owner), Name);
    box->setStyle(TComboBoxWStyle::boxDropDownList);
    box->setDropDownCount(32);
    return box;
}

// One line of labelled fields: a label above each.
void EditFieldColumn(QGridLayout *Grid, int Column, const QString &Caption, QWidget *Field, int Width = 121) {
    // The label is created on the field's own parent, so the field must already sit on its page
    // when it comes here. Labels fill grid row 0, fields row 1.
    Field->setMinimumWidth(Width);
    Grid->addWidget(EditLabel(Field->parentWidget(), Caption, Field), 0, Column);
    Grid->addWidget(Field, 1, Column);
}
} // namespace

// The result can be passed in again as the next caption. "Values:" with 5 and 120 is cut at the
// colon and gives "Values(5/120):"; that text with 3 and 80 is cut at the bracket and gives
// "Values(3/80):", so old counts never pile up. A caption with neither sign gives the counts
// alone.
QString ImportTableCountsCaption(const QString &Caption, int32_t A, int32_t B) {
    const qsizetype paren = Caption.indexOf(u'('), colon = Caption.indexOf(u':');
    qsizetype end = -1;
    // With both signs present the earlier one ends the text. With one missing its index is -1, so
    // the larger index is the one that was found; with both missing, end stays -1.
    if (paren >= 0 && colon >= 0)
        end = std::min(paren, colon);
    else
        end = std::max(paren, colon);
    const QString head = end >= 0 ? Caption.left(end) : QString();
    return QStringLiteral("%1(%2/%3):").arg(head).arg(A).arg(B);
}

// S and E are 0-based and E is inclusive, with -1 for no end. In a table of 100 rows with S = 1,
// an open end gives 99 rows, E = 10 gives min(99, 10) = 10, and E = 500 is held to 99. An end
// before the start counts as 0 rows.
int32_t ImportTableDataRowCount(const Ref<IyTableWriter> &Writer) {
    const int32_t S = Writer->getRowDataStarts(), E = Writer->getRowDataEnds(), R = Writer->getRowCount();
    return E == -1 ? R - S : std::min(R - S, std::max(0, E - S + 1));
}

TyImportTableEditScenarioDialog::TyImportTableEditScenarioDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    auto *layout = new QVBoxLayout(this);
    _NameEditW = EditNamed(new TEditW(this), "NameEditW");
    layout->addWidget(EditLabel(this, SEditScenarioName, _NameEditW));
    _NameEditW->setMinimumWidth(377);
    auto *nameRow = new QHBoxLayout;
    // The edit and the empty stretch have the same factor, so they share the spare width of the
    // row.
    nameRow->addWidget(_NameEditW, 1);
    nameRow->addStretch(1);
    layout->addLayout(nameRow);

    // The order of addWidget fixes the page numbers: the CSV page is 0 and the worksheet page 1.
    // GetActivePageIndex has to answer with these.
    _PageControlW = EditNamed(new QStackedWidget(this), "PageControlW");
    auto *csvPage = EditNamed(new QWidget(_PageControlW), "PageWStep1");
    auto *csvGrid = new QGridLayout(csvPage);
    csvGrid->setContentsMargins(0, 0, 0, 0);
    _CSVEncodingsCB = EditDropDownList(csvPage, "CSVEncodingsCB");
    _CSVDelimitersCB = EditDropDownList(csvPage, "CSVDelimitersCB");
    _CSVRowContainingHeadersEditW = EditNamed(new TEditW(csvPage), "CSVRowContainingHeadersEditW");
    _CSVRowDataStartsEditW = EditNamed(new TEditW(csvPage), "CSVRowDataStartsEditW");
    _CSVRowDataEndsEditW = EditNamed(new TEditW(csvPage), "CSVRowDataEndsEditW");
    EditFieldColumn(csvGrid, 0, SEditScenarioEncoding, _CSVEncodingsCB);
    EditFieldColumn(csvGrid, 1, SEditScenarioDelimiter, _CSVDelimitersCB);
    EditFieldColumn(csvGrid, 2, SEditScenarioHeaders, _CSVRowContainingHeadersEditW);
    EditFieldColumn(csvGrid, 3, SEditScenarioDataStarts, _CSVRowDataStartsEditW);
    EditFieldColumn(csvGrid, 4, SEditScenarioDataEnds, _CSVRowDataEndsEditW);
    // The empty column 5 takes the spare width and keeps the fields together at the left.
    csvGrid->setColumnStretch(5, 1);
    _PageControlW->addWidget(csvPage);

    auto *excelPage = EditNamed(new QWidget(_PageControlW), "PageWStep2");
    auto *excelGrid = new QGridLayout(excelPage);
    excelGrid->setContentsMargins(0, 0, 0, 0);
    _ExcelWorksheetsCB = EditDropDownList(excelPage, "ExcelWorksheetsCB");
    _ExcelRowContainingHeadersEditW = EditNamed(new TEditW(excelPage), "ExcelRowContainingHeadersEditW");
    _ExcelRowDataStartsEditW = EditNamed(new TEditW(excelPage), "ExcelRowDataStartsEditW");
    _ExcelRowDataEndsEditW = EditNamed(new TEditW(excelPage), "ExcelRowDataEndsEditW");
    EditFieldColumn(excelGrid, 0, SEditScenarioWorksheet, _ExcelWorksheetsCB, 249);
    // Column 1 stays free, so the three row fields have the same grid columns, 2 to 4, as on the
    // CSV page.
    EditFieldColumn(excelGrid, 2, SEditScenarioHeaders, _ExcelRowContainingHeadersEditW);
    EditFieldColumn(excelGrid, 3, SEditScenarioDataStarts, _ExcelRowDataStartsEditW);
    EditFieldColumn(excelGrid, 4, SEditScenarioDataEnds, _ExcelRowDataEndsEditW);
    excelGrid->setColumnStretch(5, 1);
    _PageControlW->addWidget(excelPage);
    layout->addWidget(_PageControlW);

    _ValuesListViewW = EditNamed(new TListViewW(this), "ValuesListViewW");
    _ValuesListViewW->setViewStyle(TViewStyle::vsReport);
    _ValuesListViewW->setGridLines(true);
    _ValuesListViewW->setReadOnly(true);
    _ValuesListViewW->setRowSelect(true);
    _ValuesListViewW->setMultiSelect(false);
    _ValuesListViewW->setShowColumnHeaders(true);
    _ValuesListViewW->setAutoSizeColumns(true);
    _ValuesListViewW->setHideSelection(true);
    _ValuesListViewW->setMinimumHeight(144);
    // The label comes after the list because it needs the list as its focus target; the layout
    // calls below still put it above.
    _ValuesLabel = EditNamed(EditLabel(this, SEditScenarioValues, _ValuesListViewW), "ValuesLabel");
    layout->addWidget(_ValuesLabel);
    layout->addWidget(_ValuesListViewW);

    _XMLTemplateEditor = EditNamed(new TyXMLTemplateEditor(this), "XMLTemplateEditor");
    _XMLTemplateEditor->setMinimumHeight(168);
    _AutomaticCB = EditNamed(new TCheckBoxW(this), "AutomaticCB");
    _AutomaticCB->setCaptionW(SEditScenarioAutomatic);
    auto *templateRow = new QHBoxLayout;
    // The focus target is the editor inside the composite control, not the composite itself.
    templateRow->addWidget(EditLabel(this, SEditScenarioTemplate, _XMLTemplateEditor->getEditor()));
    templateRow->addWidget(_AutomaticCB);
    templateRow->addStretch(1);
    layout->addLayout(templateRow);
    layout->addWidget(_XMLTemplateEditor, 1);

    _XMLPreviewer = EditNamed(new TyXMLPreviewer(this), "XMLPreviewer");
    _XMLPreviewer->setMinimumHeight(168);
    _PreviewLabel = EditNamed(EditLabel(this, SEditScenarioPreview, nullptr), "PreviewLabel");
    layout->addWidget(_PreviewLabel);
    layout->addWidget(_XMLPreviewer, 1);

    auto *buttons = new QHBoxLayout;
    _OKButton = EditNamed(new TPushButtonW(this), "OKButton");
    _OKButton->setCaptionW(SEditScenarioOK);
    _OKButton->setDefault(true);
    _CancelButton = EditNamed(new TPushButtonW(this), "CancelButton");
    _CancelButton->setCaptionW(SEditScenarioCancel);
    _CancelButton->setCancel(true);
    buttons->addStretch(1);
    buttons->addWidget(_OKButton);
    buttons->addWidget(_CancelButton);
    layout->addLayout(buttons);

    _UpdateTimer = EditNamed(new QTimer(this), "UpdateTimer");
    _UpdateTimer->setInterval(cEditScenarioUpdateDelayMS);
    // Single shot: one refresh for each burst of changes, and none until something is marked
    // again.
    _UpdateTimer->setSingleShot(true);

    // The lists of the CSV page: supported encodings by name, the
    // delimiters in their order.
    std::map<QString, Cardinal> encodings;
    // The map sorts the names and holds each once; if two supported encodings share a name, the
    // first one keeps its code page.
    const Ref<IyEncodings> table = Encodings();
    for (int32_t i = 0; i < table->getCount(); ++i)
        if (const Ref<IyEncoding> encoding = table->getEncodings(i); encoding->getSupported())
            encodings.emplace(encoding->getName(), encoding->getCodePage());
    // The code page travels with the item as a boxed integer, and getEncoding reads it back from
    // there; the item's position means nothing.
    for (const auto &[name, codePage] : encodings)
        _CSVEncodingsCB->ItemsAdd(name, New<CyInteger>(int32_t(codePage)));
    const Ref<IyDelimiters> delimiters = Delimiters();
    // Each item carries its delimiter character as a boxed value for getDelimiter, so the
    // displayed name can be any text.
    for (int32_t i = 0; i < delimiters->getCount(); ++i)
        _CSVDelimitersCB->ItemsAdd(delimiters->getDelimiters(i)->getName(),
                                   New<CyChar>(delimiters->getDelimiters(i)->getValue()));

    connect(_UpdateTimer, &QTimer::timeout, this, [this] {
        _UpdateTimer->stop();
        UpdateViews();
    });
    _OKButton->OnClick = [this](TWinControlW *) { EndModal(idOK); };
    _CancelButton->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    // OnSelect of each of these lists leads to a new read of the file, since the table's cells may
    // come out differently.
    for (TComboBoxW *box : {_CSVEncodingsCB, _CSVDelimitersCB, _ExcelWorksheetsCB})
        box->OnSelect = [this](TComboBoxW *) { InvalidateViews(cAllInvalidViews); };
    for (TEditW *edit : {_CSVRowContainingHeadersEditW, _CSVRowDataStartsEditW, _CSVRowDataEndsEditW,
                         _ExcelRowContainingHeadersEditW, _ExcelRowDataStartsEditW, _ExcelRowDataEndsEditW})
        edit->OnChange = [this](TEditW *) { InvalidateViews(cRowInvalidViews); };
    // A changed template stops being the automatic one; were the box left checked, the next
    // UpdateViews would replace the text with a generated template.
    _XMLTemplateEditor->setOnTemplateChange([this](QObject *) {
        _AutomaticCB->setChecked(false);
        InvalidateViews(TyInvalidViews{TyInvalidView::upOutputXML});
    });
    // Moving the caret changes no view, so it starts no refresh; it only holds back one that is
    // already waiting.
    _XMLTemplateEditor->setOnCaretMove([this](QObject *) { DelayUpdateViews(); });
    // Checking it again regenerates the template at the next update.
    _AutomaticCB->OnClick = [this](TWinControlW *) {
        // Unchecking needs no refresh, because the template stays as it is.
        if (_AutomaticCB->getChecked())
            InvalidateViews(TyInvalidViews{TyInvalidView::upOutputXML});
    };
    // The editor leaves its context menu event to the control around it.
    _XMLTemplateEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_XMLTemplateEditor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &Position) { ClipboardMenu(Position); });
    resize(811, 699);
}

// Gives the dialog a table and a writer before the first file is read, so the methods that use
// them find both. The row getters are pure virtual in this class, so its own constructor cannot
// call this; a derived constructor can, once its override and the edits exist.
void TyImportTableEditScenarioDialog::ResetTable() {
    _Table = New<CyTableNIL>();
    _TableWriter = New<CyTableWriter>(_Table);
    _TableWriter->setRowContainingHeaders(getRowContainingHeaders());
    _TableWriter->setRowDataStarts(getRowDataStarts());
    _TableWriter->setRowDataEnds(getRowDataEnds());
}

// The menu lives on the stack: exec returns only when it has closed, so the actions and their
// captured editor pointer are no longer needed after that.
void TyImportTableEditScenarioDialog::ClipboardMenu(const QPoint &Position) {
    QMenu menu(this);
    TyXMLTemplateEditor *editor = _XMLTemplateEditor;
    QAction *cut = menu.addAction(SEditScenarioCut.get(), QKeySequence::Cut, [editor] { editor->CutToClipboard(); });
    QAction *copy = menu.addAction(SEditScenarioCopy.get(), QKeySequence::Copy,
                                   [editor] { editor->CopyToClipboard(); });
    QAction *paste = menu.addAction(SEditScenarioPaste.get(), QKeySequence::Paste,
                                    [editor] { editor->PasteFromClipboard(); });
    // The states are asked for each time the menu opens, as selection and clipboard may have
    // changed since.
    cut->setEnabled(editor->CanCutToClipboard());
    copy->setEnabled(editor->CanCopyToClipboard());
    paste->setEnabled(editor->CanPasteFromClipboard());
    menu.exec(editor->mapToGlobal(Position));
}

// Marks add up until a refresh clears them, so a row change followed by a template change still
// rebuilds the headers and values. Every call starts the full delay again: changes at 0 ms and 500
// ms lead to one refresh at about 1250 ms.
void TyImportTableEditScenarioDialog::InvalidateViews(TyInvalidViews InvalidViews) {
    _InvalidViews = _InvalidViews + InvalidViews;
    _UpdateTimer->stop();
    _UpdateTimer->start();
}

// Does nothing while no refresh is waiting; starting the timer here regardless would cause
// refreshes with nothing marked.
void TyImportTableEditScenarioDialog::DelayUpdateViews() {
    if (_UpdateTimer->isActive()) {
        _UpdateTimer->stop();
        _UpdateTimer->start();
    }
}

// The steps depend on each other: the table first, then the writer over it, then the generated
// template, then the writer's settings, and the views last. Without upReadFile the present table
// and writer are reused, so both must exist by then.
void TyImportTableEditScenarioDialog::UpdateViews() {
    // A direct call also takes care of a waiting refresh, which would otherwise run a second time.
    _UpdateTimer->stop();
    TyWaitScope wait;
    // The guard below ends the redraw block on every way out, including an exception from one of
    // the steps.
    BeginNoRedraw(_ValuesListViewW);
    struct TyRedrawAgain {
        QWidget *List;
        ~TyRedrawAgain() { EndNoRedraw(List); }
    } again{_ValuesListViewW};
    if (_InvalidViews.contains(TyInvalidView::upReadFile)) {
        try {
            _Table = CreateTable();
        } catch (const std::exception &) {
            // A file that cannot be read shows as the empty table.
            _Table = New<CyTableNIL>();
        }
        // The old writer belongs to the old table, so a new one is needed whether the read
        // succeeded or fell back to the empty table.
        _TableWriter = New<CyTableWriter>(_Table);
    }
    // While the box is checked the template is generated on every refresh, whatever is marked, so
    // it follows the columns of the table just read.
    if (_AutomaticCB->getChecked())
        _XMLTemplateEditor->setXMLTemplate(CyTableTemplateCreator::CreateTableTemplate(_Table));
    // Set on every refresh, since the writer may be new and would not have the values of the
    // fields. This must come before the views, which ask the writer for headers, row count and
    // XML.
    _TableWriter->setRowContainingHeaders(getRowContainingHeaders());
    _TableWriter->setRowDataStarts(getRowDataStarts());
    _TableWriter->setRowDataEnds(getRowDataEnds());
    _TableWriter->setTemplate(_XMLTemplateEditor->getXMLTemplate());
    if (_InvalidViews.contains(TyInvalidView::upInputHeaders))
        UpdateInputHeaders();
    if (_InvalidViews.contains(TyInvalidView::upInputValues))
        UpdateInputValues();
    if (_InvalidViews.contains(TyInvalidView::upOutputXML))
        UpdateOutputXML();
    // Cleared only after all views are done; if a step throws, the marks remain for the next
    // refresh.
    _InvalidViews = TyInvalidViews();
}

// Fits the number of list columns to the table, then sets every caption. Existing columns are kept
// and only the difference is added or removed at the end: going from 3 to 5 columns appends two.
void TyImportTableEditScenarioDialog::UpdateInputHeaders() {
    TListViewW *list = _ValuesListViewW;
    const int32_t columns = _Table->getColumnCount();
    if (list->getColumnCount() != columns) {
        // Automatic sizing is off while columns come and go; the guard turns it on again at the
        // end of this block, before the state is read below.
        list->setAutoSizeColumns(false);
        struct TyAutoSizeOn {
            TListViewW *List;
            ~TyAutoSizeOn() { List->setAutoSizeColumns(true); }
        } on{list};
        if (list->getColumnCount() > 0)
            list->setColumnWidth(list->getColumnCount() - 1, 100);
        while (list->getColumnCount() < columns)
            list->InsertColumnAtEndIndex();
        while (list->getColumnCount() > columns)
            list->RemoveColumn(list->getColumnCount() - 1);
    }
    // Off again for the captions, then put back to the state found here.
    const bool autoSize = list->getAutoSizeColumns();
    list->setAutoSizeColumns(false);
    struct TyAutoSizeBack {
        TListViewW *List;
        bool AutoSize;
        ~TyAutoSizeBack() { List->setAutoSizeColumns(AutoSize); }
    } back{list, autoSize};
    // The captions come from the writer, not the table, because they depend on the header row set
    // in it.
    for (int32_t i = 0; i < columns; ++i)
        list->setColumnCaption(i, _TableWriter->getHeaders(i));
}

// Fills the list from empty each time. The columns must already match the table, which is why
// UpdateViews brings the headers up to date first.
void TyImportTableEditScenarioDialog::UpdateInputValues() {
    TListViewW *list = _ValuesListViewW;
    list->BeginUpdate();
    list->Clear();
    const int32_t columns = _Table->getColumnCount();
    const int32_t start = getRowDataStarts();
    const int32_t count = _TableWriter->getActualRowCount();
    for (int32_t k = 0; k < count; ++k) {
        // k counts listed rows and j is the table row: with data starting at row 1, the first
        // three items show table rows 1, 2 and 3. The loop ends as soon as j leaves the table, for
        // example when the start field lies beyond its last row.
        const int32_t j = start + k;
        if (j < 0 || j >= _Table->getRowCount())
            break;
        const Ref<IyTableRow> row = _Table->getRows(j);
        TListItem *item = list->InsertRowBefore(nullptr);
        for (int32_t i = 0; i < columns; ++i)
            list->setRowCaption(item, i, row->getCells(i));
    }
    list->EndUpdate();
}

// Both captions get the same pair of counts, each built from the caption currently shown.
void TyImportTableEditScenarioDialog::UpdateOutputXML() {
    int32_t A = 0, B = 0;
    const QString XML = GetXMLPreview(A, B);
    _ValuesLabel->setCaptionW(ImportTableCountsCaption(_ValuesLabel->getCaptionW(), A, B));
    _PreviewLabel->setCaptionW(ImportTableCountsCaption(_PreviewLabel->getCaptionW(), A, B));
    _XMLPreviewer->Preview(XML);
}

QString TyImportTableEditScenarioDialog::GetXMLPreview(int32_t &A, int32_t &B) {
    // The limit has to be set before writing. It stays on the writer afterwards, so getXMLFull
    // sets its own.
    _TableWriter->setMaxRowCount(cEditScenarioPreviewRows);
    QString XML;
    _TableWriter->WriteToXML(XML);
    // A follows the limit just set while B ignores it: with 120 data rows the captions read 5/120.
    A = _TableWriter->getActualRowCount();
    B = ImportTableDataRowCount(_TableWriter);
    return XML;
}

QString TyImportTableEditScenarioDialog::getXMLFull() {
    // Lifts the preview's row limit, which would otherwise cut the result to the first rows; the
    // next GetXMLPreview sets it again.
    _TableWriter->setMaxRowCount(-1);
    QString XML;
    _TableWriter->WriteToXML(XML);
    return XML;
}

// A null QChar stands for no selection, or for an item without a character object.
QChar TyImportTableEditScenarioDialog::getDelimiter() {
    const int32_t index = _CSVDelimitersCB->getItemIndex();
    const Ref<IyObject> object = index >= 0 ? _CSVDelimitersCB->getItemsObjects(index) : nullptr;
    const Ref<IyChar> ch = object.as<IyChar>();
    return ch ? ch->getValue() : QChar();
}

Ref<IyEncoding> TyImportTableEditScenarioDialog::getEncoding() {
    const int32_t index = _CSVEncodingsCB->getItemIndex();
    const Ref<IyObject> object = index >= 0 ? _CSVEncodingsCB->getItemsObjects(index) : nullptr;
    const Ref<IyInteger> codePage = object.as<IyInteger>();
    // Undoes the cast made when the list was filled: the code page was stored as int32_t and goes
    // back to Cardinal for the lookup.
    return codePage ? Encodings()->getEncodingByCodePage(Cardinal(codePage->getValue())) : nullptr;
}

// The index is checked first, so whatever text the box holds without a selected item is not taken
// for a worksheet name.
QString TyImportTableEditScenarioDialog::getWorksheet() {
    return _ExcelWorksheetsCB->getItemIndex() >= 0 ? _ExcelWorksheetsCB->getText() : QString();
}

// The first match wins. Without one the selection is cleared rather than left on an earlier item,
// which would then pass for the wanted one.
void TyImportTableEditScenarioDialog::SelectItemText(TComboBoxW *ComboBox, const QString &Text) {
    for (int32_t i = 0; i < ComboBox->getItemsCount(); ++i)
        if (ComboBox->getItems(i).compare(Text, Qt::CaseInsensitive) == 0) {
            ComboBox->setItemIndex(i);
            return;
        }
    ComboBox->setItemIndex(-1);
}

// Turns the 1-based text into a 0-based row: "1" gives 0 and " 12 " gives 11, while "0", "abc" and
// a blank field give Default. The caller chooses Default to suit the field, such as -1 for no
// header row.
int32_t TyImportTableEditScenarioDialog::GetRowField(TEditW *Edit, int32_t Default) {
    bool ok = false;
    const int32_t n = Edit->getText().trimmed().toInt(&ok);
    return ok && n - 1 >= 0 ? n - 1 : Default;
}

// The reverse of GetRowField for rows from 0 up: row 0 shows as "1". NegativeText should not read
// as a positive number, or GetRowField would return it as a row.
void TyImportTableEditScenarioDialog::SetRowField(TEditW *Edit, int32_t Row, const QString &NegativeText) {
    Edit->setText(Row < 0 ? NegativeText : QString::number(Row + 1));
}

// Drops marks left from an earlier showing, then marks everything and refreshes at once;
// UpdateViews stops the timer that InvalidateViews has just started. The page is chosen before the
// refresh.
void TyImportTableEditScenarioDialog::FormShow() {
    _InvalidViews = TyInvalidViews();
    TyWaitScope wait;
    _PageControlW->setCurrentIndex(GetActivePageIndex());
    IndentPreviewAsTheDocuments(_XMLPreviewer->getEditor());
    InvalidateViews(cAllInvalidViews);
    UpdateViews();
}

// The views are filled before the modal loop begins, so the caller must have set the URL and the
// fields by this point.
int TyImportTableEditScenarioDialog::ShowModal() {
    FormShow();
    return TyDialogWindow::ShowModal();
}

void TyImportTableEditScenarioDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    activateWindow();
    _NameEditW->setFocus();
}

// Keeps a waiting refresh from reading the file and redrawing after the dialog has gone; the marks
// it leaves are dropped by the next FormShow.
void TyImportTableEditScenarioDialog::hideEvent(QHideEvent *Event) {
    _UpdateTimer->stop();
    TyDialogWindow::hideEvent(Event);
}
