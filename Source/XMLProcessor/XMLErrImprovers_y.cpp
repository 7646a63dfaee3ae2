#include "XMLProcessor/XMLErrImprovers_y.h"

#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

namespace {

// A call of one improver: its result, or null when it refused (by raising,
// whatever the exception, or by giving nothing back).
Ref<IyXMLErr> TryImprove(const Ref<IyXMLErrImprover> &Improver, const Ref<IyFiletype> &Filetype,
                         const Ref<IxTextItems> &TextItems, const Ref<IxXMLParser> &XMLParser,
                         const Ref<IyXMLErr> &XMLErr) {
    if (!Improver)
        return nullptr;
    try {
        return Improver->Improve(Filetype, TextItems, XMLParser, XMLErr);
    } catch (...) {
        // A refusal: the caller goes on with its next improver.
        return nullptr;
    }
}

bool HasLineAndColumn(const Ref<IyXMLErr> &XMLErr) {
    const Ref<IyXMLLocation> location = XMLErr->getLocation();
    return location->getLine() != -1 && location->getLinepos() != -1;
}

// The XML layer's reason IDs ("0xC00C" and libxml2's error number in four
// digits, below MSXML's own codes at 0xC00CE000).
bool IsLayerReasonID(const QString &ReasonID) {
    if (ReasonID.size() != 10 || !ReasonID.startsWith(QLatin1String("0xC00C")))
        return false;
    bool ok = false;
    const uint code = ReasonID.mid(6).toUInt(&ok, 16);
    return ok && code < 0xE000;
}

bool IsNameChar(QChar C) {
    return C.isLetterOrNumber() || C == u'_' || C == u'-' || C == u'.' || C == u':' || C.unicode() == 0xB7;
}

// The local name of the element an XPath of the XML layer ends on (an
// attribute's step is passed over): "b" of "/a/b[2]" and of
// "/*[local-name()="b" and namespace-uri()="urn:x"]/@c". Empty when the last
// step names no element.
QString ElementLocalName(const QString &XPath) {
    QStringList steps = XPath.split(u'/', Qt::SkipEmptyParts);
    while (!steps.isEmpty() && steps.last().startsWith(u'@'))
        steps.removeLast();
    if (steps.isEmpty())
        return QString();
    const QString step = steps.last();
    const QLatin1String byLocalName("*[local-name()=");
    if (step.startsWith(byLocalName)) {
        const qsizetype open = byLocalName.size();
        if (step.size() <= open)
            return QString();
        const QChar quote = step.at(open);
        const qsizetype close = step.indexOf(quote, open + 1);
        return close > open ? step.mid(open + 1, close - open - 1) : QString();
    }
    const QString name = step.left(step.indexOf(u'['));
    for (QChar c : name)
        if (!IsNameChar(c))
            return QString();
    return name;
}

// The column to read an error from that the XML layer reported with a line
// alone (libxml2's validity errors): the name in the first start tag on the
// line of the element the error's XPath names, else in the line's first
// start tag, else the line's first character that is no blank.
int32_t ColumnOnLine(const QString &Line, const QString &XPath) {
    const QString local = ElementLocalName(XPath);
    qsizetype first = -1;
    for (qsizetype lt = Line.indexOf(u'<'); lt >= 0; lt = Line.indexOf(u'<', lt + 1)) {
        qsizetype end = lt + 1;
        while (end < Line.size() && IsNameChar(Line.at(end)))
            ++end;
        const QString qname = Line.mid(lt + 1, end - lt - 1);
        if (qname.isEmpty())
            continue;
        if (qname.mid(qname.lastIndexOf(u':') + 1) == local)
            return int32_t(lt) + 2;
        if (first < 0)
            first = lt;
    }
    if (first >= 0)
        return int32_t(first) + 2;
    for (qsizetype i = 0; i < Line.size(); ++i)
        if (Line.at(i) != u' ' && Line.at(i) != u'\t' && Line.at(i) != QChar(0))
            return int32_t(i) + 1;
    return 1;
}

// The error with a column the improvers can start from, when the XML layer
// gave its line alone; otherwise the error itself.
Ref<IyXMLErr> WithColumn(const Ref<IxTextItems> &TextItems, const Ref<IyXMLErr> &XMLErr) {
    const Ref<IyXMLLocation> location = XMLErr->getLocation();
    const int32_t line = location->getLine();
    if (line < 1 || line > TextItems->getCount() || location->getLinepos() != -1 ||
        !IsLayerReasonID(XMLErr->getReasonID()))
        return XMLErr;
    const QString text = TextItems->getItems(line)->TextUTF16.getAsString();
    return RelocateXMLErr(line, ColumnOnLine(text, location->getXPath()), -1, -1, XMLErr);
}

bool IsBlankForRange(char16_t Ch) { return Ch == u'\t' || Ch == u' ' || Ch == 0; }

// The node at a position with its attributes, text giving way to its
// element; none on a line the text does not have (a processor may report
// one).
Ref<IxXMLNode> NodeWithAttributesAt(const Ref<IxTextItems> &TextItems, int32_t C, int32_t L) {
    if (L < 1 || L > TextItems->getCount())
        return nullptr;
    Ref<IxXMLNode> node;
    New<CyXMLUAEditorFront>(New<TxXMLParser>(), TextItems, C, L)
        ->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, node);
    return node;
}

