/*
 * Moves a reported error from the processor's position onto a token of the text: a tag name, an
 * element's content or the trimmed line. An improver reads the reported line and column, finds the
 * element there, takes two points from it and builds a new error between them. When a step finds
 * nothing usable it calls GiveUpImproving, which throws, so no step returns a half-made result.
 * The alternatives improver relies on that throw to go on to its next candidate.
 */
#include "XMLProcessor/XMLErrImproverSteps_y.h"

#include "XML/QualifiedName_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLProcessor/XMLErr_y.h"

namespace {
constexpr TxXMLNodeHitType hitOpenXMLErrElementImprovers = TxXMLNodeHitType::hitStructureOpenTag;
constexpr TxXMLNodeHitType hitCloseXMLErrElementImprovers = TxXMLNodeHitType::hitStructureCloseTag;

// One coordinate of -1 is enough to make a point absent.
bool IsAbsentXMLErrElementImprovers(TPoint P) { return P.X == -1 || P.Y == -1; }

Ref<IyXMLErr> RelocateFromTo(TPoint Head, TPoint Tail, const Ref<IyXMLErr> &XMLErr) {
    if (IsAbsentXMLErrElementImprovers(Head) || IsAbsentXMLErrElementImprovers(Tail))
        GiveUpImproving();
    return RelocateXMLErr(Head.Y, Head.X, Tail.Y, Tail.X, XMLErr);
}

bool IsBlank(char16_t C) { return C == 0 || C == u'\t' || C == u' '; }

// Returned by reference so that the accessor further down can fill the slot on first use.
Ref<IyXMLErrImprover> &SharedStartTagNameImprover() {
    static Ref<IyXMLErrImprover> Instance;
    return Instance;
}
Ref<IyXMLErrImprover> &SharedTextOnLineImprover() {
    static Ref<IyXMLErrImprover> Instance;
    return Instance;
}
} // namespace

// ---- Shared steps ---------------------------------------------------------------

void GiveUpImproving() { throw QuintleException(QString()); }

// Both outputs are set only if the method returns; a missing location, or -1 for either number,
// gives up.
void ReportedHead(const Ref<IyXMLErr> &XMLErr, int32_t &Line, int32_t &Linepos) {
    const Ref<IyXMLLocation> location = XMLErr->getLocation();
    if (!location)
        GiveUpImproving();
    Line = location->getLine();
    Linepos = location->getLinepos();
    if (Line == -1 || Linepos == -1)
        GiveUpImproving();
}

// Line counts from 1 but CharOffset from 0, so callers pass the column less one: column 1 gives
// offset 0, and column 0 gives -1 and gives up. Callers ask for detailed information on the tag
// whose points they will read, the head for the start tag and the tail for the end tag. A null
// parser is replaced by a fresh one.
Ref<IxXMLNode> CurrentElement(const Ref<IxXMLParser> &XMLParser, const Ref<IxTextItems> &TextItems, int32_t CharOffset,
                              int32_t Line, THeadInfo HeadInfo, TTailInfo TailInfo) {
    if (Line < 1 || Line > TextItems->getCount() || CharOffset < 0)
        GiveUpImproving();
    Ref<IxXMLNode> node;
    New<CyXMLUAEditorFront>(XMLParser ? XMLParser : Ref<IxXMLParser>(New<TxXMLParser>()), TextItems, CharOffset, Line)
        ->GetAxisCurrent(false, HeadInfo, TailInfo, node);
    // A position in some other kind of node has no tag to mark.
    if (!node || node->getType_() != TxXMLType::xmlTypeELEMENT)
        GiveUpImproving();
    return node;
}

QString LineTextOf(const Ref<IxTextItems> &TextItems, int32_t Line) {
    if (Line < 1 || Line > TextItems->getCount())
        GiveUpImproving();
    // Text items are indexed from 1, so the line number is used without a shift.
    return TextItems->getItems(Line)->TextUTF16.getAsString();
}

