#pragma once
// One editor command with its parameters and outcome, the interpreters that
// map keys to commands and carry them out, and the null interpreter that
// stands where an editor has no completion.
//
// Each kind of command has a record of named parameters, and a command is
// built with its kind as a template argument, so that parameters of another
// kind fail to compile:
//     NewEditorCMD<TxEditorCommand::cmdMoveCaretTo>({C, L, false, true})
// A field left out reads as 0, False, empty or none. A kind that no record
// lists takes no parameters.

#include "Collections/Quintle_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoding_y.h"
#include "IO/Parameters_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "Text/Editor_xI.h"
#include "Text/MarkupDocument_xI.h"
#include "Text/XMLFormattingOptions_y.h"

#include <QChar>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

// The modifier flags of a key or mouse event: Shift 1, Alt 2, Ctrl 4.
enum class TShiftStateMember { ssShift, ssAlt, ssCtrl };
using TShiftState = TySet<TShiftStateMember>;

enum class TxEditorQuery {
    cmdCanCopyToClipboard,
    cmdCanCutToClipboard,
    cmdCanPasteFromClipboard,
    cmdCanCopyPathToClipboard,
    cmdCanCopyURLToClipboard,
    cmdCanSelectAll,
    cmdCanUndo,
    cmdCanRedo
};

// The kinds of completion list.
enum class TxCC { ccAny, ccAttributeName, ccAttributeValue, ccElementName, ccEntity, ccSyntax, ccText };

// What Exec and Query answer: a Boolean, or nothing.
using TyVariant = QVariant;

// ---------------------------------------------------------------------------
// Parameter records; Commands lists the kinds each one serves.

struct TyCMDNoParams {};

struct TyCMDLoadBinary {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdLoadBinary};
    Ref<IyURL> BaseURL;
    QString Text;
};

struct TyCMDLoadBufferedInputStream {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdLoadBufferedInputStream};
    Ref<IyURL> BaseURL;
    bool BaseURLIsReal = false;
    Ref<IyBufferedInputStream> BufferedInputStream;
};

struct TyCMDLoadTemplate {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdLoadTemplate};
    Ref<IyURL> URL;
    Ref<IyParameters> Parameters;
    Ref<IyURL> UntitledURL;
    bool Check = false;
    bool Format = false;
    TyXMLFormattingOptions StartXMLFormattingOptions;
    TyXMLLayoutOptions StartXMLLayoutOptions;
    bool UseStartPoint = false;
};

struct TyCMDLoadText {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdLoadText};
    Ref<IyURL> BaseURL;
    bool BaseURLIsReal = false;
    QString Text;
};

struct TyCMDLoadURL {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdLoadURL};
    Ref<IyURL> URL;
    Ref<IyUTF8ToCharErrorHandler> ErrorHandler;
};

struct TyCMDSaveAs {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdSaveAs};
    Ref<IyURL> URL;
    bool BOM = false;
    Ref<IyEncoding> Encoding;
    QString NL;
};

// Select True extends the selection from its anchor; False collapses it at
// the new caret.
struct TyCMDMoveCaretTo {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdMoveCaretTo};
    int32_t C = 0;
    int32_t L = 0;
    bool Select = false;
    // The column runs on across line ends.
    bool Wrap = false;
};

struct TyCMDMoveCaretToLine {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdMoveCaretToLine};
    int32_t C = 0;
    int32_t L = 0;
};

struct TyCMDSelect {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdMoveCaretToBeginOfDocument,
                                                   TxEditorCommand::cmdMoveCaretToEndOfDocument,
                                                   TxEditorCommand::cmdMoveCaretToBeginOfLine,
                                                   TxEditorCommand::cmdMoveCaretToEndOfLine,
                                                   TxEditorCommand::cmdMoveCaretToBeginOfNonWhitespace,
                                                   TxEditorCommand::cmdMoveCaretToEndOfNonWhitespace,
                                                   TxEditorCommand::cmdMoveCaretToBeginOfPrevWord,
                                                   TxEditorCommand::cmdMoveCaretToBeginOfNextWord,
                                                   TxEditorCommand::cmdMoveCaretLeft,
                                                   TxEditorCommand::cmdMoveCaretRight,
                                                   TxEditorCommand::cmdPageUp,
                                                   TxEditorCommand::cmdPageDown};
    bool Select = false;
};

