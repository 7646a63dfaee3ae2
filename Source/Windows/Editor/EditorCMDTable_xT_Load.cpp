// Load and save commands: the document does the work, the command carries
// its outcome and, on failure, the reason.
#include "Windows/Editor/EditorCMDTable_xT.h"

#include "Windows/Editor/Editor_xT.h"

// A namespace of its own: the handlers' plain names stay apart from the
// other units of a batch.
namespace EditorLoadCMD {

using C = TxEditorCommand;

// The outcome of a load or save that reports its reason in Error.
void SetOutcome(const Ref<IxEditorCMD> &EditorCMD, bool OK, const QString &Error) {
    EditorCMD->setResult(OK);
    // On success Error keeps the text the command was built with, so it means something only while
    // getResult() is false.
    if (!OK)
        EditorCMD->setError(Error);
}

void LoadBinary(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDLoadBinary &p = ParamsOf<C::cmdLoadBinary>(Cmd);
    // The caret goes to the start before the load. The document answers with a bare Boolean here,
    // so a failure leaves the general message from the constructor in Error.
    X.Selection->MoveTo(X.Document->getBeginOfDocument(), false, false, false);
    Cmd->setResult(X.Document->LoadBinary__PARALLEL__(p.BaseURL, p.Text));
}

// Moves no caret itself, unlike LoadBinary and LoadText.
void LoadBufferedInputStream(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDLoadBufferedInputStream &p = ParamsOf<C::cmdLoadBufferedInputStream>(Cmd);
    Cmd->setResult(X.Document->LoadBufferedInputStream__PARALLEL__(p.BaseURL, p.BaseURLIsReal, p.BufferedInputStream));
}

void LoadTemplate(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDLoadTemplate &p = ParamsOf<C::cmdLoadTemplate>(Cmd);
    QString error;
    const bool ok = X.Document->LoadTemplate__NOT_PARALLEL__(p.URL, p.Parameters, p.UntitledURL, p.Check, p.Format,
                                                             p.StartXMLFormattingOptions, p.StartXMLLayoutOptions,
                                                             p.UseStartPoint, error);
    SetOutcome(Cmd, ok, error);
}

void LoadText(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDLoadText &p = ParamsOf<C::cmdLoadText>(Cmd);
    // Runs a nested command through the editor's own Exec, where LoadBinary moves the selection
    // directly; Select false collapses the selection at the new caret.
    X.Editor->Exec(NewEditorCMD<C::cmdMoveCaretToBeginOfDocument>({false}));
    Cmd->setResult(X.Document->LoadText__PARALLEL__(p.BaseURL, p.BaseURLIsReal, p.Text));
}

void LoadURL(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDLoadURL &p = ParamsOf<C::cmdLoadURL>(Cmd);
    const TyLoadOutcome outcome = X.Document->LoadURL__PARALLEL__(p.URL, p.ErrorHandler);
    // The whole outcome is stored besides the Boolean, because SetOutcome drops Message when the
    // load succeeded.
    Cmd->setLoadOutcome(outcome);
    SetOutcome(Cmd, outcome.getLoaded(), outcome.Message);
}

// cmdSave has no parameter record, so nothing is read from Cmd.
void Save(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    QString error;
    const bool ok = X.Document->Save(error);
    SetOutcome(Cmd, ok, error);
}

void SaveAs(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDSaveAs &p = ParamsOf<C::cmdSaveAs>(Cmd);
    QString error;
    const bool ok = X.Document->SaveAs(p.URL, p.BOM, p.Encoding, p.NL, error);
    SetOutcome(Cmd, ok, error);
}

// Each handler must stand beside a kind whose record it reads: a row pairing cmdLoadText with
// LoadURL would compile, but ParamsOf would throw once the command ran.
constexpr TyEditorCMDRow Rows[] = {
    {C::cmdLoadBinary, LoadBinary},
    {C::cmdLoadBufferedInputStream, LoadBufferedInputStream},
    {C::cmdLoadTemplate, LoadTemplate},
    {C::cmdLoadText, LoadText},
    {C::cmdLoadURL, LoadURL},
    {C::cmdSave, Save},
    {C::cmdSaveAs, SaveAs},
};

} // namespace EditorLoadCMD

// The span refers to an array of static storage, so it stays valid after the return.
std::span<const TyEditorCMDRow> EditorLoadCMDRows() { return EditorLoadCMD::Rows; }