QString ReasonParameter(const Ref<IyXMLErr> &XMLErr, int32_t Index) {
    const Ref<IyFastStringList> parameters = XMLErr->getReasonParameters();
    // Index counts from 0; a null list counts as having no parameters.
    if (!parameters || Index < 0 || Index >= parameters->getCount())
        GiveUpImproving();
    return parameters->getValues(Index);
}

// ---- Unit procedures ------------------------------------------------------------

Ref<IyXMLErr> RelocateXMLErrWithOffset(int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2, int32_t Offset,
                                       const Ref<IyXMLErr> &XMLErr) {
    // Of the old location only the URL survives, empty if there was none. The given error is not
    // changed: its other parts go into a new one.
    const Ref<IyXMLLocation> given = XMLErr->getLocation();
    const Ref<IyXMLLocation> location = New<CyXMLLocation>(given ? given->getURL() : QString(), Line, Linepos, Line2,
                                                           Linepos2, Offset, nullptr, QString());
    return New<CyXMLErr>(XMLErr->getProcessorInfo(), location, XMLErr->getReason(), XMLErr->getReasonDoc(),
                         XMLErr->getReasonID(), XMLErr->getReasonParameters(), XMLErr->getSeverity());
}

Ref<IyXMLErr> RelocateXMLErr(int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2,
                             const Ref<IyXMLErr> &XMLErr) {
    return RelocateXMLErrWithOffset(Line, Linepos, Line2, Linepos2, -1, XMLErr);
}

QString GetUniversalOrQualifiedNameLocalName(const QString &Name) {
    // The brace is tested first because a namespace may itself hold colons: "{urn:a}item" must not
    // be split as a prefixed name, while "p:item" and "item" take the other way.
    if (Name.startsWith(u'{'))
        return GetUniversalNameLocalName(Name);
    return GetQualifiedNameLocalName(Name);
}

Ref<IyXMLErrImprover> XMLErrElementStartTagNameImprover() {
    Ref<IyXMLErrImprover> &instance = SharedStartTagNameImprover();
    if (!instance)
        instance = New<CyXMLErrElementStartTagNameImprover>();
    return instance;
}

Ref<IyXMLErrImprover> XMLErrTextOnLineImprover() {
    Ref<IyXMLErrImprover> &instance = SharedTextOnLineImprover();
    if (!instance)
        instance = New<CyXMLErrTextOnLineImprover>();
    return instance;
}

// ---- Alternatives ---------------------------------------------------------------

CyXMLErrAlternativesImprover::CyXMLErrAlternativesImprover(const std::vector<Ref<IyXMLErrImprover>> &XMLErrImprovers)
    : _XMLErrImprovers(New<CyFastObjectList<IyXMLErrImprover>>(XMLErrImprovers)) {}

// Order matters: the first candidate that returns decides, and later ones are not tried. An empty
// list, or one whose candidates all throw, gives up in turn, so alternatives can be nested.
Ref<IyXMLErr> CyXMLErrAlternativesImprover::Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                                    const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) {
    for (int32_t i = 0; i < _XMLErrImprovers->getCount(); ++i) {
        try {
            return _XMLErrImprovers->getItems(i)->Improve(Filetype, TextItems, XMLParser, XMLErr);
        } catch (const std::exception &) {
            // This candidate found no token: the next one may.
        }
    }
    GiveUpImproving();
}

// ---- Element improvers ----------------------------------------------------------

Ref<IyXMLErr> CyXMLErrElementStartTagNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &TextItems,
                                                           const Ref<IxXMLParser> &XMLParser,
                                                           const Ref<IyXMLErr> &XMLErr) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    const Ref<IxXMLNode> element = CurrentElement(XMLParser, TextItems, linepos - 1, line, THeadInfo::hiDetailed,
                                                  TTailInfo::tiNone);
    return RelocateFromTo(element->getIDHead(hitOpenXMLErrElementImprovers),
                          element->getIDTail(hitOpenXMLErrElementImprovers), XMLErr);
}

