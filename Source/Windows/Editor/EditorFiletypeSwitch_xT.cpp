// The editor's file-type switch: the components that follow the document's
// kind (completion and editing interpreters, line colouring, smart
// completion), detection after loads, saves and edits, and the preload
// message.
#include "Windows/Editor/EditorFiletypeSwitch_xT.h"

#include "IO/RewindableInputSource_y.h"
#include "Syntax/DTDLineColoring_y.h"
#include "Syntax/GrammarLineColoring_y.h"
#include "Syntax/GrammarSelection_y.h"
#include "Syntax/JSONLineColoring_y.h"
#include "Syntax/PasSourceSyntax_y.h"
#include "Syntax/XMLLineColoring_y.h"
#include "Syntax/XPathLineColoring_y.h"
#include "Text/TextItemsRewindableInputStream_y.h"
#include "Windows/Editor/EditorAutoCompletionFactory_y.h"
#include "Windows/Editor/EditorCMDInterpreterAC_xT.h"
#include "Windows/Editor/EditorCMDInterpreterCC_xT.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"
#include "Windows/Editor/EditorCodeCompletionFactory_y.h"
#include "Windows/Editor/EditorXMLExpert_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Gutter_xT.h"
#include "Windows/Editor/TextLineColoring_y.h"
#include "Windows/Editor/XMLSmartCompletion_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/XMLSchemas_y.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <mutex>

TxEditorFiletypeSwitch::TxEditorFiletypeSwitch(TxEditor *Editor) : _Editor(Editor) {}

TxEditorFiletypeSwitch::~TxEditorFiletypeSwitch() = default;

void TxEditorFiletypeSwitch::SwitchComponents(const Ref<IyFiletype> &Filetype, TyFiletypeID ID) {
    using F = TyFiletypeID;
    TxEditor *const e = _Editor;
    const Ref<IxTextItems> items = e->getTextItems();
    // The auto-completion of each kind comes from the completion subsystem's
    // factory; without it the interpreter drives the null object.
    const auto autoCompletion = [e](TyFiletypeID Kind, const Ref<IySyntax> &Syntax) {
        return Ref<IxEditorCMDInterpreter>(
            New<TxEditorCMDInterpreterAC>(e, CreateEditorAutoCompletion(e, Kind, Syntax)));
    };
    const auto codeCompletion = [e](const Ref<IxXMLCodeCompletion> &Completion) {
        return Ref<IxEditorCMDInterpreter>(New<TxEditorCMDInterpreterCC>(e, Completion));
    };
    const auto nil = [] { return Ref<IxEditorCMDInterpreter>(New<TxEditorCMDInterpreterNIL>()); };

    Ref<IxEditorCMDInterpreter> ac = nil(), cc = nil();
    Ref<IyLineColoring> coloring = New<CyTextLineColoring>(e, items);
    // Whether the code completion follows the completion option.
    bool optional = true;
    switch (ID) {
    case F::idBinary:
        optional = false;
        break;
    case F::idDTD:
        cc = codeCompletion(CreateEditorCodeCompletion(e, ID, nullptr));
        coloring = New<CyDTDLineColoring>(items);
        break;
    case F::idHTML:
    case F::idText: {
        const TyGrammarSelection grammar = Filetype ? SelectGrammar(Filetype) : SelectGrammar(ID, QString(), QString());
        if (grammar.Kind == TyGrammarColoringKind::gckGrammar) {
            // Pascal sources have code completion only.
            if (grammar.Syntax != PasSourceSyntax())
                ac = autoCompletion(ID, grammar.Syntax);
            cc = codeCompletion(CreateEditorCodeCompletion(e, ID, grammar.Syntax));
            coloring = New<CyGrammarLineColoring>(grammar.Syntax, items);
        } else if (grammar.Kind == TyGrammarColoringKind::gckXPath) {
            cc = codeCompletion(CreateEditorXPathCodeCompletion(e));
            coloring = New<CyXPathLineColoring>(items);
        }
        break;
    }
    case F::idJSON:
        ac = autoCompletion(ID, nullptr);
        coloring = New<CyJSONLineColoring>(items);
        optional = false;
        break;
    case F::idRelaxNCSchema:
        break;
    case F::idXML:
        ac = autoCompletion(ID, nullptr);
        cc = codeCompletion(CreateEditorCodeCompletion(e, ID, nullptr));
        coloring = New<CyXMLLineColoring>(items, Filetype);
        break;
    }
    const bool completion = e->Options().XMLCompletionOptions.contains(TxXMLCompletionOption::coXMLCompletionEnabled);
    if (optional && !completion)
        cc = nil();
    e->_EditorCMDInterpreterAC = ac;
    e->_EditorCMDInterpreterCC = cc;
    e->_EditorCMDInterpreterED = New<TxEditorCMDInterpreterED>(e);
    e->_LineColoring = coloring;
    e->_XMLSmartCompletion = CreateEditorSmartCompletion(e, ID);
    _ComponentsKey = {true, Filetype, items.get(), completion};
}

