/*
 * Reads the element at the editor's caret, merges its written attributes with those its grammar
 * type declares, and writes changed values back into the editor text. Refresh takes the snapshot
 * of element, type and raw attributes; getAttributes builds the sorted rows from it on first use.
 * AppendAttribute and ChangeElementValue locate the text range through the snapshot's nodes,
 * escape the value, replace the range and then call Refresh, because the edit outdates the
 * positions they used. The escaping functions work on plain strings and need no editor.
 */
#include "Windows/Views/XMLElementWithAttributes_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Text/TextItems_xI.h"
#include "Text/TextList_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeID_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLNames_y.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"

#include <algorithm>

namespace XMLElementWithAttributes_y {

namespace {
const ResourceString SNoAttributeName("XMLElementWithAttributes_y", "\"%s\" is no attribute name.");
} // namespace

CyXMLAttributeValueEnumeration::CyXMLAttributeValueEnumeration(const Ref<IyAttribute> &Attribute)
    : _Attribute(Attribute) {}

// Zero covers a row without a declaration, a declared type that is not an enumeration, and a type
// that fails to load, so callers need not tell these apart.
int32_t CyXMLAttributeValueEnumeration::getCount() {
    try {
        if (_Attribute)
            if (const Ref<IySimpleTypeEnumerated> type = _Attribute->getType_().as<IySimpleTypeEnumerated>())
                return type->getCount();
    } catch (const std::exception &) {
        // A declaration whose type cannot be read enumerates nothing.
    }
    return 0;
}

QString CyXMLAttributeValueEnumeration::getValues(int32_t Index) {
    try {
        if (_Attribute)
            if (const Ref<IySimpleTypeEnumerated> type = _Attribute->getType_().as<IySimpleTypeEnumerated>())
                return type->getEnumerations(Index);
    } catch (const std::exception &) {
        // As above: no value.
    }
    return QString();
}

CyXMLAttribute::CyXMLAttribute(const QString &Name, const QString &DefaultValue, const QString &Value,
                               TyXMLAttributeSources Source, TyAttributeUse Use, const Ref<IyAttribute> &Attribute,
                               const Ref<IxXMLNode> &XMLNode)
    : _Name(Name), _DefaultValue(DefaultValue), _Value(Value), _Source(Source), _Use(Use), _Attribute(Attribute),
      _XMLNode(XMLNode) {}

// Creates a new object on each call. A row without a declaration gets an enumeration with no
// values, not a null one.
Ref<IyXMLAttributeValueEnumeration> CyXMLAttribute::getValueEnumeration() {
    return New<CyXMLAttributeValueEnumeration>(_Attribute);
}

Ref<IxXMLNode> CyXMLAttribute::getXMLNode() { return _XMLNode; }

// Written attributes are collected first, then the declared ones are merged in. The result has
// three kinds of row: written only, declared only (no node, empty value), and both. Either
// argument may be null, which leaves out its kind of row.
CyXMLAttributes::CyXMLAttributes(const Ref<IxXMLNode> &Element, const Ref<IyComplexType> &ComplexType) {
    // This list counts from 1, the declared attributes below from 0.
    if (Element)
        if (const Ref<IxXMLAttributes> attributes = Element->getAttributes())
            for (int32_t i = 1; i <= attributes->getCount(); ++i) {
                const Ref<IxXMLNode> node = attributes->getAttributes(i);
                if (!node)
                    continue;
                const QString name = node->getName();
                // Namespace declarations get no row.
                if (name == u"xmlns" || name.startsWith(u"xmlns:"))
                    continue;
                // A repeated attribute is an error of the text; its first
                // occurrence is the one shown and written.
                if (IndexOf(name) >= 0)
                    continue;
                // The empty default and the optional use stand until the second pass finds a
                // declaration of the same name and replaces the row.
                Insert(New<CyXMLAttribute>(name, QString(), UnescapeAttributeValue(node->getValue()),
                                           TyXMLAttributeSources{TyXMLAttributeSource::srcXML},
                                           TyAttributeUse::useOptional, nullptr, node));
            }
    if (!ComplexType)
        return;
    const Ref<IyAttributes> declared = ComplexType->getAttributes();
    if (!declared)
        return;
    for (int32_t i = 0; i < declared->getCount(); ++i) {
        const Ref<IyAttribute> attribute = declared->getAttributes(i);
        if (!attribute || attribute->getQName().isEmpty())
            continue;
        const QString name = attribute->getQName();
        const int32_t index = IndexOf(name);
        if (index < 0) {
            // The null node marks the attribute as absent from the text; AppendAttribute then
            // inserts it instead of replacing a value.
            Insert(New<CyXMLAttribute>(name, attribute->getDefaultValue(), QString(),
                                       TyXMLAttributeSources{TyXMLAttributeSource::srcSchema}, attribute->getUse(),
                                       attribute, nullptr));
            continue;
        }
        const Ref<IyXMLAttribute> written = _Attributes[size_t(index)];
        // The name is unchanged, so replacing the row at its index keeps the list sorted. Value
        // and node come from the written row, default and use from the declaration.
        _Attributes[size_t(index)] = New<CyXMLAttribute>(
            name, attribute->getDefaultValue(), written->getValue(),
            TyXMLAttributeSources{TyXMLAttributeSource::srcSchema, TyXMLAttributeSource::srcXML}, attribute->getUse(),
            attribute, written->getXMLNode());
    }
}

// Keeps the rows sorted by name without regard to case, with case deciding only between names
// otherwise equal: b, a and A end up as A, a, b. Rows have to be added through here to keep that
// order.
void CyXMLAttributes::Insert(const Ref<IyXMLAttribute> &Attribute) {
    const QString name = Attribute->getName();
    const auto before = [](const QString &A, const QString &B) {
        const int c = QString::compare(A, B, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(A, B, Qt::CaseSensitive) < 0;
    };
    const auto at = std::upper_bound(
        _Attributes.begin(), _Attributes.end(), name,
        [&](const QString &N, const Ref<IyXMLAttribute> &A) { return before(N, A->getName()); });
    _Attributes.insert(at, Attribute);
}

// Compares exactly, so names that differ only in case are separate attributes, as in XML.
int32_t CyXMLAttributes::IndexOf(const QString &Name) {
    for (size_t i = 0; i < _Attributes.size(); ++i)
        if (_Attributes[i]->getName() == Name)
            return int32_t(i);
    return -1;
}

// Attribute is left untouched when the name is not found.
bool CyXMLAttributes::Find(const QString &Name, Ref<IyXMLAttribute> &Attribute) {
    const int32_t index = IndexOf(Name);
    if (index < 0)
        return false;
    Attribute = _Attributes[size_t(index)];
    return true;
}

} // namespace XMLElementWithAttributes_y

using namespace XMLElementWithAttributes_y;

namespace {

// The length of the reference at Value[At] ("&amp;", "&#60;", "&copy;"), 0
// when the ampersand starts none.
qsizetype ReferenceLength(const QString &Value, qsizetype At) {
    // The body runs to the next semicolon, however far away, and must then be a number or a name.
    // For "&amp;" the semicolon is at 4, the body is "amp" and the length 5; in "a & b;" the body
    // " b" starts with a space, is no name, and gives 0.
    const qsizetype end = Value.indexOf(u';', At + 1);
    if (end < 0)
        return 0;
    const QString body = Value.mid(At + 1, end - At - 1);
    bool ok = false;
    if (body.startsWith(u"#x"))
        body.mid(2).toUInt(&ok, 16);
    else if (body.startsWith(u'#'))
        body.mid(1).toUInt(&ok, 10);
    else
        ok = CyXMLNames::IsName(body);
    return ok ? end - At + 1 : 0;
}

} // namespace

// Resolves the predefined entities and character references in one pass, so text produced by a
// replacement is not read again: "&amp;lt;" becomes "&lt;" and not "<".
QString UnescapeAttributeValue(const QString &Value) {
    if (!Value.contains(u'&'))
        return Value;
    QString result;
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const qsizetype length = Value[i] == u'&' ? ReferenceLength(Value, i) : 0;
        if (length == 0) {
            result += Value[i];
            continue;
        }
        // Drops the ampersand and the semicolon: "&#60;" has length 5 and the body "#60".
        const QString body = Value.mid(i + 1, length - 2);
        static const std::pair<const char16_t *, char16_t> predefined[] = {
            {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
        bool done = false;
        for (const auto &[name, ch] : predefined)
            if (body == QStringView(name)) {
                result += QChar(ch);
                done = true;
            }
        if (!done && body.startsWith(u'#')) {
            bool ok = false;
            const uint code = body.startsWith(u"#x") ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
            // Zero and numbers beyond the Unicode range stay as written. A code above 0xFFFF
            // becomes two UTF-16 units, hence the conversion through fromUcs4.
            if (ok && code > 0 && code <= 0x10FFFF) {
                result += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
                done = true;
            }
        }
        // Another entity's reference is shown as written: its text is the
        // grammar's.
        if (!done)
            result += Value.mid(i, length);
        // The loop's own increment supplies the last step. In "a&lt;b" the reference starts at 1
        // with length 4, so i becomes 4 and the next round reads b at 5.
        i += length - 1;
    }
    return result;
}

// Quote is the character that will enclose the value. Only that one is escaped, so a double quote
// stays as it is inside apostrophes. "a & b" becomes "a &amp; b", while "&copy;" is kept.
QString EscapeAttributeValue(const QString &Value, QChar Quote) {
    QString result;
    result.reserve(Value.size());
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const QChar c = Value[i];
        // An ampersand that starts a reference ("&copy;") is meant as one.
        if (c == u'&' && ReferenceLength(Value, i) == 0)
            result += u"&amp;";
        else if (c == u'<')
            result += u"&lt;";
        else if (c == Quote)
            result += Quote == u'"' ? u"&quot;"_qs : u"&apos;"_qs;
        else
            result += c;
    }
    return result;
}

QString EscapeElementText(const QString &Value) {
    QString result = Value;
    // Ampersands go first; later, this would also escape those that the next replacements bring
    // in. Unlike in attribute values each one is escaped, so "&copy;" becomes "&amp;copy;" and
    // reads as literal text.
    result.replace(u'&', u"&amp;"_qs);
    result.replace(u'<', u"&lt;"_qs);
    // "]]>" may not stand in content as it is.
    result.replace(u"]]>"_qs, u"]]&gt;"_qs);
    return result;
}

CyXMLElementWithAttributes::CyXMLElementWithAttributes(TxEditor *Editor) : _Editor(Editor) { Refresh(); }

// Everything is reset up front because the method may return at several points; each leaves a
// consistent state, either no element or an element without a grammar type. Clearing _Attributes
// makes the next getAttributes build new rows.
void CyXMLElementWithAttributes::Refresh() {
    _Element = nullptr;
    _ComplexType = nullptr;
    _Attributes = nullptr;
    _Name.clear();
    _LineHead = _LineposHead = -1;
    _Written.clear();
    if (!_Editor || !_Editor->getIsXMLWithoutPanic())
        return;
    const Ref<CyXMLUAEditorFront> front = New<CyXMLUAEditorFront>(_Editor->getXMLParser(), _Editor->getTextItems(),
                                                                  _Editor->getCharOffset(), _Editor->getLine());
    Ref<IxXMLNode> current;
    front->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, current);
    if (!current || current->getType_() != TxXMLType::xmlTypeELEMENT)
        return;
    _Element = current;
    _Name = current->getName();
    _LineHead = current->getLHead();
    _LineposHead = current->getCHead();
    const Ref<IxXMLAttributes> attributes = current->getAttributes();
    if (attributes) {
        for (int32_t i = 1; i <= attributes->getCount(); ++i) {
            const Ref<IxXMLNode> attribute = attributes->getAttributes(i);
            if (!attribute)
                continue;
            const QString name = attribute->getName();
            // A quote in a name: the start tag was not read cleanly, so
            // neither its attributes nor the grammar's are offered.
            if (name.contains(u'"') || name.contains(u'\'')) {
                // CyXMLAttributes reads this list from _Element later, so it is emptied together
                // with _Written. _ComplexType is still null here, so no declared rows appear
                // either.
                attributes->Clear();
                _Written.clear();
                return;
            }
            // Keeps the value as it stands in the text, references unresolved, and includes
            // namespace declarations and repeated names, which the rows leave out.
            _Written.emplace_back(name, attribute->getValue());
        }
    }
    try {
        const Ref<IyFiletype> filetype = _Editor->getFiletypeRecord();
        // Only an XML file type with its footprint has a grammar to ask (one
        // made without, as for text not yet detected, would end the program).
        if (!filetype || filetype->getID() != TyFiletypeID::idXML)
            return;
        if (const Ref<CyFiletype> concrete = filetype.as<CyFiletype>(); !concrete || !concrete->getXMLFootprint())
            return;
        Ref<IxXMLSyntax> syntax;
        TyXMLSyntaxElementDeclaration declaration;
        TyXMLSyntaxType elementType;
        QString errorText;
        GetXMLSyntaxElement(front, filetype, current, false, syntax, declaration, elementType, errorText);
        if (syntax && declaration && elementType) {
            const Ref<IyXMLFootprint> footprint = filetype->getAsXML();
            const Ref<IyType> type = GetXMLSyntaxTypeItem(elementType,
                                                          footprint ? footprint->getXMLPrefixMappings() : nullptr);
            // A type that is not complex turns into null here, and the element then shows its
            // written attributes only.
            _ComplexType = type.as<IyComplexType>();
        }
    } catch (const std::exception &) {
        // No grammar rows: the written attributes are still shown.
        _ComplexType = nullptr;
    }
}

