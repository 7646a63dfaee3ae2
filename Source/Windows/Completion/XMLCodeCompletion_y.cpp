/*
 * Decides which completion list fits the caret in an XML document, fills the shared popup and
 * writes the chosen row into the text. TxXMLCodeCompletion keeps one active kind and one request,
 * and hands the request over before Show or Update so that questions within one key share an
 * analysis. In a kind, Begin opens the pass, the request tests and finds the place, rows are
 * added, and End or EndQuietly closes the pass. Exec works from the place and rows of that pass,
 * so Update must come first; Cascade then moves on to the following kind.
 */
#include "Windows/Completion/XMLCodeCompletion_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Coloring/DTDColoring_y.h"
#include "Coloring/XMLColoring_y.h"
#include "System/Folders_y.h"
#include "Windows/Completion/SyntaxCodeCompletion_y.h"
#include "Windows/Completion/XMLAutoCompletion_xT.h"
#include "Windows/Completion/XMLCodeCompletionAttributeValue_y.h"
#include "Windows/Completion/XPathCodeCompletion_xT.h"
#include "Windows/Completion/XPathCodeCompletors_y.h"
#include "Windows/Editor/EditorCMDInterpreterCC_xT.h"
#include "Windows/Editor/EditorCodeCompletionFactory_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"
#include "XMLSyntax/XMLFileGenerator_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include <QDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

using C = TxEditorCommand;
using H = TxXMLNodeHitType;

const QString XSLTNamespace = QStringLiteral("http://www.w3.org/1999/XSL/Transform");
const QString SchematronNamespace = QStringLiteral("http://purl.oclc.org/dsdl/schematron");

bool StartsWithNoCase(const QString &Candidate, const QString &Typed) {
    return Candidate.startsWith(Typed, Qt::CaseInsensitive);
}

// Counts the rows of the shared popup, whichever method added them, so the limit holds for the
// pass as a whole.
bool PopupFull() { return GetPopup()->getPopupItems()->getCount() >= MaxCompletionRows; }

Ref<IyXMLFootprint> FootprintOf(const Ref<IyFiletype> &Filetype) { return Filetype ? Filetype->getAsXML() : nullptr; }

// Falls back to a new set of mappings when the file type, footprint or mappings are null; callers
// use the result without a test.
Ref<IyXMLPrefixMappings> PrefixMappingsOf(const Ref<IyFiletype> &Filetype) {
    if (const Ref<IyXMLFootprint> footprint = FootprintOf(Filetype))
        if (const Ref<IyXMLPrefixMappings> mappings = footprint->getXMLPrefixMappings())
            return mappings;
    return New<CyXMLPrefixMappings>();
}

// GetXMLLineIndentation dereferences the parser it is given, so an editor without one gets a new
// parser here instead of null.
Ref<IxXMLParser> ParserOf(TxEditor *Editor) {
    Ref<IxXMLParser> parser = Editor->getXMLParser();
    return parser ? parser : Ref<IxXMLParser>(New<TxXMLParser>());
}

// The request at the editor's caret, read with the parser that colours it.
Ref<CyXMLCompletionRequest> NewRequestAtCaret(TxEditor *Editor) {
    return New<CyXMLCompletionRequest>(Editor->getMarkupDocument(), Editor->getXMLParser(), Editor->getLinepos1(),
                                       Editor->getLine1());
}

TyItemMarkup ElementNameColoringItem(const QString &Name) {
    return Name.contains(u':') ? XMLColoring()->getStartTagNameWithPrefix()
                               : XMLColoring()->getStartTagNameWithoutPrefix();
}

} // namespace

QString SchematronPatternSchemaURL() {
    // tdInclude asks for the folder with its trailing delimiter, so the relative path can be
    // appended directly.
    return QUrl::fromLocalFile(AppPathFrameworks(TyTrailingDelimiter::tdInclude) +
                               QStringLiteral("tarnwick.example/documents/schematron2025.xsd"))
        .toString();
}

// ---------------------------------------------------------------------------
// The shared frame

bool TxXMLCodeCompletionKind::Show(TxCC CC, TxXMLCompletionOptions Options, bool ShowAllAlternatives, QString &Error) {
    // Stored before anything else, because the Update methods ignore their two flags and read
    // these fields instead.
    _Options = Options;
    _ShowAllAlternatives = ShowAllAlternatives;
    // A question for another kind is refused. The handed request is dropped with it, or a later
    // Update would start from a request meant for this call.
    if (CC != TxCC::ccAny && CC != OwnKind()) {
        _Handed = nullptr;
        return false;
    }
    // Update has to come before the popup is placed: it finds the node that Anchor reads and lays
    // out the rows.
    if (!Update(true, ShowAllAlternatives, Error))
        return false;
    // The popup opens at the anchor only if the kind found one with both coordinates set;
    // otherwise it opens at the caret itself.
    TPoint anchor{-1, -1};
    const TRect r = Anchor(anchor) && anchor.X != -1 && anchor.Y != -1 ? _Editor->getDCaret2(anchor)
                                                                       : _Editor->getDCaret();
    const TyRect w = _Editor->getCanvas()->Canvas2Window(TyRect{r.Left, r.Top, r.Right, r.Bottom});
    GetPopup()->Show(TRect{w.Left, w.Top, w.Right, w.Bottom});
    return true;
}

void TxXMLCodeCompletionKind::Hide() { GetPopup()->Hide(); }
// This and the other moves through the list mark the row as the user's own choice, after which
// getChoosesWith of the element names accepts every key. Begin takes the mark back with the next
// set of rows.
void TxXMLCodeCompletionKind::SelectHome() {
    GetPopup()->SelectHome();
    _RowChosen = true;
}
void TxXMLCodeCompletionKind::SelectEnd() {
    GetPopup()->SelectEnd();
    _RowChosen = true;
}
void TxXMLCodeCompletionKind::SelectPrev() {
    GetPopup()->SelectPrev();
    _RowChosen = true;
}
void TxXMLCodeCompletionKind::SelectNext() {
    GetPopup()->SelectNext();
    _RowChosen = true;
}
void TxXMLCodeCompletionKind::SelectPageUp() {
    GetPopup()->SelectPageUp();
    _RowChosen = true;
}
void TxXMLCodeCompletionKind::SelectPageDown() {
    GetPopup()->SelectPageDown();
    _RowChosen = true;
}
bool TxXMLCodeCompletionKind::getIsVisible() { return GetPopup()->isVisible(); }

// Needs the caret on the same line and strictly right of the column. A line of -1, the value for
// no token, gives false.
bool TxXMLCodeCompletionKind::CaretRightOf(int32_t Linepos, int32_t Line) {
    return Line >= 1 && _Editor->getLine1() == Line && _Editor->getLinepos1() > Linepos;
}

// Opens a pass. The BeginUpdate below is closed by End or EndQuietly, so every way out of an
// Update method must go through one of them.
void TxXMLCodeCompletionKind::Begin(QString &Error) {
    Error.clear();
    // New rows: a choice made among the old ones is gone with them.
    _RowChosen = _NameTyped = false;
    // The place points into the request of the last pass, so the pointer is cleared before that
    // request is replaced. The handed request is moved out and serves this pass only.
    _Place = nullptr;
    _Request = std::move(_Handed);
    GetPopup()->getPopupItems()->BeginUpdate();
    ClearRows();
}

// Without a handed request, one is made at the caret on the first question, and the rest of the
// pass shares it.
CyXMLCompletionRequest &TxXMLCodeCompletionKind::Request() {
    if (!_Request)
        _Request = NewRequestAtCaret(_Editor);
    return *_Request;
}

// Keeps a pointer to the place held by the request, not a copy; it is good only as long as
// _Request stays the same.
const TyXMLCompletionPlace &TxXMLCodeCompletionKind::TakePlace() {
    _Place = &Request().Place(OwnKind(), _ShowAllAlternatives);
    return *_Place;
}

void TxXMLCodeCompletionKind::ClearRows() { GetPopup()->getPopupItems()->Clear(); }

// What choosing a row writes travels with the row itself, so sorting the list cannot part a name
// from its insertion.
Ref<IyPopupItem> TxXMLCodeCompletionKind::WithInsertion(const Ref<IyPopupItem> &Item, TyCompletionInsertion Insertion) {
    Item->setInsertion(New<TxCompletionRowInsertion>(std::move(Insertion)));
    return Item;
}

// Gives null for a null item, for a row without an insertion and for one that carries another
// type. The pointer leads into the object held by the row, which is why the Exec methods copy the
// insertion before they edit.
const TyCompletionInsertion *TxXMLCodeCompletionKind::InsertionOf(const Ref<IyPopupItem> &Item) {
    const Ref<TxCompletionRowInsertion> carried = Item ? Item->getInsertion().as<TxCompletionRowInsertion>() : nullptr;
    return carried ? &carried->Insertion : nullptr;
}