// The range that a location without one names through its address: after
// an element's start tag (and maybe an attribute's name), as Saxon reports,
// the attribute's value, else the element's name; an address alone, the name
// of the element it names. False when it names none.
bool RangeOfAddress(const Ref<IxTextItems> &TextItems, const Ref<IyXMLAddress> &Address, TPoint &Head, TPoint &Tail) {
    constexpr TxXMLNodeHitType hitOpen = TxXMLNodeHitType::hitStructureOpenTag;
    constexpr TxXMLNodeHitType hitClose = TxXMLNodeHitType::hitStructureCloseTag;
    Head = TPoint{-1, -1};
    Tail = TPoint{-1, -1};
    const Ref<IyXMLSaxonLocation> saxon = Address ? Address->getXMLSaxonLocation() : nullptr;
    if (saxon) {
        if (const Ref<IxXMLNode> node = NodeWithAttributesAt(TextItems, saxon->getLinepos() - 1, saxon->getLine())) {
            Head = node->getIDHead(hitOpen);
            Tail = node->getIDTail(hitOpen);
            const QString name = saxon->getAttributeName();
            int32_t where = 0;
            if (!name.isEmpty() && node->getAttributes()->Find(name, where)) {
                const Ref<IxXMLNode> a = node->getAttributes()->getAttributes(where);
                Head = a->getCaseIntHead(hitClose);
                Tail = a->getCaseIntTail(hitClose);
            }
        }
    } else if (Address) {
        int32_t c = -1, l = -1;
        if (New<CyXMLFront>(New<TxXMLParser>())->GetHeadOfElementByXMLAddressWithText(TextItems, Address, c, l))
            if (const Ref<IxXMLNode> node = NodeWithAttributesAt(TextItems, c, l))
                if (node->getType_() == TxXMLType::xmlTypeELEMENT) {
                    Head = node->getIDHead(hitOpen);
                    Tail = node->getIDTail(hitOpen);
                }
    }
    return Head.X != -1 && Head.Y != -1 && Tail.X != -1 && Tail.Y != -1;
}

} // namespace

CyXMLErrImprovers::CyXMLErrImprovers()
    : _Improvers(New<CyFastObjectMap<IyXMLErrImprover>>()), _XMLParser(New<TxXMLParser>()) {
    for (const TyXMLErrImproverKey &key : XMLErrImproverKeys()) {
        if (key.Members[0].Kind == TyXMLErrImproverKind::ikNone)
            Add(QString::fromUtf16(key.ReasonID));
        else
            Add(QString::fromUtf16(key.ReasonID), MakeXMLErrImprover(key.Members));
    }
    for (const TyXMLErrImproverLibXMLKey &key : XMLErrImproverLibXMLKeys())
        Add(XMLErrImproverLayerReasonID(key.LibXMLCode), MakeXMLErrImprover(key.Members));
    // The XML layer's errors get the improvers of the MSXML codes that mean
    // the same, each an improver of its own.
    for (const TyXMLErrImproverLayerKey &pair : XMLErrImproverLayerKeys()) {
        const QString msxml = QString::fromUtf16(pair.MSXMLReasonID);
        for (const TyXMLErrImproverKey &key : XMLErrImproverKeys())
            if (msxml == QStringView(key.ReasonID)) {
                if (key.Members[0].Kind == TyXMLErrImproverKind::ikNone)
                    Add(XMLErrImproverLayerReasonID(pair.LibXMLCode));
                else
                    Add(XMLErrImproverLayerReasonID(pair.LibXMLCode), MakeXMLErrImprover(key.Members));
                break;
            }
    }
}

