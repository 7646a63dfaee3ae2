/*
 * Answers questions about one editor's text, caret and grammar, moves its selection on request and
 * passes its events on. SynchronizingStarted opens a pass by dropping cached answers; the getters
 * refill them on demand, and UpdateXMLSyntax works out the grammar and the declaration at the
 * caret together, behind one flag. For a document with an internal DTD, DocumentDTDSyntax can then
 * replace that grammar. In the other direction, the setOn methods hook a TyEditorEventLink into
 * the editor's events, and a hooked event reaches the stored handler through Raise before the
 * event's earlier handler gets its turn. The editor is held by a QPointer and can vanish first,
 * which the state queries and the setters check.
 */
#include "Sync/EditorSyncControl_y.h"

#include "Collections/Exception_y.h"
#include "IO/Blob_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLElementWithAttributes_y.h"
#include "XML/Filetype_y.h"
#include "XML/Location_y.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLSyntax/DTD2Syntax_xT.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"
#include "XMLSyntax/XMLSyntaxElement_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"
#include "XMLSyntax/XMLSyntax_xT.h"
#include "XMLSyntax/XMLSyntax_y.h"
#include "json/EditorJSONExpert_y.h"
#include "json/JSONAddress_y.h"

namespace {

// One handler put in front of whatever an editor event holds. Taken out, it
// gives the event back to what it held when it is still the outermost;
// otherwise it stays as a dead link that only passes calls on.
template <class... A> class TyEditorEventLink {
public:
    using TyEvent = std::function<void(A...)>;

    // Call Detach first when a link is already in place: _State remembers a single link, so a
    // second Attach would leave the former one alive in the chain with nothing left to switch it
    // off.
    void Attach(TyEvent &Event, TyEvent Mine) {
        // The event's present content is copied into Previous before the next statement overwrites
        // it; the other order would make the link its own predecessor.
        _State = std::make_shared<TyState>(TyState{true, std::move(Mine), Event});
        Event = TyChained{_State};
    }
    // Does nothing when nothing is attached, so the setters can call it unconditionally. Otherwise
    // the handler is dead from here on, whether or not the link itself can be removed.
    void Detach(TyEvent &Event) {
        if (!_State)
            return;
        _State->Alive = false;
        // The event is given back only if its outermost handler is this very link. Say link A
        // attaches and then link B: detaching A finds B's state here, so A stays in the chain,
        // dead. Detaching B later restores B's Previous, which is A's dead link, and that still
        // leads on to what the event held before A.
        if (const TyChained *chained = Event.template target<TyChained>(); chained && chained->State == _State) {
            // A copy, not a move out of the state: when the handler detaches itself while running,
            // the call in progress still reads Previous from that state afterwards.
            TyEvent previous = _State->Previous;
            Event = std::move(previous);
        }
        _State.reset();
    }
    bool getAttached() const { return bool(_State); }

private:
    // Shared between the link and the callable stored in the event, so that clearing Alive through
    // the link also silences a callable that is buried under later handlers and can't be reached.
    struct TyState {
        bool Alive;
        TyEvent Mine;
        TyEvent Previous;
    };
    // The callable put into the editor's event. Being a type of its own, it can be recognised
    // again by target() in Detach; an event wrapped by some other kind of handler yields null
    // there and is left as it is.
    struct TyChained {
        std::shared_ptr<TyState> State;
        void operator()(A... Args) const {
            // Held here: a handler may take the link out while it runs.
            const std::shared_ptr<TyState> state = State;
            // Alive is tested before the own handler only. Previous runs in either case, even when
            // the own handler has just detached the link, so the other users of the event don't
            // miss a call.
            if (state->Alive)
                state->Mine(Args...);
            if (state->Previous)
                state->Previous(Args...);
        }
    };
    std::shared_ptr<TyState> _State;
};

// The grammar a document defined by its internal DTD gets is learned from
// its elements and holds none of the entities it declares: those are read
// from its document type declaration (the internal subset and any external
// part it names). Null for other documents and for a declaration that
// cannot be read.
Ref<IyXMLSyntax> DocumentDTDSyntax(const Ref<IyFiletype> &Filetype) {
    // All three identifiers have to match, and there must be a URL, because the translation is
    // given that and not the text in the editor.
    if (!Filetype || Filetype->getID() != TyFiletypeID::idXML ||
        Filetype->getIDNamespace() != TyFiletypeIDNamespace::idnXMLFile ||
        Filetype->getIDSchema() != TyFiletypeIDSchema::idsXMLFileDefinedByInternalDTD || !Filetype->getURL())
        return nullptr;
    // Failure has two forms here, a false result and an exception, and both end as null. The
    // details in error are not passed on; the caller just keeps the grammar it has.
    try {
        // The blob carries the result between the two steps: the translation is handed it as its
        // target, and the syntax object is then built from it.
        const Ref<IyBlob> blob = New<CyBlobByMemory>();
        Ref<IyXMLError> error;
        if (!New<TxDTD2Syntax>()->TranslateURL(GetXMLSyntaxVersion(), Filetype->getURL()->getToStr(), false, blob,
                                               nullptr, error))
            return nullptr;
        return New<CyXMLSyntax>(Ref<IxXMLSyntax>(New<TxXMLSyntax>(blob)));
    } catch (const std::exception &) {
        // The learned grammar stands in.
        return nullptr;
    }
}

} // namespace

