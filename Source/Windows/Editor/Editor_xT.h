#pragma once
// The code-editor window: a markup document with one selection on it, shown
// row by row with syntax colours, soft wrapping and a gutter, and changed
// only through editor commands that pass the chain of three interpreters.
// Everything here runs on the UI thread.

#include "Coloring/EditorColoring_y.h"
#include "ModelView/ModelM_y.h"
#include "Syntax/LineColoring_y.h"
#include "System/Command_xI.h"
#include "Text/EditorDocument_xI.h"
#include "Text/EditorReplacer_xI.h"
#include "Text/EditorSearcher_xI.h"
#include "Text/Editor_xI.h"
#include "Text/MarkupDocument_xT.h"
#include "Text/MarkupMarkers_xT.h"
#include "Text/MarkupSelection_xI.h"
#include "Text/XMLFormattingOptions_y.h"
#include "Windows/Editor/Control_xT.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/EditorLayout_y.h"
#include "Windows/Editor/EditorMarkers_y.h"
#include "Windows/Editor/EditorNavigation_xT.h"
#include "Windows/Editor/EditorWrittenMarkup_xT.h"
#include "Windows/Editor/WRAP_LineMappers_y.h"
#include "XML/FiletypeID_y.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class QMenu;

class IyFiletype;
class IxGutter;
class IyFoldingService;
class IxXMLSmartCompletion;
class IxXMLRefactory;
class IxEditorSearcher;
class IxEditorReplacer;
class TxEditor;
class TxEditorDragDrop;
class TxEditorFiletypeSwitch;
class TxEditorPaint;

enum class TxHighlightingOption { hoHighlightText };
using TxHighlightingOptions = TySet<TxHighlightingOption>;
enum class TxIndentationOption { ioAutoDetect, ioIndentOnEnter, ioSmartIndentOnEnter };
using TxIndentationOptions = TySet<TxIndentationOption>;
// TxMarginOption comes with the layout (EditorLayout_y.h), TxTextOption
// and TxTextOptions with the application's command layer.
enum class TxXMLCompletionOption {
    coXMLCompletionEnabled,
    coAddClosingTag,
    coAutoCloseTag,
    coAddMandatoryAttributes,
    coAddMandatoryElements,
    coLearnStructure,
    coXPathCompletion,
    coXSLTCompletionAddDefaultNamespaces,
    coXSLTCompletionAddOutputNamespace
};
using TxXMLCompletionOptions = TySet<TxXMLCompletionOption>;
using TySetOfFiletypeID = TySet<TyFiletypeID>;

// Event properties; Sender is the editor.
using TxEditorExecEvent = std::function<void(TxEditor *Sender, const Ref<IxEditorCMD> &EditorCMD)>;
using TxEditorNotifyEvent = std::function<void(TxEditor *Sender)>;
using TxEditorLoadTemplateEvent = std::function<void(TxEditor *Sender, int32_t CharOffset, int32_t Line)>;
using TxEditorOpenHyperlinkEvent =
    std::function<void(TxEditor *Sender, const Ref<IyObject> &HyperlinkLocationTarget, bool ShowInBrowser)>;
using TxEditorBlockUpdateEvent = std::function<void(TxEditor *Sender, TxEditorBlockUpdates Updates)>;
using TxEditorTextEvent = std::function<void(TxEditor *Sender, const Ref<IxMarkupPoint> &MPMin,
                                             const Ref<IxMarkupPoint> &OldMPMax, const Ref<IxMarkupPoint> &NewMPMax)>;
using TxEditorTextBeforeEvent =
    std::function<void(TxEditor *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &MPMax)>;
using TxEditorLinesEvent = std::function<void(TxEditor *Sender, int32_t L1, int32_t L2)>;
using TxEditorLineEvent = std::function<void(TxEditor *Sender, int32_t L)>;
using TxEditorMoveToEvent = std::function<void(
    TxEditor *Sender, const Ref<IxMarkupPoint> &OldMarkupPoint1, const Ref<IxMarkupPoint> &OldMarkupPoint2,
    const Ref<IxMarkupPoint> &NewMarkupPoint1, const Ref<IxMarkupPoint> &NewMarkupPoint2)>;
using TxEditorDragDropEvent = std::function<void(TxEditor *Sender, const Ref<IyObject> &DragDropEvent, bool &Accept)>;

// The message an editor posts to itself to preload the document's grammars.
constexpr int PreloadXMLSyntaxMessage = 1024 + 123;
// The message an editor posts to itself to detect its file type again after
// an edit, once the edit's paint is on the screen.
constexpr int DetectFiletypeMessage = 1024 + 124;
// The message an editor posts to itself to run what a key left for after the
// paint that shows it (RunAfterPaint).
constexpr int AfterPaintMessage = 1024 + 125;

// The command an editor mapped a key to when the window asked whether it
// wants the key (WantsKey), kept for that key's press.
struct TyEditorWantedKey {
    uint16_t CharCode = 0;
    TShiftState Keys;
    Ref<IxEditorCMD> CMD;
    // The command kept for this key, or none; forgets it either way.
    Ref<IxEditorCMD> Take(uint16_t ForCharCode, TShiftState ForKeys);
};

// What a thread that made the lines for TxEditor::SetDocumentLinesMoved
// found out about them as it made them (PrepareLinesMoved__THREAD_SAFE__), so
// that their move into the document takes no pass over their records on the
// UI thread: their list keeps their sums of depth changes, rows and marks of
// overlong lines, and each line carries that mark.
struct TyLinesMovedFacts {
    // The lines come with the saved states the colouring's scan gives them.
    bool Scanned = false;
    // PrepareLinesMoved ran over the lines (this many): what follows holds.
    bool Prepared = false;
    Int64 Lines = 0;
    // The lines' identities run up one by one from this one (0: none given).
    Int64 UniqueIDsFrom = 0;
    // No line holds more than one row.
    bool RowsAtMostOne = false;
    // The lines long enough for the colouring to keep restart points in them.
    std::vector<int32_t> LongLines;
};

