/*
 * Finds out which kind of XPath an attribute of a stylesheet, XProc pipeline or Schematron schema
 * holds and completes it at the caret. A registry maps namespace, element and attribute to a
 * completor, asking DALI on the first request and keeping the answer. The completor supplies the
 * parser rule, focus and options for CompleteXPath31, and the texts that come back are turned into
 * the popup's offset and the token's range in the editor. The same registry also answers, through
 * an installed finder, which rule and which error reference belong to an attribute.
 */
#include "Windows/Completion/XPathCodeCompletors_y.h"

#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLProcessor/XMLErrImprover_y.h"

namespace {

const QString cSchematronNamespace = QStringLiteral("http://purl.oclc.org/dsdl/schematron");
const QString cXSLTNamespace = QStringLiteral("http://www.w3.org/1999/XSL/Transform");

// A name as written, or its local part after the last colon.
QString LocalPart(const QString &Name) { return Name.mid(Name.lastIndexOf(u':') + 1); }

// Stylesheet attributes evaluated where the focus document's names mean
// nothing (grouping keys, keys, counted patterns, merge sources).
bool PathAllowed(const QString &Element, const QString &Attribute) {
    static const QStringList noPath = {
        QStringLiteral("for-each-group/@group-adjacent"),
        QStringLiteral("for-each-group/@group-by"),
        QStringLiteral("key/@use"),
        QStringLiteral("merge-source/@select"),
        QStringLiteral("accumulator-rule/@match"),
        QStringLiteral("number/@count"),
        QStringLiteral("number/@from"),
    };
    // Compares local names in the form "key/@use", so key/@use yields false and key/@match true.
    // The list holds no "*" entries: an attribute looked up under the element "*" is always
    // allowed paths.
    return !noPath.contains(Element + QStringLiteral("/@") + Attribute);
}

// Any namespace other than Schematron and XProc gets an XSLT completor, and a rule without a case
// of its own gets the Expr one. The caller must therefore sort out xprERROR first, or it would
// come back as an ordinary expression.
Ref<IyXPathCodeCompletor> MakeCompletor(const QString &Namespace, TyXPath31ParserRule Rule, bool Path) {
    using R = TyXPath31ParserRule;
    if (Namespace == cSchematronNamespace) {
        switch (Rule) {
        case R::xprPattern30:
            return New<CyXPathCodeCompletorSchematronPattern30>(Path);
        case R::xprSequenceType:
            return New<CyXPathCodeCompletorSchematronSequenceType>(Path);
        default:
            return New<CyXPathCodeCompletorSchematronExpr>(Path);
        }
    }
    if (Namespace == QStringView(cNamespaceXProc)) {
        switch (Rule) {
        case R::xprSequenceType:
            return New<CyXPathCodeCompletorXProcSequenceType>(Path);
        case R::xprUnionExprP:
        case R::xprPattern30:
            return New<CyXPathCodeCompletorXProcUnionExprP>(Path);
        default:
            return New<CyXPathCodeCompletorXProcExpr>(Path);
        }
    }
    switch (Rule) {
    case R::xprAVT:
        return New<CyXPathCodeCompletorXSLTAVT>(Path);
    case R::xprItemType:
        return New<CyXPathCodeCompletorXSLTItemType>(Path);
    case R::xprPattern30:
        return New<CyXPathCodeCompletorXSLTPattern30>(Path);
    case R::xprSequenceType:
        return New<CyXPathCodeCompletorXSLTSequenceType>(Path);
    default:
        return New<CyXPathCodeCompletorXSLTExpr>(Path);
    }
}

// Lines as the editor counts them: CR LF, LF and CR each end one.
QStringList SplitLines(const QString &Text) {
    // The result has at least one entry, which XPathTokenRange relies on when it calls back(): an
    // empty text gives one empty line, and "a\n" gives "a" and an empty line.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'\r' && Text[i] != u'\n')
            continue;
        lines << Text.mid(start, i - start);
        // Steps over the LF of a CR LF pair so that the pair ends one line instead of two.
        if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines << Text.mid(start);
    return lines;
}

// A stylesheet of version 1.0 (or another below 2.0, which an XSLT 2.0
// processor also runs as 1.0) writes XPath 1.0.
bool IsXSLT10Stylesheet(TxEditor *Editor) {
    const Ref<IyFiletype> filetype = Editor ? Editor->getFiletypeRecord() : nullptr;
    const Ref<IyXMLFootprintAsXSLTStylesheet> stylesheet = filetype ? filetype->getAsXMLAsXSLTStylesheet() : nullptr;
    if (!stylesheet)
        return false;
    bool ok = false;
    // A missing or unreadable version leaves ok false and counts as not 1.0. "1.0" and "1.1" give
    // true, "2.0" and "3.0" false.
    const double version = stylesheet->getVersion().trimmed().toDouble(&ok);
    return ok && version < 2.0;
}

} // namespace