const TyCompletionInsertion *TxXMLCodeCompletionKind::SelectedInsertion() {
    return InsertionOf(GetPopup()->getPopupItems()->getSelected());
}

// Searches in row order and returns the first match. Exec uses it to find the end tag while
// another row is selected, and getChoosesWith to learn whether there is one.
const TyCompletionInsertion *TxXMLCodeCompletionKind::FirstInsertion(TyCompletionInsertion::TyKind Kind) {
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    for (int32_t i = 0; i < items->getCount(); ++i)
        if (const TyCompletionInsertion *insertion = InsertionOf(items->getItems(i));
            insertion && insertion->Kind == Kind)
            return insertion;
    return nullptr;
}

// A head of -1 stands for no range: the selection is left as it is and the text goes in there.
void TxXMLCodeCompletionKind::SelectReplaced(const TyCompletionInsertion &Insertion) {
    if (Insertion.Head.X != -1)
        MoveSelectionTo(Insertion.Head.X, Insertion.Head.Y, Insertion.Tail.X, Insertion.Tail.Y);
}

// Returns whether there is a list to show. With rows, the popup is laid out and the first row
// selected before the update closes. Without rows the popup is hidden, and the false travels
// through Show to the dispatcher, which may try another kind.
bool TxXMLCodeCompletionKind::End(bool Sort) {
    TyPopup *popup = GetPopup();
    const Ref<IyPopupItems> items = popup->getPopupItems();
    if (items->getCount() > 0) {
        popup->Layout(_Editor, Sort, 2);
        popup->setItemIndex(0);
        items->EndUpdate();
        return true;
    }
    Hide();
    items->EndUpdate();
    return false;
}

// Closes the update without laying out or hiding the popup. The false keeps Show from opening it,
// and makes the dispatcher's Update hide it.
bool TxXMLCodeCompletionKind::EndQuietly() {
    GetPopup()->getPopupItems()->EndUpdate();
    return false;
}

// An editor without an interpreter drops the command silently, so text and selection then stay
// unchanged.
void TxXMLCodeCompletionKind::Edit(const Ref<IxEditorCMD> &Command) {
    if (const Ref<IxEditorCMDInterpreter> ed = _Editor->getEditorCMDInterpreterED())
        ed->Exec(Command);
}

void TxXMLCodeCompletionKind::MoveSelectionTo(int32_t C1, int32_t L1, int32_t C2, int32_t L2) {
    Edit(NewEditorCMD<C::cmdMoveSelectionTo>({C1, L1, C2, L2}));
}

void TxXMLCodeCompletionKind::Text(const QString &Text, bool Typed) { Edit(NewEditorCMD<C::cmdText>({Text, Typed})); }

// Replaces the token and, if the row holds a "#", selects that character. The row "count(#)"
// written at column 10 has it at index 6, so columns 16 to 17 are selected. The sum holds only for
// a mark on the row's first line.
void TxXMLCodeCompletionKind::ReplaceTokenWithXPathRow(const QString &Row, int32_t Linepos, int32_t Line,
                                                       int32_t Linepos2, int32_t Line2) {
    MoveSelectionTo(Linepos, Line, Linepos2, Line2);
    Text(Row);
    // Selected, the mark is typed over next.
    const qsizetype p = Row.indexOf(u'#');
    if (p >= 0)
        MoveSelectionTo(Linepos + int32_t(p), Line, Linepos + int32_t(p) + 1, Line);
}

// Lines count from 1. A line outside the text gives an empty string, so callers may slice the
// result without a test.
QString TxXMLCodeCompletionKind::LineText(int32_t Line) {
    const Ref<IxTextListRD> list = _Editor->getTextList();
    if (Line < 1 || Line > list->getCount())
        return QString();
    return list->getItems(Line)->TextUTF16.getAsString();
}

// ---------------------------------------------------------------------------
// Element names

bool TxXMLCodeCompletionElementName::Anchor(TPoint &Position) {
    // A markup declaration has no element to ask, so the line and column noted by
    // AddDTDDeclarationItems serve as the anchor.
    if (_DTDLine != -1) {
        Position = TPoint{_DTDHead, _DTDLine};
        return true;
    }
    if (!Element())
        return false;
    Position = Element()->getCaseIntHead(H::hitStructureOpenTag);
    return true;
}

// Ties a row to the name range found by this pass. Without a template of its own the row uses
// ElementTemplate, which runs only when the row is chosen, so the grammar is not asked to write
// out every row. That lambda holds this object's pointer and must not run after the object is
// gone.
TyCompletionInsertion TxXMLCodeCompletionElementName::NameInsertion(const QString &N,
                                                                    TyCompletionInsertion::TyKind Kind,
                                                                    std::function<QString(QChar)> Template) {
    if (!Template)
        Template = [this, N](QChar Ch) { return ElementTemplate(N, Ch); };
    return {Kind, _NameHead, _NameTail, std::move(Template)};
}

Ref<IyPopupItem> TxXMLCodeCompletionElementName::AddRow(const Ref<IyPopupItem> &Item,
                                                        TyCompletionInsertion::TyKind Kind,
                                                        std::function<QString(QChar)> Template) {
    return WithInsertion(Item, NameInsertion(Item->getCaptionW(0), Kind, std::move(Template)));
}

bool TxXMLCodeCompletionElementName::Update(bool, bool, QString &Error) {
    Begin(Error);
    // Reset before the first return: Anchor and getChoosesWith read _DTDLine, and the insertions
    // copy the name range.
    _DTDLine = -1;
    _NameHead = _NameTail = TPoint{-1, -1};
    _RowLooks = {};
    // The node at the caret alone first: its ancestors reach back to the
    // root element, which costs a walk over every line between.
    if (!Request().Admits(OwnKind(), _ShowAllAlternatives))
        return EndQuietly();
    const TyXMLCompletionPlace &place = TakePlace();
    // Where there is no element, a markup declaration is the one thing left to complete. If none
    // is being typed, the popup is hidden before the pass closes.
    if (!place.Element)
        return AddDTDDeclarationItems() ? End(true) : (Hide(), EndQuietly());
    if (!place.Found)
        return EndQuietly();
    const QString typed = place.Typed;
    _NameTyped = !typed.isEmpty();
    // The node takes the name as typed so far; getChoosesWith later tests it for being empty to
    // recognise a "/" right after "<".
    place.Element->setName(typed);
    _NameHead = place.Head;
    _NameTail = place.Tail;
    using K = TyCompletionInsertion::TyKind;
    const Ref<IxXMLNode> parent = place.Element->getParent();
    // This branch returns before the rows further down, so the root gets no end tag, CDATA or
    // comment row.
    if (!parent || parent->getType_() != TxXMLType::xmlTypeELEMENT) {
        // The root: the DOCTYPE's name, when the document has one.
        const Ref<IyXMLFootprint> footprint = FootprintOf(_Editor->getFiletypeRecord());
        const QString doctype = footprint ? footprint->getDoctypeName() : QString();
        if (!doctype.isEmpty() && StartsWithNoCase(doctype, typed))
            AddRow(AddPopupItem(doctype, XMLColoring()->getDOCTYPEMarker(), TyPopupUse::usageNormal), K::ikElement);
        return End(true);
    }
    // Gather may add some rows and then throw. The handler clears them, so the list never shows
    // part of a content model.
    try {
        Gather(typed);
    } catch (...) {
        // A grammar failure leaves the rows that need none.
        Error.clear();
        ClearRows();
    }
    if (!_ShowAllAlternatives) {
        // For the parent "para" the row reads "/para>", without the "<" that is already in the
        // text. It stays in the list while nothing, "/" or "/p" has been typed.
        const QString closing = u'/' + parent->getName() + u'>';
        if (!parent->getName().isEmpty() && StartsWithNoCase(closing, typed))
            AddRow(AddPopupItem(closing, ElementNameColoringItem(closing), TyPopupUse::usageNormal,
                                RESOURCE_STRING("XMLCodeCompletion_y", "Closing tag")),
                   K::ikEndTag, [closing](QChar) { return closing + u'|'; });
        QString afterAngle;
        // Takes the raw text between "<" and the caret: with "<" at column 4 and the caret at 7,
        // head is 5 and two units are read. If the tag began on an earlier line the string stays
        // empty, which is a prefix of both rows below, so both are offered. A "!" also fits both,
        // while "![" leaves only the CDATA section.
        if (place.Element->getCaseLHead(H::hitStructureOpenTag) == Request().getLine()) {
            const int32_t head = place.Element->getCaseCHead(H::hitStructureOpenTag) + 1;
            afterAngle = Request().getLineText().mid(head - 1, std::max(0, Request().getLinepos() - head));
        }
        if (QStringLiteral("![CDATA[]]>").startsWith(afterAngle))
            AddRow(AddPopupItem(QStringLiteral("![CDATA[]]>"), XMLColoring()->getCDATAMarker(), TyPopupUse::usageNormal,
                                RESOURCE_STRING("XMLCodeCompletion_y", "CDATA section")),
                   K::ikMarkup, [](QChar) { return QStringLiteral("![CDATA[|]]>"); });
        if (QStringLiteral("!---->").startsWith(afterAngle))
            AddRow(AddPopupItem(QStringLiteral("!---->"), XMLColoring()->getCommentMarker(), TyPopupUse::usageNormal,
                                RESOURCE_STRING("XMLCodeCompletion_y", "XML comment")),
                   K::ikMarkup, [](QChar) { return QStringLiteral("!--|-->"); });
    }
    return End(true);
}