// What the editor keeps of the edit under way between the document's events
// before and after it, and of the text and highlighter blocks around it.
struct TyEditorEditState {
    // The identifier and length of the first line an edit is about to
    // change, -1 outside an edit.
    Int64 LineUniqueID = -1, LastLineUniqueID = -1;
    int32_t LineCount = 0;
    // The long lines an edit over lines may change, with their identifiers
    // before it: a change of their heads alone carries what the colouring
    // keeps of them.
    std::vector<std::pair<int32_t, Int64>> LongLines;
    // Row count before the edit.
    Int64 RowCountBefore = 0;
    // While SetDocumentTextScanned replaces the text.
    bool TextScanned = false;
    // While SetDocumentLinesMoved replaces the text: the lines and what was
    // found out about them.
    TxTextList *MovedLines = nullptr;
    const TyLinesMovedFacts *MovedFacts = nullptr;
    // The BeginStatesKept brackets open.
    int32_t StatesKept = 0;
    // The lines a highlighter block changed, rescanned once at its end: the
    // first from the top, the last as its distance from the end, which later
    // steps of the block that add or remove lines above it do not move.
    int32_t HighlighterDirtyMin = -1;
    int32_t HighlighterDirtyFromEnd = 0;
    // Set when a text block swallowed a repaint; its end repaints the window.
    bool RepaintPending = false;
    // Line ranges an open text block recoloured without moving rows, apart
    // and in order; its end repaints each. An edit that also renames the
    // partner tag far below repaints two lines, not every row between.
    std::vector<std::pair<int32_t, int32_t>> RepaintPendingLines;
};

// The document's file type and its cast to the record, made once per file
// type: the cast walks virtual bases, and a key asks a dozen times.
// Validate-as-you-type asks from its worker (getURL): hence the lock.
class TyFiletypeRecordCache {
public:
    Ref<IyFiletype> RecordOf(Ref<IyMarkupDocumentFiletype> Filetype);

private:
    std::mutex _Lock;
    Ref<IyMarkupDocumentFiletype> _Of;
    Ref<IyFiletype> _Record;
};

// The find and replace engines of an editor. They read the line list they
// were made for; a load replaces the document's list, so they are made anew
// for the current one.
struct TyEditorSearchEngines {
    Ref<IxEditorSearcher> Searcher;
    Ref<IxEditorReplacer> Replacer;
    // The list they were made for.
    Ref<IxTextItems> TextItems;
    void Renew(TxEditor *Editor);
    // A load drops them at once: the list they hold would otherwise stay
    // alive until the next find.
    void Release();
};

// The indentation AutoDetectIndentation found in the text.
struct TyDetectedIndentation {
    bool Detected = false;
    bool UsingSpaces = false;
    int32_t Width = -1;
    // The text's change ID when detection last found nothing; -1 when it
    // decided, or did not run.
    Int64 UndecidedAt = -1;
};

// What a typed key left for after its paint (TxEditor::RunAfterPaint) and
// for after its row is shown (TxEditor::AfterTypedRowShown).
struct TyEditorAfterPaint {
    // The command whose completion check waits, and whether the matching
    // tag's underline does; the message is posted once for both.
    Ref<IxEditorCMD> Completion;
    bool XMLExpert = false;
    bool Posted = false;
    // AfterTypedRowShown's work, while a typed key's bracket may hold it.
    bool TypedRowWorkHeld = false;
    std::function<void()> TypedRowWork;
    // The typed row's paint showed the caret where the work leaves it: the
    // work's bracket does not hide it.
    bool CaretKeptShown = false;
    // A typed key's command is running; the strips its move of the active
    // indentation guide repaints wait for the paint that shows the key.
    bool TypedKey = false;
    bool GuideStrips = false;
};