// One link for each editor event in use. The argument lists must match the editor's event types
// exactly, since Attach and Detach take the event itself by reference. The struct is complete only
// here, so the constructor and destructor, which need its full definition for the unique_ptr, have
// to stay below it.
struct CyEditorSyncControl::TyLinks {
    TyEditorEventLink<TxEditor *> Filetype;
    TyEditorEventLink<QObject *> Focus;
    TyEditorEventLink<TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                      const Ref<IxMarkupPoint> &>
        MoveTo;
    TyEditorEventLink<TxEditor *> Text;
};

CyEditorSyncControl::CyEditorSyncControl(TxEditor *Editor) : _Editor(Editor), _Links(std::make_unique<TyLinks>()) {}

// The attached lambdas capture this, so they must be switched off before the object goes. Clearing
// the handlers does that while _Links still exists; if the editor has gone already, the setters
// leave its events alone.
CyEditorSyncControl::~CyEditorSyncControl() {
    setOnFiletypeChanged(nullptr);
    setOnSelectionChanged(nullptr);
    setOnTextChanged(nullptr);
}

void CyEditorSyncControl::OpenByXMLDOMDocument(bool, Int64, const Ref<IyDOMDocument> &, const QString &) {
    CyShouldNeverHappenException();
}
void CyEditorSyncControl::OpenByXMLDOMXPathList(bool, Int64, const Ref<IyProcessorInfo> &,
                                                const Ref<IXMLDOMXPathList> &, const QString &, const Ref<IyXMLErrs> &,
                                                const Ref<IyXMLErr> &) {
    CyShouldNeverHappenException();
}
void CyEditorSyncControl::OpenByXMLElementWithAttributes(bool, Int64, const Ref<IyXMLElementWithAttributes> &) {
    CyShouldNeverHappenException();
}
void CyEditorSyncControl::OpenByXMLNode(bool, Int64, const Ref<IxXMLNode> &) { throw CyShouldNeverHappenException(); }
void CyEditorSyncControl::OpenByXMLSyntax(bool, Int64, const Ref<IyXMLSyntax> &) {
    throw CyShouldNeverHappenException();
}
void CyEditorSyncControl::OpenByXMLSyntaxElement(bool, Int64, const Ref<IyElement> &) {
    CyShouldNeverHappenException();
}
void CyEditorSyncControl::SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &) {
    throw CyShouldNeverHappenException();
}
void CyEditorSyncControl::SelectByXMLElementWithAttributes(const Ref<IyXMLElementWithAttributes> &) {
    CyShouldNeverHappenException();
}
void CyEditorSyncControl::SelectByXMLNode(const Ref<IxXMLNode> &) { throw CyShouldNeverHappenException(); }
void CyEditorSyncControl::SelectByXMLSyntaxElement(const Ref<IyElement> &) { throw CyShouldNeverHappenException(); }
void CyEditorSyncControl::SelectByXPath_FRUIT_want_niet_echt_selection(const QString &) {
    CyShouldNeverHappenException();
}
Ref<IyXMLAddress> CyEditorSyncControl::getXMLAddressWithText() { throw CyShouldNeverHappenException(); }
TyXMLElementNavigatorElementType CyEditorSyncControl::getXMLElement() { throw CyShouldNeverHappenException(); }
QString CyEditorSyncControl::getXPath2() { throw CyShouldNeverHappenException(); }