// Adds the elements that the parent's content model allows here, starting with the parent's
// declaration and type. A missing grammar, declaration, type or model is reported by throwing,
// which Update catches.
void TxXMLCodeCompletionElementName::Gather(const QString &Typed) {
    const Ref<IyFiletype> filetype = _Editor->getFiletypeRecord();
    const Ref<CyXMLUAEditorFront> front = Request().getFront();
    QString error;
    GetXMLSyntaxElement(front, filetype, Element()->getParent(), true, _XMLSyntax, _XMLSyntaxElement,
                        _XMLSyntaxElementType, error);
    if (!_XMLSyntax || !_XMLSyntaxElement || !_XMLSyntaxElementType)
        throw TxXMLCodeCompletionException(error);
    const Ref<IyXMLPrefixMappings> mappings = PrefixMappingsOf(filetype);
    std::vector<TyXMLSyntaxParticle> particles;
    // Under an element of the XSLT namespace the flat list of its elements is taken, whatever
    // stands before the caret. For other parents the preceding sibling, if there is one, tells the
    // model how far the content has come.
    if (_XMLSyntaxElement.NamespaceURI() == XSLTNamespace) {
        if (!GetXMLSyntaxFlatElements(_XMLSyntaxElementType, particles))
            throw TxXMLCodeCompletionException(QString());
    } else {
        Ref<IxXMLNode> sibling;
        front->GetAxisPrecedingSibling(Element(), sibling);
        const bool model = sibling ? GetXMLSyntaxPossibleElements(
                                         _XMLSyntaxElementType, mappings->getNamespaceURIByPrefix(sibling->getPrefix()),
                                         _XMLSyntax->GetQNameOrUniversalName(mappings, sibling), particles)
                                   : GetXMLSyntaxPossibleElements(_XMLSyntaxElementType, particles);
        if (!model)
            throw TxXMLCodeCompletionException(QString());
    }
    // A RELAX NG grammar gets a wildcard open to any namespace ahead of its own particles, so
    // elements of the footprint's other schemas are offered too.
    if (_XMLSyntax->getNamespace() == RelaxNGNamespaceURI)
        AddWildcardElements({QString::fromUtf16(RelaxNGNamespaceURI), QStringLiteral("##any")}, false, Typed);
    const bool xslt = _XMLSyntax->getNamespace() == XSLTNamespace;
    for (const TyXMLSyntaxParticle &particle : particles) {
        if (PopupFull())
            break;
        // A wildcard stands for many elements and is resolved through the footprint's schemas; any
        // other particle names one element.
        if (particle.Wildcard)
            AddWildcardElements(*particle.Wildcard, xslt, Typed);
        else
            AddElementItem(particle.Element, Typed);
    }
}

void TxXMLCodeCompletionElementName::AddElementItem(const TyXMLSyntaxElementDeclaration &Declaration,
                                                    const QString &Typed) {
    if (PopupFull())
        return;
    // The colouring items read the scheme's file on every question, and
    // the prefixes come from the footprint: both once a pass.
    if (!_RowLooks.Mappings) {
        // Filled by the first row of a pass and reset by Update, so a changed colour scheme or
        // footprint shows in the next list.
        _RowLooks.Mappings = PrefixMappingsOf(_Editor->getFiletypeRecord());
        _RowLooks.Plain = XMLColoring()->getStartTagNameWithoutPrefix()->getForegroundColor();
        _RowLooks.Prefixed = XMLColoring()->getStartTagNameWithPrefix()->getForegroundColor();
    }
    QString name;
    // A declaration that gets no name under the document's mappings is passed over, like one that
    // does not begin with the typed text.
    if (!Declaration.QName(_RowLooks.Mappings, name) || !StartsWithNoCase(name, Typed))
        return;
    const TColor c = name.contains(u':') ? _RowLooks.Prefixed : _RowLooks.Plain;
    // The annotation is asked for through a provider instead of being read for each row now. The
    // lambda captures the declaration by value, because the list it came from is gone when the
    // provider is called.
    AddRow(GetPopup()->getPopupItems()->Add(name, QString(), QString(), c, c, c, TyPopupUse::usageNormal),
           TyCompletionInsertion::TyKind::ikElement)
        ->setCaptionW2Provider([Declaration] { return Declaration.Annotation(); });
}

void TxXMLCodeCompletionElementName::AddGlobalElements(const Ref<IxXMLSyntax> &Grammar, bool XSLT,
                                                       const QString &Typed) {
    // No limit is tested here: AddElementItem returns at once when the popup is full.
    for (const TyXMLSyntaxElementDeclaration &declaration : GetXMLSyntaxGlobalElements(Grammar, XSLT))
        AddElementItem(declaration, Typed);
}

// Offers the global elements of each schema in the footprint whose namespace the wildcard admits,
// RELAX NG first, then XML Schema. The openings are those that never build, so a grammar that is
// not ready is skipped and its elements are absent from this list.
void TxXMLCodeCompletionElementName::AddWildcardElements(const TyXMLSyntaxWildcard &Wildcard, bool XSLT,
                                                         const QString &Typed) {
    const Ref<IyXMLFootprint> footprint = FootprintOf(_Editor->getFiletypeRecord());
    if (!footprint)
        return;
    const Ref<IyTNWK33ToTNWK66SyntaxManager> manager = TNWK33ToTNWK66SyntaxManager();
    if (const Ref<IyRelaxNGSchemas> schemas = footprint->getRelaxNGSchemas())
        for (int32_t i = 0; i < schemas->getCount(); ++i) {
            const QString ns = schemas->getNamespaceURIs(i), url = schemas->getSchemaURLs(i);
            if (url.isEmpty() || !Wildcard.Admits(ns))
                continue;
            const Ref<IxXMLSyntax> grammar = manager->OpenRelaxNGSchema_smBuildNever_False(ns, url);
            if (!grammar || !grammar->getIsValid())
                continue;
            // For Schematron only the pattern element is offered, not all the global elements of
            // its grammar.
            if (grammar->getNamespace() == SchematronNamespace)
                AddSchematronPatternElement(Typed);
            else
                AddGlobalElements(grammar, XSLT, Typed);
        }
    if (const Ref<IyXMLSchemas> schemas = footprint->getXMLSchemas())
        for (int32_t i = 0; i < schemas->getCount(); ++i) {
            const QString ns = schemas->getNamespaceURIs(i), url = schemas->getSchemaURLs(i);
            if (url.isEmpty() || !Wildcard.Admits(ns))
                continue;
            const Ref<IxXMLSyntax> grammar = manager->OpenXMLSchema_smBuildNever_False(url);
            if (grammar && grammar->getIsValid())
                AddGlobalElements(grammar, XSLT, Typed);
        }
}

void TxXMLCodeCompletionElementName::AddSchematronPatternElement(const QString &Typed) {
    // The schema ships with the program and is read from its folder, never
    // fetched. The keystroke takes it from the cache only; when it is not
    // there yet it is built once after the keystroke, for the next list.
    try {
        const QString url = SchematronPatternSchemaURL();
        const Ref<IyTNWK33ToTNWK66SyntaxManager> manager = TNWK33ToTNWK66SyntaxManager();
        const Ref<IxXMLSyntax> grammar = manager->OpenXMLSchema_smBuildNever_False(url);
        if (!grammar || !grammar->getIsValid()) {
            // The flag is shared by all objects, so the build is scheduled once per run of the
            // program, even if it fails. The timer of 0 fires after control returns to the event
            // loop, and the lambda holds its own copy of the URL because this call has ended by
            // then.
            static bool Scheduled = false;
            if (!Scheduled) {
                Scheduled = true;
                QTimer::singleShot(0, [url] {
                    try {
                        TNWK33ToTNWK66SyntaxManager()->OpenXMLSchema_smBuildIfNeeded_False(url);
                    } catch (...) {
                        // The pattern element is then not offered.
                    }
                });
            }
            return;
        }
        // The name has the form "{namespace}local". A grammar without that element gives an empty
        // declaration, which adds no row.
        if (const TyXMLSyntaxElementDeclaration pattern = FindXMLSyntaxElementDeclaration(
                grammar, QStringLiteral("{%1}pattern").arg(SchematronNamespace)))
            AddElementItem(pattern, Typed);
    } catch (...) {
        // The pattern element is then not offered.
    }
}