CyXPathCodeCompletorBase::CyXPathCodeCompletorBase(bool PathAllowed, bool XSLTFunctions) {
    if (PathAllowed)
        _XPathCodeCompletionOptions += TyXPathCodeCompletionOption::xcAddPath;
    if (XSLTFunctions)
        _XPathCodeCompletionOptions += TyXPathCodeCompletionOption::xcAddXSLTFunctions;
}

// The steps common to all kinds; the parser rule, the focus and Enabled come from the derived
// classes.
void CyXPathCodeCompletorBase::Complete(TxEditor *Editor, int32_t Line, int32_t Linepos, const QString &XPath31,
                                        int32_t XPath31Offset, bool ShadowAttribute, QString &XPath31Left,
                                        QString &XPath31Right, QString &XPath31RightGroup,
                                        QString &XPath31RightNonGroup) {
    const TyXPath31ParserRule rule = getXPath31ParserRule();
    const Ref<IyXMLFocus> focus = getXMLFocus(Editor, Line, Linepos);
    // Works on a copy because the registry keeps the completor and reuses it for other editors.
    // Adding xcXPath10 to the member would carry it over into stylesheets of later versions.
    TyXPathCodeCompletionOptions options = _XPathCodeCompletionOptions;
    if (options.contains(TyXPathCodeCompletionOption::xcAddXSLTFunctions) && IsXSLT10Stylesheet(Editor))
        options += TyXPathCodeCompletionOption::xcXPath10;
    CompleteXPath31(XPath31, XPath31Offset, rule, ShadowAttribute, Enabled(Editor), focus, options, XPath31Left,
                    XPath31Right, XPath31RightGroup, XPath31RightNonGroup);
}

// Every expression kind reports a syntax error as XPath's static error, the
// value templates of a stylesheet included: their expressions are XPath.
QString CyXPathCodeCompletorBase::getReasonDoc() {
    return QStringLiteral("https://www.w3.org/TR/xpath-31/#ERRXPST0003");
}

// XSLT has an error code of its own for a malformed pattern, so this kind does not use the base
// answer.
QString CyXPathCodeCompletorXSLTPattern30::getReasonDoc() {
    return QStringLiteral("https://www.w3.org/TR/xslt-30/#err-XTSE0340");
}

Ref<IyXMLFocus> CyXPathCodeCompletorSchematron::getXMLFocus(TxEditor *Editor, int32_t, int32_t) {
    return New<CySchematronFocus>(Editor);
}

Ref<IyXMLFocus> CyXPathCodeCompletorXProc::getXMLFocus(TxEditor *Editor, int32_t, int32_t) {
    return New<CyXProcFocus>(Editor);
}

// The version must be exactly "3.0". With another version, or when the file is no XProc script,
// CompleteXPath31 gets Enabled as false and adds no items.
bool CyXPathCodeCompletorXProc::Enabled(TxEditor *Editor) {
    const Ref<IyFiletype> filetype = Editor ? Editor->getFiletypeRecord() : nullptr;
    const Ref<IyXMLFootprintAsXProcScript> xproc = filetype ? filetype->getAsXMLAsXProcScript() : nullptr;
    return xproc && xproc->getVersion() == u"3.0";
}

