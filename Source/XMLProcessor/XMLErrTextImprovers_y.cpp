/*
 * Moves an error onto a token found in the editor's text, or onto a place that the document's
 * footprint or root element already knows. The scanning improvers read the reported line and
 * column, test the characters around them and relocate the error to a range whose end column is
 * exclusive. When the expected token is not there, an improver either hands the error to the
 * text-on-line improver or gives up, and giving up does not return. Nothing is kept from one call
 * to the next.
 */
#include "XMLProcessor/XMLErrImproverSteps_y.h"

#include "IO/URL_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLModels_y.h"
#include "XML/XMLRootElementExpert_y.h"
#include "XML/XMLSchemas_y.h"

namespace {
// The character at a 1-based column, or none outside the line.
char16_t CharAt(QStringView Line, int32_t Column) {
    // Callers may probe columns such as linepos - 2 without a check of their own: the 0 they get
    // outside the line equals none of the characters they compare with.
    return Column >= 1 && Column <= Line.size() ? Line[Column - 1].unicode() : char16_t(0);
}

// The error is passed on as it was reported, not partly moved, so the text-on-line improver starts
// from the original place.
Ref<IyXMLErr> HandOver(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                       const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) {
    return XMLErrTextOnLineImprover()->Improve(Filetype, TextItems, XMLParser, XMLErr);
}

// A point widens by one column on each side, so that the mark shows.
Ref<IyXMLErr> RelocateWidened(int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2,
                              const Ref<IyXMLErr> &XMLErr) {
    // A coordinate of -1 means unknown. It has to be caught before the arithmetic below, which
    // would turn it into a column that looks real.
    if (Line == -1 || Linepos == -1 || Line2 == -1 || Linepos2 == -1)
        GiveUpImproving();
    // For example, a point at column 10 becomes the range 9 to 11.
    if (Line == Line2 && Linepos == Linepos2)
        return RelocateXMLErr(Line, Linepos - 1, Line2, Linepos2 + 1, XMLErr);
    return RelocateXMLErr(Line, Linepos, Line2, Linepos2, XMLErr);
}

// The location of the first association whose URL is the same as URL.
template <class TySchemas> Ref<IyLocation> FindAssociation(const Ref<TySchemas> &Schemas, const Ref<IyURL> &URL) {
    // Accepting null here lets callers pass a getter's result straight in.
    if (!Schemas)
        return nullptr;
    for (int32_t i = 0; i < Schemas->getCount(); ++i) {
        // An association whose URL cannot be made is skipped, and the search goes on. The index i
        // is shared: getLocations(i) belongs to getSchemaURLs(i).
        const Ref<IyURL> candidate = CyURL::TryNew(Schemas->getSchemaURLs(i));
        if (candidate && candidate->IsSameAsObject(URL))
            return Schemas->getLocations(i);
    }
    return nullptr;
}

// Works from the text alone: the place the error was reported at plays no part in finding the
// version attribute.
Ref<IyXMLErr> RelocateOntoVersion(const Ref<IxTextItems> &TextItems, const Ref<IyXMLErr> &XMLErr,
                                  bool OfXMLDeclaration) {
    const Ref<CyXMLRootElementExpert> expert = New<CyXMLRootElementExpert>(nullptr, TextItems);
    const CyXMLRootElementExpert::PyNode node = OfXMLDeclaration ? expert->getXMLDeclaration()
                                                                 : expert->getRootElement();
    // The node is tested first because the search needs one, and the index is checked at both ends
    // before it is used on Attributes.
    int32_t where = -1;
    if (!node || !expert->FindAttribute(node, QStringLiteral("version"), where) || where < 0 ||
        size_t(where) >= node->Attributes.size())
        GiveUpImproving();
    const CyXMLRootElementExpert::TyItem &value = node->Attributes[size_t(where)].Value;
    return RelocateWidened(value.HeadLine, value.HeadLinepos, value.TailLine, value.TailLinepos, XMLErr);
}
} // namespace

// Returns the very object it was given, so the error keeps its reported place and this improver
// cannot fail.
Ref<IyXMLErr> CyXMLErrLiteralImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                               const Ref<IxXMLParser> &, const Ref<IyXMLErr> &XMLErr) {
    return XMLErr;
}

Ref<IyXMLErr> CyXMLErrNextCharImprover::Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                                const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    // In a line of 7 characters, column 7 is marked as 7 to 8, while column 8 has no character and
    // is handed over.
    if (linepos >= 1 && linepos <= LineTextOf(TextItems, line).size())
        return RelocateXMLErr(line, linepos, line, linepos + 1, XMLErr);
    return HandOver(Filetype, TextItems, XMLParser, XMLErr);
}

Ref<IyXMLErr> CyXMLErrPreviousCharImprover::Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                                    const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) {
    int32_t line = 0, linepos = 0;
    // In a line of 7 characters, column 8 marks the last character as 7 to 8. Columns 1 and 9 are
    // handed over.
    ReportedHead(XMLErr, line, linepos);
    // A column past the end of the line has no character before it either.
    if (linepos >= 2 && linepos - 1 <= LineTextOf(TextItems, line).size())
        return RelocateXMLErr(line, linepos - 1, line, linepos, XMLErr);
    return HandOver(Filetype, TextItems, XMLParser, XMLErr);
}