bool TxEditorFiletypeSwitch::ComponentsFit(const Ref<IyFiletype> &Filetype) {
    const Ref<IyFiletype> &made = _ComponentsKey.Filetype;
    if (!_ComponentsKey.Valid || !made || !Filetype || _ComponentsKey.Items != _Editor->getTextItems().get() ||
        _ComponentsKey.CompletionEnabled !=
            _Editor->getXMLCompletionOptions().contains(TxXMLCompletionOption::coXMLCompletionEnabled))
        return false;
    if (made.get() == Filetype.get())
        return true;
    // The XML colouring reads the kind and the footprint's prefixes; text
    // and HTML take the grammar their MIME type and extension select.
    const Ref<CyFiletype> a = made.as<CyFiletype>(), b = Filetype.as<CyFiletype>();
    if (made->getID() != Filetype->getID() || made->getIDNamespace() != Filetype->getIDNamespace() ||
        made->getIDSchema() != Filetype->getIDSchema() || !a || !b || a->getXMLFootprint() != b->getXMLFootprint())
        return false;
    const TyGrammarSelection x = SelectGrammar(made), y = SelectGrammar(Filetype);
    return x.Kind == y.Kind && x.Syntax.get() == y.Syntax.get();
}

// ---------------------------------------------------------------------------
// Detection after edits and the preload message

namespace {
std::mutex PreloadHookLock;
TxEditorFiletypeSwitch::TyPreloadXMLSyntaxHook &PreloadHook() {
    static TxEditorFiletypeSwitch::TyPreloadXMLSyntaxHook Hook;
    return Hook;
}
} // namespace

void TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook(const TyPreloadXMLSyntaxHook &Hook) {
    std::lock_guard<std::mutex> lock(PreloadHookLock);
    PreloadHook() = Hook;
}

void TxEditorFiletypeSwitch::PreloadXMLSyntax() {
    TyPreloadXMLSyntaxHook hook;
    {
        std::lock_guard<std::mutex> lock(PreloadHookLock);
        hook = PreloadHook();
    }
    // A message that arrives after a later switch preloads for the file
    // type current now.
    if (hook && _Editor->getFiletypeRecord())
        hook(_Editor);
}

int32_t TxEditorFiletypeSwitch::getPendingPreloadCount() const {
    return _PendingPreloadCount + (_PreloadAfterPaint ? 1 : 0) + (_QuietPreload && _QuietPreload->isActive() ? 1 : 0);
}

void TxEditorFiletypeSwitch::PostPreload() {
    if (_QuietPreload)
        _QuietPreload->stop();
    if (!_Editor->getPreloadSyntax())
        return;
    if (_Editor->getPaintSerial() == 0) {
        _PreloadAfterPaint = true;
        return;
    }
    ++_PendingPreloadCount;
    QCoreApplication::postEvent(_Editor, new QEvent(QEvent::Type(PreloadXMLSyntaxMessage)));
}

void TxEditorFiletypeSwitch::PostPreloadWhenQuiet() {
    if (!_Editor->getPreloadSyntax())
        return;
    // The timer lives on the editor's thread; elsewhere there is no typing
    // to wait for.
    if (QThread::currentThread() != _Editor->thread()) {
        PostPreload();
        return;
    }
    if (!_QuietPreload) {
        _QuietPreload = std::make_unique<QTimer>();
        _QuietPreload->setSingleShot(true);
        _QuietPreload->setInterval(PreloadQuietMs);
        QObject::connect(_QuietPreload.get(), &QTimer::timeout, [this] { PostPreload(); });
    }
    _QuietPreload->start();
}