class TxEditor : public TxControl,
                 public virtual IxEditor,
                 public virtual IxEditorOperations,
                 public virtual IxEditorDocument {
    Q_OBJECT
public:
    explicit TxEditor(QWidget *Owner = nullptr);
    ~TxEditor() override;

    // Reference counting of the two editor interfaces: the window is owned
    // by its Qt parent (or its creator), never by a count.
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- Content.
    virtual bool CheckReloadFromURLNeeded();
    virtual bool ResetReloadFromURLNeeded();
    virtual bool CheckDeletedFromURL();
    virtual bool Clear();
    virtual bool LoadBinary(const Ref<IyURL> &BaseURL, const QString &Text);
    virtual bool LoadBufferedInputStream(const Ref<IyURL> &BaseURL, bool BaseURLIsReal,
                                         const Ref<IyBufferedInputStream> &BufferedInputStream);
    virtual bool LoadTemplate(const Ref<IyURL> &URL, const Ref<IyParameters> &Parameters, bool Check, bool Format,
                              TyXMLFormattingOptions StartXMLFormattingOptions,
                              TyXMLLayoutOptions StartXMLLayoutOptions, const Ref<IyURL> &UntitledURL,
                              bool UseStartPoint, QString &Error);
    virtual bool LoadText(const Ref<IyURL> &BaseURL, bool BaseURLIsReal, const QString &Text);
    virtual bool LoadText(const QString &Text);
    virtual TyLoadOutcome LoadURL(const Ref<IyURL> &URL, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    virtual bool Save(QString &Error);
    virtual bool SaveAs(const Ref<IyURL> &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL,
                        QString &Error);
    void ReplaceSelection(const QString &ReplaceWith, bool KeepSelection) override;

    // --- Selections and containers.
    virtual bool Select(int32_t CaretC, int32_t CaretL, int32_t SidekickC, int32_t SidekickL);
    bool Select11(int32_t CaretLine, int32_t CaretLinepos, int32_t SidekickLine, int32_t SidekickLinepos) override;
    virtual bool SelectTop11(int32_t CaretLine, int32_t CaretLinepos, int32_t SidekickLine, int32_t SidekickLinepos);
    virtual Ref<IyObject> SaveContainer(int32_t CaretC, int32_t CaretL, int32_t SidekickC, int32_t SidekickL);
    Ref<IyObject> SaveContainer() override;
    virtual bool RestoreContainerOK(const Ref<IyObject> &Container);
    void RestoreContainer(const Ref<IyObject> &Container) override { RestoreContainerOK(Container); }
    virtual bool RestoreContainerWithoutScroll(const Ref<IyObject> &Container);

    // --- Commands: the chain of the three interpreters, and how a keystroke
    // passes it, are told at their definitions (Editor_xT.cpp, Commands).
    virtual Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState Keys);
    virtual Ref<IxEditorCMD> MapKeyUp(uint16_t CharCode, TShiftState Keys);
    virtual Ref<IxEditorCMD> MapKeyPress(QChar Ch, TShiftState Keys);
    virtual TyVariant Exec(const Ref<IxEditorCMD> &EditorCMD);
    virtual TyVariant Query(TxEditorQuery Query);
    void ExecMoveSelectionTo(int32_t Linepos, int32_t Line, int32_t Linepos2, int32_t Line2) override;
    void ExecText(const QString &Text) override;
    virtual Ref<IxMarkupPoint> CreateMarkupPoint(int32_t C, int32_t L);
    virtual void EnsureCaretIsVisible();
    virtual void EnsureSelectionIsVisible();
    virtual void EnsureIsVisible(const Ref<IyLineRowOffset> &LineRowOffset);

    // --- Row counts, mapping, painting, visual updates.
    virtual void UpdateNonVisualGutter();
    virtual void UpdateNonVisualHighlighter();
    virtual void UpdateNonVisualHighlighter(int32_t LMin, int32_t LMax, int32_t &ActualLMin, int32_t &ActualLMax);
    virtual void UpdateVisualCaret();
    virtual void UpdateVisualGuideLines();
    virtual void UpdateVisualGuideLine(int32_t L);
    virtual void UpdateVisualGutter();
    virtual void UpdateVisualMouseCursor();
    virtual void UpdateVisualScrollBars(const Ref<IyXY> &XY);
    virtual Ref<IyXY> CalcAllRowCount(bool RecalcAnchor, bool Force);
    virtual void CalcRowCount__1__ONLY_WRAP__(int32_t LMin, int32_t LMax);
    virtual void CalcRowCount__2__NEVER__(int32_t LMin, int32_t LMax);
    virtual void CalcRowCount__TWENTY__SLOW__(int32_t L);
    virtual void UpdateAnchor();
    virtual void PaintLines(const Ref<IyLine> &Line1, const Ref<IyLine> &Line2);
    virtual void PaintLines(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2);
    virtual void PaintLine(int32_t L);
    virtual Ref<IyLineRowOffset> MapXY2LineRowOffsetByRounding(const Ref<IyXY> &XY);
    virtual Ref<IyOffset> MapX2OffsetByRounding(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X);
    virtual Ref<IyLineRowOffset> MapXY2LineRowOffset(const Ref<IyXY> &XY);
    virtual Ref<IyOffset> MapX2Offset(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X);
    virtual void LineExtentWrap(const Ref<IyLine> &Line, Int64 PMin, Int64 PMax, Ref<IyWrapInfo> &WrapInfo);
    virtual Ref<IyLineRow> CaptureLineRow(const Ref<IyLineRow> &LineRow);
    virtual int32_t TextExtentWidth(const QString &Text);

    // --- Block updates (every Begin is matched by an End with the same set).
    void BeginBlockUpdate(TxEditorBlockUpdates Updates, const QString &Name) override;
    void EndBlockUpdate(TxEditorBlockUpdates Updates) override;
    // While held, every line the document's edits change keeps the
    // tokenizer's state at its end for its state at its head, and its depth
    // changes (a tag's name replaced by another name): the lines' saved
    // states stand, and only what their text alone decides is renewed. The
    // caller vouches for it.
    void BeginStatesKept() { ++_Edit.StatesKept; }
    void EndStatesKept() { --_Edit.StatesKept; }
    // What a load or save leaves to decide: file type, colouring, gutter.
    virtual void CheckFiletypeAfterLoad();
    virtual void CheckFiletypeAfterSave();
    virtual void UpdateFiletype();

    // --- Handlers of the selection's and the markers' events.
    virtual void ExecEvent(QObject *Sender, const Ref<IxEditorCMD> &EditorCMD);
    virtual void LoadBinaryEvent(IxObject *Sender);
    virtual void LoadBufferedInputStreamEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL);
    virtual void LoadTemplateEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                                   TyXMLFormattingOptions StartXMLFormattingOptions,
                                   TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint);
    virtual void LoadTextEvent(IxObject *Sender);
    virtual void LoadURLEvent(IxObject *Sender);
    virtual void SaveEvent(IxObject *Sender);
    virtual void BeforeTextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &MPMax);
    void DentEvent(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target);
    virtual void TextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                           const Ref<IxMarkupPoint> &NewMPMax, Int64 OldRowCount);
    // Each line is carried over as its own text event would; the work for
    // the whole edit is done once.
    void BeforeLinesEvent(std::span<const TxEditedLine> Lines);
    void LinesEvent(std::span<const TxEditedLine> Lines);
    virtual void MoveToEvent(IxObject *Sender, const Ref<IxMarkupPoint> &OldMarkupPoint1,
                             const Ref<IxMarkupPoint> &OldMarkupPoint2, const Ref<IxMarkupPoint> &NewMarkupPoint1,
                             const Ref<IxMarkupPoint> &NewMarkupPoint2);
    virtual void MarkersChangeEvent(IxObject *Sender);
    virtual void PaintLinesEvent(QObject *Sender, int32_t L1, int32_t L2);
    virtual void PaintLineEvent(QObject *Sender, int32_t L);

    // --- Identity and description.
    virtual QString getGUID();
    virtual QString getURLOrGUID();
    virtual Ref<IyLock> getLock() { return _Lock; }
    virtual bool getPanic();
    virtual Ref<IyFiletype> getFiletypeRecord();
    // The record without running an edit's pending detection (see
    // TxEditorFiletypeSwitch::DetectPending): for readers that want only what detecting
    // keeps (the URL) or that the detection brings up to date when it
    // changes the kind.
    Ref<IyFiletype> getFiletypeRecordAsIs();
    Ref<IyMarkupDocumentFiletype> getFiletype() override;
    virtual Ref<IyObject> getFiletypeAfterStart();
    QString getNL() override;
    virtual QString getPlatform();
    virtual QString getCaptionLong();
    virtual QString getCaptionShortUSER();
    virtual QString getFileNameExtUSER();
    virtual QString getPath();
    Ref<IyURL> getURL() override;
    virtual bool getURLIsReal();
    virtual QString getMIME();
    virtual bool getIsDirty();
    // Changes not saved, or text never saved at all (an untitled document
    // made with text, as a conversion makes one): what is asked about, or
    // kept as a recovery copy, before the document goes.
    bool getHasUnsavedText();
    virtual int32_t getDataStartsAtLine();
    virtual bool getIsLocalOrNetworkURL();
    bool getIsUntitled() override;
    virtual Ref<IyURL> getUntitledURL() { return _UntitledURL; }

    // --- Options.
    // The options of TyEditorOptions that Which names (those of the page's
    // bars are not the editor's), each through its setter below; a new
    // indentation width is the tab width too.
    void setEditorOptions(const TyEditorOptions &Value, TyEditorOptionSet Which = cAllEditorOptions);
    // The editor's options, the bars' at their defaults.
    TyEditorOptions getEditorOptions() const { return Options(); }
    virtual int32_t getTabWidth() { return _Layout->getTabWidth(); }
    // A width below 1 is refused: measuring divides by it.
    virtual void setTabWidth(int32_t Value);
    virtual int32_t getIndentWidth() { return Options().IndentWidth; }
    virtual void setIndentWidth(int32_t Value);
    virtual bool getIndentUsingSpaces() { return Options().IndentUsingSpaces; }
    virtual void setIndentUsingSpaces(bool Value) { SetOption(&TyEditorOptions::IndentUsingSpaces, Value); }
    // The configured (or detected) indentation as text and in pixels.
    virtual QString getIndentation();
    virtual int32_t getIndentationInPixels();
    virtual bool getAlwaysUseFocusedSelectionColor() { return _AlwaysUseFocusedSelectionColor; }
    virtual void setAlwaysUseFocusedSelectionColor(bool Value);
    virtual bool getOverwrite() { return _Overwrite; }
    virtual void setOverwrite(bool Value) { _Overwrite = Value; }
    virtual Ref<IxEditorCMDInterpreter> getEditorCMDInterpreterAC() { return _EditorCMDInterpreterAC; }
    virtual Ref<IxEditorCMDInterpreter> getEditorCMDInterpreterCC() { return _EditorCMDInterpreterCC; }
    virtual Ref<IxEditorCMDInterpreter> getEditorCMDInterpreterED() { return _EditorCMDInterpreterED; }
    // The completion interpreters change with the file type.
    virtual void setEditorCMDInterpreterAC(const Ref<IxEditorCMDInterpreter> &Value);
    virtual void setEditorCMDInterpreterCC(const Ref<IxEditorCMDInterpreter> &Value);
    virtual bool getAutoShortCuts() { return _AutoShortCuts; }
    virtual void setAutoShortCuts(bool Value) { _AutoShortCuts = Value; }
    virtual bool getHideHotHighlight() { return _HideHotHighlight; }
    virtual void setHideHotHighlight(bool Value);
    virtual bool getHideSelection() { return _HideSelection; }
    virtual void setHideSelection(bool Value);
    virtual bool getPreloadSyntax() { return _PreloadSyntax; }
    virtual void setPreloadSyntax(bool Value) { _PreloadSyntax = Value; }
    virtual TxHighlightingOptions getHighlightingOptions() { return _HighlightingOptions; }
    virtual void setHighlightingOptions(TxHighlightingOptions Value);
    virtual TxIndentationOptions getIndentationOptions() { return Options().IndentationOptions; }
    virtual void setIndentationOptions(TxIndentationOptions Value) {
        SetOption(&TyEditorOptions::IndentationOptions, Value);
    }
    // With ioAutoDetect set and an XML text: guesses the text's own
    // indentation, which then takes the place of the indentation options.
    virtual void AutoDetectIndentation();
    // The indentation options take the place of what was detected.
    virtual void ForgetAutoDetectedIndentation();
    // The indentation that markup the editor inserts follows: as
    // getIndentation, detected again from the text as it is now when the
    // last detection found nothing to go by and the text changed since (a
    // document that was indented after it was opened).
    QString getIndentationForInsertion();
    virtual TxMarginOptions getMarginOptions() { return Options().MarginOptions; }
    virtual void setMarginOptions(TxMarginOptions Value);
    virtual TxTextOptions getTextOptions() { return Options().TextOptions; }
    virtual void setTextOptions(TxTextOptions Value);
    virtual TxXMLCompletionOptions getXMLCompletionOptions() { return Options().XMLCompletionOptions; }
    virtual void setXMLCompletionOptions(TxXMLCompletionOptions Value) {
        SetOption(&TyEditorOptions::XMLCompletionOptions, Value);
    }
    virtual TyXMLFormattingOptions getXMLFormattingOptions() { return Options().XMLFormattingOptions; }
    virtual void setXMLFormattingOptions(TyXMLFormattingOptions Value) {
        SetOption(&TyEditorOptions::XMLFormattingOptions, Value);
    }
    virtual QString getXMLFormattingTextDefault() { return Options().XMLFormattingTextDefault; }
    virtual void setXMLFormattingTextDefault(const QString &Value) {
        SetOption(&TyEditorOptions::XMLFormattingTextDefault, Value);
    }
    virtual QString getXMLFormattingTextPreserve() { return Options().XMLFormattingTextPreserve; }
    virtual void setXMLFormattingTextPreserve(const QString &Value) {
        SetOption(&TyEditorOptions::XMLFormattingTextPreserve, Value);
    }
    virtual TyXMLLayoutOptions getXMLLayoutOptions() { return Options().XMLLayoutOptions; }
    virtual void setXMLLayoutOptions(TyXMLLayoutOptions Value) { SetOption(&TyEditorOptions::XMLLayoutOptions, Value); }
    virtual bool getIsBinary();
    virtual bool getIsReadOnly();
    virtual void setIsReadOnly(bool Value);
    virtual bool getIsReadOnlyFile();
    virtual bool getIsSingleLineOnly();
    // A single-line or read-only editor leaves Return and Escape to the
    // dialog around it (its default and cancel buttons).
    int32_t getDlgCode() override;
    virtual void setIsSingleLineOnly(bool Value);
    TColor getColor() override;
    // The caret colour of the editor's colour set (its text colour when the
    // set has none).
    TColor getCaretColor() override;
    void setColor(TColor) override {}
    QString getNCThemeDataName() override { return QStringLiteral("EDIT"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;

    // --- Text.
    QString getSelectedText() override;
    virtual void setSelectedText(const QString &Value);
    virtual bool getSelectedTextIsEmpty();
    virtual QString getFullText();
    // The units of getFullText, and a copy of them into To, which has room
    // for that many: for a caller that keeps the text in memory of its own.
    Int64 getFullTextCount();
    void CopyFullText(char16_t *To);
    virtual bool getFullTextIsEmpty();
    virtual QString getText(int32_t C1, int32_t L1, int32_t C2, int32_t L2);
    Ref<IyFIFO> CreateFIFO() override;

    // --- Geometry and positions.
    virtual TRect getDCaret();
    virtual TRect getDCaret2(const TPoint &Point);
    virtual Ref<IyYY> getLineExtent(const Ref<IyLine> &Line);
    virtual Ref<IyYY> getLineRowExtent(const Ref<IyLineRow> &LineRow);
    virtual Ref<IyXYXY> getLineRowOffsetExtent(const Ref<IyLineRowOffset> &LineRowOffset);
    virtual Ref<IyLineMapper> getLineMapper() { return _Layout->getLineMapper(); }
    virtual Ref<IyLineRowOffset> getSelectionCaret();
    virtual Ref<IyLineRowOffset> getSelectionSidekick();
    int32_t getLine1() override;
    int32_t getLinepos1() override;
    int32_t getLine2() override;
    int32_t getLinepos2() override;
    int32_t getLineMin() override;
    int32_t getLineposMin() override;
    int32_t getLineMax() override;
    int32_t getLineposMax() override;
    virtual int32_t getLine() { return getLine1(); }
    virtual int32_t getLinepos() { return getLinepos1(); }
    virtual Ref<IyLineRow> getFirstPartiallyVisibleLineRow();
    virtual Ref<IyLineRow> getLastPartiallyVisibleLineRow();
    Ref<IyLineRow> getFirstFullyVisibleLineRow() override;
    virtual Ref<IyLineRow> getLastFullyVisibleLineRow();
    void setFirstFullyVisibleLineRow(const Ref<IyLineRow> &LineRow) override;
    virtual void setLastFullyVisibleLineRow(const Ref<IyLineRow> &LineRow);
    virtual Ref<IyOffset> getFirstPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow);
    virtual Ref<IyOffset> getLastPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow);
    virtual Ref<IyOffset> getFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow);
    virtual Ref<IyOffset> getLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow);
    virtual void setFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset);
    virtual void setLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset);
    virtual int32_t getAverageFullyVisibleLineCountRow();
    virtual Ref<IyLineRow> getFirstUnfoldedLineRow();
    virtual Ref<IyLineRow> getLastUnfoldedLineRow();
    void MoveSelectionToWithScroll(int32_t StartLinepos, int32_t StartLine, int32_t EndLinepos, int32_t EndLine,
                                   int32_t ScrollMode) override;
    void SetDocumentText(const Ref<IxTextListRD> &TextList) override;
    // SetDocumentText of lines that come with the saved states and depth
    // changes a scan gives them: only their lengths and the restart points of
    // long lines are taken anew.
    void SetDocumentTextScanned(const Ref<IxTextListRD> &TextList);
    // SetDocumentText (SetDocumentTextScanned with Facts.Scanned) whose lines
    // move into the document, not copied: Lines is left empty, and the undo
    // step keeps no second copy of them (TxMarkupDocument::setAllLinesMoved).
    // Facts found by PrepareLinesMoved spare the passes over every record
    // that the move would make here.
    void SetDocumentLinesMoved(const Ref<TxTextList> &Lines, const TyLinesMovedFacts &Facts);
    // For lines made on another thread for SetDocumentLinesMoved, on that
    // thread, in one pass: marks each overlong line, gives the lines
    // identities from UniqueIDsFrom (when not 0) on, keeps their sums in
    // their list, and finds what the move needs to know.
    static TyLinesMovedFacts PrepareLinesMoved__THREAD_SAFE__(TxTextList &Lines, Int64 UniqueIDsFrom);

    // --- Overrides of the base window.
    void EnabledChangedEvent() override;
    void FontChangedEvent() override;
    void SizeEvent() override;
    void EnterEvent() override;
    void LeaveEvent() override;
    void KeyDownEvent(uint16_t CharCode, TShiftState Keys) override;
    void KeyPressEvent(QChar Ch, TShiftState Keys) override;
    void MouseWheelEvent(bool InGutter, int32_t X, int32_t Y, TShiftState Keys, int32_t ScrollCount) override;
    void LeftButtonDownEvent(bool InGutter, int32_t X, int32_t Y, TShiftState Keys) override;
    void PaintEvent() override;
    void HorzScrollEvent(uint32_t ThumbPosition, uint16_t ScrollCode) override;
    void VertScrollEvent(uint32_t ThumbPosition, uint16_t ScrollCode) override;
    void ScrollHorzTo(Int64 X) override;
    void ScrollVertTo(Int64 Y) override;

    // --- Sub-objects.
    Ref<IxMarkupDocument> getMarkupDocument() { return _MarkupDocument; }
    Ref<IxMarkupSelection> getMarkupSelection() { return _MarkupSelection; }
    Ref<IxMarkupMarkers> getMarkupMarkers() { return _MarkupMarkers; }
    TyEditorMarkers &getEditorMarkers() { return *_EditorMarkers; }
    Ref<IxTextListRD> getTextList() override;
    Ref<IxXMLParser> getXMLParser();
    Ref<IyEditorColoring> getEditorColoring();
    Ref<IyLineColoring> getLineColoring() { return _LineColoring; }
    // The file-type switch and the tests put another colouring in place.
    void setLineColoring(const Ref<IyLineColoring> &Value);
    Ref<IyFoldingService> getFoldingService();
    Ref<IxGutter> getGutter();
    // The layout (EditorLayout_y.h): row counts, mapping, the visible area
    // and the font's measures; the editor's members of those hand their
    // work to it.
    TyEditorLayout &getLayout() { return *_Layout; }
    int32_t getCharWidth() { return _Layout->getCharWidth(); }
    int32_t getCharHeight() { return _Layout->getCharHeight(); }
    int32_t getGhostCaretX() { return _GhostCaretX; }
    void setGhostCaretX(int32_t Value) { _GhostCaretX = Value; }
    bool getIsHyperlinksVisible() { return _IsHyperlinksVisible; }
    void setIsHyperlinksVisible(bool Value) { _IsHyperlinksVisible = Value; }
    // The text items (line records) of the document.
    Ref<IxTextItems> getTextItems();
    // Lines of the document (at least 1).
    int32_t getLineCount();
    // Counts the paints of the window: what is read once per paint is read
    // again when it changes.
    Int64 getPaintSerial() const;
    // The painting (EditorPaint_xT.h): the paint event and PaintLines and
    // PaintLine hand their work to it.
    TxEditorPaint &getPaint() { return *_Paint; }
    // Runs what the last keys left for after their paint: the completion
    // list's check after a typed key and the search for the matching tag's
    // underline. The editor's own message runs it once the paint is done.
    void RunAfterPaint();
    // A typed key's reaction that changes another line, Line (the partner
    // tag's rename): when that line is off the screen, inside a typed key's
    // bracket on a shown editor, it runs in that bracket, in the key's undo
    // step and before anything else reads the text, but after the typed row
    // is painted; otherwise at once, so that one paint shows both.
    void AfterTypedRowShown(Int64 Line, std::function<void()> Work);

    // Event properties.
    TxEditorExecEvent OnExec;
    TxEditorNotifyEvent OnLoadBinary, OnLoadBufferedInputStream;
    TxEditorLoadTemplateEvent OnLoadTemplate;
    TxEditorNotifyEvent OnLoadText, OnLoadURL, OnSave, OnFiletypeChange;
    TxEditorOpenHyperlinkEvent OnOpenHyperlink;
    TxEditorBlockUpdateEvent OnBeginBlockUpdate, OnEndBlockUpdate;
    TxEditorTextEvent OnText, OnTextAfter;
    TxEditorTextBeforeEvent OnTextBefore;
    TxEditorLinesEvent OnTextCG;
    TxEditorNotifyEvent OnTextChanged;
    // A load's text is in place; its follow-up on this thread (colouring,
    // the file type's detection, the load's handlers) comes next, and then
    // OnTextChanged.
    TxEditorNotifyEvent OnTextLoaded;
    TxEditorMoveToEvent OnMoveTo, OnMoveToEx;
    TxEditorLinesEvent OnPaintLines;
    TxEditorLineEvent OnPaintLine;
    TxEditorDragDropEvent OnDragDrop;
    // The editor's own context menu (a preview's); without one the nearest
    // control above that has one shows its menu.
    QPointer<QMenu> PopupMenu;