Ref<IyXMLErr> CyXMLErrEntityImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &TextItems,
                                              const Ref<IxXMLParser> &, const Ref<IyXMLErr> &XMLErr) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    const QString text = LineTextOf(TextItems, line);
    // Searches back from the column before the reported one to the nearest ampersand, and marks
    // from there up to the reported column. In "a &foo< b" with column 7 reported, the range is 3
    // to 7, which is "&foo". Only this line is searched; without an ampersand the improver gives
    // up instead of handing over.
    for (int32_t a = linepos - 1; a >= 1; --a)
        if (CharAt(text, a) == u'&')
            return RelocateXMLErr(line, a, line, linepos, XMLErr);
    GiveUpImproving();
}

Ref<IyXMLErr> CyXMLErrReferenceImprover::Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                                 const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    const QString text = LineTextOf(TextItems, line);
    // Just after a tag the reference is not what the message is about.
    if (CharAt(text, linepos - 2) == u'>' || CharAt(text, linepos - 1) == u'>')
        return HandOver(Filetype, TextItems, XMLParser, XMLErr);
    // The reported column may lie past the end of the line, so the backward search starts at the
    // last character at the latest. Unlike the entity improver it also looks at the reported
    // column itself, and it accepts a percent sign as the start of a reference.
    int32_t h = std::min<int32_t>(linepos, int32_t(text.size()));
    while (h >= 1 && CharAt(text, h) != u'&' && CharAt(text, h) != u'%')
        --h;
    if (h < 1)
        GiveUpImproving();
    // The semicolon belongs to the mark, hence s + 1. In "x &abc; y" with column 5 reported, h
    // stops at 3, s at 7, and the range is 3 to 8.
    for (int32_t s = h; s <= text.size(); ++s)
        if (CharAt(text, s) == u';')
            return RelocateXMLErr(line, h, line, s + 1, XMLErr);
    GiveUpImproving();
}

CyXMLErrTextByLocationImprover::CyXMLErrTextByLocationImprover(const QString &Text) : _Text(Text) {}

Ref<IyXMLErr> CyXMLErrTextByLocationImprover::Improve(const Ref<IyFiletype> &Filetype,
                                                      const Ref<IxTextItems> &TextItems,
                                                      const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    // The text is expected to end just before the reported column. With a text of 3 characters and
    // column 9 reported, h is 6 and columns 6 to 8 are compared.
    const int32_t h = linepos - int32_t(_Text.size());
    if (h <= 0)
        return HandOver(Filetype, TextItems, XMLParser, XMLErr);
    const QString text = LineTextOf(TextItems, line);
    // The comparison is exact, including case. Where the line ends too early, mid returns fewer
    // characters, so the comparison fails and the error is handed over.
    if (h <= text.size() && text.mid(h - 1, _Text.size()) == _Text)
        return RelocateXMLErr(line, h, line, linepos, XMLErr);
    return HandOver(Filetype, TextItems, XMLParser, XMLErr);
}

Ref<IyXMLErr> CyXMLErrURLImprover::Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &,
                                           const Ref<IxXMLParser> &, const Ref<IyXMLErr> &XMLErr) {
    // Both the ID and its namespace must match before the file type is asked for its XML
    // footprint.
    if (!Filetype || Filetype->getID() != TyFiletypeID::idXML ||
        Filetype->getIDNamespace() != TyFiletypeIDNamespace::idnXMLFile)
        GiveUpImproving();
    // The first reason parameter has to be the URL of the schema the error is about.
    const Ref<IyURL> url = CyURL::TryNew(ReasonParameter(XMLErr, 0));
    const Ref<IyXMLFootprint> footprint = Filetype->getAsXML();
    if (!url || !footprint)
        GiveUpImproving();
    // The associations made by XML models are searched first. The footprint's own schemas count
    // only when those yield no location, so the model wins when both name the URL.
    Ref<IyLocation> location;
    if (const Ref<IyXMLModels> models = footprint->getXMLModels())
        location = FindAssociation(models->getXMLSchemas(), url);
    if (!location)
        location = FindAssociation(footprint->getXMLSchemas(), url);
    if (!location)
        GiveUpImproving();
    // The association's location may be a point or lack a coordinate; RelocateWidened deals with
    // both.
    return RelocateWidened(location->getLine(), location->getLinepos(), location->getLine2(), location->getLinepos2(),
                           XMLErr);
}

Ref<IyXMLErr> CyXMLErrXMLDeclarationVersionImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &TextItems,
                                                             const Ref<IxXMLParser> &, const Ref<IyXMLErr> &XMLErr) {
    // True selects the version in the XML declaration.
    return RelocateOntoVersion(TextItems, XMLErr, true);
}

Ref<IyXMLErr> CyXMLErrXSLTStylesheetVersionImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &TextItems,
                                                             const Ref<IxXMLParser> &, const Ref<IyXMLErr> &XMLErr) {
    // False selects the version attribute of the root element, whichever element the error was
    // reported at.
    return RelocateOntoVersion(TextItems, XMLErr, false);
}