bool TxXMLCodeCompletionElementName::AddDTDDeclarationItems() {
    // A markup declaration being typed: "<!" and letters left of the caret.
    const int32_t line = Request().getLine(), caret = Request().getLinepos();
    const QString &text = Request().getLineText();
    // Indexes count from 0 and columns from 1, so caret - 2 is the unit just left of the caret. In
    // "<!EL" with the caret at column 5, the search starts at index 3 and finds the "<" at 0.
    const int32_t angle = int32_t(text.lastIndexOf(u'<', std::max(0, caret - 2)));
    // With the caret at column 1 the search start is raised to index 0 and can hit a "<" to the
    // right of the caret; the second test turns that away.
    if (angle < 0 || angle + 1 >= caret)
        return false;
    QString typed = text.mid(angle, caret - angle);
    if (caret - 1 < text.size())
        typed += text.at(caret - 1);
    // The keywords below are in capitals, so upper-casing lets "<!el" match. A space left inside
    // means that the keyword is already finished.
    typed = typed.trimmed().toUpper();
    if (!typed.startsWith(QStringLiteral("<!")) || typed.contains(u' '))
        return false;
    // Runs to the end of the word around the caret. For "<!EL" at the start of a line, tail stops
    // at index 4; as columns, _DTDHead becomes 2, the place of the "!", and _DTDTail 5.
    int32_t tail = angle + 2;
    while (tail < text.size() && text.at(tail) != u' ' && text.at(tail) != u'\t')
        ++tail;
    _DTDLine = line;
    _DTDHead = angle + 2;
    _NameTyped = caret > _DTDHead;
    _DTDTail = tail + 1;
    // The keyword typed so far gives way (all of it when every alternative
    // is shown).
    _NameHead = TPoint{_DTDHead, line};
    _NameTail = TPoint{_ShowAllAlternatives ? _DTDTail : caret, line};
    // Each keyword is paired with a pointer to the member function that gives its colouring, which
    // is called only for a keyword that matches.
    const struct {
        const char16_t *Keyword;
        TyItemMarkup (IyDTDColoring::*Markup)();
    } keywords[] = {{u"!ATTLIST", &IyDTDColoring::getATTLISTMarker},
                    {u"!ELEMENT", &IyDTDColoring::getELEMENTMarker},
                    {u"!ENTITY", &IyDTDColoring::getENTITYMarker},
                    {u"!NOTATION", &IyDTDColoring::getNOTATIONMarker}};
    bool any = false;
    for (const auto &k : keywords) {
        const QString keyword = QString::fromUtf16(k.Keyword);
        // With "<!E" typed at the end of the line, !ELEMENT and !ENTITY remain.
        if ((u'<' + keyword).startsWith(typed)) {
            // A space that chose the keyword stands after it.
            AddRow(AddPopupItem(keyword, (DTDColoring().get()->*k.Markup)(), TyPopupUse::usageNormal),
                   TyCompletionInsertion::TyKind::ikMarkup, [keyword](QChar Ch) {
                       return keyword + (Ch == u' ' ? QStringLiteral(" |>") : QStringLiteral("|>"));
                   });
            any = true;
        }
    }
    // Takes back what was noted above; otherwise Anchor and getChoosesWith would go on treating
    // the place as a markup declaration.
    if (!any) {
        _DTDLine = -1;
        _NameHead = _NameTail = TPoint{-1, -1};
    }
    return any;
}

// Tells whether the key takes the selected row or is simply typed. The cases run from the
// strongest sign of intent, a row the user moved to, down to the default of typing the key.
bool TxXMLCodeCompletionElementName::getChoosesWith(QChar Ch) {
    // A row the user picked is what they want.
    if (_RowChosen)
        return true;
    // End selects the first row by itself, so Enter and Tab count as a choice only once part of a
    // name has been typed; before that they keep their ordinary effect.
    if (Ch == u'\r' || Ch == u'\t')
        return _NameTyped;
    // "/" right after "<" closes the parent: the key writes what it says.
    if (Ch == u'/' && _DTDLine == -1 && Element() && Element()->getName().isEmpty())
        return FirstInsertion(TyCompletionInsertion::TyKind::ikEndTag) != nullptr;
    // Otherwise the key is typed as it is, also after a name typed in full:
    // a space stays a space, ">" and "/" close the tag as typed.
    return false;
}

// Replaces the typed name by the prefix alone. Only a row of the form prefix:name qualifies, since
// any other number of parts returns at once.
void TxXMLCodeCompletionElementName::SkipPrefix() {
    const QStringList parts = GetPopup()->getText().split(u':');
    const Ref<IxXMLNode> element = Element();
    if (parts.size() != 2 || !element)
        return;
    TyEditorBlockUpdateScope block(_Editor,
                                   {TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo});
    const TPoint head = element->getIDHead(H::hitStructureOpenTag);
    TPoint tail = element->getIDTail(H::hitStructureOpenTag);
    // The name reads on past the caret where the tag is typed right before
    // text: only what was typed of it is the prefix, the text after stays.
    if (const TPoint caret{_Editor->getLinepos1(), _Editor->getLine1()};
        caret.Y < tail.Y || (caret.Y == tail.Y && caret.X < tail.X))
        tail = caret;
    MoveSelectionTo(head.X, head.Y, tail.X, tail.Y);
    Text(parts.at(0));
    block.Done();
}

// Reads what ElementTemplate set while the row was being written. Any value without a case gives
// null, for which the dispatcher puts the NIL kind in place.
Ref<IxXMLCodeCompletion> TxXMLCodeCompletionElementName::Cascade() {
    switch (_Cascade) {
    case TxCC::ccAttributeName:
        return New<TxXMLCodeCompletionAttributeName>(_Editor);
    case TxCC::ccText:
        return New<TxXMLCodeCompletionText>(_Editor);
    default:
        return nullptr;
    }
}