void TxEditorFiletypeSwitch::BeforePaint() {
    if (!_PreloadAfterPaint)
        return;
    _PreloadAfterPaint = false;
    // Handled after this paint, which the message cannot delay.
    ++_PendingPreloadCount;
    QCoreApplication::postEvent(_Editor, new QEvent(QEvent::Type(PreloadXMLSyntaxMessage)));
}

bool TxEditorFiletypeSwitch::HandleMessage(QEvent *Event) {
    if (Event->type() == QEvent::Type(PreloadXMLSyntaxMessage)) {
        _PendingPreloadCount = std::max(0, _PendingPreloadCount - 1);
        PreloadXMLSyntax();
        return true;
    }
    if (Event->type() == QEvent::Type(DetectFiletypeMessage)) {
        DetectPending();
        return true;
    }
    return false;
}

void TxEditorFiletypeSwitch::AfterText(Int64 Line, Int64 Linepos) {
    // A detection already asked for reads this edit too. Asking for the
    // record would run it now: a key that renames the root element's end tag
    // as well would detect within the key, before its paint.
    if (_DetectionPending)
        return;
    // Before the first load there is no file type to check.
    const Ref<IyFiletype> filetype = _Editor->getFiletypeRecordAsIs();
    if (!filetype)
        return;
    bool detect = false;
    switch (filetype->getID()) {
    case TyFiletypeID::idXML:
    case TyFiletypeID::idHTML: {
        // The detection reads the prolog and the root element's start tag;
        // the footprint notes the column right after that tag's end. An edit
        // that starts there or later leaves all it read as it was: typing on
        // the root element's line after its start tag is common, and detecting
        // again cost a key as much as its paint.
        const Ref<CyFiletype> record = filetype.as<CyFiletype>();
        const Ref<IyXMLFootprint> footprint = record ? record->getXMLFootprint() : nullptr;
        const Int64 rootLine = footprint ? footprint->getRootElementLine() : -1;
        detect = rootLine == -1 || Line < rootLine ||
                 (Line == rootLine && (footprint->getError() || Linepos < footprint->getRootElementLinepos()));
        break;
    }
    case TyFiletypeID::idText: {
        // A record copied without a footprint knows no data start: detect.
        // An empty document has none either (-1): whatever is typed into it
        // is its first line, which may make it markup again.
        const Ref<CyFiletype> record = filetype.as<CyFiletype>();
        const int32_t dataStart = record && record->getXMLFootprint() ? filetype->getDataStartsAtLine() : -1;
        detect = dataStart < 0 || Line <= dataStart;
        break;
    }
    default:
        break;
    }
    if (detect && !_DetectionPending) {
        _DetectionPending = true;
        // Below the priority of the paint the edit asked for.
        QCoreApplication::postEvent(_Editor, new QEvent(QEvent::Type(DetectFiletypeMessage)), Qt::LowEventPriority - 1);
    }
}

void TxEditorFiletypeSwitch::DetectPending() {
    if (QThread::currentThread() != _Editor->thread() || !_DetectionPending)
        return;
    Update(false, false);
}

namespace {
// What the grammar manager opens for a record: the kind of schema, the root
// element's namespace and schema, the DTD and the further schemas the head
// names. Records with equal lists open the same grammars.
QStringList GrammarSources(const Ref<IyFiletype> &Filetype) {
    QStringList sources{QString::number(int(Filetype->getIDSchema()))};
    // A record copied without a footprint (a test's, one made before the
    // first load) names no schema.
    const Ref<CyFiletype> record = Filetype.as<CyFiletype>();
    const Ref<IyXMLFootprint> xml = record ? record->getXMLFootprint() : nullptr;
    if (!xml)
        return sources;
    sources << xml->getRootElementNamespaceURI() << xml->getRootElementSchemaURL() << xml->getDoctypeSystemID();
    for (const Ref<IyNamespaceSchemaTable> &table :
         {Ref<IyNamespaceSchemaTable>(xml->getRelaxNGSchemas()), Ref<IyNamespaceSchemaTable>(xml->getXMLSchemas())}) {
        sources << QString();
        for (int32_t i = 0; table && i < table->getCount(); ++i)
            sources << table->getNamespaceURIs(i) << table->getSchemaURLs(i);
    }
    return sources;
}

// The record that the editor's name and text make now, as a load finds it;
// null for a binary document or before the first load.
Ref<IyFiletype> DetectedFiletypeOfEditor(TxEditor *Editor, bool FullFootprint) {
    const Ref<IyFiletype> afterStart = Editor->getFiletypeAfterStart().as<IyFiletype>();
    if (Editor->getIsBinary() || !Editor->getFiletypeRecord() || !afterStart)
        return nullptr;
    const TxXMLCompletionOptions completion = Editor->getXMLCompletionOptions();
    TyFiletypeDetectorOptionsType options;
    options.AddXSLTDefaultNamespaces = completion.contains(TxXMLCompletionOption::coXSLTCompletionAddDefaultNamespaces);
    options.AddXSLTOutputNamespace = completion.contains(TxXMLCompletionOption::coXSLTCompletionAddOutputNamespace);
    options.OnlyStartOfText = Editor->getMarkupDocument()->getIsLoading();
    const Ref<IyRewindableInputSource> source = New<CyRewindableInputSource>(
        Editor->getURL(), Editor->getURLIsReal(),
        New<CyTextItemsRewindableInputStream>(Editor->getTextItems(), Editor->getNL()), Editor->getMIME());
    return CyFiletypeDetector::DetectInUTF16LE(
        source, options, FullFootprint ? TyXMLFootprintOptionsType::foFull : TyXMLFootprintOptionsType::foRootOnly,
        afterStart);
}
} // namespace

