#include "Windows/Editor/Editor_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/WinControlW_y.h"
#include "Drawing/Clipboard_y.h"
#include "IO/MemoryFixed_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLGUI_y.h"
#include "Services/Wait_y.h"
#include "Syntax/DTDLineColoring_y.h"
#include "Syntax/JSONLineColoring_y.h"
#include "Syntax/XMLLineColoring_y.h"
#include "Text/EditorReplacer_xT.h"
#include "Text/EditorSearcher_xT.h"
#include "Text/TextItems_xT.h"
#include "Text/TextListIterator_y.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"
#include "Windows/Editor/EditorDragDrop_xT.h"
#include "Windows/Editor/EditorFiletypeSwitch_xT.h"
#include "Windows/Editor/EditorPaint_xT.h"
#include "Windows/Editor/EditorXMLExpert_xT.h"
#include "Windows/Editor/FoldingServices_y.h"
#include "Windows/Editor/Gutter_xT.h"
#include "Windows/Editor/IndentationDetector_y.h"
#include "Windows/Editor/TextLineColoring_y.h"
#include "Windows/Editor/XMLSmartCompletion_y.h"
#include "XML/Filetype_y.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace {

const ResourceString SUntitled("Editor_xT", "Untitled");

// A whole text from this length on is big enough for its pages to be asked
// for in one go.
constexpr Int64 cFullTextPrefaultUnits = Int64(1) << 20;

// The URL of a file of the program folder.
Ref<IyURL> ProgramFolderURL(const QString &FileName) {
    return PathOrURLToIyURL(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(FileName));
}

// The editor's window as its layout sees it.
class TyEditorLayoutWindowOf final : public TyEditorLayoutWindow {
public:
    explicit TyEditorLayoutWindowOf(TxEditor &Editor) : _Editor(Editor) {}
    Ref<IxCanvas> getCanvas() override { return _Editor.getCanvas(); }
    Int64 getClientWidth() override { return _Editor.getClientWidth(); }
    Int64 getClientHeight() override { return _Editor.getClientHeight(); }
    Int64 getWindowLeft() override { return _Editor.getWindowLeft(); }
    Int64 getWindowTop() override { return _Editor.getWindowTop(); }
    void ScrollHorzTo(Int64 X) override { _Editor.ScrollHorzTo(X); }
    void ScrollVertTo(Int64 Y) override { _Editor.ScrollVertTo(Y); }
    TyResolution getResolution() override {
        return {_Editor.logicalDpiX(), _Editor.logicalDpiY(), _Editor.devicePixelRatioF()};
    }

private:
    TxEditor &_Editor;
};

} // namespace

// ---------------------------------------------------------------------------
// Construction

TxEditor::TxEditor(QWidget *Owner)
    : TxControl(Owner), _FiletypeSwitch(std::make_unique<TxEditorFiletypeSwitch>(this)),
      _Paint(std::make_unique<TxEditorPaint>(this)), _DragDrop(std::make_unique<TxEditorDragDrop>(this)) {
    _GUID = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    Ref<TxMarkupDocument> document = New<TxMarkupDocument>();
    _MarkupDocument = document;
    _MarkupSelection = _MarkupDocument->CreateMarkupSelection();
    _MarkupSelection->setOnLoadBinary([this](IxObject *Sender) { LoadBinaryEvent(Sender); });
    _MarkupSelection->setOnLoadBufferedInputStream(
        [this](IxObject *Sender, const Ref<IyURL> &URL) { LoadBufferedInputStreamEvent(Sender, URL); });
    _MarkupSelection->setOnLoadTemplate([this](IxObject *Sender, const Ref<IyURL> &URL, bool Check, bool Format,
                                               TyXMLFormattingOptions F, TyXMLLayoutOptions L, bool UseStartPoint) {
        LoadTemplateEvent(Sender, URL, Check, Format, F, L, UseStartPoint);
    });
    _MarkupSelection->setOnLoadText([this](IxObject *Sender) { LoadTextEvent(Sender); });
    _MarkupSelection->setOnLoadURL([this](IxObject *Sender) { LoadURLEvent(Sender); });
    _MarkupSelection->setOnSave([this](IxObject *Sender) { SaveEvent(Sender); });
    _MarkupSelection->setOnBeforeText(
        [this](IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &MPMax) {
            BeforeTextEvent(Sender, MPMin, MPMax);
        });
    _MarkupSelection->setOnText(
        [this](IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
               const Ref<IxMarkupPoint> &NewMPMax,
               Int64 OldRowCount) { TextEvent(Sender, MPMin, OldMPMax, NewMPMax, OldRowCount); });
    _MarkupSelection->setOnBeforeLines(
        [this](IxObject *, std::span<const TxEditedLine> Lines) { BeforeLinesEvent(Lines); });
    _MarkupSelection->setOnLines([this](IxObject *, std::span<const TxEditedLine> Lines) { LinesEvent(Lines); });
    _MarkupSelection->setOnDent([this](IxObject *, int32_t Line, const Ref<IyFastStringList> &Source,
                                       const Ref<IyFastStringList> &Target) { DentEvent(Line, Source, Target); });
    _MarkupSelection->setOnMoveTo([this](IxObject *Sender, const Ref<IxMarkupPoint> &O1, const Ref<IxMarkupPoint> &O2,
                                         const Ref<IxMarkupPoint> &N1,
                                         const Ref<IxMarkupPoint> &N2) { MoveToEvent(Sender, O1, O2, N1, N2); });
    _EditorMarkers = std::make_unique<TyEditorMarkers>(
        _MarkupDocument, [this] { MarkersChangeEvent(_MarkupMarkers.get()); },
        [this](Int64 L1, Int64 L2) { PaintLines(New<CyLine>(L1), New<CyLine>(L2)); });
    _MarkupMarkers = _EditorMarkers->getMarkupMarkers();
    _Lock = document->getLock();
    _UntitledURL = ProgramFolderURL(SUntitled.get() + QStringLiteral(".xml"));
    _Layout = std::make_unique<TyEditorLayout>(_MarkupDocument, std::make_unique<TyEditorLayoutWindowOf>(*this));
    _FoldingService = New<CyFoldingService>(this);
    Ref<TxGutter> gutter = New<TxGutter>(this);
    _Gutter = gutter;
    using F = TyFiletypeID;
    _Gutter->Add(New<TxGutterLineNumberItem>(
        this, TySetOfFiletypeID{F::idDTD, F::idHTML, F::idJSON, F::idRelaxNCSchema, F::idText, F::idXML},
        TxMarginOptions{TxMarginOption::moLineNumbers}, TxTextOptions{}));
    _Gutter->Add(New<TxGutterLineValidationIndicatorItem>(
        this, TySetOfFiletypeID{F::idDTD, F::idJSON, F::idRelaxNCSchema, F::idXML}, TxMarginOptions{},
        TxTextOptions{TxTextOption::toXMLErrorBarVisible}));
    _Gutter->Add(New<TxGutterFoldingItem>(this, TySetOfFiletypeID{F::idXML}, TxMarginOptions{},
                                          TxTextOptions{TxTextOption::toFolding}));
    _EditorCMDInterpreterAC = New<TxEditorCMDInterpreterNIL>();
    _EditorCMDInterpreterCC = New<TxEditorCMDInterpreterNIL>();
    _EditorCMDInterpreterED = New<TxEditorCMDInterpreterED>(this);
    _LineColoring = New<CyTextLineColoring>(this, getTextItems());
    _XMLSmartCompletion = New<TxXMLSmartCompletionNIL>();
    _SearchEngines.Renew(this);
    _UpdateTextChangedUniqueCurrentID = _MarkupDocument->getUniqueCurrentID();
    setColorGroup(TyColorGroup::colGroupB);
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(13);
    setFont(f);
    // The window exists from here on: its drop target is registered.
    CreateWnd();
}