void CyXMLErrImprovers::Add(const QString &ReasonID, const Ref<IyXMLErrImprover> &XMLErrImprover) {
    _Improvers->setValuesByID(ReasonID, XMLErrImprover);
}

void CyXMLErrImprovers::Add(const QString &) {}

Ref<IyXMLErrImprover> CyXMLErrImprovers::Find(const QString &ReasonID) {
    int32_t where;
    return _Improvers->Find(ReasonID, where) ? _Improvers->getValuesByIndex(where) : nullptr;
}

Ref<IyXMLErr> CyXMLErrImprovers::Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                         const Ref<IyXMLErr> &XMLErr) {
    return RangeXMLErr(TextItems, ImproveToken(Filetype, TextItems, XMLErr));
}

Ref<IyXMLErr> CyXMLErrImprovers::ImproveToken(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                              const Ref<IyXMLErr> &XMLErr) {
    if (!Filetype || (Filetype->getID() != TyFiletypeID::idDTD && Filetype->getID() != TyFiletypeID::idXML))
        return XMLErr;
    const Ref<IyXMLErr> error = WithColumn(TextItems, XMLErr);
    const QString reasonID = error->getReasonID();
    if (!reasonID.isEmpty())
        if (const Ref<IyXMLErrImprover> improver = Find(reasonID))
            if (Ref<IyXMLErr> improved = TryImprove(improver, Filetype, TextItems, _XMLParser, error))
                return improved;
    if (HasLineAndColumn(error))
        if (Ref<IyXMLErr> improved = TryImprove(XMLErrElementStartTagNameImprover(), Filetype, TextItems, _XMLParser,
                                                error))
            return improved;
    if (HasLineAndColumn(error))
        if (Ref<IyXMLErr> improved = TryImprove(XMLErrTextOnLineImprover(), Filetype, TextItems, _XMLParser, error))
            return improved;
    return XMLErr;
}

Ref<IyXMLLocation> RangeXMLLocation(const Ref<IxTextItems> &TextItems, const Ref<IyXMLLocation> &Location) {
    if (!Location)
        return Location;
    const int32_t line = Location->getLine(), linepos = Location->getLinepos();
    const int32_t line2 = Location->getLine2(), linepos2 = Location->getLinepos2();
    const bool ranged = line != -1 && linepos != -1 && line2 != -1 && linepos2 != -1 &&
                        !(line == line2 && linepos == linepos2);
    if (ranged)
        return Location;
    if (line != -1) {
        // The line without its leading and trailing blanks; a line of blanks
        // only is taken whole, an empty one (or one the text lacks) is
        // column 1.
        int32_t head = 1, tail = 1;
        if (TextItems && line >= 1 && line <= TextItems->getCount()) {
            const TyLineUnits units(TextItems->getItems(line)->TextUTF16);
            int32_t first = 0;
            while (first < units.Count && IsBlankForRange(units.P[first]))
                ++first;
            int32_t last = units.Count - 1;
            while (last >= 0 && IsBlankForRange(units.P[last]))
                --last;
            head = first < units.Count ? first + 1 : 1;
            tail = last >= 0 ? last + 2 : units.Count + 1;
        }
        return New<CyXMLLocation>(Location->getURL(), line, head, line, tail, Location->getOffset(), nullptr,
                                  Location->getXPath());
    }
    TPoint head, tail;
    if (!TextItems || !RangeOfAddress(TextItems, Location->getXMLAddressWithText(), head, tail))
        return Location;
    // An empty attribute value is widened like any empty range.
    return RangeXMLLocation(TextItems, New<CyXMLLocation>(Location->getURL(), head.Y, head.X, tail.Y, tail.X,
                                                          Location->getOffset(), nullptr, Location->getXPath()));
}