// Builds the text for a chosen element, with "|" where the caret is to go; Exec goes by the first
// mark and removes them all. The result ranges from the bare name to start tag, sample attributes,
// sample content and end tag, depending on the options, the type and the key. It also sets
// _Cascade, so it has to run before Cascade is asked.
QString TxXMLCodeCompletionElementName::ElementTemplate(const QString &N, QChar Ch) {
    _Cascade = TxCC::ccAttributeName;
    Ref<IxXMLSyntax> grammar;
    TyXMLSyntaxElementDeclaration declaration;
    TyXMLSyntaxType type;
    bool root = true;
    if (const Ref<IxXMLNode> element = Element()) {
        element->setName(N);
        const Ref<IxXMLNode> parent = element->getParent();
        // An element without an element as parent counts as the root, which the generators below
        // are told.
        root = !parent || parent->getType_() != TxXMLType::xmlTypeELEMENT;
        QString error;
        // The lookup starts where the caret now stands, at the head of the
        // replaced range.
        GetXMLSyntaxElement(Request().getFront(_Editor->getLinepos1(), _Editor->getLine1()),
                            _Editor->getFiletypeRecord(), element, false, grammar, declaration, type, error);
    }
    const QString end = QStringLiteral("</") + N + u'>';
    // Without a usable grammar the element is still closed: "p" becomes "p|></p>", with the caret
    // in the start tag. The key makes no difference here.
    if (!grammar || !grammar->getIsValid() || !type)
        return N + u'|' + QStringLiteral("></") + N + u'>';
    // When every alternative is shown, the row takes the place of a name, so neither attributes
    // nor an end tag are written.
    if (_ShowAllAlternatives)
        return N + u'|';
    const Ref<IyXMLPrefixMappings> mappings = PrefixMappingsOf(_Editor->getFiletypeRecord());
    const TyXMLFileGeneratorOptions sample = DefaultXMLFileGeneratorOptions();
    // A literal result element of a stylesheet has no declaration of its
    // own worth writing out.
    const bool generate = declaration &&
                          (grammar->getNamespace() != XSLTNamespace || declaration.NamespaceURI() == XSLTNamespace);
    QString t = N, attributes;
    if (generate && _Options.contains(TxXMLCompletionOption::coAddMandatoryAttributes)) {
        // Generating may fail after part of the string is written, so the handler empties it; the
        // text goes on with the name alone.
        try {
            GenerateSampleAttributes(grammar, mappings, sample, declaration, type, root, attributes);
        } catch (...) {
            // The tags are written without them.
            attributes.clear();
        }
        if (!attributes.isEmpty()) {
            _Cascade = TxCC::ccAttributeValue;
            t += attributes;
        }
    }
    // Element content: the type's content model holds particles.
    const bool hasContent = type.HasElementContent();
    const bool noAttributes = attributes.isEmpty();
    // Unless both options are set, no end tag is written. Without attributes, "item" and the key
    // "/" give "item|/>" when it holds elements and "item/>|" when it does not; ">" gives
    // "item>|", and other keys "item|".
    if (!_Options.contains(TxXMLCompletionOption::coAddMandatoryElements) ||
        !_Options.contains(TxXMLCompletionOption::coAddClosingTag)) {
        if (Ch == u'/')
            return t + (hasContent ? QStringLiteral("|/>") : QStringLiteral("/>|"));
        if (Ch == u'>')
            return t + (noAttributes ? QStringLiteral(">|") : QStringLiteral("|>"));
        return t + u'|';
    }
    const int32_t line = _Editor->getLine1();
    int32_t first = -1, level = -1;
    QString indent;
    // Asks for the column of the line's first token, text included. A first token at column 5
    // means that the four units before it are the indentation. If the question fails, indent stays
    // empty and the content is indented by one unit only.
    if (GetXMLLineIndentation(_Editor->getTextList(), ParserOf(_Editor), line, true, first, level) && first > 0)
        indent = LineText(line).left(first - 1);
    const QString unit = _Editor->getIndentationForInsertion();
    QString content;
    if (generate) {
        try {
            // Both generators start one unit deeper than the current line, and the end tag further
            // down returns to indent.
            if (hasContent)
                GenerateSampleContentWithoutStartPoint(grammar, mappings, sample, declaration, type, root,
                                                       indent + unit, unit, content);
            else
                GenerateSampleContent(grammar, mappings, sample, declaration, type, root, indent + unit, unit, content);
        } catch (...) {
            // The end tag is written without them.
            content.clear();
        }
    }
    // Allowed no content, the element has no end tag to write: the caret
    // stands in its first required attribute, else after the tag (inside it
    // when a space chose the row). A ">" typed to choose stays what it is.
    if (type.NoContent && Ch != u'>') {
        if (!noAttributes)
            return t + QStringLiteral("/>");
        if (Ch == u' ')
            return t + QStringLiteral(" |/>");
        // Nothing can follow in an element without content, so the attribute list chosen at the
        // top is called off.
        _Cascade = TxCC::ccAny;
        return t + QStringLiteral("/>|");
    }
    // The line breaks written here are CR LF, which Exec folds to one character before it measures
    // where the caret goes.
    const QString lineBreak = QStringLiteral("\r\n");
    // A ">" that chose the row closed the start tag: the caret goes after it.
    if (!content.isEmpty())
        return hasContent ? t + (Ch == u'>' && noAttributes ? QStringLiteral(">|") : QStringLiteral("|>")) + lineBreak +
                                content + indent + end
                          : t + u'>' + lineBreak + content + indent + end + u'|';
    // An element that takes no child elements may take text, so the text list comes next, in place
    // of what was set above.
    if (!hasContent)
        _Cascade = TxCC::ccText;
    // For "b" without attributes or element content, "/" gives "b/>|" and both ">" and Enter give
    // "b>|</b>". With element content, Enter gives "b|></b>" and a space "b |></b>", leaving room
    // for an attribute.
    if (Ch == u'/')
        return t + (hasContent ? QStringLiteral("|/>") : QStringLiteral("/>|"));
    if (Ch == u'>')
        return t + (noAttributes ? QStringLiteral(">|") : QStringLiteral("|>")) + end;
    if (hasContent)
        return t + (Ch == u' ' && noAttributes ? QStringLiteral(" |>") : QStringLiteral("|>")) + end;
    return t + QStringLiteral(">|") + end;
}

void TxXMLCodeCompletionElementName::Exec(QChar Ch) {
    TyPopup *popup = GetPopup();
    const QString n = popup->getText();
    if (n.isEmpty())
        return;
    using K = TyCompletionInsertion::TyKind;
    // Every row of a pass carries what choosing it writes.
    const TyCompletionInsertion *selected = SelectedInsertion();
    if (!selected)
        return;
    // A copy, because it may be exchanged for the end tag's insertion below, and because the
    // original belongs to a popup row.
    TyCompletionInsertion insertion = *selected;
    // "/" closes the parent, whatever element is selected.
    bool smartIndent = false;
    // A markup row keeps its own meaning for "/". If the pass offered no end tag, the selected
    // element stays and its template deals with the key.
    if (Ch == u'/' && insertion.Kind != K::ikMarkup)
        if (const TyCompletionInsertion *endTag = FirstInsertion(K::ikEndTag)) {
            insertion = *endTag;
            smartIndent = true;
        }
    // The caret then stands at the head of the range, where the element's
    // lookup starts.
    SelectReplaced(insertion);
    const bool element = insertion.Kind == K::ikElement;
    // Run exactly once, since for an element the call also sets the kind that Cascade will open.
    QString t = insertion.Template(Ch);
    // The caret offset counts a line break as one character.
    const int32_t bar = int32_t(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).indexOf(u'|'));
    const int32_t offset = std::max(bar, 0);
    // What the user, typing markup by hand, may type again next.
    const QString ahead = bar >= 0 ? t.mid(t.indexOf(u'|')).remove(u'|') : QString();
    t.remove(u'|');
    TyEditorBlockUpdateScope block(_Editor, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
    // Read after the range is selected and before the text goes in, because the final caret
    // position is counted from this point.
    const int32_t c = _Editor->getLinepos1(), l = _Editor->getLine1();
    Text(t, _ShowAllAlternatives);
    Edit(NewEditorCMD<C::cmdMoveCaretTo>({c + offset, l, false, true}));
    // An end tag written on a line of its own belongs at its start
    // tag's indentation.
    if (smartIndent)
        if (const Ref<IxEditorCMDInterpreter> ac = _Editor->getEditorCMDInterpreterAC())
            ac->Exec(NewEditorCMD<C::cmdAutoCompleteSmartIndentSelectedLines>());
    if (smartIndent) {
        // "</" chose the end tag: its name and ">" follow.
        _Editor->getWrittenMarkup().setWrittenEcho(t.mid(1));
        // For "/para>" the echo above is "para>", and the name withdrawn here is "para", without
        // the slash and the ">".
        _Editor->getWrittenMarkup().WithdrawWrittenEndTag(t.mid(1, t.size() - 2));
    } else if (element && !ahead.isEmpty()) {
        // The "/" of a "/>" behind the caret was the key that chose.
        _Editor->getWrittenMarkup().setWrittenAhead(ahead, Ch == u'/' && ahead.startsWith(u'/') ? 1 : 0);
        // The caret has been moved by now, so its position is where the text ahead begins.
        _Editor->getWrittenMarkup().AddWrittenTags(ahead, _Editor->getLinepos1(), _Editor->getLine1());
    } else if (element && Ch == u'/' && t.endsWith(QStringLiteral("/>")))
        _Editor->getWrittenMarkup().setWrittenEcho(QStringLiteral(">"));
    block.Done();
}

// ---------------------------------------------------------------------------
// Attribute names

namespace {

// What the row shows beside the name: the enumerated values and the
// default, sorted; "..." when there are too many to read at a glance.
QString DescribeAttributeValues(const TyXMLSyntaxAttributeDeclaration &Attribute) {
    const Ref<IyFastStringDictionary> values = New<CyFastStringDictionary>();
    for (const QString &v : Attribute.Values)
        values->Insert(v);
    if (Attribute.Default)
        values->Insert(*Attribute.Default);
    if (values->getCount() == 0)
        return QString();
    // More than ten values, or more than 50 characters once joined, shrink to "...". Two values of
    // 30 characters each already do: 30 + 2 + 30 = 62.
    if (values->getCount() > 10)
        return QStringLiteral("...");
    QStringList shown;
    for (int32_t i = 0; i < values->getCount(); ++i)
        shown << values->getValues(i);
    const QString text = shown.join(QStringLiteral(", "));
    return text.size() > 50 ? QStringLiteral("...") : text;
}

} // namespace

// Anchors the popup at the head of the attribute's name, not at its value; in a place without an
// attribute node, Show falls back to the caret.
bool TxXMLCodeCompletionAttributeName::Anchor(TPoint &Position) {
    const Ref<IxXMLNode> attribute = PlaceNode();
    if (!attribute)
        return false;
    Position = attribute->getIDHead(H::hitStructureOpenTag);
    return true;
}

