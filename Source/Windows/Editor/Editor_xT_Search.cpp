// Find, replace and go to line: thin wrappers around the editor's search
// and replace engines that turn every failure into a report.
#include "Windows/Editor/Editor_xT_Search.h"

#include "Text/EditorReplacer_xT.h"
#include "Text/EditorSearcher_xT.h"
#include "Text/Searcher_y.h"

namespace {

// Offset -1 means that no position is known, as 0 could be a real one. The overload is picked by
// the report's type.
void ClearReport(TxEditorSearchReport &Report) {
    Report.SearchWhatErrorMessage.clear();
    Report.SearchWhatErrorOffset = -1;
    Report.WrappedAround = false;
}

void ClearReport(TxEditorReplaceReport &Report) {
    Report.SearchWhatErrorMessage.clear();
    Report.SearchWhatErrorOffset = -1;
    Report.ReplaceWithErrorMessage.clear();
    Report.ReplaceWithErrorOffset = -1;
    Report.ReplaceCount = 0;
}

// Runs one engine step; a fault of the typed texts or any other failure of
// ours becomes the report and False. Foreign exceptions pass on.
template <class F> bool Reported(TxEditorSearchReport &Report, F Step) {
    // A caller may pass the same report again, so the result of an earlier call is wiped before
    // the step runs. When the engine itself returns False without throwing, the message stays
    // empty.
    ClearReport(Report);
    try {
        return Step();
    } catch (const SearchWhatException &E) {
        Report.SearchWhatErrorMessage = SearchReportText(E.getMessage());
        Report.SearchWhatErrorOffset = E.getOffset();
    } catch (const CyExceptionBase &E) {
        Report.SearchWhatErrorMessage = SearchReportText(E.getMessage());
        Report.SearchWhatErrorOffset = -1;
    }
    // The step writes this flag through a reference and may have set it before it threw, so a
    // failed call resets it.
    Report.WrappedAround = false;
    return false;
}

// Here a fault can lie in either typed text, so the search text and the replacement each have
// their own message and offset. Other failures of ours go to the search message, with offset -1.
template <class F> bool Reported(TxEditorReplaceReport &Report, F Step) {
    ClearReport(Report);
    try {
        return Step();
    } catch (const SearchWhatException &E) {
        ClearReport(Report);
        Report.SearchWhatErrorMessage = SearchReportText(E.getMessage());
        Report.SearchWhatErrorOffset = E.getOffset();
    } catch (const ReplaceWithException &E) {
        ClearReport(Report);
        Report.ReplaceWithErrorMessage = SearchReportText(E.getMessage());
        Report.ReplaceWithErrorOffset = E.getOffset();
    } catch (const CyExceptionBase &E) {
        ClearReport(Report);
        Report.SearchWhatErrorMessage = SearchReportText(E.getMessage());
    }
    // A failed call reports no replacements, even if the engine had counted some before it threw.
    Report.ReplaceCount = 0;
    return false;
}

} // namespace

// Each operation calls this first. The engines are kept as long as the editor's text list returns
// the same text items object, and both are made anew once it returns another.
void TyEditorSearchEngines::Renew(TxEditor *Editor) {
    const Ref<IxTextItems> items = Editor->getTextList()->getTextItems();
    if (Searcher && items == TextItems)
        return;
    Searcher = New<TxEditorSearcher>(Editor);
    Replacer = New<TxEditorReplacer>(Editor);
    // Set last: if making either engine throws, the new items are not yet remembered and the next
    // call builds both again.
    TextItems = items;
}

// Drops both engines and the text items they were made for; with no Searcher left, the next Renew
// builds a fresh pair.
void TyEditorSearchEngines::Release() {
    Searcher = nullptr;
    Replacer = nullptr;
    TextItems = nullptr;
}

bool TxEditor::Search(const QString &SearchWhat, TxEuroSearcherOptions Options, TxEditorSearchReport &Report) {
    _SearchEngines.Renew(this);
    // The lambda holds references to this call's arguments, which is sound because Reported runs
    // it before returning.
    return Reported(Report, [&] { return _SearchEngines.Searcher->Search(SearchWhat, Options, Report.WrappedAround); });
}

bool TxEditor::Replace(const QString &SearchWhat, const QString &ReplaceWith, TxEuroSearcherOptions Options,
                       TxEditorSearchReport &Report) {
    _SearchEngines.Renew(this);
    return Reported(Report, [&] {
        return _SearchEngines.Searcher->Replace(SearchWhat, ReplaceWith, Options, Report.WrappedAround);
    });
}

bool TxEditor::ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                          TxEditorReplaceReport &Report) {
    _SearchEngines.Renew(this);
    return Reported(Report, [&] {
        return _SearchEngines.Replacer->ReplaceAll(SearchWhat, ReplaceWith, Options, Report.ReplaceCount);
    });
}

bool TxEditor::ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                           TxEditorReplaceReport &Report) {
    _SearchEngines.Renew(this);
    return Reported(Report, [&] {
        return _SearchEngines.Replacer->ReplaceRest(SearchWhat, ReplaceWith, Options, Report.ReplaceCount);
    });
}

// The command takes the column first and then the line, the reverse of this method's parameters.
void TxEditor::GoToLine(int32_t Line, int32_t Linepos) {
    Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToLine>({Linepos, Line}));
}