TxEditor::~TxEditor() {
    // The selection's handlers point at this window.
    if (_MarkupSelection) {
        _MarkupSelection->setOnLoadBinary(nullptr);
        _MarkupSelection->setOnLoadBufferedInputStream(nullptr);
        _MarkupSelection->setOnLoadTemplate(nullptr);
        _MarkupSelection->setOnLoadText(nullptr);
        _MarkupSelection->setOnLoadURL(nullptr);
        _MarkupSelection->setOnSave(nullptr);
        _MarkupSelection->setOnBeforeText(nullptr);
        _MarkupSelection->setOnText(nullptr);
        _MarkupSelection->setOnBeforeLines(nullptr);
        _MarkupSelection->setOnLines(nullptr);
        _MarkupSelection->setOnDent(nullptr);
        _MarkupSelection->setOnMoveTo(nullptr);
    }
    _EditorMarkers.reset();
}

// ---------------------------------------------------------------------------
// Content

bool TxEditor::CheckReloadFromURLNeeded() { return _MarkupDocument->CheckReloadFromURLNeeded(); }
bool TxEditor::ResetReloadFromURLNeeded() { return _MarkupDocument->ResetReloadFromURLNeeded(); }
bool TxEditor::CheckDeletedFromURL() { return _MarkupDocument->CheckDeletedFromURL(); }

bool TxEditor::LoadBinary(const Ref<IyURL> &BaseURL, const QString &Text) {
    TyWaitScope wait;
    return Exec(NewEditorCMD<TxEditorCommand::cmdLoadBinary>({BaseURL, Text})).toBool();
}

bool TxEditor::LoadBufferedInputStream(const Ref<IyURL> &BaseURL, bool BaseURLIsReal,
                                       const Ref<IyBufferedInputStream> &BufferedInputStream) {
    TyWaitScope wait;
    return Exec(
               NewEditorCMD<TxEditorCommand::cmdLoadBufferedInputStream>({BaseURL, BaseURLIsReal, BufferedInputStream}))
        .toBool();
}

bool TxEditor::LoadTemplate(const Ref<IyURL> &URL, const Ref<IyParameters> &Parameters, bool Check, bool Format,
                            TyXMLFormattingOptions StartXMLFormattingOptions, TyXMLLayoutOptions StartXMLLayoutOptions,
                            const Ref<IyURL> &UntitledURL, bool UseStartPoint, QString &Error) {
    Ref<IxEditorCMD> cmd = NewEditorCMD<TxEditorCommand::cmdLoadTemplate>(
        {URL, Parameters, UntitledURL, Check, Format, StartXMLFormattingOptions, StartXMLLayoutOptions, UseStartPoint});
    Exec(cmd);
    Error = cmd->getError();
    return cmd->getResult();
}

bool TxEditor::LoadText(const Ref<IyURL> &BaseURL, bool BaseURLIsReal, const QString &Text) {
    TyWaitScope wait;
    return Exec(NewEditorCMD<TxEditorCommand::cmdLoadText>({BaseURL, BaseURLIsReal, Text})).toBool();
}

bool TxEditor::LoadText(const QString &Text) { return LoadText(PlaceholderFileURL(), false, Text); }

bool TxEditor::Clear() { return LoadText(QString()); }

TyLoadOutcome TxEditor::LoadURL(const Ref<IyURL> &URL, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    TyWaitScope wait;
    Ref<IxEditorCMD> cmd = NewEditorCMD<TxEditorCommand::cmdLoadURL>({URL, ErrorHandler});
    Exec(cmd);
    return cmd->getLoadOutcome();
}

bool TxEditor::Save(QString &Error) {
    TyWaitScope wait;
    Ref<IxEditorCMD> cmd = NewEditorCMD<TxEditorCommand::cmdSave>();
    Exec(cmd);
    Error = cmd->getError();
    return cmd->getResult();
}

bool TxEditor::SaveAs(const Ref<IyURL> &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL,
                      QString &Error) {
    TyWaitScope wait;
    Ref<IxEditorCMD> cmd = NewEditorCMD<TxEditorCommand::cmdSaveAs>({URL, BOM, Encoding, NL});
    Exec(cmd);
    Error = cmd->getError();
    return cmd->getResult();
}

void TxEditor::ReplaceSelection(const QString &ReplaceWith, bool KeepSelection) {
    TyEditorBlockUpdateScope block(this, {TxEditorBlockUpdate::BlockUpdateCanvas});
    Ref<IxMarkupPoint> min = _MarkupSelection->getMPMin()->Clone();
    _MarkupSelection->setText(ReplaceWith);
    if (KeepSelection)
        _MarkupSelection->MoveTo(min, _MarkupSelection->getMPMax()->Clone());
    block.Done();
}

void TxEditor::AfterLoad() {
    if (OnTextLoaded)
        OnTextLoaded(this);
    _Layout->TextReplaced();
    // A check a key left waiting was for the text before.
    _AfterPaint.Completion = nullptr;
    _SearchEngines.Release();
    CheckFiletypeAfterLoad();
    AutoDetectIndentation();
    UpdateNonVisualGutter();
    update();
}

void TxEditor::LoadBinaryEvent(IxObject *) {
    AfterLoad();
    if (OnLoadBinary)
        OnLoadBinary(this);
}

void TxEditor::LoadBufferedInputStreamEvent(IxObject *, const Ref<IyURL> &UntitledURL) {
    _UntitledURL = UntitledURL;
    AfterLoad();
    if (OnLoadBufferedInputStream)
        OnLoadBufferedInputStream(this);
}