void CyEditorSyncControl::SelectByJSONAddress(const Ref<IyJSONAddress> &JSONAddress) {
    // No address, nothing to select.
    if (JSONAddress)
        _Editor->SelectElementByJSONAddress(JSONAddress);
}

void CyEditorSyncControl::SelectByJSONRoute(const QString &JSONRoute) {
    // A route that does not fit the current text selects nothing.
    Ref<IyJSONAddress> address;
    if (NewEditorJSONExpert()->JSONRouteToJSONAddress(New<CyJSONRoute>(JSONRoute), address))
        _Editor->SelectElementByJSONAddress(address);
}

// A missing address and one that the editor can't find are treated alike: the caret position is
// passed as both ends of the selection, giving an empty range there.
void CyEditorSyncControl::SelectByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) {
    if (XMLAddressWithText && _Editor->SelectElementByXMLAddressWithText(XMLAddressWithText))
        return;
    const int32_t line = _Editor->getLine(), linepos = _Editor->getLinepos();
    _Editor->Select11(line, linepos, line, linepos);
}

void CyEditorSyncControl::SelectByXMLElement(const TyXMLElementNavigatorElementType &XMLElement) {
    // The position goes before the line here, the reverse of the order Select11 takes.
    _Editor->SelectRestOfElement(XMLElement.LineposHead, XMLElement.LineHead);
}

void CyEditorSyncControl::SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText) {
    _Editor->SelectByXMLMoodyLocationNoText(XMLMoodyLocationNoText);
}

void CyEditorSyncControl::SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint) {
    _Editor->SelectByXMLMoodyPint(XMLMoodyPint);
}

// Works in two scans: the head is looked up from the caret, then the tail from the head just
// found, so both ends belong to the same element wherever in it the caret stands. A -1 in either
// part of a result means that no such end was found, and the selection is then left alone.
void CyEditorSyncControl::SelectCurrentElement() {
    if (!IsXML())
        return;
    const Ref<IxXMLParser> parser = _Editor->getXMLParser();
    if (!parser)
        return;
    const Ref<IyXMLFront> front = New<CyXMLFront>(parser);
    const Ref<IxTextItems> items = _Editor->getTextItems();
    const TyXMLFrontNodeEnd head = front->GetHeadOfCurrentElement(true, items, _Editor->getCharOffset(),
                                                                  _Editor->getLine());
    if (head.Char == -1 || head.Line == -1)
        return;
    const TyXMLFrontNodeEnd tail = front->GetTailOfCurrentElement(true, items, head.Char, head.Line);
    if (tail.Char == -1 || tail.Line == -1)
        return;
    if (_Editor->getCharOffsetMin() == head.Char && _Editor->getLineMin() == head.Line &&
        _Editor->getCharOffsetMax() == tail.Char && _Editor->getLineMax() == tail.Line)
        return;
    _Editor->ExecMoveSelectionTo(head.Char, head.Line, tail.Char, tail.Line);
}

void CyEditorSyncControl::SetFocus() { _Editor->setFocus(); }

// Null marks an answer as not yet worked out, so each field cached that way must be reset here, or
// the next pass would get the old caret's value. The grammar fields need only their flag cleared:
// UpdateXMLSyntax empties them, and resets _DocumentDTDIsRead, before it fills them again.
void CyEditorSyncControl::SynchronizingStarted(Int64) {
    _JSONAddress = nullptr;
    _XMLAddressWithoutText = nullptr;
    _XMLMoodyLocationNoText = nullptr;
    _XMLMoodyPint = nullptr;
    _XMLSyntaxIsUpToDate = false;
}

// An editor that went before its thread stopped reads as one that cannot be
// read now: the pass in progress ends without touching it.
bool CyEditorSyncControl::getActive() { return _Editor && _Editor->getIsActuallyVisible(); }
bool CyEditorSyncControl::getFocused() { return _Editor && _Editor->hasFocus(); }
bool CyEditorSyncControl::getPanic() { return !_Editor || _Editor->getPanic(); }
// The number identifies the current state of the markup document; -1 stands for an editor that is
// gone.
Int64 CyEditorSyncControl::getSyncID() {
    return _Editor ? _Editor->getMarkupSelection()->getMarkupDocument()->getUniqueCurrentID() : -1;
}
Ref<IyFiletype> CyEditorSyncControl::getFiletype() { return _Editor ? _Editor->getFiletypeRecord() : nullptr; }