protected:
    // The preload message (number 1147) posted to this window.
    bool event(QEvent *Event) override;
    // The context menu is its own or its nearest parent's.
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void CMFontChanged() override;
    // Shows the caret at the caret's cell: as high as a row when nothing is
    // selected, else 0 (no bar).
    void ShowCaret();
    // The caret's bar position in canvas coordinates; (-1, -1) keeps it
    // hidden (its cell lies left of the text area or cannot be measured).
    TyPoint CaretPos();
    void AfterLoad();
    // Rescans the lines the highlighter block just ended had changed.
    void UpdateHighlighterAfterBlock();
    // The lines an edit under BeginStatesKept changed; ActualLMax as
    // UpdateNonVisualHighlighter gives it.
    void UpdateKeptLines(std::span<const TxEditedLine> Lines, int32_t &ActualLMax);
    void RepaintAfterText(int32_t LMin, int32_t LMax, bool RowsMoved);
    // Within SetDocumentLinesMoved, once the prepared lines moved whole into
    // the document as lines 1 to the last: what was found out about them;
    // else null (not prepared, or copied in).
    const TyLinesMovedFacts *MovedInFacts();
    // The options as the layout holds them; one of them changed there.
    const TyEditorOptions &Options() const { return _Layout->getOptions(); }
    template <class T, class V> void SetOption(T TyEditorOptions::*Member, V &&Value) {
        TyEditorOptions Changed = Options();
        Changed.*Member = std::forward<V>(Value);
        _Layout->setOptions(Changed);
    }

    QString _GUID;
    Ref<IxMarkupDocument> _MarkupDocument;
    Ref<IxMarkupSelection> _MarkupSelection;
    Ref<IxMarkupMarkers> _MarkupMarkers;
    // The markers' concern; _MarkupMarkers is its markers.
    std::unique_ptr<TyEditorMarkers> _EditorMarkers;
    Ref<IyLock> _Lock;
    bool _LockFocus = false;
    Ref<IyURL> _UntitledURL;
    Ref<IyLineColoring> _LineColoring;
    Ref<IxXMLSmartCompletion> _XMLSmartCompletion;
    // The switch puts the components of the document's kind in place.
    friend class TxEditorFiletypeSwitch;
    std::unique_ptr<TxEditorFiletypeSwitch> _FiletypeSwitch;
    TxEditorNavigation _Navigation{this};
    // The painting draws with the editor's state and its layout.
    friend class TxEditorPaint;
    std::unique_ptr<TxEditorPaint> _Paint;
    TyFiletypeRecordCache _FiletypeRecord;
    // Holds the editor's options too (the two of the page's bars stay at
    // their defaults there): it measures with them, and is made without an
    // editor.
    std::unique_ptr<TyEditorLayout> _Layout;
    Ref<IyFoldingService> _FoldingService;
    int32_t _GhostCaretX = -1;
    // The caret was to be brought into view while the editor was hidden, at
    // a size it does not keep: done once it is shown and laid out.
    bool _CaretIntoViewWhenShown = false;
    bool _Overwrite = false;
    bool _IsHyperlinksVisible = false;
    TxHighlightingOptions _HighlightingOptions;
    TyDetectedIndentation _AutoIndent;
    bool _AlwaysUseFocusedSelectionColor = false;
    bool _IsPrinting = false;
    Ref<IxGutter> _Gutter;
    bool _AutoShortCuts = true;
    bool _HideHotHighlight = true;
    bool _HideSelection = false;
    bool _PreloadSyntax = true;
    Ref<IxEditorCMDInterpreter> _EditorCMDInterpreterAC;
    Ref<IxEditorCMDInterpreter> _EditorCMDInterpreterCC;
    Ref<IxEditorCMDInterpreter> _EditorCMDInterpreterED;
    // The interpreters in chain order, as fields: a load replaces them while
    // one of them runs, so each step reads its field when it comes.
    static const std::array<Ref<IxEditorCMDInterpreter> TxEditor::*, 3> EditorCMDChain;
    // The first answer of the chain that is not cmdNone.
    Ref<IxEditorCMD> MapKey(const std::function<Ref<IxEditorCMD>(IxEditorCMDInterpreter &)> &Ask);
    // Exec; Typed makes the command one undo step named "Typing".
    TyVariant ExecInBlock(const Ref<IxEditorCMD> &EditorCMD, bool Typed);
    // The command WantsKey mapped a key to, until that key's press takes it.
    TyEditorWantedKey _WantedKey;
    int64_t _Keystroke = 0;
    TxEditorWrittenMarkup _WrittenMarkup{this};
    TyEditorSearchEngines _SearchEngines;
    int32_t _UpdateCanvas = 0;
    int32_t _UpdateCaret = 0;
    int32_t _UpdateText = 0;
    int32_t _UpdateTextChanged = 0;
    Int64 _UpdateTextChangedUniqueCurrentID = 0;
    int32_t _UpdateUndoRedo = 0;
    int32_t _UpdateXMLHighlighter = 0;
    bool _UpdatingVisualScrollBars = false;
    TyEditorEditState _Edit;
    // The active guide as the window shows it (painted, or asked for).
    TyEditorLayout::TyActiveGuide _PaintedGuide;
    // The guide the screen showed before the strips waiting for after the
    // paint (TyEditorAfterPaint::GuideStrips).
    TyEditorLayout::TyActiveGuide _GuideStripsFrom;
    TyEditorAfterPaint _AfterPaint;
    // Paints what the key changed so far, then runs the held work.
    void RunTypedRowWork();
    // Asks for the strips of a guide that a typed key moved (see
    // UpdateVisualGuideLines), once the key's paint is done.
    void RunGuideStripsAfterPaint();
    // While the held work runs, the selection's moves paint nothing: a
    // partner renamed off the screen takes the selection there and back.
    // Where the work leaves the selection is painted when it is done.
    int32_t _SelectionPaintsHeld = 0;
    // Asks for the rows that a selection's move changes.
    void PaintSelectionMove(const TRect64 &From, const TRect64 &To);
    void PostAfterPaint();
    // Hides the matching tag's underline now and searches for it again
    // after the paint.
    void MoveXMLExpertAfterPaint();
    // A waiting completion check runs before the next key or command reads
    // or changes what it would have left (the list, the caret).
    void RunCompletionAfterPaint();
    // Asks to repaint the column of an active indentation guide where it
    // crosses the visible lines.
    void UpdateGuideStrip(const TyEditorLayout::TyActiveGuide &Guide);