void TxEditor::LoadTemplateEvent(IxObject *, const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                                 TyXMLFormattingOptions StartXMLFormattingOptions,
                                 TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint) {
    _UntitledURL = UntitledURL;
    _SearchEngines.Release();
    CheckFiletypeAfterLoad();
    AutoDetectIndentation();
    int32_t line = 1, linepos = 0;
    {
        const TxEditorBlockUpdates updates{TxEditorBlockUpdate::BlockUpdateCanvas,
                                           TxEditorBlockUpdate::BlockUpdateCaret, TxEditorBlockUpdate::BlockUpdateText};
        TyEditorBlockUpdateScope block(this, updates);
        if (Format && getCanFormatDocument()) {
            const TyXMLFormattingOptions formatting = Options().XMLFormattingOptions;
            const TyXMLLayoutOptions layout = Options().XMLLayoutOptions;
            auto restore = TyScopeGuard([this, formatting, layout] {
                SetOption(&TyEditorOptions::XMLFormattingOptions, formatting);
                SetOption(&TyEditorOptions::XMLLayoutOptions, layout);
            });
            TyXMLFormattingOptions startFormatting = StartXMLFormattingOptions;
            TyXMLLayoutOptions startLayout = StartXMLLayoutOptions;
            if (UseStartPoint) {
                startFormatting += TyXMLFormattingOption::xfoFormatText;
                startLayout -= TyXMLLayoutOption::xloTextInline;
            } else {
                startFormatting -= TyXMLFormattingOption::xfoFormatText;
            }
            startLayout -= TyXMLLayoutOption::xloPreserveVerbatim;
            SetOption(&TyEditorOptions::XMLFormattingOptions, startFormatting);
            SetOption(&TyEditorOptions::XMLLayoutOptions, startLayout);
            bool changed = false;
            QString error;
            // The template loads whether or not it could be formatted.
            FormatDocument(Check, changed, error);
            restore.Done();
        }
        if (UseStartPoint) {
            Ref<IxTextItems> items = getTextItems();
            for (Int64 L = 1; L <= items->getCount() && linepos == 0; ++L) {
                const PxItem item = items->getItems(L);
                const int32_t at = int32_t(TyLineUnits(item->TextUTF16).getView().indexOf(u'|'));
                if (at >= 0) {
                    linepos = at + 1;
                    line = int32_t(L);
                }
            }
        }
        if (linepos > 0) {
            Ref<IxEditorCMDInterpreter> ed = _EditorCMDInterpreterED;
            ed->Exec(NewEditorCMD<TxEditorCommand::cmdSelectDocument>());
            ed->Exec(NewEditorCMD<TxEditorCommand::cmdText>({getFullText().replace(u'|', QString())}));
            ed->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToBeginOfDocument>({false}));
            ed->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToLine>({linepos, line}));
        }
        block.Done();
    }
    UpdateNonVisualGutter();
    UpdateVisualScrollBars(nullptr);
    update();
    if (OnLoadTemplate)
        OnLoadTemplate(this, getLinepos(), line);
}

void TxEditor::LoadTextEvent(IxObject *) {
    AfterLoad();
    if (OnLoadText)
        OnLoadText(this);
}

void TxEditor::LoadURLEvent(IxObject *) {
    AfterLoad();
    if (OnLoadURL)
        OnLoadURL(this);
}

void TxEditor::SaveEvent(IxObject *) {
    CheckFiletypeAfterSave();
    AutoDetectIndentation();
    update();
    if (OnSave)
        OnSave(this);
}

// ---------------------------------------------------------------------------
// Selections and containers

bool TxEditor::Select(int32_t CaretC, int32_t CaretL, int32_t SidekickC, int32_t SidekickL) {
    Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({CaretC, CaretL, SidekickC, SidekickL}));
    return true;
}

bool TxEditor::Select11(int32_t CaretLine, int32_t CaretLinepos, int32_t SidekickLine, int32_t SidekickLinepos) {
    Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo11>({CaretLine, CaretLinepos, SidekickLine, SidekickLinepos}));
    return true;
}

bool TxEditor::SelectTop11(int32_t CaretLine, int32_t CaretLinepos, int32_t SidekickLine, int32_t SidekickLinepos) {
    Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionToTop11>(
        {CaretLine, CaretLinepos, SidekickLine, SidekickLinepos}));
    return true;
}

Ref<IyObject> TxEditor::SaveContainer(int32_t CaretC, int32_t CaretL, int32_t SidekickC, int32_t SidekickL) {
    return _MarkupDocument->CreateMarkupSelection(CaretC, CaretL, SidekickC, SidekickL).as<IyObject>();
}

Ref<IyObject> TxEditor::SaveContainer() { return _MarkupSelection->Clone().as<IyObject>(); }

bool TxEditor::RestoreContainerOK(const Ref<IyObject> &Container) {
    try {
        Ref<IxMarkupSelection> s = Container.as<IxMarkupSelection>();
        if (!s)
            return false;
        const TPoint p1 = s->getMarkupPoint1()->getPoint(), p2 = s->getMarkupPoint2()->getPoint();
        Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionToWithScroll>({p1.X, p1.Y, p2.X, p2.Y, 0}));
        return true;
    } catch (...) {
        // A container that cannot be restored leaves the selection as it was.
        return false;
    }
}

bool TxEditor::RestoreContainerWithoutScroll(const Ref<IyObject> &Container) {
    try {
        Ref<IxMarkupSelection> s = Container.as<IxMarkupSelection>();
        if (!s)
            return false;
        const TPoint p1 = s->getMarkupPoint1()->getPoint(), p2 = s->getMarkupPoint2()->getPoint();
        Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({p1.X, p1.Y, p2.X, p2.Y}));
        return true;
    } catch (...) {
        // As RestoreContainerOK.
        return false;
    }
}

void TxEditor::MoveSelectionToWithScroll(int32_t StartLinepos, int32_t StartLine, int32_t EndLinepos, int32_t EndLine,
                                         int32_t ScrollMode) {
    Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionToWithScroll>(
        {StartLinepos, StartLine, EndLinepos, EndLine, ScrollMode}));
}

void TxEditor::SetDocumentText(const Ref<IxTextListRD> &TextList) {
    _MarkupDocument->setTextInterval(_MarkupDocument->getBeginOfDocument(), _MarkupDocument->getEndOfDocument(),
                                     TextList);
}

void TxEditor::SetDocumentTextScanned(const Ref<IxTextListRD> &TextList) {
    _Edit.TextScanned = true;
    auto end = TyScopeGuard([this] { _Edit.TextScanned = false; });
    SetDocumentText(TextList);
}

void TxEditor::SetDocumentLinesMoved(const Ref<TxTextList> &Lines, const TyLinesMovedFacts &Facts) {
    auto *const own = dynamic_cast<TxMarkupDocument *>(_MarkupDocument.get());
    _Edit.TextScanned = Facts.Scanned;
    _Edit.MovedLines = Lines.get();
    _Edit.MovedFacts = &Facts;
    auto end = TyScopeGuard([this] {
        _Edit.TextScanned = false;
        _Edit.MovedLines = nullptr;
        _Edit.MovedFacts = nullptr;
    });
    if (own)
        own->setAllLinesMoved(Lines, Facts.Prepared ? Facts.UniqueIDsFrom : 0);
    else
        SetDocumentText(Ref<IxTextListRD>(Lines));
}

const TyLinesMovedFacts *TxEditor::MovedInFacts() {
    // The records moved, not copied, when the list they came in is empty.
    const TyLinesMovedFacts *const facts = _Edit.MovedFacts;
    if (!facts || !facts->Prepared || facts->Lines < 1 || !_Edit.MovedLines || _Edit.MovedLines->getCount() != 0 ||
        getTextItems()->getCount() != facts->Lines)
        return nullptr;
    return facts;
}

// ---------------------------------------------------------------------------
// Commands
//
// The chain has one order, AC, CC, ED (auto completion, code completion,
// editing), for every pass. A key goes to the first interpreter that maps it
// to more than cmdNone; the auto-completion interpreter maps none, so an open
// completion list takes its keys before the editor does. Exec runs each
// interpreter's Exec, then each one's ExecAfter (the completion interpreters
// not in a read-only editor), all inside one block update, the only bracket
// of the command: for a text its text block is part of that bracket and
// closes between the two passes.
// One keystroke asks each interpreter once to map and once to execute:
// - a key that types text with neither Ctrl nor Alt held is mapped by its
//   character alone (MapKeyPress): its key-down maps to nothing;
// - a key that types nothing is mapped once (MapKeyDown): the answer that
//   made the window keep the key from the shortcuts (WantsKey) is the one
//   its press executes;
// - a release is mapped (MapKeyUp) only while the links show.
// The interpreters count what they are asked (TyEditorCMDInterpreterAsks).