// False as well when the editor or its file type record is missing, so a true answer also tells
// that there was a record to ask.
bool CyEditorSyncControl::IsXML() {
    const Ref<IyFiletype> filetype = getFiletype();
    return filetype && filetype->getID() == TyFiletypeID::idXML;
}

Ref<IyXMLPrefixMappings> CyEditorSyncControl::getPrefixMappings() {
    // Only XML records are sure to carry a footprint.
    if (!IsXML())
        return nullptr;
    const Ref<IyFiletype> filetype = getFiletype();
    const Ref<IyXMLFootprint> footprint = filetype ? filetype->getAsXML() : nullptr;
    return footprint ? footprint->getXMLPrefixMappings() : nullptr;
}

Ref<IyXMLPrefixMappings>
CyEditorSyncControl::getPrefixMappingsWithPrefixDefaultNamespace(const QString &PrefixDefaultNamespace,
                                                                 bool IsXPath10) {
    const Ref<IyXMLPrefixMappings> result = New<CyXMLPrefixMappings>();
    const Ref<IyXMLPrefixMappings> mappings = getPrefixMappings();
    // The mappings are null for a document that isn't XML or has no footprint; that counts as zero
    // entries and gives an empty set, not null.
    for (int32_t i = 0, n = mappings ? mappings->getCount() : 0; i < n; ++i) {
        const QString prefix = mappings->getPrefixes(i);
        const QString uri = mappings->getNamespaceURIs(i);
        // For example, with "x" bound to urn:b, the empty prefix bound to urn:a and
        // PrefixDefaultNamespace "d", the result binds x to urn:b and d to urn:a, and outside
        // XPath 1.0 also the empty prefix to urn:a.
        if (!prefix.isEmpty()) {
            result->setNamespaceURIByPrefix(prefix, uri);
            continue;
        }
        result->setNamespaceURIByPrefix(PrefixDefaultNamespace, uri);
        // In XPath 1.0 a name without a prefix means no namespace at all, so the default namespace
        // can be reached only through the substitute prefix. Later versions allow a default
        // namespace for element names.
        if (!IsXPath10)
            result->setNamespaceURIByPrefix(QString(), uri);
    }
    return result;
}

Ref<IyXMLElementWithAttributes> CyEditorSyncControl::getXMLElementWithAttributes() {
    return New<CyXMLElementWithAttributes>(_Editor.data());
}

// "No end tag\r\nLine 3" gives "No end tag". A line feed on its own doesn't cut the message, and a
// message that starts with CR LF gives an empty text.
QString CyEditorSyncControl::ErrorTextOf(const QString &Message) {
    const qsizetype end = Message.indexOf(QLatin1String("\r\n"));
    return end < 0 ? Message : Message.left(end);
}

// Exceptions don't leave this method: a standard exception becomes the error form of the result,
// cut to its first line. A null snapshot without an exception also takes the error form, but with
// no text.
Ref<IyXMLInputDataOrError> CyEditorSyncControl::getXMLInputDataOrError() {
    try {
        if (const Ref<IyXMLInputData> input = _Editor->CreateXMLInputData())
            return New<CyXMLInputDataOrError>(input);
        return New<CyXMLInputDataOrError>(QString());
    } catch (const std::exception &E) {
        return New<CyXMLInputDataOrError>(ErrorTextOf(GetExceptionMessage(E)));
    }
}

// Kept for the rest of the pass. getJSONRoute starts from this same object, so address and route
// refer to the same caret position even if the caret moves in between.
Ref<IyJSONAddress> CyEditorSyncControl::getJSONAddress() {
    if (!_JSONAddress)
        _JSONAddress = New<CyJSONAddress>(_Editor->getLine(), _Editor->getLinepos(), _Editor->getLine2(),
                                          _Editor->getLinepos2());
    return _JSONAddress;
}

QString CyEditorSyncControl::getJSONRoute() {
    // The route of the value at the caret; none when the text has no value.
    Ref<IyJSONRoute> route;
    if (!NewEditorJSONExpert()->JSONAddressToJSONRoute(getJSONAddress(), route))
        return QString();
    return route->getJSONRoute();
}

Ref<IyEditorJSONExpert> CyEditorSyncControl::NewEditorJSONExpert() {
    // The lambda captures a copy of the QPointer, not this, so it doesn't depend on the control's
    // lifetime. Once the editor is gone it supplies an empty text.
    return New<CyEditorJSONExpert>([editor = _Editor] { return editor ? editor->getFullText() : QString(); });
}