Ref<IyXMLFocus> CyXPathCodeCompletorXSLT::getXMLFocus(TxEditor *Editor, int32_t Line, int32_t Linepos) {
    // The value templates read their names as expressions do.
    const TyXPath31ParserRule rule = getXPath31ParserRule() == TyXPath31ParserRule::xprAVT
                                         ? TyXPath31ParserRule::xprAVT
                                         : TyXPath31ParserRule::xprExpr;
    // The focus sees just two rules: pattern, item type and sequence type completors all pass
    // xprExpr here, although the parser itself gets their own rule.
    return New<CyXSLTFocus>(Editor, Line, Linepos, rule);
}

TyXPathTokenRange XPathTokenRange(int32_t CaretLine, const QString &XPath31FirstPart, const QString &XPath31Left,
                                  const QString &XPath31Right, const QString &XPath31RightNonGroup) {
    const QStringList lines1 = SplitLines(XPath31FirstPart + XPath31Left);
    const QStringList lines2 = SplitLines(XPath31FirstPart + XPath31Left + XPath31RightNonGroup);
    TyXPathTokenRange r;
    r.LineOffset = int32_t(lines1.size()) - 1;
    r.LastLineToCaret = lines1.back() + XPath31Right;
    r.TokenLine = CaretLine;
    r.TokenLinepos = int32_t(lines1.back().size()) + 1;
    // Each line break inside the text right of the token's start moves the end one line down.
    r.TokenLine2 = CaretLine + int32_t(lines2.size() - lines1.size());
    r.TokenLinepos2 = int32_t(lines2.back().size()) + 1;
    return r;
}

Ref<IyXPathCodeCompletor> CyXPathCodeCompletors::FindKey(const QString &Namespace, const QString &ElementLocalName,
                                                         const QString &AttributeLocalName) {
    // The arg() call with three arguments replaces all places at once, so a percent sign in a name
    // is not taken for a place mark.
    const QString key = QStringLiteral("/Q{%1}%2/@%3").arg(Namespace, ElementLocalName, AttributeLocalName);
    // Looks for the entry and not just its value, since a stored null means "known to hold no
    // XPath".
    const auto it = _Completors.constFind(key);
    if (it != _Completors.constEnd())
        return it.value();
    // The registry reads an element's namespace through its prefix: one
    // prefix bound to the namespace asked for stands for every spelling.
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    QString element = ElementLocalName;
    if (!Namespace.isEmpty()) {
        mappings->setNamespaceURIByPrefix(QStringLiteral("q"), Namespace);
        element = QStringLiteral("q:") + ElementLocalName;
    }
    if (!_DALI)
        _DALI = DALI();
    const TyXPath31ParserRule rule = _DALI->GetXPath31ParserRule(element, AttributeLocalName, mappings);
    Ref<IyXPathCodeCompletor> completor;
    if (rule != TyXPath31ParserRule::xprERROR)
        completor = MakeCompletor(Namespace, rule,
                                  Namespace != cXSLTNamespace || PathAllowed(ElementLocalName, AttributeLocalName));
    // Null is stored as well, so an attribute without XPath is asked about only once.
    _Completors.insert(key, completor);
    return completor;
}

Ref<IyXPathCodeCompletor> CyXPathCodeCompletors::FindByNamespace(const QString &Namespace, const QString &XMLElement,
                                                                 const QString &XMLAttribute) {
    const QString attribute = LocalPart(XMLAttribute);
    // The element's own entry wins; "*" stands for attributes that are not tied to one element.
    if (Ref<IyXPathCodeCompletor> completor = FindKey(Namespace, LocalPart(XMLElement), attribute))
        return completor;
    return FindKey(Namespace, QStringLiteral("*"), attribute);
}

Ref<IyXPathCodeCompletor> CyXPathCodeCompletors::Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                                      const Ref<IxXMLNode> &XMLAttribute) {
    const Ref<IyFiletype> filetype = Editor ? Editor->getFiletypeRecord() : nullptr;
    const Ref<IyXMLFootprint> footprint = filetype ? filetype->getAsXML() : nullptr;
    const Ref<IyXMLPrefixMappings> mappings = footprint ? footprint->getXMLPrefixMappings() : nullptr;
    if (!mappings || !XMLElement || !XMLAttribute)
        return nullptr;
    const QString element = GetUniversalNameOfXMLNode(mappings, XMLElement);
    return FindByNamespace(GetUniversalNameNamespaceURI(element), GetUniversalNameLocalName(element),
                           XMLAttribute->getLocalName());
}