public:
    // Types of the units below are named here only; their headers are the
    // units' own.
    // --- Text snapshots for background work (any thread unless said).
    virtual Ref<IyFIFO> CreateFIFOForceNL(const QString &NL);
    virtual Ref<IyFIFO> getFullTextFIFO() { return CreateFIFO(); }
    virtual Ref<IyFIFO> getFullTextFIFOForceNL(const QString &NL) { return CreateFIFOForceNL(NL); }
    virtual Ref<class IyXMLInputData> CreateXMLInputData();
    virtual Ref<class IyXMLInputData> CreateXMLInputDataWithoutContent();
    // The processor tree (an IyXOMInputTree of the Java host) or null.
    virtual Ref<IyObject> CreateXOMInputTree();
    // Main thread: validate-as-you-type synchronises this editor.
    virtual void EnterLockFocus();
    virtual void LeaveLockFocus();
    // --- Printing on the current printer (CurrentPrinter in Printer_xT.h).
    // Starts the job and answers false, with Error, when it cannot start.
    // The job then runs a page at a time on the event loop, under the
    // progress window, which is modal over this editor's window; Done gets
    // its failure at the end (empty when it printed or was cancelled).
    virtual bool Print(int32_t FirstPage, int32_t LastPage, QString &Error,
                       std::function<void(const QString &Error)> Done = {});
    // While a job runs: the document must not be closed.
    bool getIsPrinting() const { return _IsPrinting; }
    // --- Markers and bookmarks.
    virtual void CreateMarker(const Ref<class IyXMLLocation> &Location, bool Visible, const Ref<class IyXMLErr> &XMLErr,
                              Ref<IyGUID> &Marker);
    virtual void CreateMarkers(const std::vector<Ref<class IyXMLErrs>> &XMLErrCluster);
    // As TyEditorMarkers::ReplaceMarkers: a check's result at every typing
    // pause mostly equals the one shown.
    virtual void ReplaceMarkers(const std::vector<Ref<class IyXMLErrs>> &XMLErrCluster);
    virtual void DestroyAllMarkers();
    virtual void GoToMarker(const Ref<IyGUID> &Marker, bool MarkerVisible, bool FocusEditor);
    virtual void ClearAllBookmarks();
    virtual void CreateBookmark(int32_t Bookmark);
    virtual void GoToBookmark(int32_t Bookmark);
    virtual bool getCanClearAllBookmarks();
    virtual bool getCanCreateBookmark(int32_t Bookmark);
    virtual bool getCanGoToBookmark(int32_t Bookmark);
    // --- Element navigation, selection by address and links: the
    // navigation (EditorNavigation_xT.h) does the work.
    TxEditorNavigation &getNavigation() { return _Navigation; }
    virtual bool GoToBeginOfCurrentElement();
    virtual bool GoToEndOfCurrentElement();
    virtual bool SelectCurrentElement();
    virtual bool SelectRestOfElement(int32_t CHead, int32_t LHead);
    virtual bool SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText);
    virtual bool SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint);
    virtual Ref<IyXMLMoodyLocationNoText> getXMLMoodyLocationNoText();
    virtual Ref<IyXMLMoodyPint> getXMLMoodyPint();
    // A fresh refactoring object for each command.
    virtual Ref<IxXMLRefactory> getXMLRefactory();
    virtual bool SelectElementByJSONAddress(const Ref<IyJSONAddress> &JSONAddress);
    virtual bool SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText);
    virtual bool CopyXPath(const QString &PrefixDefaultNamespace);
    virtual bool FollowHyperlink();
    virtual bool getCanFollowHyperlink();
    virtual bool getCanGoToBeginOfCurrentElement() { return getIsXMLWithoutPanic(); }
    virtual bool getCanGoToEndOfCurrentElement() { return getIsXMLWithoutPanic(); }
    virtual bool getCanSelectCurrentElement() { return getIsXMLWithoutPanic(); }
    virtual bool getCanGetCurrentElementQName() { return getIsXMLWithoutPanic(); }
    virtual bool getCanGoToBeginOfElement() { return getIsXMLWithoutPanic(); }
    virtual bool getCanGoToEndOfElement() { return getIsXMLWithoutPanic(); }
    virtual bool getCanSelectElementByXMLMoodyLocation() { return getIsXMLWithoutPanic(); }
    virtual bool getCanSelectElementByXMLMoodyLocationNoText() { return getIsXMLWithoutPanic(); }
    virtual bool getCanSelectElementByXMLMoodyPint() { return getIsXMLWithoutPanic(); }
    virtual bool getCanSelectElementByXMLAddressWithText() { return getIsXMLWithoutPanic(); }
    virtual bool getCanCopyXPath() { return getIsXMLWithoutPanic(); }
    virtual bool getCanCopyToClipboard();
    virtual int32_t getCharOffset() { return getLinepos1(); }
    virtual int32_t getCharOffset1() { return getLinepos1(); }
    virtual int32_t getCharOffset2() { return getLinepos2(); }
    virtual int32_t getCharOffsetMin() { return getLineposMin(); }
    virtual int32_t getCharOffsetMax() { return getLineposMax(); }
    virtual Ref<IyLineRowOffset> getSelectionMin();
    virtual Ref<IyLineRowOffset> getSelectionMax();
    // The file type is XML and the tokenizer is not in its panic state.
    bool getIsXMLWithoutPanic();
    // --- Indentation, formatting and snippets.
    virtual int32_t ChangeIndent(int32_t Line, const Ref<IyFastStringList> &Source,
                                 const Ref<IyFastStringList> &Target);
    virtual int32_t ChangeIndent(int32_t Line, const QString &Source, const QString &Target);
    virtual bool FormatDocument(bool CheckXML, bool &Changed, QString &Error);
    virtual bool FormatDocument(bool CheckXML, TyXMLFormattingOptions XMLFormattingOptions, bool &Changed,
                                QString &Error);
    virtual void SmartIndentDocument(bool &Changed);
    virtual void SmartIndentSelectedLines(bool &Changed);
    virtual void Snippet(const QString &SnippetText);
    virtual bool getCanFormatDocument();
    virtual bool getCanSmartIndentDocument();
    virtual bool getCanSmartIndentSelectedLines();
    virtual bool getCanSnippet() { return true; }
    virtual bool getCanAutomaticValidate();
    // --- The matching-tag highlighter (EditorXMLExpert_xT.h), made on first
    // use. The outermost canvas block update's begin is to call its Hide, its
    // end its Show with the caret, every caret update its MoveTo, and the
    // paint event its Paint after the lines.
    virtual Ref<class IxEditorXMLExpert> getXMLExpert();
    // --- Movers and selection expanders (Mover_xT.h). The mover is made on
    // first use; a file-type switch calls UpdateMover.
    virtual Ref<class IxMover> getMover();
    virtual void UpdateMover();
    virtual Ref<class IxSelectionExpander> getSelectionExpander();
    virtual void setSelectionExpander(const Ref<class IxSelectionExpander> &Value);
    // --- Search, replace and go to line (reports in Editor_xT_Search.h).
    // Failures of the search or replacement text come back as False with
    // the report filled, never as an exception.
    virtual bool Search(const QString &SearchWhat, TxEuroSearcherOptions Options, struct TxEditorSearchReport &Report);
    virtual bool Replace(const QString &SearchWhat, const QString &ReplaceWith, TxEuroSearcherOptions Options,
                         struct TxEditorSearchReport &Report);
    virtual bool ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                            struct TxEditorReplaceReport &Report);
    virtual bool ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                             struct TxEditorReplaceReport &Report);
    virtual void GoToLine(int32_t Line, int32_t Linepos);
    // --- Text-change flow and file-type switching.
    // The counter of one kind of block update.
    int32_t &BlockUpdateCounter(TxEditorBlockUpdate Update);
    Ref<IxXMLSmartCompletion> getXMLSmartCompletion();
    // The file-type switch (EditorFiletypeSwitch_xT.h): detection after
    // loads, saves and edits, and the components of the kind.
    TxEditorFiletypeSwitch &getFiletypeSwitch() { return *_FiletypeSwitch; }
    virtual void UpdateFiletype(bool MustUpdate, bool FullFootprint);
    // --- Keyboard, mouse, clipboard, IME and focus events.
    void KeyUpEvent(uint16_t CharCode, TShiftState Keys) override;
    void IMECompositionEvent(const QString &Text) override;
    // The keys the interpreters map to a command.
    bool WantsKey(uint16_t CharCode, TShiftState Keys) override;
    TxInputMethodState getInputMethodState() override;
    bool MouseHint(QString &Text, QRect &Rect) override;
    // The markup written ahead for the typist (EditorWrittenMarkup_xT.h).
    TxEditorWrittenMarkup &getWrittenMarkup() { return _WrittenMarkup; }
    // Counts the keys pressed: what one key, its reactions and its list ask
    // of the text shares one number.
    int64_t getKeystroke() const { return _Keystroke; }
    void CopyToClipboardEvent() override;
    void CutToClipboardEvent() override;
    void PasteFromClipboardEvent() override;
    void MouseLeaveEvent() override;
    void MouseMoveEvent(bool InGutter, int32_t X, int32_t Y, TShiftState Keys) override;
    void LeftButtonDoubleClickEvent(bool InGutter, int32_t X, int32_t Y, TShiftState Keys, int32_t ClickCount) override;
    void LeftButtonUpEvent(bool InGutter, int32_t X, int32_t Y, TShiftState Keys) override;
    virtual bool CopyToClipboard();
    // The document point under the mouse (no rounding); (0, 0) when the
    // pointer cannot be read.
    virtual Ref<IxMarkupPoint> getMousePosition();
    // "U+" and at least four upper-case hex digits of the code unit right of
    // the caret; empty at the end of a line.
    virtual QString getCharacterCodeUnderCursor();
    // --- Text drag and drop (TxEditorDragDrop in EditorDragDrop_xT.h). The
    // window registers its drop target in CreateWnd and revokes it in
    // DestroyWnd; the drag steps below hand their part to it.
    void CreateWnd() override;
    void DestroyWnd() override;
    void CollectOLEActiveDragDropClipData(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) override;
    void StartOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) override;
    void EndOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData,
                              TyDragDropAction DropAction) override;
    void EndOLEActiveDragDropPending(int32_t X, int32_t Y) override;
    void CancelModeEvent(QObject *Sender) override;
    // The pointer is over the text area within the selection.
    virtual bool getMouseIsWithinSelection();
    TxEditorDragDrop &getDragDrop() { return *_DragDrop; }

protected:
    // Held as plain objects (shared pointer for the cache) so that this
    // header needs none of the units' headers.
    std::shared_ptr<class TyEditorInMemoryCache> _EditorInMemoryCache;
    Ref<IxObject> _Mover;
    Ref<IxObject> _SelectionExpander;
    Ref<IxObject> _XMLExpert;
    std::unique_ptr<TxEditorDragDrop> _DragDrop;
};

// Adds the lines LMin to LMax to Ranges, which stay in order and apart:
// ranges that overlap or touch the new one merge with it.
void AddLineRange(std::vector<std::pair<int32_t, int32_t>> &Ranges, int32_t LMin, int32_t LMax);

// Connects an editor-settings model to editors: OnChanged whenever the
// binding synchronises.
class TxEditorHelper : public TyModelM {
    Q_OBJECT
public:
    explicit TxEditorHelper(QObject *Owner = nullptr) : TyModelM(Owner) {}
    void Synchronize(bool Reset) override;
    std::function<void(QObject *Sender)> OnChanged;
};

// The number of rows of the lines L1..L2 (0 when L2 < L1).
Int64 GetRowCountOfLines(TxEditor *Editor, int32_t L1, int32_t L2);