struct TyCMDMoveCaretRows {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdMoveCaretUp, TxEditorCommand::cmdMoveCaretDown};
    int32_t Count = 0;
    bool Select = false;
};

// The caret end (C1, L1) first, then the other end.
struct TyCMDMoveSelectionTo {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdMoveSelectionTo};
    int32_t C1 = 0;
    int32_t L1 = 0;
    int32_t C2 = 0;
    int32_t L2 = 0;
};

// As TyCMDMoveSelectionTo, each point line first.
struct TyCMDMoveSelectionTo11 {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdMoveSelectionTo11,
                                                   TxEditorCommand::cmdMoveSelectionToTop11};
    int32_t Line1 = 0;
    int32_t Linepos1 = 0;
    int32_t Line2 = 0;
    int32_t Linepos2 = 0;
};

struct TyCMDMoveSelectionToWithScroll {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdMoveSelectionToWithScroll};
    int32_t C1 = 0;
    int32_t L1 = 0;
    int32_t C2 = 0;
    int32_t L2 = 0;
    // -1 two rows of context below, 1 above, 0 as little as needed.
    int32_t Mode = 0;
};

struct TyCMDSelectLine {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdSelectLine};
    int32_t L = 0;
};

// The horizontal ones scroll one character whatever Count says.
struct TyCMDScrollLines {
    static constexpr TxEditorCommand Commands[] = {
        TxEditorCommand::cmdScrollLineLeft, TxEditorCommand::cmdScrollLineRight, TxEditorCommand::cmdScrollLineUp,
        TxEditorCommand::cmdScrollLineDown};
    int32_t Count = 0;
};

struct TyCMDScrollHorzTo {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdScrollHorzTo};
    Int64 X = 0;
};

struct TyCMDScrollVertTo {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdScrollVertTo};
    Int64 Y = 0;
};

struct TyCMDText {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdText};
    // CR LF starts a new line.
    QString Text;
    // Typed by the user: the smart completion sees it.
    bool Typed = false;
};

struct TyCMDBookmark {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdCreateBookmark,
                                                   TxEditorCommand::cmdGoToBookmark};
    int32_t Bookmark = 0;
};

struct TyCMDFormatDocument {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdAutoCompleteFormatDocument};
    bool CheckXML = false;
    TyXMLFormattingOptions XMLFormattingOptions;
};

struct TyCMDShowCodeCompletion {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdShowCodeCompletion};
    TxCC CC = TxCC::ccAny;
};

struct TyCMDExecCodeCompletion {
    static constexpr TxEditorCommand Commands[] = {TxEditorCommand::cmdExecCodeCompletion};
    // The character that chose the item and follows it; 0 for none.
    QChar Ch;
};

using TyEditorCMDParams =
    std::variant<TyCMDNoParams, TyCMDLoadBinary, TyCMDLoadBufferedInputStream, TyCMDLoadTemplate, TyCMDLoadText,
                 TyCMDLoadURL, TyCMDSaveAs, TyCMDMoveCaretTo, TyCMDMoveCaretToLine, TyCMDSelect, TyCMDMoveCaretRows,
                 TyCMDMoveSelectionTo, TyCMDMoveSelectionTo11, TyCMDMoveSelectionToWithScroll, TyCMDSelectLine,
                 TyCMDScrollLines, TyCMDScrollHorzTo, TyCMDScrollVertTo, TyCMDText, TyCMDBookmark, TyCMDFormatDocument,
                 TyCMDShowCodeCompletion, TyCMDExecCodeCompletion>;

template <TxEditorCommand Command, class Params> constexpr bool ParamsServe() {
    if constexpr (std::is_same_v<Params, TyCMDNoParams>)
        return false;
    else {
        for (const TxEditorCommand c : Params::Commands)
            if (c == Command)
                return true;
        return false;
    }
}

template <TxEditorCommand Command, class Variant> struct TyEditorCMDParamsFinder;
template <TxEditorCommand Command, class... Params> struct TyEditorCMDParamsFinder<Command, std::variant<Params...>> {
    static_assert((int(ParamsServe<Command, Params>()) + ...) <= 1, "one parameter record per command kind");
    template <class... Rest> struct First { using Type = TyCMDNoParams; };
    template <class P, class... Rest> struct First<P, Rest...> {
        using Type = std::conditional_t<ParamsServe<Command, P>(), P, typename First<Rest...>::Type>;
    };
    using Type = typename First<Params...>::Type;
};