const std::array<Ref<IxEditorCMDInterpreter> TxEditor::*, 3> TxEditor::EditorCMDChain = {
    &TxEditor::_EditorCMDInterpreterAC, &TxEditor::_EditorCMDInterpreterCC, &TxEditor::_EditorCMDInterpreterED};

Ref<IxEditorCMD> TxEditor::MapKey(const std::function<Ref<IxEditorCMD>(IxEditorCMDInterpreter &)> &Ask) {
    // An open list maps keys of its own.
    RunCompletionAfterPaint();
    for (const auto field : EditorCMDChain) {
        const Ref<IxEditorCMDInterpreter> interpreter = this->*field;
        if (Ref<IxEditorCMD> answer = Ask(*interpreter); answer && answer->getCommand() != TxEditorCommand::cmdNone)
            return answer;
    }
    return NewEditorCMD<TxEditorCommand::cmdNone>();
}

Ref<IxEditorCMD> TxEditor::MapKeyDown(uint16_t CharCode, TShiftState Keys) {
    return MapKey([&](IxEditorCMDInterpreter &I) { return I.MapKeyDown(CharCode, Keys); });
}

Ref<IxEditorCMD> TxEditor::MapKeyUp(uint16_t CharCode, TShiftState Keys) {
    return MapKey([&](IxEditorCMDInterpreter &I) { return I.MapKeyUp(CharCode, Keys); });
}

Ref<IxEditorCMD> TxEditor::MapKeyPress(QChar Ch, TShiftState Keys) {
    return MapKey([&](IxEditorCMDInterpreter &I) { return I.MapKeyPress(Ch, Keys); });
}

TyVariant TxEditor::Exec(const Ref<IxEditorCMD> &EditorCMD) { return ExecInBlock(EditorCMD, false); }

TyVariant TxEditor::ExecInBlock(const Ref<IxEditorCMD> &EditorCMD, bool Typed) {
    const TxEditorCommand command = EditorCMD->getCommand();
    if (command == TxEditorCommand::cmdNone || command == TxEditorCommand::cmdUnknown)
        return {};
    RunCompletionAfterPaint();
    using B = TxEditorBlockUpdate;
    TxEditorBlockUpdates updates{B::BlockUpdateCanvas, B::BlockUpdateCaret, B::BlockUpdateTextChanged};
    // Text is one undo step; an enclosing block names it, else typing does.
    if (Typed || command == TxEditorCommand::cmdText)
        updates += B::BlockUpdateUndoRedo;
    // This is the text's only bracket: its text block holds back repaints
    // and scroll bars until the edit is done, and closes before the
    // after-pass, whose completions place themselves at the new caret.
    const bool text = command == TxEditorCommand::cmdText && !getIsReadOnly();
    if (text)
        updates += B::BlockUpdateText;
    // Declared before the block's end, so that the end still counts as the
    // typed key's.
    const bool typedKey = std::exchange(_AfterPaint.TypedKey, Typed && isVisible());
    auto typedKeyEnds = TyScopeGuard([this, typedKey] { _AfterPaint.TypedKey = typedKey; });
    BeginBlockUpdate(updates, Typed ? QStringLiteral("Typing") : QString());
    TxEditorBlockUpdates open = updates;
    auto end = TyScopeGuard([this, &open] { EndBlockUpdate(open); });
    Ref<IxEditorCMD> cmd = EditorCMD;
    // Read-only is asked before each pass: a command that changes it changes
    // which interpreters the next pass runs.
    // A typed key's completion check (the code-completion interpreter's
    // after-pass) waits for the paint that shows the key; it leaves the
    // command as it is.
    bool checkAfterPaint = false;
    const auto pass = [&](Ref<IxEditorCMD> (IxEditorCMDInterpreter::*Step)(const Ref<IxEditorCMD> &)) {
        const bool completion = !getIsReadOnly();
        for (const auto field : EditorCMDChain) {
            if (!completion && field != &TxEditor::_EditorCMDInterpreterED)
                continue;
            if (Step == &IxEditorCMDInterpreter::ExecAfter && field == &TxEditor::_EditorCMDInterpreterCC && Typed &&
                isVisible()) {
                _AfterPaint.Completion = cmd;
                checkAfterPaint = true;
                continue;
            }
            const Ref<IxEditorCMDInterpreter> interpreter = this->*field;
            cmd = (interpreter.get()->*Step)(cmd);
        }
    };
    // A nested command (a macro's step) runs its reactions at once.
    const bool holds = Typed && isVisible();
    {
        const bool held = std::exchange(_AfterPaint.TypedRowWorkHeld, holds);
        auto restore = TyScopeGuard([this, held] { _AfterPaint.TypedRowWorkHeld = held; });
        try {
            pass(&IxEditorCMDInterpreter::Exec);
        } catch (...) {
            // The typed edit stays: so does what it asked to follow it.
            _AfterPaint.TypedRowWorkHeld = held;
            if (const std::function<void()> work = std::exchange(_AfterPaint.TypedRowWork, {}))
                work();
            throw;
        }
    }
    if (text) {
        open -= B::BlockUpdateText;
        EndBlockUpdate({B::BlockUpdateText});
        // The editing interpreter's own ending could not bring the caret
        // into view while the text block held the rows back.
        if (cmd && cmd->getCommand() == TxEditorCommand::cmdText)
            EnsureCaretIsVisible();
    }
    if (holds)
        RunTypedRowWork();
    pass(&IxEditorCMDInterpreter::ExecAfter);
    UpdateVisualScrollBars(nullptr);
    UpdateVisualCaret();
    if (checkAfterPaint)
        PostAfterPaint();
    // A failing end is the command's failure, told as any other.
    end.Done();
    if (!cmd)
        return {};
    return TyVariant(cmd->getResult());
}

void TxEditor::ExecMoveSelectionTo(int32_t Linepos, int32_t Line, int32_t Linepos2, int32_t Line2) {
    Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({Linepos, Line, Linepos2, Line2}));
}

void TxEditor::ExecText(const QString &Text) { Exec(NewEditorCMD<TxEditorCommand::cmdText>({Text})); }

TyVariant TxEditor::Query(TxEditorQuery Query) {
    switch (Query) {
    case TxEditorQuery::cmdCanCopyToClipboard:
    case TxEditorQuery::cmdCanCutToClipboard:
        return !_MarkupSelection->getIsEmpty();
    case TxEditorQuery::cmdCanPasteFromClipboard:
        return !getIsReadOnly() && ClipboardCanPasteText();
    case TxEditorQuery::cmdCanCopyPathToClipboard:
        return !getPath().isEmpty();
    case TxEditorQuery::cmdCanCopyURLToClipboard:
        return true;
    case TxEditorQuery::cmdCanSelectAll:
        return !getIsBinary();
    case TxEditorQuery::cmdCanUndo:
        return _MarkupSelection->CanUndo();
    case TxEditorQuery::cmdCanRedo:
        return _MarkupSelection->CanRedo();
    }
    throw CyShouldNeverHappenException();
}

void TxEditor::ExecEvent(QObject *, const Ref<IxEditorCMD> &EditorCMD) {
    if (OnExec)
        OnExec(this, EditorCMD);
}

void TxEditor::setEditorCMDInterpreterAC(const Ref<IxEditorCMDInterpreter> &Value) {
    _EditorCMDInterpreterAC = Value ? Value : Ref<IxEditorCMDInterpreter>(New<TxEditorCMDInterpreterNIL>());
}