bool TxXMLCodeCompletionAttributeName::Update(bool, bool, QString &Error) {
    Begin(Error);
    if (!Request().Admits(OwnKind(), _ShowAllAlternatives))
        return EndQuietly();
    // Without a grammar there is nothing to offer: the walk to the root
    // element is not needed.
    const Ref<IyFiletype> filetype = _Editor->getFiletypeRecord();
    // Opens the grammar without building it, so a key does not wait for one that is not ready. The
    // return below uses End, which, unlike EndQuietly, hides the popup when there are no rows.
    const Ref<IxXMLSyntax> cached = TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildNever_False(filetype);
    if (!cached || !cached->getIsValid())
        return End(true);
    const TyXMLCompletionPlace &place = TakePlace();
    if (!place.Found)
        return EndQuietly();
    const Ref<IxXMLNode> &element = place.Element, &typedAttribute = place.Node;
    // The grammar lookup below reads the name as typed so far.
    _NameTyped = !place.Typed.isEmpty();
    // There is no node where no attribute has been begun; the filter in the loop then lets every
    // name through.
    if (typedAttribute)
        typedAttribute->setName(place.Typed);
    Ref<IxXMLSyntax> grammar;
    TyXMLSyntaxElementDeclaration declaration;
    TyXMLSyntaxType type;
    QString error;
    GetXMLSyntaxElement(Request().getFront(), filetype, element, false, grammar, declaration, type, error);
    if (!grammar || !declaration || !type)
        return End(true);
    const Ref<IyXMLPrefixMappings> mappings = PrefixMappingsOf(filetype);
    std::vector<TyXMLSyntaxAttributeDeclaration> attributes;
    if (!GetXMLSyntaxAttributes(type, mappings, attributes))
        return End(true);
    const Ref<IxXMLAttributes> present = element->getAttributes();
    // The colouring items read the scheme on each question: once a pass.
    const TyItemMarkup nameLooks = XMLColoring()->getStartTagAttributeName();
    const TyItemMarkup valueLooks = XMLColoring()->getStartTagAttributeValue();
    for (const TyXMLSyntaxAttributeDeclaration &attribute : attributes) {
        if (PopupFull())
            break;
        QString name;
        if (!attribute.QName(mappings, name))
            continue;
        // An attribute already on the element is not offered again. The one at the caret is told
        // apart by identity, not by name, so its own name stays in the list.
        bool there = false;
        // The attribute list counts from 1.
        for (int32_t i = 1; present && i <= present->getCount() && !there; ++i) {
            const Ref<IxXMLNode> a = present->getAttributes(i);
            there = a.get() != typedAttribute.get() && a->getName() == name;
        }
        // A declaration without a use is passed over as well; the test has to stand here because
        // Use is dereferenced just below.
        if (there || (typedAttribute && !StartsWithNoCase(name, typedAttribute->getName())) || !attribute.Use)
            continue;
        TyPopupUse u = TyPopupUse::usageOptional;
        if (*attribute.Use == TyAttributeUse::useFixed)
            u = TyPopupUse::usageFixed;
        else if (*attribute.Use == TyAttributeUse::useMandatory)
            u = TyPopupUse::usageMandatory;
        WithInsertion(
            AddPopupItem(name, DescribeAttributeValues(attribute), nameLooks, valueLooks, u, attribute.Annotation),
            NameInsertion(name));
    }
    return End(true);
}

// Decides what choosing the name replaces and writes. A new "id" becomes id="" with the caret
// between the quotes; in front of a value that is already quoted only the name is written.
TyCompletionInsertion TxXMLCodeCompletionAttributeName::NameInsertion(const QString &N) {
    TyCompletionInsertion insertion;
    // An empty value to type in, the caret between its quotes.
    insertion.Template = [N](QChar) { return N + QStringLiteral("=\"|\""); };
    const Ref<IxXMLNode> attribute = PlaceNode();
    if (attribute && !_ShowAllAlternatives) {
        // The name alone is replaced; a quoted value stays as it is.
        insertion.Head = attribute->getIDHead(H::hitStructureOpenTag);
        insertion.Tail = attribute->getIDTail(H::hitStructureOpenTag);
        // A quote is there already, so adding an empty value would leave the attribute with two.
        if (attribute->getQValue() != 0)
            insertion.Template = [N](QChar) { return N + u'|'; };
    } else if (attribute) {
        // Every alternative was shown: the whole attribute, value and all,
        // gives way to the chosen name.
        insertion.Head = attribute->getCaseHead(H::hitStructureOpenTag);
        insertion.Tail = attribute->getCaseTail(H::hitStructureCloseTag);
        const TPoint valueHead = attribute->getCaseHead(H::hitStructureCloseTag);
        // Equal head and tail mean that there is no value to cover, so the range ends with the
        // part before it.
        if (insertion.Tail.X == valueHead.X && insertion.Tail.Y == valueHead.Y)
            insertion.Tail = attribute->getCaseTail(H::hitStructureOpenTag);
    }
    return insertion;
}

// The value written empty with the name is the next choice; a name chosen
// before a value already there leaves the caret outside it, and the value's
// list then finds nothing to complete.
Ref<IxXMLCodeCompletion> TxXMLCodeCompletionAttributeName::Cascade() {
    return New<TxXMLCodeCompletionAttributeValue>(_Editor);
}

void TxXMLCodeCompletionAttributeName::Exec(QChar Ch) {
    const QString n = GetPopup()->getText();
    if (n.isEmpty())
        return;
    // Every row of a pass carries what choosing it writes.
    const TyCompletionInsertion *selected = SelectedInsertion();
    if (!selected)
        return;
    const TyCompletionInsertion insertion = *selected;
    SelectReplaced(insertion);
    QString t = insertion.Template(Ch);
    // For id="|" the mark is at index 4 and five characters remain once it is removed, so the
    // caret makes 5 - 4 = 1 step back. Without a mark it makes none.
    const qsizetype bar = t.indexOf(u'|');
    t.remove(u'|');
    Text(t);
    // The name and value stand on one line: the caret steps back to the mark.
    for (qsizetype back = bar < 0 ? 0 : t.size() - bar; back > 0; --back)
        Edit(NewEditorCMD<C::cmdMoveCaretLeft>({false}));
}

// ---------------------------------------------------------------------------
// Entities

namespace {
// Name is what goes between "&" and ";"; Meaning is only shown beside it.
struct TyFixedEntity {
    const char16_t *Name;
    const char16_t *Meaning;
};
// The first five are the entities XML predefines, the others character references by hexadecimal
// code. None of them needs a declaration, so they can be offered without a grammar.
const TyFixedEntity FixedEntities[] = {
    {u"amp", u"&"},
    {u"apos", u"'"},
    {u"gt", u">"},
    {u"lt", u"<"},
    {u"quot", u"\""},
    {u"#x0009", u"TAB"},
    {u"#x000A", u"LF"},
    {u"#x000D", u"CR"},
    {u"#x0060", u"Grave accent (`)"},
    {u"#x00B4", u"Acute accent (\u00B4)"},
    {u"#x2018", u"Left single quotation mark (\u2018)"},
    {u"#x2019", u"Right single quotation mark (\u2019)"},
    {u"#x201C", u"Left double quotation mark (\u201C)"},
    {u"#x201D", u"Right double quotation mark (\u201D)"},
};
} // namespace

bool TxXMLCodeCompletionEntity::Anchor(TPoint &Position) {
    const Ref<IxXMLNode> entity = PlaceNode();
    if (!entity)
        return false;
    Position = entity->getCaseIntHead(H::hitNoStructureNoText);
    return true;
}

bool TxXMLCodeCompletionEntity::Update(bool, bool, QString &Error) {
    Begin(Error);
    if (!Request().Admits(OwnKind(), _ShowAllAlternatives))
        return EndQuietly();
    const TyXMLCompletionPlace &place = TakePlace();
    if (!place.Found)
        return EndQuietly();
    const QString &typed = place.Typed;
    _NameTyped = !typed.isEmpty();
    for (const TyFixedEntity &e : FixedEntities) {
        const QString name = QString::fromUtf16(e.Name);
        if (StartsWithNoCase(name, typed))
            AddPopupItem(name, QString::fromUtf16(e.Meaning), XMLColoring()->getText(), XMLColoring()->getText(),
                         TyPopupUse::usageNormal);
    }
    // A failed lookup costs only the declared entities. Its error stays in a local string, so the
    // fixed rows are shown without a complaint.
    Ref<IxXMLSyntax> grammar;
    TyXMLSyntaxElementDeclaration declaration;
    TyXMLSyntaxType type;
    QString error;
    GetXMLSyntaxElementWithoutFront(_Editor->getFiletypeRecord(), place.Element, false, grammar, declaration, type,
                                    error);
    // The typed text is passed down as a filter, so only matching entities come back and count
    // towards the row limit.
    if (grammar && declaration && type)
        for (const TyXMLSyntaxEntity &e :
             GetXMLSyntaxEntities(grammar, [&typed](const QString &Name) { return StartsWithNoCase(Name, typed); })) {
            if (PopupFull())
                break;
            AddPopupItem(e.Name, e.Value, XMLColoring()->getEntity(), XMLColoring()->getEntity(),
                         TyPopupUse::usageNormal);
        }
    return End(true);
}