// The rows are built on first request and kept until the next Refresh, which drops them.
Ref<IyXMLAttributes> CyXMLElementWithAttributes::getAttributes() {
    if (!_Attributes)
        _Attributes = New<CyXMLAttributes>(_Element, _ComplexType);
    return _Attributes;
}

namespace {

// The unit at a 1-based column and line, or a null character outside.
QChar UnitAt(TxEditor &Editor, const TPoint &Point) {
    const Ref<IxTextListRD> list = Editor.getTextList();
    if (!list || Point.Y < 1 || Point.Y > list->getCount() || Point.X < 1)
        return QChar();
    const PxItem item = list->getItems(Point.Y); // 1-based
    if (!item || Point.X > item->TextUTF16.Count)
        return QChar();
    // Columns count from 1 and units from 0, so column 1 reads unit 0.
    return QChar(item->TextUTF16.getUnit(Point.X - 1));
}

// Positions count from 1; a zero or negative coordinate is taken as no position, and the callers
// then leave the text alone.
bool Valid(const TPoint &Point) { return Point.X > 0 && Point.Y > 0; }

// Replaces Head..Tail by Text in one undo step, the caret kept where it was.
void ReplaceRange(TxEditor &Editor, const TPoint &Head, const TPoint &Tail, const QString &Text) {
    TyEditorBlockUpdateScope block(&Editor, TxEditorBlockUpdates{TxEditorBlockUpdate::BlockUpdateCanvas,
                                                                 TxEditorBlockUpdate::BlockUpdateText,
                                                                 TxEditorBlockUpdate::BlockUpdateUndoRedo});
    const int32_t caretC = Editor.getCharOffset(), caretL = Editor.getLine();
    // Tail is the column just after the last replaced character, so equal Head and Tail make a
    // plain insertion.
    Editor.ExecMoveSelectionTo(Head.X, Head.Y, Tail.X, Tail.Y);
    Editor.ExecText(Text);
    // The edits land after the caret's element start, and the caret stays
    // where the user had it (a change before it on its line moves it along).
    int32_t c = caretC;
    // With the caret at column 20 and columns 10 to 13 replaced by 5 characters, the caret goes to
    // 20 + 5 - 3 = 22. A caret at or before Head, or on another line, keeps its numbers.
    if (caretL == Head.Y && caretC > Head.X)
        c += int32_t(Text.size()) - (Tail.Y == Head.Y ? Tail.X - Head.X : 0);
    Editor.ExecMoveSelectionTo(c, caretL, c, caretL);
    block.Done();
}

} // namespace