void TxEditor::setEditorCMDInterpreterCC(const Ref<IxEditorCMDInterpreter> &Value) {
    _EditorCMDInterpreterCC = Value ? Value : Ref<IxEditorCMDInterpreter>(New<TxEditorCMDInterpreterNIL>());
}

Ref<IxMarkupPoint> TxEditor::CreateMarkupPoint(int32_t C, int32_t L) {
    return _MarkupDocument->CreateMarkupPoint(C, L);
}

// ---------------------------------------------------------------------------
// Block updates

namespace {
// The kinds whose outermost begin and end are reported to the event
// properties; the text-changed block never is.
constexpr TxEditorBlockUpdate ReportedBlockUpdates[] = {
    TxEditorBlockUpdate::BlockUpdateCanvas, TxEditorBlockUpdate::BlockUpdateCaret, TxEditorBlockUpdate::BlockUpdateText,
    TxEditorBlockUpdate::BlockUpdateUndoRedo, TxEditorBlockUpdate::BlockUpdateXMLHighlighter};
} // namespace

Ref<IxXMLSmartCompletion> TxEditor::getXMLSmartCompletion() { return _XMLSmartCompletion; }

int32_t &TxEditor::BlockUpdateCounter(TxEditorBlockUpdate Update) {
    using B = TxEditorBlockUpdate;
    switch (Update) {
    case B::BlockUpdateCanvas:
        return _UpdateCanvas;
    case B::BlockUpdateCaret:
        return _UpdateCaret;
    case B::BlockUpdateText:
        return _UpdateText;
    case B::BlockUpdateTextChanged:
        return _UpdateTextChanged;
    case B::BlockUpdateUndoRedo:
        return _UpdateUndoRedo;
    case B::BlockUpdateXMLHighlighter:
        return _UpdateXMLHighlighter;
    }
    throw CyShouldNeverHappenException();
}

void TxEditor::BeginBlockUpdate(TxEditorBlockUpdates Updates, const QString &Name) {
    using B = TxEditorBlockUpdate;
    if (Updates.contains(B::BlockUpdateCanvas)) {
        // The paint event draws the underline and the caret itself; asking
        // for repaints from inside it would paint forever.
        if (_UpdateCanvas == 0 && !getIsPainting()) {
            if (!_AfterPaint.CaretKeptShown)
                getCaret()->Hide();
            getXMLExpert()->Hide();
        }
        ++_UpdateCanvas;
    }
    if (Updates.contains(B::BlockUpdateCaret))
        ++_UpdateCaret;
    if (Updates.contains(B::BlockUpdateUndoRedo)) {
        // Only the outermost block names the undo step.
        if (_UpdateUndoRedo == 0)
            _MarkupDocument->BeginDoBlock(Name);
        ++_UpdateUndoRedo;
    }
    if (Updates.contains(B::BlockUpdateXMLHighlighter))
        ++_UpdateXMLHighlighter;
    if (Updates.contains(B::BlockUpdateText))
        ++_UpdateText;
    if (Updates.contains(B::BlockUpdateTextChanged))
        ++_UpdateTextChanged;
    if (OnBeginBlockUpdate) {
        TxEditorBlockUpdates outermost;
        for (const B kind : ReportedBlockUpdates)
            if (Updates.contains(kind) && BlockUpdateCounter(kind) == 1)
                outermost += kind;
        if (!outermost.isEmpty())
            OnBeginBlockUpdate(this, outermost);
    }
}

void TxEditor::EndBlockUpdate(TxEditorBlockUpdates Updates) {
    using B = TxEditorBlockUpdate;
    // An end without its begin is dropped for that kind: a counter below
    // zero would hold back every later block's deferred work.
    TxEditorBlockUpdates open;
    for (const B kind : {B::BlockUpdateCanvas, B::BlockUpdateCaret, B::BlockUpdateText, B::BlockUpdateTextChanged,
                         B::BlockUpdateUndoRedo, B::BlockUpdateXMLHighlighter})
        if (Updates.contains(kind) && BlockUpdateCounter(kind) > 0)
            open += kind;
    Updates = open;
    // The matching-tag underline is shown when the canvas block ends, unless
    // the caret's update below moves it anyway (which hides the old one).
    bool showExpert = false, caretShown = false;
    if (Updates.contains(B::BlockUpdateCanvas) && --_UpdateCanvas == 0) {
        UpdateVisualGuideLines();
        UpdateVisualGutter();
        if (!getIsPainting()) {
            showExpert = true;
            ShowCaret();
            caretShown = true;
        }
    }
    const bool caretEnds = Updates.contains(B::BlockUpdateCaret) && --_UpdateCaret == 0;
    if (Updates.contains(B::BlockUpdateUndoRedo) && --_UpdateUndoRedo == 0)
        _MarkupDocument->EndDoBlock();
    if (Updates.contains(B::BlockUpdateXMLHighlighter) && --_UpdateXMLHighlighter == 0)
        UpdateHighlighterAfterBlock();
    if (Updates.contains(B::BlockUpdateText) && --_UpdateText == 0) {
        // Whatever the block held back is shown now.
        const std::vector<std::pair<int32_t, int32_t>> lines = std::exchange(_Edit.RepaintPendingLines, {});
        if (_Edit.RepaintPending) {
            _Edit.RepaintPending = false;
            CalcAllRowCount(false, false);
            UpdateNonVisualGutter();
            update();
        } else {
            for (const auto &[lMin, lMax] : lines)
                PaintLines(New<CyLine>(lMin), New<CyLine>(lMax));
        }
        UpdateVisualScrollBars(nullptr);
    }
    if (Updates.contains(B::BlockUpdateTextChanged) && --_UpdateTextChanged == 0) {
        if (_MarkupDocument->getUniqueCurrentID() > _UpdateTextChangedUniqueCurrentID) {
            if (OnTextChanged)
                OnTextChanged(this);
            _UpdateTextChangedUniqueCurrentID = _MarkupDocument->getUniqueCurrentID();
        }
    }
    if (caretEnds && _UpdateText == 0 && _UpdateCaret == 0)
        showExpert = false;
    if (showExpert) {
        _AfterPaint.XMLExpert = true;
        PostAfterPaint();
    }
    if (caretEnds) {
        // A caret just shown at its cell, with nothing run since that could
        // move it, stays where it is: only the underline follows it. (A typed
        // key's row closes such a block on its way to the screen.)
        TxEditorBlockUpdates others = Updates;
        others -= B::BlockUpdateCanvas;
        others -= B::BlockUpdateCaret;
        if (caretShown && others.isEmpty() && _UpdateText == 0 && _UpdateCaret == 0 && _UpdateCanvas == 0)
            MoveXMLExpertAfterPaint();
        else
            UpdateVisualCaret();
    }
    if (OnEndBlockUpdate) {
        TxEditorBlockUpdates outermost;
        for (const B kind : ReportedBlockUpdates)
            if (Updates.contains(kind) && BlockUpdateCounter(kind) == 0)
                outermost += kind;
        if (!outermost.isEmpty())
            OnEndBlockUpdate(this, outermost);
    }
}

// ---------------------------------------------------------------------------
// File type and colouring

// A loaded document's type is found from its name and first lines at once:
// the record the load made is the default one (XML), which would show an XML
// document's bars and folding on a text or JSON document until its first
// lines change.
void TxEditor::CheckFiletypeAfterLoad() { _FiletypeSwitch->Update(true, false); }