// The parameter record of a command kind.
template <TxEditorCommand Command>
using TyEditorCMDParamsOf = typename TyEditorCMDParamsFinder<Command, TyEditorCMDParams>::Type;

// ---------------------------------------------------------------------------
// Commands and interpreters

class IxEditorCMD : public virtual IxObject {
public:
    virtual TxEditorCommand getCommand() = 0;
    // The record of the command's kind (see ParamsOf).
    virtual const TyEditorCMDParams &getParams() = 0;
    virtual QString getError() = 0;
    virtual void setError(const QString &Error) = 0;
    virtual bool getResult() = 0;
    virtual void setResult(bool Result) = 0;
    // What a load of a URL came to (cmdLoadURL).
    virtual TyLoadOutcome getLoadOutcome() = 0;
    virtual void setLoadOutcome(const TyLoadOutcome &Outcome) = 0;
};

class TxEditorCMD : public TxObject, public virtual IxEditorCMD {
public:
    template <TxEditorCommand Command>
    TxEditorCMD(std::integral_constant<TxEditorCommand, Command>, TyEditorCMDParamsOf<Command> Params)
        : TxEditorCMD(Command, TyEditorCMDParams(std::move(Params))) {}
    TxEditorCommand getCommand() override { return Command; }
    const TyEditorCMDParams &getParams() override { return Params; }
    QString getError() override { return Error; }
    void setError(const QString &Value) override { Error = Value; }
    bool getResult() override { return Result; }
    void setResult(bool Value) override { Result = Value; }
    TyLoadOutcome getLoadOutcome() override { return LoadOutcome; }
    void setLoadOutcome(const TyLoadOutcome &Value) override { LoadOutcome = Value; }

    const TxEditorCommand Command;
    const TyEditorCMDParams Params;
    QString Error;
    bool Result = false;
    TyLoadOutcome LoadOutcome;

private:
    TxEditorCMD(TxEditorCommand Command, TyEditorCMDParams Params);
};

template <TxEditorCommand Command> Ref<IxEditorCMD> NewEditorCMD(TyEditorCMDParamsOf<Command> Params = {}) {
    return New<TxEditorCMD>(std::integral_constant<TxEditorCommand, Command>(), std::move(Params));
}

// The parameters of a command of kind Command, or of another kind that
// shares its record (cmdMoveCaretRight for cmdMoveCaretLeft). A command of
// any other record is a fault of the caller and stops the program.
template <TxEditorCommand Command> const TyEditorCMDParamsOf<Command> &ParamsOf(const Ref<IxEditorCMD> &EditorCMD) {
    const auto *params = std::get_if<TyEditorCMDParamsOf<Command>>(&EditorCMD->getParams());
    if (!params)
        throw CyShouldNeverHappenException();
    return *params;
}

// How often an interpreter was asked to map a key and to execute a command.
// The editor asks each interpreter once to map and once to execute (Exec,
// then ExecAfter) per keystroke; the interpreters count so that a test holds
// it to that.
struct TyEditorCMDInterpreterAsks {
    int64_t Map = 0;
    int64_t Exec = 0;
    int64_t ExecAfter = 0;
};

class IxEditorCMDInterpreter : public virtual IxObject {
public:
    virtual Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState Keys) = 0;
    virtual Ref<IxEditorCMD> MapKeyUp(uint16_t CharCode, TShiftState Keys) = 0;
    virtual Ref<IxEditorCMD> MapKeyPress(QChar Ch, TShiftState Keys) = 0;
    virtual Ref<IxEditorCMD> Exec(const Ref<IxEditorCMD> &EditorCMD) = 0;
    virtual Ref<IxEditorCMD> ExecAfter(const Ref<IxEditorCMD> &EditorCMD) = 0;
};

class TxEditorCMDInterpreterNIL : public TxObject, public virtual IxEditorCMDInterpreter {
public:
    Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyUp(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyPress(QChar Ch, TShiftState Keys) override;
    Ref<IxEditorCMD> Exec(const Ref<IxEditorCMD> &EditorCMD) override;
    Ref<IxEditorCMD> ExecAfter(const Ref<IxEditorCMD> &EditorCMD) override;

    TyEditorCMDInterpreterAsks Asks;
};