void TxEditorFiletypeSwitch::Follow(TyFollow How) {
    TxEditor *const e = _Editor;
    const Ref<IyFiletype> filetype = e->getFiletypeRecord();
    const TyFiletypeID id = filetype ? filetype->getID() : TyFiletypeID::idText;
    if (How == TyFollow::foSwitch) {
        SwitchComponents(filetype, id);
        e->CalcAllRowCount(false, true);
        e->UpdateNonVisualHighlighter();
    }
    if (How != TyFollow::foAnnounce) {
        e->update();
        e->UpdateMover();
    }
    e->_Gutter->setFiletypeID(id);
    if (e->OnFiletypeChange)
        e->OnFiletypeChange(e);
}

void TxEditorFiletypeSwitch::Update() { Follow(TyFollow::foSwitch); }

void TxEditorFiletypeSwitch::AfterSave() {
    TxEditor *const e = _Editor;
    Ref<IyFiletype> filetype = e->getFiletypeRecord();
    // Saved under another name, the document is the kind that name and its
    // text make, as when that file is opened: a new text saved as .xml is
    // XML. The save only renewed the record with the old kind.
    const Ref<IyFiletype> &made = _ComponentsKey.Filetype;
    const Ref<IyURL> before = made ? made->getURL() : nullptr, after = filetype ? filetype->getURL() : nullptr;
    if (before && after && before->getToStr() != after->getToStr())
        if (const Ref<IyFiletype> detected = DetectedFiletypeOfEditor(e, false);
            detected &&
            (detected->getID() != filetype->getID() || detected->getIDNamespace() != filetype->getIDNamespace() ||
             detected->getIDSchema() != filetype->getIDSchema())) {
            e->getMarkupDocument()->setFiletype(detected);
            filetype = e->getFiletypeRecord();
            PostPreload();
        }
    // The saved text is the text coloured: the components stay when the
    // renewed record asks for the same ones.
    if (!ComponentsFit(filetype)) {
        Update();
        return;
    }
    _ComponentsKey.Filetype = filetype;
    Follow(TyFollow::foRepaint);
}

void TxEditorFiletypeSwitch::Update(bool MustUpdate, bool FullFootprint) {
    TxEditor *const e = _Editor;
    // This detection covers what an edit left pending.
    _DetectionPending = false;
    bool changed = MustUpdate;
    const Ref<IyFiletype> old = e->getFiletypeRecord();
    if (const Ref<IyFiletype> detected = DetectedFiletypeOfEditor(e, FullFootprint)) {
        e->getMarkupDocument()->setFiletype(detected);
        changed = changed || old->getID() != detected->getID() ||
                  (old->getID() == TyFiletypeID::idXML && detected->getID() == TyFiletypeID::idXML &&
                   old->getIDNamespace() != detected->getIDNamespace());
        if (changed)
            PostPreload();
        // Same kind, but the head now names another schema or DTD: its
        // grammar was never opened, and completion reads only opened ones.
        else if (old && GrammarSources(old) != GrammarSources(detected))
            PostPreloadWhenQuiet();
    }
    Follow(changed ? TyFollow::foSwitch : TyFollow::foAnnounce);
}