void TxEditor::CheckFiletypeAfterSave() { _FiletypeSwitch->AfterSave(); }

void TxEditor::UpdateFiletype() { _FiletypeSwitch->Update(); }

void TxEditor::UpdateFiletype(bool MustUpdate, bool FullFootprint) {
    _FiletypeSwitch->Update(MustUpdate, FullFootprint);
}

bool TxEditor::event(QEvent *Event) {
    if (Event->type() == QEvent::Show && _CaretIntoViewWhenShown)
        // After the layout that the showing starts has given the editor its size.
        QTimer::singleShot(0, this, [this] {
            if (!_CaretIntoViewWhenShown || !isVisible())
                return;
            _CaretIntoViewWhenShown = false;
            EnsureCaretIsVisible();
            UpdateVisualScrollBars(nullptr);
            UpdateVisualCaret();
        });
    if (Event->type() == QEvent::Type(AfterPaintMessage)) {
        RunAfterPaint();
        return true;
    }
    if (!_FiletypeSwitch->HandleMessage(Event))
        return TxControl::event(Event);
    // The matching-tag underline waited for the file type (see
    // TxEditorXMLExpert::Show).
    if (Event->type() == QEvent::Type(DetectFiletypeMessage) && _UpdateCanvas == 0 && !getIsPainting())
        MoveXMLExpertAfterPaint();
    return true;
}

// ---------------------------------------------------------------------------
// After the paint

// Below the priority of the paint a key asks for (as the file type's
// detection), so that the paint goes to the screen first.
void TxEditor::PostAfterPaint() {
    if (std::exchange(_AfterPaint.Posted, true))
        return;
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(AfterPaintMessage)), Qt::LowEventPriority - 1);
}

void TxEditor::MoveXMLExpertAfterPaint() {
    getXMLExpert()->Hide();
    _AfterPaint.XMLExpert = true;
    PostAfterPaint();
}

void TxEditor::RunCompletionAfterPaint() {
    const Ref<IxEditorCMD> cmd = std::exchange(_AfterPaint.Completion, nullptr);
    if (cmd && !getIsReadOnly())
        Ref<IxEditorCMDInterpreter>(_EditorCMDInterpreterCC)->ExecAfter(cmd);
}

void TxEditor::AfterTypedRowShown(Int64 Line, std::function<void()> Work) {
    if (!_AfterPaint.TypedRowWorkHeld ||
        (Line >= _Layout->FirstPartiallyVisibleLine() && Line <= _Layout->LastPartiallyVisibleLine())) {
        Work();
        return;
    }
    // One key's edit has one such reaction; a second one runs after the first.
    if (_AfterPaint.TypedRowWork)
        Work = [first = std::exchange(_AfterPaint.TypedRowWork, {}), second = std::move(Work)] {
            first();
            second();
        };
    _AfterPaint.TypedRowWork = std::move(Work);
}

void TxEditor::RunTypedRowWork() {
    const std::function<void()> work = std::exchange(_AfterPaint.TypedRowWork, {});
    if (!work)
        return;
    using B = TxEditorBlockUpdate;
    {
        // The canvas and caret blocks close for the paint, which then draws
        // the caret and the gutter as any paint does; the undo step and the
        // text-changed notice stay open for the work.
        EndBlockUpdate({B::BlockUpdateCanvas, B::BlockUpdateCaret});
        auto reopen = TyScopeGuard([this] {
            _AfterPaint.CaretKeptShown = true;
            auto kept = TyScopeGuard([this] { _AfterPaint.CaretKeptShown = false; });
            BeginBlockUpdate({B::BlockUpdateCanvas, B::BlockUpdateCaret}, QString());
        });
        if (_UpdateCanvas == 0 && _UpdateText == 0 && isVisible())
            QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    }
    // The work's edits lie off the screen; a selection it takes there and
    // back leaves the rows just painted as they are.
    const TRect64 before = _MarkupSelection->getRect64();
    ++_SelectionPaintsHeld;
    auto release = TyScopeGuard([this, before] {
        --_SelectionPaintsHeld;
        PaintSelectionMove(before, _MarkupSelection->getRect64());
    });
    work();
}

void TxEditor::RunAfterPaint() {
    _AfterPaint.Posted = false;
    RunGuideStripsAfterPaint();
    RunCompletionAfterPaint();
    // Keys that came together search once, at the caret the last one left.
    // Inside a block or a paint, the block's end asks again.
    if (_AfterPaint.XMLExpert && _UpdateCanvas == 0 && !getIsPainting()) {
        _AfterPaint.XMLExpert = false;
        getXMLExpert()->MoveTo(getLine(), getLinepos());
    }
}

void TxEditor::setLineColoring(const Ref<IyLineColoring> &Value) {
    _LineColoring = Value;
    _FiletypeSwitch->ForgetComponents();
    CalcAllRowCount(false, true);
    UpdateNonVisualHighlighter();
    update();
}

void TxEditor::MarkersChangeEvent(IxObject *) { update(); }

// ---------------------------------------------------------------------------
// Identity and description

QString TxEditor::getGUID() { return ProgramFolderURL(_GUID + QStringLiteral(".xml"))->getToStr(); }

QString TxEditor::getURLOrGUID() { return getURLIsReal() ? getURL()->getToStr() : getGUID(); }

Ref<IyFiletype> TxEditor::getFiletypeRecord() {
    _FiletypeSwitch->DetectPending();
    return getFiletypeRecordAsIs();
}

Ref<IyFiletype> TxEditor::getFiletypeRecordAsIs() { return _FiletypeRecord.RecordOf(_MarkupDocument->getFiletype()); }

Ref<IyFiletype> TyFiletypeRecordCache::RecordOf(Ref<IyMarkupDocumentFiletype> Filetype) {
    std::lock_guard<std::mutex> lock(_Lock);
    if (Filetype.get() != _Of.get()) {
        _Record = Filetype.as<IyFiletype>();
        _Of = std::move(Filetype);
    }
    return _Record;
}
Ref<IyMarkupDocumentFiletype> TxEditor::getFiletype() {
    _FiletypeSwitch->DetectPending();
    return _MarkupDocument->getFiletype();
}
Ref<IyObject> TxEditor::getFiletypeAfterStart() { return _MarkupDocument->getFiletypeAfterStart(); }

bool TxEditor::getIsUntitled() {
    // Before the first load there is no file type: the document counts as
    // untitled.
    Ref<IyFiletype> filetype = getFiletypeRecordAsIs();
    return !filetype || !filetype->getURLIsReal();
}

bool TxEditor::getURLIsReal() { return !getIsUntitled(); }

Ref<IyURL> TxEditor::getURL() { return getURLIsReal() ? getFiletypeRecordAsIs()->getURL() : _UntitledURL; }

bool TxEditor::getIsLocalOrNetworkURL() {
    return getURLIsReal() && getFiletypeRecordAsIs()->getURL()->getIsLocalOrNetwork();
}

QString TxEditor::getPath() {
    Ref<IyURL> url = getURL();
    return url && url->getIsLocalOrNetwork() ? IyURLToPathOrURL(url) : QString();
}

QString TxEditor::getCaptionLong() {
    if (getURLIsReal())
        return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(getFiletypeRecordAsIs()->getURL());
    return _UntitledURL->getParts({TyURLPart::urlFileName, TyURLPart::urlFileExt});
}