// Changes the value of an attribute the text already has, else adds the attribute at the end of
// the start tag. The name may have one prefix: "a:b" passes, "a:b:c" throws. The check comes
// before any edit, so a refused name leaves the text unchanged.
void CyXMLElementWithAttributes::AppendAttribute(const QString &Name, const QString &Value) {
    if (!_Element || !_Editor)
        return;
    const QStringList parts = Name.split(u':');
    if (parts.size() > 2 ||
        !std::all_of(parts.begin(), parts.end(), [](const QString &P) { return CyXMLNames::IsNCName(P); }))
        throw EConvertError(yString::Format(SNoAttributeName.get(), {Name}));
    Ref<IyXMLAttribute> row;
    const bool found = getAttributes()->Find(Name, row);
    if (found && row->getXMLNode()) {
        const Ref<IxXMLNode> node = row->getXMLNode();
        // Head and tail enclose the value inside its quotes, so the quotes themselves stay in the
        // text.
        const TPoint head = node->getCaseIntHead(TxXMLNodeHitType::hitStructureCloseTag);
        const TPoint tail = node->getCaseIntTail(TxXMLNodeHitType::hitStructureCloseTag);
        if (!Valid(head) || !Valid(tail))
            return;
        // The value's own quote stands just before its inside.
        const QChar quote = UnitAt(*_Editor, TPoint{head.X - 1, head.Y}) == u'\'' ? QChar(u'\'') : QChar(u'"');
        ReplaceRange(*_Editor, head, tail, EscapeAttributeValue(Value, quote));
    } else {
        // The end of the tag's inside, before its closing characters. Adding id with the value 5
        // to "<a>" gives "<a id="5">"; the leading space separates it from what precedes.
        const TPoint tail = _Element->getCaseIntTail(TxXMLNodeHitType::hitStructureOpenTag);
        if (!Valid(tail))
            return;
        ReplaceRange(*_Editor, tail, tail,
                     QStringLiteral(" %1=\"%2\"").arg(Name, EscapeAttributeValue(Value, QChar(u'"'))));
    }
    // The edit has moved text, so element, nodes and rows are read again from the editor.
    Refresh();
}

// Replaces everything between the start and end tags, child elements included, by Value as escaped
// text.
void CyXMLElementWithAttributes::ChangeElementValue(const QString &Value) {
    if (!_Element || !_Editor)
        return;
    const TPoint openTail = _Element->getCaseTail(TxXMLNodeHitType::hitStructureOpenTag);
    if (!Valid(openTail))
        return;
    // Not valid when the element has no end tag, as in "<a/>"; the second branch below then writes
    // one.
    const TPoint closeHead = _Element->getCaseHead(TxXMLNodeHitType::hitStructureCloseTag);
    const QString text = EscapeElementText(Value);
    if (Valid(closeHead)) {
        ReplaceRange(*_Editor, openTail, closeHead, text);
    } else {
        const TPoint innerTail = _Element->getCaseIntTail(TxXMLNodeHitType::hitStructureOpenTag);
        if (!Valid(innerTail))
            return;
        // Replaces the closing characters of the tag: for "<a/>" and the text x, "/>" becomes
        // ">x</a>", giving "<a>x</a>". An empty value still turns it into "<a></a>".
        ReplaceRange(*_Editor, innerTail, openTail, u">"_qs + text + u"</"_qs + _Element->getNameQ() + u">"_qs);
    }
    Refresh();
}