Ref<IxXMLCodeCompletion> TxXMLCodeCompletionEntity::Cascade() { return New<TxXMLCodeCompletionAttributeName>(_Editor); }

// Writes the whole reference: "amp" becomes "&amp;" followed by the key, if there is one. The
// range replaced must therefore reach back to the "&" already typed, or it would stand there
// twice.
void TxXMLCodeCompletionEntity::Exec(QChar Ch) {
    const QString n = GetPopup()->getText();
    if (n.isEmpty())
        return;
    if (PlaceNode()) {
        const TyXMLCompletionPlace &place = *PassPlace();
        MoveSelectionTo(place.Head.X, place.Head.Y, place.Tail.X, place.Tail.Y);
    }
    Text(u'&' + n + u';' + (Ch.isNull() ? QString() : QString(Ch)));
}

// ---------------------------------------------------------------------------
// Element text

bool TxXMLCodeCompletionText::Anchor(TPoint &Position) {
    const Ref<IxXMLNode> text = PlaceNode();
    if (!text)
        return false;
    Position = text->getCaseHead(H::hitText);
    return true;
}

bool TxXMLCodeCompletionText::Update(bool, bool, QString &Error) {
    Begin(Error);
    // The place is tested on the node alone; the walk to the root element
    // for the grammar follows only at a place that takes text.
    if (!Request().Admits(OwnKind(), _ShowAllAlternatives))
        return EndQuietly();
    const TyXMLCompletionPlace &place = TakePlace();
    if (!place.Found)
        return EndQuietly();
    const QString &typed = place.Typed;
    _NameTyped = !typed.isEmpty();
    Ref<IxXMLSyntax> grammar;
    TyXMLSyntaxElementDeclaration declaration;
    TyXMLSyntaxType type;
    QString error;
    GetXMLSyntaxElementWithoutFront(_Editor->getFiletypeRecord(), place.Element, false, grammar, declaration, type,
                                    error);
    if (!grammar || !declaration || !type)
        return EndQuietly();
    const Ref<IyXMLPrefixMappings> mappings = PrefixMappingsOf(_Editor->getFiletypeRecord());
    try {
        const Ref<IyElement> element = GetXMLSyntaxElementItem(declaration, mappings);
        Ref<IyFastStringDictionary> values;
        GetSimpleContentValues(GetXMLSyntaxTypeItem(type, mappings), values);
        for (int32_t i = 0; i < values->getCount(); ++i)
            if (const QString v = values->getValues(i); !PopupFull() && StartsWithNoCase(v, typed))
                AddPopupItem(v, XMLColoring()->getText(), TyPopupUse::usageNormal);
        const QString fallback = element ? element->getDefaultValue() : QString();
        // A default that is also one of the listed values has its row marked; only a default not
        // yet in the list gets a row of its own.
        if (!fallback.isEmpty() && StartsWithNoCase(fallback, typed)) {
            Ref<IyPopupItem> item;
            if (FindPopupItem(fallback, item))
                item->setUse(TyPopupUse::usageDefault);
            else
                AddPopupItem(fallback, XMLColoring()->getText(), TyPopupUse::usageDefault);
        }
    } catch (const TxXMLCodeCompletionException &) {
        return EndQuietly();
    }
    return End(true);
}

// The key is ignored: the row's text replaces the range and nothing is added after it.
void TxXMLCodeCompletionText::Exec(QChar) {
    const QString t = GetPopup()->getText();
    if (PlaceElement()) {
        const TyXMLCompletionPlace &place = *PassPlace();
        MoveSelectionTo(place.Head.X, place.Head.Y, place.Tail.X, place.Tail.Y);
    }
    Text(t);
}

// ---------------------------------------------------------------------------
// The dispatcher

TxXMLCodeCompletion::TxXMLCodeCompletion(TxEditor *Editor)
    : _Editor(Editor), _XMLCodeCompletion(New<TxXMLCodeCompletionNIL>()) {}

// For ccAny, tries the kinds the request names, in its order, until one shows a list. For a single
// kind, shows that one or reports false.
bool TxXMLCodeCompletion::Show(TxCC CC, TxXMLCompletionOptions Options, bool ShowAllAlternatives, QString &Error) {
    _Options = Options;
    const auto make = [this](TxCC Kind) -> Ref<IxXMLCodeCompletion> {
        switch (Kind) {
        case TxCC::ccAttributeName:
            return New<TxXMLCodeCompletionAttributeName>(_Editor);
        case TxCC::ccElementName:
            return New<TxXMLCodeCompletionElementName>(_Editor);
        case TxCC::ccEntity:
            return New<TxXMLCodeCompletionEntity>(_Editor);
        case TxCC::ccText:
            return New<TxXMLCodeCompletionText>(_Editor);
        case TxCC::ccAttributeValue:
            return New<TxXMLCodeCompletionAttributeValue>(_Editor);
        default:
            // Unknown kinds get the NIL object. _XMLCodeCompletion is thus never null, and the
            // other methods call it without a test.
            return New<TxXMLCodeCompletionNIL>();
        }
    };
    Ref<CyXMLCompletionRequest> request;
    // The request has to be handed over between making the kind and showing it, because Update
    // takes it at its start. It is handed over anew for each kind tried, since Begin moves it out.
    const auto show = [&](TxCC Kind, TxCC Asked) {
        _XMLCodeCompletion = make(Kind);
        HandRequest(request);
        return _XMLCodeCompletion->Show(Asked, Options, ShowAllAlternatives, Error);
    };
    switch (CC) {
    case TxCC::ccAny: {
        request = getRequest();
        // Only where two kinds both complete (right after a start tag's ">":
        // attributes, else the element's values) does the second follow.
        const std::vector<TxCC> kinds = request->Kinds(ShowAllAlternatives);
        for (const TxCC kind : kinds)
            if (show(kind, TxCC::ccAny))
                return true;
        if (kinds.empty()) {
            // As a pass that finds no place: the rows go.
            const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
            items->BeginUpdate();
            items->Clear();
            items->EndUpdate();
        }
        // No kind completes here: that is no failure to report (a kind that
        // found no grammar says why only when it alone was asked).
        Error.clear();
        _XMLCodeCompletion = New<TxXMLCodeCompletionNIL>();
        return false;
    }
    case TxCC::ccAttributeName:
    case TxCC::ccAttributeValue:
    case TxCC::ccElementName:
    case TxCC::ccEntity:
    case TxCC::ccText:
        request = getRequest();
        return show(CC, CC);
    default:
        // Keyword completion is never asked of an XML document.
        throw CyShouldNeverHappenException();
    }
}

// Answers from the stored request while it is current for the caret, moves it along within the
// same key, and otherwise makes a new one and notes the keystroke it belongs to.
Ref<CyXMLCompletionRequest> TxXMLCodeCompletion::getRequest() {
    const int32_t c = _Editor->getLinepos1(), l = _Editor->getLine1();
    if (_Request && _Request->getIsCurrent(c, l))
        return _Request;
    // Within the key, the text moved on by the key's own doing (the typed
    // character, what a reaction wrote, a chosen row): its request follows.
    if (_Request && _RequestKeystroke == _Editor->getKeystroke() &&
        _Request->getDocument().get() == _Editor->getMarkupDocument().get() &&
        (!_Editor->getXMLParser() || _Request->getParser().get() == _Editor->getXMLParser().get())) {
        _Request->Follow(c, l);
        return _Request;
    }
    _Request = NewRequestAtCaret(_Editor);
    _RequestKeystroke = _Editor->getKeystroke();
    return _Request;
}

// Kinds not derived from TxXMLCodeCompletionKind fail the cast and get nothing.
void TxXMLCodeCompletion::HandRequest(const Ref<CyXMLCompletionRequest> &Request) {
    if (const Ref<TxXMLCodeCompletionKind> kind = _XMLCodeCompletion.as<TxXMLCodeCompletionKind>())
        kind->Hand(Request);
}

void TxXMLCodeCompletion::Hide() {
    _XMLCodeCompletion->Hide();
    _XMLCodeCompletion = New<TxXMLCodeCompletionNIL>();
}

// Refreshes only a visible list. When the active kind finds nothing more, Hide also puts the NIL
// kind in place, so the next list starts afresh.
bool TxXMLCodeCompletion::Update(bool Show, bool ShowAllAlternatives, QString &Error) {
    if (!getIsVisible())
        return false;
    HandRequest(getRequest());
    if (_XMLCodeCompletion->Update(Show, ShowAllAlternatives, Error))
        return true;
    Hide();
    return false;
}