QString TxEditor::getCaptionShortUSER() {
    if (!getURLIsReal())
        return getCaptionLong();
    Ref<IyURL> url = getFiletypeRecordAsIs()->getURL();
    QString s = url->getParts({TyURLPart::urlFileName, TyURLPart::urlFileExt, TyURLPart::urlFragment});
    if (s.isEmpty())
        s = url->getParts(
            {TyURLPart::urlProtocol, TyURLPart::urlHostName, TyURLPart::urlPortNr, TyURLPart::urlFolders});
    return QUrl::fromPercentEncoding(s.toUtf8());
}

QString TxEditor::getFileNameExtUSER() {
    Ref<IyURL> url = getURL();
    const QString part = getIsUntitled() ? url->getFileExt() : url->getFileNameExt();
    return QUrl::fromPercentEncoding(part.toUtf8());
}

QString TxEditor::getMIME() { return _MarkupDocument->getMIME(); }
QString TxEditor::getNL() { return _MarkupDocument->getNL(); }

QString TxEditor::getPlatform() {
    const QString nl = getNL();
    if (nl == QStringLiteral("\r"))
        return NewlineNameMac();
    if (nl == QStringLiteral("\n"))
        return NewlineNameUnix();
    if (nl == QStringLiteral("\r\n"))
        return NewlineNameWindows();
    return QStringLiteral("???");
}

bool TxEditor::getIsDirty() { return _MarkupDocument->getIsDirty(); }

bool TxEditor::getHasUnsavedText() {
    return getIsDirty() || (getIsUntitled() && !getIsBinary() && !_MarkupDocument->getIsEmpty());
}

int32_t TxEditor::getDataStartsAtLine() {
    Ref<IxTextItems> items = getTextItems();
    const Int64 count = items->getCount();
    for (Int64 L = 1; L <= count; ++L) {
        const PxItem item = items->getItems(L);
        const TyTextUTF16 &text = item->TextUTF16;
        for (int32_t i = 0; i < text.Count && text.getUnit(i); ++i)
            if (text.getUnit(i) != u' ' && text.getUnit(i) != u'\t')
                return int32_t(L);
    }
    return int32_t(count);
}

bool TxEditor::getPanic() {
    // The lines first: without an overlong line the file type is not needed,
    // and reading it would run an edit's pending detection before its paint.
    if (getTextList()->getTotalPanic() == 0)
        return false;
    Ref<IyFiletype> filetype = getFiletypeRecord();
    return filetype && filetype->getID() == TyFiletypeID::idXML;
}

bool TxEditor::getIsBinary() {
    // Only a load makes a document binary; detecting from its text never
    // does, nor undoes it.
    Ref<IyFiletype> filetype = getFiletypeRecordAsIs();
    return filetype && filetype->getID() == TyFiletypeID::idBinary;
}
bool TxEditor::getIsReadOnly() { return _MarkupDocument->getIsReadOnly(); }
void TxEditor::setIsReadOnly(bool Value) { _MarkupDocument->setIsReadOnly(Value); }
bool TxEditor::getIsReadOnlyFile() { return _MarkupDocument->getIsReadOnlyFile(); }
bool TxEditor::getIsSingleLineOnly() { return _MarkupDocument->getIsSingleLineOnly(); }
void TxEditor::setIsSingleLineOnly(bool Value) { _MarkupDocument->setIsSingleLineOnly(Value); }

int32_t TxEditor::getDlgCode() {
    const int32_t Code = TxControl::getDlgCode();
    return getIsSingleLineOnly() || getIsReadOnly() ? Code & ~DLGC_WANTMESSAGE : Code;
}

// ---------------------------------------------------------------------------
// Text

QString TxEditor::getSelectedText() { return _MarkupSelection->getText(); }
void TxEditor::setSelectedText(const QString &Value) { Exec(NewEditorCMD<TxEditorCommand::cmdText>({Value})); }
bool TxEditor::getSelectedTextIsEmpty() { return _MarkupSelection->getIsEmpty(); }

QString TxEditor::getFullText() {
    // Made once at its length and filled from the records: no string per
    // line beside the whole.
    const Int64 size = getFullTextCount();
    QString text(qsizetype(size), Qt::Uninitialized);
    auto *p = reinterpret_cast<char16_t *>(text.data());
    // Filled whole at once: its pages are mapped in at once too.
    if (size >= cFullTextPrefaultUnits) {
        AdviseLargePages(p, size * 2);
        PrefaultForWriting(p, size * 2);
    }
    CopyFullText(p);
    return text;
}

Int64 TxEditor::getFullTextCount() {
    const Ref<IxTextItems> items = getTextItems();
    const Int64 count = items->getCount();
    Int64 size = count > 0 ? (count - 1) * getNL().size() : 0;
    // The records lie one after the other: millions are summed without a
    // call per line.
    const PxItem records = count > 0 ? items->getItems(1) : nullptr;
    for (Int64 k = 0; k < count; ++k)
        size += records[k].TextUTF16.Count;
    return size;
}

void TxEditor::CopyFullText(char16_t *To) {
    char16_t *p = To;
    const Ref<IxTextItems> items = getTextItems();
    const QString nl = getNL();
    const Int64 count = items->getCount();
    for (Int64 L = 1; L <= count; ++L) {
        if (L > 1) {
            std::copy_n(reinterpret_cast<const char16_t *>(nl.constData()), nl.size(), p);
            p += nl.size();
        }
        const TyTextUTF16 &line = items->getItems(L)->TextUTF16;
        if (line.Count > 0)
            line.CopyUnits(p, 0, line.Count);
        p += line.Count;
    }
}

bool TxEditor::getFullTextIsEmpty() { return _MarkupDocument->getIsEmpty(); }

QString TxEditor::getText(int32_t C1, int32_t L1, int32_t C2, int32_t L2) {
    return _MarkupDocument->getText(CreateMarkupPoint(C1, L1), CreateMarkupPoint(C2, L2));
}

Ref<IyFIFO> TxEditor::CreateFIFO() {
    return getTextList()->getFIFOUTF16LE(false, getNL(), 1, getTextList()->getCount());
}

// ---------------------------------------------------------------------------
// Options

void TxEditor::setTabWidth(int32_t Value) {
    if (Value < 1 || Value == _Layout->getTabWidth())
        return;
    _GhostCaretX = -1;
    _Layout->setTabWidth(Value);
    // Wrapped rows depend on the tab width: recount them now.
    CalcAllRowCount(false, true);
    UpdateVisualScrollBars(nullptr);
    UpdateVisualCaret();
    update();
}

void TxEditor::setEditorOptions(const TyEditorOptions &Value, TyEditorOptionSet Which) {
    using enum TyEditorOption;
    if (Which.contains(eoIndentationOptions))
        setIndentationOptions(Value.IndentationOptions);
    if (Which.contains(eoMarginOptions))
        setMarginOptions(Value.MarginOptions);
    if (Which.contains(eoTextOptions))
        setTextOptions(Value.TextOptions);
    if (Which.contains(eoXMLCompletionOptions))
        setXMLCompletionOptions(Value.XMLCompletionOptions);
    if (Which.contains(eoXMLFormattingOptions))
        setXMLFormattingOptions(Value.XMLFormattingOptions);
    if (Which.contains(eoXMLFormattingTextDefault))
        setXMLFormattingTextDefault(Value.XMLFormattingTextDefault);
    if (Which.contains(eoXMLFormattingTextPreserve))
        setXMLFormattingTextPreserve(Value.XMLFormattingTextPreserve);
    if (Which.contains(eoXMLLayoutOptions))
        setXMLLayoutOptions(Value.XMLLayoutOptions);
    if (Which.contains(eoIndentUsingSpaces))
        setIndentUsingSpaces(Value.IndentUsingSpaces);
    if (Which.contains(eoIndentWidth)) {
        setIndentWidth(Value.IndentWidth);
        setTabWidth(getIndentWidth());
    }
}