// The front scans the editor's text items up to the caret's element with a new parser, not with
// the editor's own as UpdateXMLSyntax does, and writes its answer straight into the cache field.
Ref<IyXMLAddress> CyEditorSyncControl::getXMLAddressWithoutText() {
    if (!_XMLAddressWithoutText)
        New<CyXMLUAEditorFront>(New<TxXMLParser>(), _Editor->getTextItems(), _Editor->getCharOffset(),
                                _Editor->getLine())
            ->GetXMLAddressWithoutText(_XMLAddressWithoutText);
    return _XMLAddressWithoutText;
}

Ref<IyXMLMoodyLocationNoText> CyEditorSyncControl::getXMLMoodyLocationNoText() {
    if (!_XMLMoodyLocationNoText)
        _XMLMoodyLocationNoText = _Editor->getXMLMoodyLocationNoText();
    return _XMLMoodyLocationNoText;
}

Ref<IyXMLMoodyPint> CyEditorSyncControl::getXMLMoodyPint() {
    if (!_XMLMoodyPint)
        _XMLMoodyPint = _Editor->getXMLMoodyPint();
    return _XMLMoodyPint;
}

Ref<IxXMLNode> CyEditorSyncControl::getXMLNode(Ref<IxXMLNode> &XMLRoot) {
    // Cleared before the first return, so a caller that reuses its variable doesn't keep the root
    // of an earlier call when the document isn't XML.
    XMLRoot = nullptr;
    if (!IsXML())
        return nullptr;
    // Root and current node come out of one scan. Nothing is cached here: each call scans again
    // and hands out new results, and only brief head information is asked for.
    Ref<IxXMLNode> current;
    New<CyXMLUAEditorFront>(New<TxXMLParser>(), _Editor->getTextItems(), _Editor->getCharOffset(), _Editor->getLine())
        ->GetAxisAncestorsWithCurrent(false, THeadInfo::hiBrief, TTailInfo::tiNone, XMLRoot, current);
    return current;
}

Ref<IyXMLSyntax> CyEditorSyncControl::getXMLSyntaxOfRootElement() {
    // Has to come first: in a new pass it resets _DocumentDTDIsRead and _XMLSyntaxOfRootElement,
    // and would otherwise wipe out a DTD grammar stored below.
    UpdateXMLSyntax();
    if (!_DocumentDTDIsRead) {
        // Set before the attempt, so a DTD that can't be read is tried once in a pass and not at
        // each question. A null result leaves the grammar from UpdateXMLSyntax in place, while a
        // DTD that was read replaces it, even if no built grammar was found.
        _DocumentDTDIsRead = true;
        if (const Ref<IyXMLSyntax> dtd = IsXML() ? DocumentDTDSyntax(getFiletype()) : nullptr)
            _XMLSyntaxOfRootElement = dtd;
    }
    return _XMLSyntaxOfRootElement;
}

Ref<IyElement> CyEditorSyncControl::getXMLSyntaxElement() {
    UpdateXMLSyntax();
    return _XMLSyntaxElement;
}