Ref<IyXMLErr> CyXMLErrElementStartTagNameByLocationImprover::Improve(const Ref<IyFiletype> &,
                                                                     const Ref<IxTextItems> &TextItems,
                                                                     const Ref<IxXMLParser> &XMLParser,
                                                                     const Ref<IyXMLErr> &XMLErr) {
    // Stricter than the plain start tag improver: the reported position must lie on the name
    // itself. With a name from column 2 to tail 6, column 6 is accepted and column 7 gives up,
    // which leaves the error to another candidate.
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    const Ref<IxXMLNode> element = CurrentElement(XMLParser, TextItems, linepos - 1, line, THeadInfo::hiDetailed,
                                                  TTailInfo::tiNone);
    const TPoint head = element->getIDHead(hitOpenXMLErrElementImprovers),
                 tail = element->getIDTail(hitOpenXMLErrElementImprovers);
    if (IsAbsentXMLErrElementImprovers(head) || IsAbsentXMLErrElementImprovers(tail) || line != head.Y ||
        line != tail.Y || linepos < head.X || linepos > tail.X)
        GiveUpImproving();
    return RelocateFromTo(head, tail, XMLErr);
}

Ref<IyXMLErr> CyXMLErrElementEndTagNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &TextItems,
                                                         const Ref<IxXMLParser> &XMLParser,
                                                         const Ref<IyXMLErr> &XMLErr) {
    // An element without an end tag yields absent points, and RelocateFromTo then gives up.
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    const Ref<IxXMLNode> element = CurrentElement(XMLParser, TextItems, linepos - 1, line, THeadInfo::hiBrief,
                                                  TTailInfo::tiDetailed);
    return RelocateFromTo(element->getIDHead(hitCloseXMLErrElementImprovers),
                          element->getIDTail(hitCloseXMLErrElementImprovers), XMLErr);
}

Ref<IyXMLErr> CyXMLErrElementValueImprover::Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                                    const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    const Ref<IxXMLNode> element = CurrentElement(XMLParser, TextItems, linepos - 1, line, THeadInfo::hiDetailed,
                                                  TTailInfo::tiDetailed);
    // The content runs from the end of the start tag to the beginning of the end tag, so both tags
    // are needed in detail.
    const TPoint s = element->getCaseTail(hitOpenXMLErrElementImprovers),
                 e = element->getCaseHead(hitCloseXMLErrElementImprovers);
    // Must come before the comparison below: if both points were absent they would be equal, and
    // the line would be marked instead of giving up.
    if (IsAbsentXMLErrElementImprovers(s))
        GiveUpImproving();
    // No content to mark (empty, or no end tag): the line says most.
    if ((e.X == s.X && e.Y == s.Y) || IsAbsentXMLErrElementImprovers(e))
        return XMLErrTextOnLineImprover()->Improve(Filetype, TextItems, XMLParser, XMLErr);
    return RelocateFromTo(s, e, XMLErr);
}

Ref<IyXMLErr> CyXMLErrTextOnLineImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &TextItems,
                                                  const Ref<IxXMLParser> &, const Ref<IyXMLErr> &XMLErr) {
    // The reported column must be present, although only the line numbers are used from here on.
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    const QString head = LineTextOf(TextItems, line);
    int32_t first = 0;
    while (first < head.size() && IsBlank(head[first].unicode()))
        ++first;
    // For "  <a/> " the first nonblank has index 2, so the head is column 3. A blank line starts
    // at column 1.
    const int32_t headColumn = first < head.size() ? first + 1 : 1;

    const int32_t line2 = XMLErr->getLocation()->getLine2();
    // Without a second line the error ends on the line it starts on.
    const int32_t tailLine = line2 == -1 ? line : line2;
    const QString tail = LineTextOf(TextItems, tailLine);
    int32_t last = int32_t(tail.size()) - 1;
    while (last >= 0 && IsBlank(tail[last].unicode()))
        --last;
    // The tail is one past the last nonblank: index 5 in "  <a/> " gives column 7. A line of three
    // blanks is marked whole, from 1 to 4.
    const int32_t tailColumn = last >= 0 ? last + 2 : int32_t(tail.size()) + 1;
    return RelocateXMLErr(line, headColumn, tailLine, tailColumn, XMLErr);
}