void CyXPathCodeCompletors::Complete(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                     const Ref<IxXMLNode> &XMLAttribute, const QString &XPath31,
                                     const QString &XPath31FirstPart, int32_t XPath31Offset, bool &IsXPathCompletion,
                                     QPoint &PopupLayoutOffset, int32_t &TokenLine, int32_t &TokenLinepos,
                                     int32_t &TokenLine2, int32_t &TokenLinepos2) {
    // The outputs are set before the lookup, so a return without a completor leaves false, a zero
    // offset and -1 in the positions.
    IsXPathCompletion = false;
    PopupLayoutOffset = QPoint(0, 0);
    TokenLine = TokenLinepos = TokenLine2 = TokenLinepos2 = -1;
    const Ref<IyXPathCodeCompletor> completor = Find(Editor, XMLElement, XMLAttribute);
    if (!completor)
        return;
    // Editor and XMLElement are used without a test from here on; Find returns null when either is
    // missing, so this must stay behind the check.
    const TPoint tagEnd = XPathFocusPosition(Editor, XMLElement);
    QString left, right, group, nonGroup;
    completor->Complete(Editor, tagEnd.Y, tagEnd.X, XPath31, XPath31Offset,
                        XMLAttribute->getLocalName().startsWith(u'_'), left, right, group, nonGroup);
    const TyXPathTokenRange range = XPathTokenRange(Editor->getLine1(), XPath31FirstPart, left, right, nonGroup);
    IsXPathCompletion = true;
    PopupLayoutOffset = QPoint(Editor->TextExtentWidth(range.LastLineToCaret),
                               range.LineOffset * Editor->getCharHeight());
    TokenLine = range.TokenLine;
    TokenLinepos = range.TokenLinepos;
    TokenLine2 = range.TokenLine2;
    TokenLinepos2 = range.TokenLinepos2;
}

TPoint XPathFocusPosition(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement) {
    const TPoint tail = XMLElement->getCaseTail(TxXMLNodeHitType::hitStructureOpenTag);
    const Ref<IxTextListRD> list = Editor->getTextList();
    // The test below reads two characters back from the column, which needs X to be at least 3 and
    // the line to exist.
    if (tail.X < 3 || tail.Y < 1 || tail.Y > list->getCount())
        return tail;
    // Past "/>" the element is closed: its instructions would give their
    // context to its parent's expressions.
    const TyTextUTF16 &text = list->getItems(tail.Y)->TextUTF16;
    // X is the column behind the tag. For "<a/>" it is 5, the units at 2 and 3 are "/" and ">",
    // and the result is column 3, just before the slash and still inside the element.
    if (tail.X - 1 <= text.Count && text.getUnit(tail.X - 3) == u'/' && text.getUnit(tail.X - 2) == u'>')
        return TPoint{tail.X - 2, tail.Y};
    return tail;
}

// Created on the first call and shared from then on, together with the answers it has stored.
Ref<IyXPathCodeCompletors> XPathCodeCompletors() {
    static const Ref<IyXPathCodeCompletors> instance = New<CyXPathCodeCompletors>();
    return instance;
}

void InstallXPathCodeCompletors(const Ref<IyXPathCodeCompletors> &Completors) {
    // The lambda holds its own reference to the registry. A null Completors is resolved on each
    // call to the shared registry, which is thus not created at installation.
    SetXPathCodeCompletorFinder(
        [Completors](const QString &NamespaceURI, const Ref<IxXMLNode> &XMLElement,
                     const Ref<IxXMLNode> &XMLAttribute) -> std::optional<TyXPathAttributeCompletor> {
            const Ref<IyXPathCodeCompletors> registry = Completors ? Completors : XPathCodeCompletors();
            const Ref<IyXPathCodeCompletor> completor = registry->FindByNamespace(
                NamespaceURI, XMLElement->getLocalName(), XMLAttribute->getLocalName());
            if (!completor)
                return std::nullopt;
            return TyXPathAttributeCompletor{completor->getReasonDoc(), completor->getReasonID(),
                                             completor->getXPath31ParserRule()};
        });
}

void UninstallXPathCodeCompletors() { SetXPathCodeCompletorFinder(nullptr); }