void TxEditor::setIndentWidth(int32_t Value) {
    if (Value >= 1)
        SetOption(&TyEditorOptions::IndentWidth, Value);
}

void TxEditor::AutoDetectIndentation() {
    _AutoIndent.Detected = false;
    _AutoIndent.UsingSpaces = false;
    _AutoIndent.Width = -1;
    _AutoIndent.UndecidedAt = -1;
    const Ref<IyFiletype> filetype = getFiletypeRecord();
    if (!Options().IndentationOptions.contains(TxIndentationOption::ioAutoDetect) || !filetype ||
        filetype->getID() != TyFiletypeID::idXML)
        return;
    _AutoIndent.Detected = CyIndentationDetector::DetectIndentation(getTextList(), _AutoIndent.UsingSpaces,
                                                                    _AutoIndent.Width);
    if (!_AutoIndent.Detected)
        _AutoIndent.UndecidedAt = _MarkupDocument->getUniqueCurrentID();
}

void TxEditor::ForgetAutoDetectedIndentation() {
    _AutoIndent.Detected = false;
    _AutoIndent.UndecidedAt = -1;
}

QString TxEditor::getIndentationForInsertion() {
    // Asked when markup is inserted, not while painting: a text without
    // indentation is read again only once it changed.
    if (_AutoIndent.UndecidedAt >= 0 && _MarkupDocument->getUniqueCurrentID() != _AutoIndent.UndecidedAt)
        AutoDetectIndentation();
    return getIndentation();
}

QString TxEditor::getIndentation() {
    const bool spaces = _AutoIndent.Detected ? _AutoIndent.UsingSpaces : Options().IndentUsingSpaces;
    const int32_t width = _AutoIndent.Detected && _AutoIndent.Width > 0 ? _AutoIndent.Width : Options().IndentWidth;
    return spaces ? QString(width, u' ') : QStringLiteral("\t");
}

int32_t TxEditor::getIndentationInPixels() { return _Layout->IndentationWidth(getIndentation()); }

void TxEditor::setAlwaysUseFocusedSelectionColor(bool Value) {
    _AlwaysUseFocusedSelectionColor = Value;
    update();
}
void TxEditor::setHideHotHighlight(bool Value) {
    _HideHotHighlight = Value;
    update();
}
void TxEditor::setHideSelection(bool Value) {
    _HideSelection = Value;
    update();
}
void TxEditor::setHighlightingOptions(TxHighlightingOptions Value) {
    _HighlightingOptions = Value;
    update();
}

void TxEditor::setMarginOptions(TxMarginOptions Value) {
    const bool marginChanged = Value.contains(TxMarginOption::moMarginVisible) !=
                               getMarginOptions().contains(TxMarginOption::moMarginVisible);
    SetOption(&TyEditorOptions::MarginOptions, Value);
    if (marginChanged)
        _FoldingService->Stop();
    UpdateNonVisualGutter();
    update();
}

void TxEditor::setTextOptions(TxTextOptions Value) {
    if (Value == getTextOptions())
        return;
    const TxTextOptions old = getTextOptions();
    SetOption(&TyEditorOptions::TextOptions, Value);
    const auto changed = [&](TxTextOption O) { return old.contains(O) != Value.contains(O); };
    if (changed(TxTextOption::toWhitespaceVisible)) {
        _GhostCaretX = -1;
        getCanvas()->setIsWhitespaceVisible(Value.contains(TxTextOption::toWhitespaceVisible));
        _Layout->MeasureFont(false);
    }
    const bool layout = changed(TxTextOption::toFolding) || changed(TxTextOption::toTextWrap);
    if (layout) {
        _Layout->BeginOptionsChange();
        auto lower = TyScopeGuard([this] { _Layout->EndOptionsChange(); });
        if (changed(TxTextOption::toFolding)) {
            _FoldingService->Stop();
            UpdateNonVisualGutter();
        }
        Ref<IxMarkupPoint> p1 = _MarkupSelection->getMarkupPoint1()->Clone();
        Ref<IxMarkupPoint> p2 = _MarkupSelection->getMarkupPoint2()->Clone();
        auto restore = TyScopeGuard([this, p1, p2] { _MarkupSelection->MoveTo(p2, p1); });
        UpdateVisualScrollBars(nullptr);
    }
    // Every mode change and every change of measured widths recounts the
    // rows, so that the layout never describes the old options.
    if (layout || changed(TxTextOption::toWhitespaceVisible))
        CalcAllRowCount(false, true);
    UpdateNonVisualGutter();
    UpdateVisualScrollBars(nullptr);
    update();
}

TColor TxEditor::getColor() { return getEditorColoring()->getTextNormal()->getBackgroundColor(); }

Ref<IyThemeRendererThemeDetails> TxEditor::getNCThemeDetails() { return nullptr; }

// ---------------------------------------------------------------------------
// Sub-objects

Ref<IxTextListRD> TxEditor::getTextList() { return _MarkupDocument->getTextList(); }
Ref<IxTextItems> TxEditor::getTextItems() { return getTextList()->getTextItems(); }
Ref<IxXMLParser> TxEditor::getXMLParser() { return _LineColoring ? _LineColoring->getXMLParser() : nullptr; }

Ref<IyEditorColoring> TxEditor::getEditorColoring() {
    return _HighlightingOptions.contains(TxHighlightingOption::hoHighlightText) ? EditorColoring()
                                                                                : EditorColoringWindows();
}

Ref<IyFoldingService> TxEditor::getFoldingService() { return _FoldingService; }
Ref<IxGutter> TxEditor::getGutter() { return _Gutter; }
int32_t TxEditor::getLineCount() { return int32_t(getTextItems()->getCount()); }

// ---------------------------------------------------------------------------
// The helper component

void TxEditorHelper::Synchronize(bool) {
    if (getSynchronizing() && OnChanged)
        OnChanged(this);
}

// ---------------------------------------------------------------------------
// Queries of the selection and the matching-tag highlighter

bool TxEditor::getIsXMLWithoutPanic() {
    const Ref<IyFiletype> filetype = getFiletypeRecord();
    return filetype && filetype->getID() == TyFiletypeID::idXML && !getPanic();
}

bool TxEditor::getCanCopyToClipboard() { return Query(TxEditorQuery::cmdCanCopyToClipboard).toBool(); }

Ref<IyLineRowOffset> TxEditor::getSelectionMin() {
    return _Layout->getLineMapper()->MarkupPoint2LineRowOffset(_MarkupSelection->getMPMin());
}

Ref<IyLineRowOffset> TxEditor::getSelectionMax() {
    return _Layout->getLineMapper()->MarkupPoint2LineRowOffset(_MarkupSelection->getMPMax());
}

Ref<IxEditorXMLExpert> TxEditor::getXMLExpert() {
    if (!_XMLExpert)
        _XMLExpert = New<TxEditorXMLExpert>(this);
    return _XMLExpert.as<IxEditorXMLExpert>();
}