Ref<IyXMLErr> RangeXMLErr(const Ref<IxTextItems> &TextItems, const Ref<IyXMLErr> &XMLErr) {
    const Ref<IyXMLLocation> location = XMLErr ? XMLErr->getLocation() : nullptr;
    const Ref<IyXMLLocation> ranged = RangeXMLLocation(TextItems, location);
    if (ranged.get() == location.get())
        return XMLErr;
    return RelocateXMLErrWithOffset(ranged->getLine(), ranged->getLinepos(), ranged->getLine2(), ranged->getLinepos2(),
                                    ranged->getOffset(), XMLErr);
}

Ref<IyXMLErrImprovers> XMLErrImprovers() {
    static const Ref<IyXMLErrImprovers> table = New<CyXMLErrImprovers>();
    return table;
}

QString XMLErrImproverLayerReasonID(int32_t LibXMLCode) {
    return QStringLiteral("0x") +
           QString::number(0xC00C0000u | uint32_t(LibXMLCode & 0xFFFF), 16).toUpper().rightJustified(8, u'0');
}

namespace {

Ref<IyXMLErrImprover> MakeOne(const TyXMLErrImproverMember &M) {
    using K = TyXMLErrImproverKind;
    const QString text = M.Text ? QString::fromUtf16(M.Text) : QString();
    switch (M.Kind) {
    case K::ikNone:
        return nullptr;
    case K::ikElementStartTagName:
        return New<CyXMLErrElementStartTagNameImprover>();
    case K::ikElementStartTagNameByLocation:
        return New<CyXMLErrElementStartTagNameByLocationImprover>();
    case K::ikElementEndTagName:
        return New<CyXMLErrElementEndTagNameImprover>();
    case K::ikElementValue:
        return New<CyXMLErrElementValueImprover>();
    case K::ikTextOnLine:
        return New<CyXMLErrTextOnLineImprover>();
    case K::ikAttributeNameByIndexForName:
        return New<CyXMLErrAttributeNameByIndexForNameImprover>(M.AttributeIndex);
    case K::ikAttributeNameByLocation:
        return New<CyXMLErrAttributeNameByLocationImprover>();
    case K::ikAttributeNameByName:
        return New<CyXMLErrAttributeNameByNameImprover>(text);
    case K::ikAttributeNameByPNA:
        return New<CyXMLErrAttributeNameByPNAImprover>(text, QString::fromUtf16(M.Namespace));
    case K::ikAttributeValueByIndexForName:
        return New<CyXMLErrAttributeValueByIndexForNameImprover>(M.AttributeIndex);
    case K::ikAttributeValueByIndexForValue:
        return New<CyXMLErrAttributeValueByIndexForValueImprover>(M.AttributeIndex);
    case K::ikAttributeValueByName:
        return New<CyXMLErrAttributeValueByNameImprover>(text);
    case K::ikEntity:
        return New<CyXMLErrEntityImprover>();
    case K::ikLiteral:
        return New<CyXMLErrLiteralImprover>();
    case K::ikNextChar:
        return New<CyXMLErrNextCharImprover>();
    case K::ikPreviousChar:
        return New<CyXMLErrPreviousCharImprover>();
    case K::ikReference:
        return New<CyXMLErrReferenceImprover>();
    case K::ikTextByLocation:
        return New<CyXMLErrTextByLocationImprover>(text);
    case K::ikURL:
        return New<CyXMLErrURLImprover>();
    case K::ikXMLDeclarationVersion:
        return New<CyXMLErrXMLDeclarationVersionImprover>();
    case K::ikXSLTStylesheetVersion:
        return New<CyXMLErrXSLTStylesheetVersionImprover>();
    case K::ikAttributeValueXPathByIndexForName:
        return New<CyXMLErrAttributeValueXPathByIndexForNameImprover>(M.AttributeIndex);
    case K::ikAttributeValueXPathSaxonByIndexForName:
        return New<CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover>(M.AttributeIndex);
    }
    return nullptr;
}

} // namespace

Ref<IyXMLErrImprover> MakeXMLErrImprover(const std::array<TyXMLErrImproverMember, 8> &Members) {
    std::vector<Ref<IyXMLErrImprover>> made;
    for (const TyXMLErrImproverMember &m : Members)
        if (m.Kind != TyXMLErrImproverKind::ikNone)
            made.push_back(MakeOne(m));
    if (made.size() <= 1)
        return made.empty() ? nullptr : made.front();
    return New<CyXMLErrAlternativesImprover>(made);
}