// The old kind names its successor before it is replaced. The new one is shown without all
// alternatives, and its error goes to a local string that is dropped; if it has no rows it stays
// active but hidden.
Ref<IxXMLCodeCompletion> TxXMLCodeCompletion::Cascade() {
    _XMLCodeCompletion->Hide();
    Ref<IxXMLCodeCompletion> next = _XMLCodeCompletion->Cascade();
    _XMLCodeCompletion = next ? next : Ref<IxXMLCodeCompletion>(New<TxXMLCodeCompletionNIL>());
    if (!_Editor->getPanic()) {
        QString scratch;
        HandRequest(getRequest());
        if (!_XMLCodeCompletion->Show(TxCC::ccAny, _Options, false, scratch))
            _XMLCodeCompletion->Hide();
    }
    return _XMLCodeCompletion;
}

void TxXMLCodeCompletion::Exec(QChar Ch) {
    const TxEditorBlockUpdates updates{TxEditorBlockUpdate::BlockUpdateCanvas, TxEditorBlockUpdate::BlockUpdateCaret,
                                       TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo};
    TyEditorBlockUpdateScope block(_Editor, updates);
    // Exec must come before Cascade: writing the row decides which kind follows and moves the
    // caret to where that list is looked up. Both run inside one block.
    _XMLCodeCompletion->Exec(Ch);
    Cascade();
    block.Done();
}

namespace {

bool IsAfterTagDelimiter(QChar Ch) {
    switch (Ch.unicode()) {
    case u' ':
    case u'"':
    case u'\'':
    case u'/':
    case u'<':
    case u'=':
    case u'>':
        return true;
    default:
        return false;
    }
}

// Asks whether a completor is registered for the element and attribute at the caret, without
// running it. A missing node or another part of the tag gives false.
bool IsCaretInXPathAttributeValue(TxEditor *Editor, CyXMLCompletionRequest &Request) {
    const Ref<IxXMLNode> &current = Request.getCurrent();
    const Ref<IxXMLNode> &attribute = Request.getPartAttribute();
    if (!current || Request.getPart() != TxXMLPart::xmlOpenAttributeValue || !attribute)
        return false;
    const Ref<IyXMLPrefixMappings> mappings = PrefixMappingsOf(Editor->getFiletypeRecord());
    const QString element = GetUniversalNameOfXMLNode(mappings, current);
    return XPathCodeCompletors()->FindByNamespace(GetUniversalNameNamespaceURI(element),
                                                  GetUniversalNameLocalName(element),
                                                  attribute->getLocalName()) != nullptr;
}

} // namespace

// Uses the request kept by the editor's own completion object, so the caret tests below share its
// analysis; an editor with another kind of completion gets a new request.
Ref<CyXMLCompletionRequest> CompletionRequestAtCaret(TxEditor *Editor) {
    if (const Ref<TxEditorCMDInterpreterCC> cc = Editor->getEditorCMDInterpreterCC().as<TxEditorCMDInterpreterCC>())
        if (const Ref<TxXMLCodeCompletion> completion = cc->getXMLCodeCompletion().as<TxXMLCodeCompletion>())
            return completion->getRequest();
    return NewRequestAtCaret(Editor);
}

// Chooses the command to run after Ch has gone into the text, null for none. The XPath test stands
// first because a space, "&" or "<" inside an expression would otherwise open a list meant for
// tags.
Ref<IxEditorCMD> TxXMLCodeCompletion::getMapKeyExecAfter(QChar Ch) {
    if (IsCaretInXPathAttributeValue(_Editor, *getRequest())) {
        // A line break in an expression is space to lay it out: no list
        // opens over the new line.
        if (Ch == u'\r')
            return nullptr;
        return getIsVisible() ? NewEditorCMD<C::cmdUpdateCodeCompletion>() : NewEditorCMD<C::cmdShowCodeCompletion>();
    }
    // Also returned in plain text, where the attribute kind's own test of the place ends the pass
    // without a list.
    if (Ch == u'\r' || Ch == u' ')
        return NewEditorCMD<C::cmdShowCodeCompletion>({TxCC::ccAttributeName});
    if (Ch == u'&')
        return NewEditorCMD<C::cmdShowCodeCompletion>({TxCC::ccEntity});
    if (Ch == u'<')
        return NewEditorCMD<C::cmdShowCodeCompletion>({TxCC::ccElementName});
    // ";" ends the reference as typed: the list of entities closes, so the
    // key after it is not taken as a choice.
    if (Ch == u';' && getIsVisible() && _XMLCodeCompletion.as<TxXMLCodeCompletionEntity>())
        return NewEditorCMD<C::cmdHideCodeCompletion>();
    if (getIsVisible())
        return NewEditorCMD<C::cmdUpdateCodeCompletion>();
    if (_Editor->getSelectedTextIsEmpty()) {
        const QString line = _Editor->getTextList()->getItems(_Editor->getLine1())->TextUTF16.getAsString();
        // The column of the character before the one just typed. In "<a b" with the caret at
        // column 5, at is 3 and the blank found there is a delimiter, so the list opens. Out of
        // range, "?" stands in, which is no delimiter.
        const int32_t at = _Editor->getLinepos1() - 2;
        const QChar before = at >= 1 && at <= line.size() ? line.at(at - 1) : QChar(u'?');
        // The test of one character comes first, so the caret is analysed only after a delimiter.
        if (IsAfterTagDelimiter(before) && CursorIsWithinElementOpenOrEntity(_Editor))
            return NewEditorCMD<C::cmdShowCodeCompletionAlternatives>();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

bool CursorIsWithinAttributeValue(TxEditor *Editor) {
    if (!Editor->getXMLParser())
        return false;
    const Ref<CyXMLCompletionRequest> request = CompletionRequestAtCaret(Editor);
    return request->getCurrent() && request->getPart() == TxXMLPart::xmlOpenAttributeValue;
}

// True in an entity reference and in a start tag from its "<" to an attribute value's closing
// quote; end tags and text give false.
bool CursorIsWithinElementOpenOrEntity(TxEditor *Editor) {
    if (!Editor->getXMLParser())
        return false;
    const Ref<IxXMLNode> current = CompletionRequestAtCaret(Editor)->getCurrentWithText(TTailInfo::tiNone);
    if (!current)
        return false;
    if (current->getType_() == TxXMLType::xmlTypeREF_ENTITY)
        return true;
    if (current->getType_() != TxXMLType::xmlTypeELEMENT)
        return false;
    Ref<IxXMLNode> attribute;
    switch (current->Analyse(Editor->getLinepos1(), Editor->getLine1(), attribute)) {
    case TxXMLPart::xmlOpenCaseOpen:
    case TxXMLPart::xmlOpenTagName:
    case TxXMLPart::xmlOpenWhitespace:
    case TxXMLPart::xmlOpenAttribute:
    case TxXMLPart::xmlOpenAttributeName:
    case TxXMLPart::xmlOpenAttributeEquals:
    case TxXMLPart::xmlOpenAttributeValueQuoteOpen:
    case TxXMLPart::xmlOpenAttributeValue:
    case TxXMLPart::xmlOpenAttributeValueQuoteClose:
        return true;
    default:
        return false;
    }
}

// XML and DTD files share one completion. Other types need a grammar for theirs, and without one
// null tells the caller that there is none.
Ref<IxXMLCodeCompletion> CreateCodeCompletion(TxEditor *Editor, TyFiletypeID ID, const Ref<IySyntax> &Grammar) {
    switch (ID) {
    case TyFiletypeID::idXML:
    case TyFiletypeID::idDTD:
        return New<TxXMLCodeCompletion>(Editor);
    default:
        if (Grammar)
            return New<TxSyntaxCodeCompletion>(Editor, Grammar);
        return nullptr;
    }
}

void InstallXMLCodeCompletion() {
    SetEditorCodeCompletionFactory(&CreateCodeCompletion);
    CyXMLCodeCompletionHelper::SetCursorIsWithinAttributeValue(&CursorIsWithinAttributeValue);
    CyXMLCodeCompletionHelper::SetCursorIsWithinElementOpenOrEntity(&CursorIsWithinElementOpenOrEntity);
}

// Undoes the installation in reverse order, then hides the shared popup, which could otherwise
// stay open after its completion is withdrawn.
void UninstallXMLCodeCompletion() {
    CyXMLCodeCompletionHelper::SetCursorIsWithinElementOpenOrEntity(nullptr);
    CyXMLCodeCompletionHelper::SetCursorIsWithinAttributeValue(nullptr);
    SetEditorCodeCompletionFactory(nullptr);
    GetPopup()->Hide();
}