// Fills both grammar answers for the pass. Each early return leaves whatever has not been filled
// by then at null, and that null stands as the answer until the next SynchronizingStarted.
void CyEditorSyncControl::UpdateXMLSyntax() {
    if (_XMLSyntaxIsUpToDate)
        return;
    // Marked first: a failure below is not tried again within the pass.
    _XMLSyntaxOfRootElement = nullptr;
    _XMLSyntaxElement = nullptr;
    _XMLSyntaxIsUpToDate = true;
    _DocumentDTDIsRead = false;
    if (!IsXML())
        return;
    const Ref<IyFiletype> filetype = getFiletype();
    // Only a grammar that is built already: a pass never waits for one.
    // Without one there is no declaration to find either.
    const Ref<IxXMLSyntax> built = FindBuiltXMLSyntax(filetype);
    if (!built)
        return;
    // Guarded apart from the declaration lookup further down: if wrapping the grammar fails, the
    // element at the caret can still get its declaration, and the other way round.
    try {
        _XMLSyntaxOfRootElement = New<CyXMLSyntax>(built);
    } catch (const std::exception &) {
        // No grammar for the entities inspector in this pass.
    }
    const Ref<IxXMLParser> parser = _Editor->getXMLParser();
    if (!parser)
        return;
    const Ref<CyXMLUAEditorFront> front = New<CyXMLUAEditorFront>(parser, _Editor->getTextItems(),
                                                                  _Editor->getCharOffset(), _Editor->getLine());
    Ref<IxXMLNode> root, current;
    // Detailed head information is requested here, where getXMLNode makes do with the brief kind,
    // because the node goes on into the declaration lookup.
    front->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, root, current);
    if (!root || !current)
        return;
    try {
        Ref<IxXMLSyntax> syntax;
        TyXMLSyntaxElementDeclaration declaration;
        TyXMLSyntaxType type;
        QString errorText;
        // The lookup reports through its last four arguments. Only syntax and declaration decide
        // whether there is an element to show; the type and the error text are not used, so a
        // lookup without a match simply leaves _XMLSyntaxElement null.
        GetXMLSyntaxElement(front, filetype, current, false, syntax, declaration, type, errorText);
        if (syntax && declaration) {
            const Ref<IyXMLFootprint> footprint = filetype->getAsXML();
            _XMLSyntaxElement = GetXMLSyntaxElementItem(declaration,
                                                        footprint ? footprint->getXMLPrefixMappings() : nullptr);
        }
    } catch (const std::exception &) {
        // No declaration for the model inspector in this pass.
    }
}

// Not cached, since the path depends on the argument. The document's own mappings are passed
// unchanged, possibly null, with the prefix for the default namespace as a separate argument.
QString CyEditorSyncControl::getXPath(const QString &PrefixDefaultNamespace) {
    QString xpath;
    New<CyXMLUAEditorFront>(New<TxXMLParser>(), _Editor->getTextItems(), _Editor->getCharOffset(), _Editor->getLine())
        ->GetXPath(getPrefixMappings(), PrefixDefaultNamespace, xpath);
    return xpath;
}

// Reports the control as the sender, not the editor whose event set it off. An empty handler is
// passed over.
void CyEditorSyncControl::Raise(const TySyncControlEvent &Handler) {
    if (Handler)
        Handler(static_cast<IyObject *>(this));
}

// The order matters: the old link is detached before a new one is attached, because Attach doesn't
// look for an earlier one. An empty Value therefore just unhooks. Without an editor the value is
// only stored, and the getter still returns it.
void CyEditorSyncControl::setOnFiletypeChanged(const TyFiletypeChangedEvent &Value) {
    if (_Editor)
        _Links->Filetype.Detach(_Editor->OnFiletypeChange);
    _OnFiletypeChanged = Value;
    // The lambda reads _OnFiletypeChanged when the event fires and holds no copy of the handler.
    if (_Editor && _OnFiletypeChanged)
        _Links->Filetype.Attach(_Editor->OnFiletypeChange, [this](TxEditor *) { Raise(_OnFiletypeChanged); });
}

// Two editor events feed this one handler, so an action that both moves the focus into the editor
// and moves the caret can raise it twice. Both links are attached and detached together.
void CyEditorSyncControl::setOnSelectionChanged(const TySelectionChangedEvent &Value) {
    if (_Editor) {
        _Links->Focus.Detach(_Editor->OnEnter);
        _Links->MoveTo.Detach(_Editor->OnMoveToEx);
    }
    _OnSelectionChanged = Value;
    if (_Editor && _OnSelectionChanged) {
        // The editor's window taking the focus counts as a selection change.
        _Links->Focus.Attach(_Editor->OnEnter, [this](QObject *) { Raise(_OnSelectionChanged); });
        _Links->MoveTo.Attach(_Editor->OnMoveToEx, [this](TxEditor *, const Ref<IxMarkupPoint> &,
                                                          const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                                                          const Ref<IxMarkupPoint> &) { Raise(_OnSelectionChanged); });
    }
}

// Follows the same detach, store, attach sequence as setOnFiletypeChanged, so replacing the
// handler never leaves two links of this control active on the event.
void CyEditorSyncControl::setOnTextChanged(const TyTextChangedEvent &Value) {
    if (_Editor)
        _Links->Text.Detach(_Editor->OnTextChanged);
    _OnTextChanged = Value;
    if (_Editor && _OnTextChanged)
        _Links->Text.Attach(_Editor->OnTextChanged, [this](TxEditor *) { Raise(_OnTextChanged); });
}
