/*
 * Turns error lists, formatted texts and output blobs into the content of a text editor. The error
 * forms that produce text end, through virtual calls, in the one-argument text Write, which the
 * editor-bound class overrides and the base answers with an exception. Each load or clear of an
 * editor runs inside WithWritableEditor, which lifts the read-only state first and puts it back
 * afterwards.
 */
#include "Sync/UAEditorSinks_y.h"

#include "Collections/ScopeGuard_y.h"
#include "IO/BufferedStreams_y.h"
#include "IO/URL_y.h"
#include "Windows/Editor/Editor_xT.h"

namespace {

// Writable for the load, read-only again however the load ends.
template <class F> void WithWritableEditor(TxEditor *Editor, F Load) {
    Editor->setIsReadOnly(false);
    TyScopeGuard ReadOnlyAgain([Editor] { Editor->setIsReadOnly(true); });
    Load();
    ReadOnlyAgain.Done();
}

} // namespace

void CyUAError::Write(const QString &, const Ref<IyXMLErrs> &XMLErrs) {
    // An empty list has no first error: it writes an empty text.
    if (!XMLErrs || XMLErrs->getCount() == 0) {
        // The data of an earlier error goes too, so that the CanGet methods answer false from here
        // on.
        _Location = nullptr;
        _Reason.clear();
        _ReasonID.clear();
        _URL.clear();
        Write(QString());
        return;
    }
    const Ref<IyXMLErr> XMLErr = XMLErrs->getXMLErr(0);
    _Location = XMLErr->getLocation();
    _Reason = XMLErr->getReason();
    _ReasonID = XMLErr->getReasonID();
    _URL = _Location ? _Location->getURL() : QString();
    // The fields are set before this virtual call, so the getters describe the error even when
    // loading the text raises.
    Write(_Reason);
}

void CyUAError::Write(const QString &FormatStr, const TyArgs &Args) { Write(yString::Format(FormatStr, Args)); }

void CyUAError::Write(const QString &) { throw CyShouldNeverHappenException(); }

void CyUAErrorEditor::Write(const QString &Text) {
    WithWritableEditor(_Editor, [&] {
        _Editor->LoadText(Text);
        _Editor->setMarginOptions({});
        _Editor->setTextOptions({});
        _Editor->setTabWidth(16);
    });
}

void CyUAOutput::Clear() { throw CyShouldNeverHappenException(); }

void CyUAOutput::Write(const QString &, bool, const Ref<IyBlob> &, const Ref<IyFiletype> &) {
    throw CyShouldNeverHappenException();
}

void CyUAOutputEditor::Clear() {
    WithWritableEditor(_Editor, [&] {
        _Editor->Clear();
        _Editor->setMarginOptions({});
        _Editor->setTextOptions({TxTextOption::toTextWrap});
        _Editor->setTabWidth(16);
    });
}

void CyUAOutputEditor::Write(const QString &BaseURL, bool BaseURLIsReal, const Ref<IyBlob> &Blob,
                             const Ref<IyFiletype> &) {
    WithWritableEditor(_Editor, [&] {
        // The URL is built before the load is entered, so an invalid one raises with the old text
        // still in place. Blob is dereferenced here and must not be null.
        _Editor->LoadBufferedInputStream(New<CyURL>(BaseURL), BaseURLIsReal, Blob->CreateBufferedInputStream());
        _Editor->setMarginOptions({});
        _Editor->setTextOptions({TxTextOption::toTextWrap});
        _Editor->setTabWidth(16);
    });
}
