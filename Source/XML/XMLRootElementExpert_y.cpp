/*
 * Reads the prolog and the root start tag of an XML document in an editor and edits them to link
 * the document to a DTD or schema. Parse turns the lines into nodes with line and column ranges by
 * means of TxXMLParser, then derives the cached values of the declaration, the root namespace and
 * the schema locations. Edits go through setText, which selects a range, types over it and parses
 * again, so positions, indexes and references taken before an edit are stale after it. The
 * association methods combine such edits inside one TyOuterBlock.
 */
#include "XML/XMLRootElementExpert_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/XMLEscaper_y.h"
#include "XML/QualifiedName_y.h"
#include "XML/XMLParser_xT.h"

namespace {
const ResourceString SNoRootElement("XMLRootElementExpert_y", "No root element.");
const ResourceString SPrefixButNoNamespace("XMLRootElementExpert_y", "Prefix, but not Namespace.");
const ResourceString SNamespaceWithoutURL("XMLRootElementExpert_y", "Namespace without a URL.");
const ResourceString SNotSupported("XMLRootElementExpert_y", "Not supported.");
const ResourceString SNotInDoctype("XMLRootElementExpert_y",
                                   "The text \"%s\" cannot be written in a document type declaration.");
// Stands for the line breaks inside attribute values that span lines, and ends inserted lines. Its
// LF is what the schema location walk in Parse counts to find the editor line.
const QString cCRLFXMLRootElementExpert = QStringLiteral("\r\n");
const QString cXSI = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
constexpr TxEditorBlockUpdates cBlockUpdates{TxEditorBlockUpdate::BlockUpdateCanvas,
                                             TxEditorBlockUpdate::BlockUpdateText,
                                             TxEditorBlockUpdate::BlockUpdateUndoRedo};

// Exactly the four blanks of XML, not QChar::isSpace: a no-break space belongs to a name or URL
// and must not split a schema location pair.
bool IsWhitespace(QChar C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' '; }

QString QuotedXMLRootElementExpert(const QString &Value) {
    return u'"' + CyXMLEscaper::EscapeAttributeValue(Value) + u'"';
}

// Closes the outer block on every path, so one association is one undo step.
class TyOuterBlock {
public:
    explicit TyOuterBlock(IyXMLRootElementExpert &Expert) : _Expert(Expert), _REM(Expert.BeginBlockUpdate()) {}
    ~TyOuterBlock() { _Expert.EndBlockUpdate(_REM); }
    // A copy would end the same block a second time.
    TyOuterBlock(const TyOuterBlock &) = delete;
    TyOuterBlock &operator=(const TyOuterBlock &) = delete;

private:
    IyXMLRootElementExpert &_Expert;
    Ref<IyObject> _REM;
};
} // namespace

CyXMLRootElementExpert::CyXMLRootElementExpert(IxEditorOperations *Editor, const Ref<IxTextItems> &EditorTextItems)
    : _Editor(Editor), _EditorTextItems(EditorTextItems) {
    // Parse throws if there is no root start tag, and construction then fails. It reads the text
    // items alone, so an editor is first needed when text is fetched or changed through it.
    Parse();
}

IxEditorOperations &CyXMLRootElementExpert::Editor() {
    yAssert(_Editor != nullptr, "XMLRootElementExpert_y", __LINE__);
    return *_Editor;
}

QString CyXMLRootElementExpert::LineText(int32_t Line) {
    return _EditorTextItems->getItems(Line)->TextUTF16.getAsString();
}

// Never returns. Parse relies on this when it uses the root node right after the check for a
// missing one.
void CyXMLRootElementExpert::ERROR(const QString &Format, const TyArgs &Args) { throw QuintleException(Format, Args); }
void CyXMLRootElementExpert::ERROR(const QString &Text) { throw QuintleException(Text); }

// Rebuilds all nodes and cached values from the text. A node's Index equals its position in
// _Nodes, lines and columns count from 1, and a range ends just before its tail column: head 5 and
// tail 8 cover columns 5 to 7.
void CyXMLRootElementExpert::Parse() {
    _Nodes.clear();
    const Int64 count = _EditorTextItems->getCount();
    const Ref<TxXMLParser> parser = New<TxXMLParser>();
    Int64 stackG = XMLParserStackGDocument, stackS = XMLParserStackSDocument;
    bool stop = false;
    for (int32_t line = 1; line <= count && !stop; ++line) {
        // The parser works on a pointer into this string, so the string must outlive the token
        // loop of the line.
        const QString text = LineText(line);
        // Each line resumes with the state left by the line before, which lets comments and
        // attribute values span lines. The EOF flag is set for the last line alone.
        for (parser->First(reinterpret_cast<const char16_t *>(text.utf16()), line == count, stackG, stackS);
             !parser->getIsDone(); parser->Next()) {
            const int32_t group = parser->getGroup0();
            // Without the missing flag a zero-length closing token sets the tail positions like a
            // real one, so an unterminated tag still has an end.
            const int32_t symbol = parser->getSymbol0() & ~XMLParserMissing;
            const int32_t head = parser->getOffset0(), tail = parser->getOffset1();
            const QString token = text.mid(head - 1, tail - head);
            auto is = [&](TyXMLParserSymbol S) { return symbol == +S; };
            // Groups whose name and value pairs are collected; for other processing instructions
            // the tag is recorded but no attributes.
            const bool attributed = group == +TyXMLParserGroup::ELEMENT_OPEN || group == +TyXMLParserGroup::XML ||
                                    group == +TyXMLParserGroup::XMLModel || group == +TyXMLParserGroup::XMLStylesheet;
            TyNodeType type{};
            bool known = true;
            switch (TyXMLParserGroup(group)) {
            case TyXMLParserGroup::COMMENT:
                type = TyNodeType::ntComment;
                break;
            case TyXMLParserGroup::DOCTYPE:
                type = TyNodeType::ntDocType;
                break;
            case TyXMLParserGroup::ELEMENT_OPEN:
                type = TyNodeType::ntRootElement;
                break;
            case TyXMLParserGroup::PI:
                type = TyNodeType::ntPI;
                break;
            case TyXMLParserGroup::TEXT:
                type = TyNodeType::ntText;
                break;
            case TyXMLParserGroup::XML:
                type = TyNodeType::ntXMLDeclaration;
                break;
            case TyXMLParserGroup::XMLModel:
                type = TyNodeType::ntXMLModel;
                break;
            case TyXMLParserGroup::XMLStylesheet:
                type = TyNodeType::ntXMLStylesheet;
                break;
            default:
                known = false;
            }
            if (!known)
                continue;
            // Fetched again for each token, since a push_back may move the nodes.
            TyNode *last = _Nodes.empty() ? nullptr : &_Nodes.back();
            // A missing OPEN has no text behind it and must not start a node.
            if (is(TyXMLParserSymbol::OPEN) && !parser->getTextIsMissing()) {
                TyNode node;
                node.Index = int32_t(_Nodes.size());
                node.Type_ = type;
                node.Head0Line = node.Head1Line = line;
                node.Head0Linepos = head;
                node.Head1Linepos = tail;
                _Nodes.push_back(node);
            } else if (!last) {
                continue;
            } else if (is(TyXMLParserSymbol::CLOSE) ||
                       (group == +TyXMLParserGroup::ELEMENT_OPEN && is(TyXMLParserSymbol::CLOSE_SLASH))) {
                // Tail0 and Tail1 enclose the closing delimiter: for a one-character delimiter in
                // column 9 they are 9 and 10. Text inserted at Tail0 lands inside the tag, text
                // inserted at Tail1 after it.
                last->Tail0Line = last->Tail1Line = line;
                last->Tail0Linepos = head;
                last->Tail1Linepos = tail;
                if (group == +TyXMLParserGroup::ELEMENT_OPEN) {
                    // The first start tag to close is the root's, so both loops end here and the
                    // content of the root is not tokenized.
                    stop = true;
                    break;
                }
            } else if (is(TyXMLParserSymbol::TAG) &&
                       (group == +TyXMLParserGroup::ELEMENT_OPEN || group == +TyXMLParserGroup::PI)) {
                last->Tag = TyItem{line, head, line, tail, token};
            } else if (attributed && is(TyXMLParserSymbol::ATTRIBUTE_NAME)) {
                TyAttribute a;
                a.Index = int32_t(last->Attributes.size());
                a.Head0Line = line;
                a.Head0Linepos = head;
                a.Name = TyItem{line, head, line, tail, token};
                last->Attributes.push_back(a);
            } else if (attributed && !last->Attributes.empty() &&
                       (is(TyXMLParserSymbol::STRING1_V_OPEN) || is(TyXMLParserSymbol::STRING2_V_OPEN))) {
                // A value range lies between the quotes. For b="1" starting in column 4 the name
                // is 4 to 5, the value 7 to 8, and the attribute itself ends at 9.
                last->Attributes.back().Value.HeadLine = line;
                last->Attributes.back().Value.HeadLinepos = tail;
            } else if (attributed && !last->Attributes.empty() &&
                       (is(TyXMLParserSymbol::STRING1_V_CLOSE) || is(TyXMLParserSymbol::STRING2_V_CLOSE))) {
                TyAttribute &a = last->Attributes.back();
                a.Value.TailLine = line;
                a.Value.TailLinepos = head;
                // Lines count from 1, so a positive HeadLine shows that the opening quote was
                // recorded.
                if (a.Value.HeadLine > 0) {
                    if (a.Value.HeadLine == line) {
                        a.Value.Text = text.mid(a.Value.HeadLinepos - 1, head - a.Value.HeadLinepos);
                    } else {
                        // A value over several lines is put together from the rest of its first
                        // line, the whole lines between, and the part of the current line before
                        // the closing quote.
                        QString v = LineText(a.Value.HeadLine).mid(a.Value.HeadLinepos - 1) + cCRLFXMLRootElementExpert;
                        for (int32_t l = a.Value.HeadLine + 1; l < line; ++l)
                            v += LineText(l) + cCRLFXMLRootElementExpert;
                        a.Value.Text = v + text.left(head - 1);
                    }
                }
                a.Tail1Line = line;
                a.Tail1Linepos = tail;
            }
        }
        stackG = parser->getStackG1();
        stackS = parser->getStackS1();
    }

    // Turns a failed search into -1, the index that stands for an absent node in the fields below.
    auto first = [&](TyNodeType Type) {
        int32_t where = -1;
        return FindFirstNode(Type, where) ? where : -1;
    };
    _XMLDeclaration = first(TyNodeType::ntXMLDeclaration);
    _XMLDeclarationEncoding = ValueOf(Node(_XMLDeclaration), u"encoding");
    _XMLDeclarationVersion = ValueOf(Node(_XMLDeclaration), u"version");
    _XMLModel = first(TyNodeType::ntXMLModel);
    _XMLModelHRef = ValueOf(Node(_XMLModel), u"href");
    _XMLModelSchemaTypeNS = ValueOf(Node(_XMLModel), u"schematypens");
    _XMLStylesheet = first(TyNodeType::ntXMLStylesheet);
    _XMLStylesheetHRef = ValueOf(Node(_XMLStylesheet), u"href");
    _RootElement = first(TyNodeType::ntRootElement);
    // Reset ahead of the exits below: Parse runs again after each edit, and an old index or pair
    // would otherwise outlive the removal of xsi:schemaLocation.
    _SchemaLocation = -1;
    _SchemaLocations.clear();
    if (_RootElement < 0)
        ERROR(SNoRootElement.get());
    PyNode root = Node(_RootElement);
    _RootElementPrefix = GetQualifiedNamePrefix(root->Tag.Text);
    int32_t where = -1;
    // A prefixed root such as p:doc needs xmlns:p in its own start tag and is rejected without it,
    // whereas an unprefixed root without xmlns simply has an empty namespace.
    if (!_RootElementPrefix.isEmpty()) {
        if (!FindAttribute(root, QStringLiteral("xmlns:") + _RootElementPrefix, where))
            ERROR(SPrefixButNoNamespace.get());
        _RootElementNamespace = root->Attributes[size_t(where)].Value.Text;
    } else {
        _RootElementNamespace = FindAttribute(root, QStringLiteral("xmlns"), where)
                                    ? root->Attributes[size_t(where)].Value.Text
                                    : QString();
    }
    if (!FindAttribute(root, QStringLiteral("xsi:schemaLocation"), where))
        return;
    _SchemaLocation = where;
    const TyItem &value = root->Attributes[size_t(where)].Value;
    const QString &v = value.Text;
    // Editor position of v[i], starting just after the opening quote. If the value urn:a a.xsd
    // starts in column 10, the namespace covers 10 to 15 and the URL 16 to 21, which lets
    // setSchemaLocations edit a single piece in place.
    int32_t line = value.HeadLine, column = value.HeadLinepos;
    qsizetype i = 0;
    // Walks one character, keeping the line and column of the next one.
    auto advance = [&] {
        if (v[i] == u'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        ++i;
    };
    auto skip = [&] {
        while (i < v.size() && IsWhitespace(v[i]))
            advance();
    };
    auto take = [&](TyItem &Item) {
        Item.HeadLine = line;
        Item.HeadLinepos = column;
        const qsizetype start = i;
        while (i < v.size() && !IsWhitespace(v[i]))
            advance();
        Item.TailLine = line;
        Item.TailLinepos = column;
        Item.Text = v.mid(start, i - start);
    };
    // CR LF counts as one line break: the CR is passed like a character but
    // the column restarts after the LF.
    while (i < v.size()) {
        TySchemaLocation pair;
        pair.Index = int32_t(_SchemaLocations.size());
        skip();
        if (i >= v.size()) {
            _SchemaLocations.push_back(pair);
            break;
        }
        take(pair.Namespace);
        skip();
        if (i < v.size())
            take(pair.URL);
        _SchemaLocations.push_back(pair);
    }
    // Blanks at the end of the value leave an empty pair, which must go before the URL check. With
    // a trailing blank, urn:a a.xsd still gives one pair, while urn:a a.xsd urn:b raises the
    // error, as urn:b has no URL.
    if (!_SchemaLocations.empty() && _SchemaLocations.back().Namespace.Text.isEmpty())
        _SchemaLocations.pop_back();
    if (!_SchemaLocations.empty() && _SchemaLocations.back().URL.Text.isEmpty())
        ERROR(SNamespaceWithoutURL.get());
}

// Returns an empty string for a null node as well as for an absent attribute, so callers need no
// check but cannot tell an absent attribute from an empty one.
QString CyXMLRootElementExpert::ValueOf(PyNode Node, const char16_t *Name) {
    int32_t where = -1;
    return Node && FindAttribute(Node, QString::fromUtf16(Name), where) ? Node->Attributes[size_t(where)].Value.Text
                                                                        : QString();
}

// Where is left alone when nothing matches; the same holds for the other Find methods defined
// here.
bool CyXMLRootElementExpert::FindFirstNode(TyNodeType Type_, int32_t &Where) {
    for (const TyNode &n : _Nodes)
        if (n.Type_ == Type_) {
            Where = n.Index;
            return true;
        }
    return false;
}

bool CyXMLRootElementExpert::FindLastNode(TyNodeType Type_, int32_t &Where) {
    // The decrement sits in the test, so i runs from the last index down to 0 and an empty list is
    // not entered. A test for i >= 0 would never fail, as size_t is unsigned.
    for (size_t i = _Nodes.size(); i-- > 0;)
        if (_Nodes[i].Type_ == Type_) {
            Where = int32_t(i);
            return true;
        }
    return false;
}

// With a namespace listed twice the first pair wins.
bool CyXMLRootElementExpert::FindXMLSchema(const QString &Namespace, int32_t &Where) {
    for (const TySchemaLocation &p : _SchemaLocations)
        if (p.Namespace.Text == Namespace) {
            Where = p.Index;
            return true;
        }
    return false;
}

// Names are compared as written, prefix and case included. Node is dereferenced at once and must
// not be null; ValueOf tests for that itself.
bool CyXMLRootElementExpert::FindAttribute(PyNode Node, const QString &Name, int32_t &Where) {
    for (const TyAttribute &a : Node->Attributes)
        if (a.Name.Text == Name) {
            Where = a.Index;
            return true;
        }
    return false;
}

// The block opens before the container is saved, and EndBlockUpdate goes in reverse, so the
// restoring still happens inside the block.
Ref<IyObject> CyXMLRootElementExpert::BeginBlockUpdate() {
    Editor().BeginBlockUpdate(cBlockUpdates, QString());
    return Editor().SaveContainer();
}

void CyXMLRootElementExpert::EndBlockUpdate(const Ref<IyObject> &SelectionREM) {
    Editor().RestoreContainer(SelectionREM);
    Editor().EndBlockUpdate(cBlockUpdates);
}

// Reads by way of the editor: it selects the range, takes the selected text and restores the
// container. It parses again even though the text is unchanged, so callers must copy any node or
// schema location item they go on using.
QString CyXMLRootElementExpert::getText(int32_t HeadLine, int32_t HeadLinepos, int32_t TailLine, int32_t TailLinepos) {
    QString text;
    {
        TyOuterBlock block(*this);
        // The editor takes the column before the line, the reverse of this method's parameters.
        Editor().ExecMoveSelectionTo(HeadLinepos, HeadLine, TailLinepos, TailLine);
        text = Editor().getSelectedText();
    }
    Parse();
    return text;
}

// Replaces a range with Text. Callers pass an empty range to insert and an empty Text to delete.
void CyXMLRootElementExpert::setText(int32_t HeadLine, int32_t HeadLinepos, int32_t TailLine, int32_t TailLinepos,
                                     const QString &Text) {
    {
        // The inner scope ends this block before Parse runs, so an error thrown by Parse leaves no
        // block of this method open.
        TyOuterBlock block(*this);
        Editor().ExecMoveSelectionTo(HeadLinepos, HeadLine, TailLinepos, TailLine);
        Editor().ExecText(Text);
    }
    Parse();
}

// With attributes present, the new one is written over everything from the end of the last
// attribute to the closing delimiter, so blanks there vanish: b="1" and two blanks become b="1"
// c="2" right before the delimiter. Without attributes it is inserted at the delimiter.
void CyXMLRootElementExpert::AddAttribute(PyNode Node, const QString &Name, const QString &Value) {
    int32_t where = -1;
    // A repeated attribute name would make the start tag ill-formed.
    yAssert(!FindAttribute(Node, Name, where), "XMLRootElementExpert_y", __LINE__);
    const QString text = u' ' + Name + u'=' + QuotedXMLRootElementExpert(Value);
    if (!Node->Attributes.empty()) {
        const TyAttribute &last = Node->Attributes.back();
        setText(last.Tail1Line, last.Tail1Linepos, Node->Tail0Line, Node->Tail0Linepos, text);
    } else {
        setText(Node->Tail0Line, Node->Tail0Linepos, Node->Tail0Line, Node->Tail0Linepos, text);
    }
}

// Rewrites the whole attribute, not just the value, so spacing and quotes become uniform: b = '1'
// set to 2 becomes b="2".
void CyXMLRootElementExpert::setAttributeValue(PyNode Node, const QString &Name, const QString &Value) {
    int32_t where = -1;
    // The lookup inside the assertion also fills where, which the next line depends on.
    yAssert(FindAttribute(Node, Name, where), "XMLRootElementExpert_y", __LINE__);
    const TyAttribute &a = Node->Attributes[size_t(where)];
    setText(a.Head0Line, a.Head0Linepos, a.Tail1Line, a.Tail1Linepos, Name + u'=' + QuotedXMLRootElementExpert(Value));
}

QString CyXMLRootElementExpert::getAttributeValue(PyNode Node, const QString &Name) {
    int32_t where = -1;
    yAssert(FindAttribute(Node, Name, where), "XMLRootElementExpert_y", __LINE__);
    return Node->Attributes[size_t(where)].Value.Text;
}

void CyXMLRootElementExpert::AddAttributeOrChangeAttributeValue(PyNode Node, const QString &Name,
                                                                const QString &Value) {
    int32_t where = -1;
    if (FindAttribute(Node, Name, where))
        setAttributeValue(Node, Name, Value);
    else
        AddAttribute(Node, Name, Value);
}

// An absent attribute is no error; nothing is edited or parsed then.
void CyXMLRootElementExpert::RemoveAttribute(PyNode Node, const QString &Name) {
    int32_t where = -1;
    if (!FindAttribute(Node, Name, where))
        return;
    const std::vector<TyAttribute> &as = Node->Attributes;
    // The last attribute goes together with the blanks on both sides, back to the attribute before
    // it or to the tag: removing c from b="1" c="2" leaves b="1" directly before the delimiter.
    if (size_t(where) + 1 == as.size()) {
        const int32_t line = where > 0 ? as[size_t(where) - 1].Tail1Line : Node->Tag.TailLine;
        const int32_t column = where > 0 ? as[size_t(where) - 1].Tail1Linepos : Node->Tag.TailLinepos;
        setText(line, column, Node->Tail0Line, Node->Tail0Linepos, QString());
    } else {
        // Any other attribute is cut up to the start of its successor, so the blank in front of it
        // stays as separator: a="0" b="1" c="2" without b is a="0" c="2".
        const TyAttribute &a = as[size_t(where)], &next = as[size_t(where) + 1];
        setText(a.Head0Line, a.Head0Linepos, next.Head0Line, next.Head0Linepos, QString());
    }
}

void CyXMLRootElementExpert::InsertBeforeRootElement(const QString &XML) {
    const PyNode root = getRootElement();
    if (root->Index > 0) {
        const TyNode &before = _Nodes[size_t(root->Index) - 1];
        setText(before.Tail1Line, before.Tail1Linepos, root->Head0Line, root->Head0Linepos,
                cCRLFXMLRootElementExpert + XML + cCRLFXMLRootElementExpert);
    } else {
        setText(1, 1, root->Head0Line, root->Head0Linepos, XML + cCRLFXMLRootElementExpert);
    }
}

// Covers the node with both its delimiters, from Head0 to Tail1.
void CyXMLRootElementExpert::ReplaceNode(int32_t Index, const QString &XML) {
    const TyNode &n = _Nodes.at(size_t(Index));
    setText(n.Head0Line, n.Head0Linepos, n.Tail1Line, n.Tail1Linepos, XML);
}

// A system literal knows no escapes, so the content decides the quotes: an identifier with a
// double quote gets single ones, and one with both kinds cannot be written and throws.
QString CyXMLRootElementExpert::DoctypeSystemLiteral(const QString &SystemID) {
    if (!SystemID.contains(u'"'))
        return u'"' + SystemID + u'"';
    if (!SystemID.contains(u'\''))
        return u'\'' + SystemID + u'\'';
    throw QuintleException(SNotInDoctype.get(), TyArgs{SystemID});
}

QString CyXMLRootElementExpert::DoctypePublicLiteral(const QString &PublicID) {
    // PubidChar of XML 1.0: a public identifier holds nothing else.
    for (const QChar c : PublicID) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                        QStringView(u" \r\n-'()+,./:=?;!*#@$_%").contains(c);
        if (!ok)
            throw QuintleException(SNotInDoctype.get(), TyArgs{PublicID});
    }
    // Double quotes fit in every case: the apostrophe is allowed in the identifier, whereas a
    // double quote was rejected above.
    return u'"' + PublicID + u'"';
}

// In XML the PUBLIC form needs a system identifier as well, so a public one alone is not enough.
bool CyXMLRootElementExpert::CanAssociateDTD(const QString & /*PublicID*/, const QString &SystemID) {
    return !SystemID.isEmpty();
}

// XML 1.0 namespaces do not let a prefix be bound to an empty URI, so a prefixed root rules out a
// schema without a target namespace.
bool CyXMLRootElementExpert::CanAssociateXMLSchema(const QString &Namespace, const QString &URL) {
    return !URL.isEmpty() && (_RootElementPrefix.isEmpty() || !Namespace.isEmpty());
}

void CyXMLRootElementExpert::AssociateDTD(const QString &PublicID, const QString &SystemID) {
    yAssert(CanAssociateDTD(PublicID, SystemID), "XMLRootElementExpert_y", __LINE__);
    // Both literals are checked before anything is edited.
    const QString system = DoctypeSystemLiteral(SystemID);
    // For a valid document the declared name must equal the root tag as written, prefix included.
    const QString tag = getRootElement()->Tag.Text;
    const QString doctype = PublicID.isEmpty()
                                ? QStringLiteral("<!DOCTYPE ") + tag + QStringLiteral(" SYSTEM ") + system + u'>'
                                : QStringLiteral("<!DOCTYPE ") + tag + QStringLiteral(" PUBLIC ") +
                                      DoctypePublicLiteral(PublicID) + u' ' + system + u'>';
    TyOuterBlock block(*this);
    int32_t where = -1;
    // XML allows one document type declaration per document, so one that is found is replaced
    // rather than joined by a second.
    if (FindDTD(where))
        ReplaceNode(where, doctype);
    else
        InsertBeforeRootElement(doctype);
}

// Each call adds an xml-model instruction just before the root and leaves earlier ones in place.
// The compact syntax is marked by its media type, while the next two methods name the schema
// language by its namespace in schematypens.
void CyXMLRootElementExpert::AssociateRelaxNCSchema(const QString &URL) {
    yAssert(CanAssociateRelaxNCSchema(URL), "XMLRootElementExpert_y", __LINE__);
    TyOuterBlock block(*this);
    InsertBeforeRootElement(QStringLiteral("<?xml-model href=") + QuotedXMLRootElementExpert(URL) +
                            QStringLiteral(" type=\"application/relax-ng-compact-syntax\"?>"));
}

void CyXMLRootElementExpert::AssociateRelaxNGSchema(const QString &URL) {
    yAssert(CanAssociateRelaxNGSchema(URL), "XMLRootElementExpert_y", __LINE__);
    TyOuterBlock block(*this);
    InsertBeforeRootElement(QStringLiteral("<?xml-model href=") + QuotedXMLRootElementExpert(URL) +
                            QStringLiteral(" schematypens=\"http://relaxng.org/ns/structure/1.0\"?>"));
}

void CyXMLRootElementExpert::AssociateSchematronSchema(const QString &URL) {
    yAssert(CanAssociateSchematronSchema(URL), "XMLRootElementExpert_y", __LINE__);
    TyOuterBlock block(*this);
    InsertBeforeRootElement(QStringLiteral("<?xml-model href=") + QuotedXMLRootElementExpert(URL) +
                            QStringLiteral(" schematypens=\"http://purl.oclc.org/dsdl/schematron\"?>"));
}

// The namespace declaration is written first because the parse after that edit refreshes
// _RootElementNamespace, which decides the last step. Given urn:a, the root ends up in urn:a and a
// pair goes into xsi:schemaLocation; given an empty namespace, xmlns is removed and
// xsi:noNamespaceSchemaLocation is written instead.
void CyXMLRootElementExpert::AssociateXMLSchema(const QString &Namespace, const QString &URL) {
    yAssert(CanAssociateXMLSchema(Namespace, URL), "XMLRootElementExpert_y", __LINE__);
    TyOuterBlock block(*this);
    if (!_RootElementPrefix.isEmpty())
        AddAttributeOrChangeAttributeValue(getRootElement(), QStringLiteral("xmlns:") + _RootElementPrefix, Namespace);
    else if (!Namespace.isEmpty())
        AddAttributeOrChangeAttributeValue(getRootElement(), QStringLiteral("xmlns"), Namespace);
    else
        RemoveAttribute(getRootElement(), QStringLiteral("xmlns"));
    // Binds the prefix that the attribute written next carries. The root is fetched anew for each
    // step, as the step before may have rebuilt the nodes.
    AddAttributeOrChangeAttributeValue(getRootElement(), QStringLiteral("xmlns:xsi"), cXSI);
    if (!_RootElementNamespace.isEmpty())
        setSchemaLocations(_RootElementNamespace, URL);
    else
        setNoNamespaceSchemaLocation(URL);
}

QString CyXMLRootElementExpert::getNoNamespaceSchemaLocation() {
    return ValueOf(getRootElement(), u"xsi:noNamespaceSchemaLocation");
}

void CyXMLRootElementExpert::setNoNamespaceSchemaLocation(const QString &URL) {
    AddAttributeOrChangeAttributeValue(getRootElement(), QStringLiteral("xsi:noNamespaceSchemaLocation"), URL);
}

QString CyXMLRootElementExpert::getSchemaLocations(const QString &Namespace) {
    int32_t where = -1;
    // The namespace must already be listed; the assertion also does the lookup that fills where.
    yAssert(FindXMLSchema(Namespace, where), "XMLRootElementExpert_y", __LINE__);
    return _SchemaLocations[size_t(where)].URL.Text;
}

// Changes the URL of the first pair with this namespace, or appends a pair that follows the layout
// of the existing ones.
void CyXMLRootElementExpert::setSchemaLocations(const QString &Namespace, const QString &URL) {
    TyOuterBlock block(*this);
    // The attribute starts out empty. The parse after that edit sets _SchemaLocation and finds no
    // pairs, so the new pair is inserted between the quotes by the branch for n == 0.
    if (_SchemaLocation < 0)
        AddAttribute(getRootElement(), QStringLiteral("xsi:schemaLocation"), QString());
    // The value is edited in place, so its pieces are escaped one by one.
    const QString ns = CyXMLEscaper::EscapeAttributeValue(Namespace);
    const QString url = CyXMLEscaper::EscapeAttributeValue(URL);
    int32_t where = -1;
    if (FindXMLSchema(Namespace, where)) {
        const TyItem u = _SchemaLocations[size_t(where)].URL;
        setText(u.HeadLine, u.HeadLinepos, u.TailLine, u.TailLinepos, url);
        return;
    }
    const TyItem value = getRootElement()->Attributes[size_t(_SchemaLocation)].Value;
    const size_t n = _SchemaLocations.size();
    if (n == 0) {
        setText(value.HeadLine, value.HeadLinepos, value.HeadLine, value.HeadLinepos, ns + u' ' + url);
        return;
    }
    // A copy, since the getText calls below rebuild _SchemaLocations.
    const TySchemaLocation last = _SchemaLocations[n - 1];
    QString lead;
    if (n == 1) {
        // Blanks ahead of the only pair are reused before the new one, so a leading line break
        // with indent is repeated. The value urn:a a.xsd has none, lead becomes one blank, and
        // adding urn:b b.xsd gives urn:a a.xsd urn:b b.xsd.
        lead = getText(value.HeadLine, value.HeadLinepos, last.Namespace.HeadLine, last.Namespace.HeadLinepos);
        if (lead.isEmpty())
            lead = QStringLiteral(" ");
    } else {
        const TySchemaLocation before = _SchemaLocations[n - 2];
        // From two pairs on, the gap between the last two is repeated, which keeps one pair per
        // line where they are laid out so.
        lead = getText(before.URL.TailLine, before.URL.TailLinepos, last.Namespace.HeadLine,
                       last.Namespace.HeadLinepos);
    }
    // The gap inside the last pair is likewise reused between the new namespace and its URL.
    const QString separator = getText(last.Namespace.TailLine, last.Namespace.TailLinepos, last.URL.HeadLine,
                                      last.URL.HeadLinepos);
    setText(last.URL.TailLine, last.URL.TailLinepos, last.URL.TailLine, last.URL.TailLinepos,
            lead + ns + separator + url);
}

// Makes the same choices as Associate, so a kind added to one switch belongs in the other too.
// RELAX NG compact syntax has an ID of its own because it is not XML; the XML schema languages
// share idXML and are told apart by namespace.
bool CyXMLRootElementExpert::CanAssociate(const Ref<IyFiletype> &Filetype) {
    yAssert(bool(Filetype), "XMLRootElementExpert_y", __LINE__);
    const QString url = Filetype->getURL()->getToStr();
    switch (Filetype->getID()) {
    case TyFiletypeID::idDTD:
        return CanAssociateDTD(QString(), url);
    case TyFiletypeID::idRelaxNCSchema:
        return CanAssociateRelaxNCSchema(url);
    case TyFiletypeID::idXML:
        switch (Filetype->getIDNamespace()) {
        case TyFiletypeIDNamespace::idnRelaxNGSchema:
            return CanAssociateRelaxNGSchema(url);
        case TyFiletypeIDNamespace::idnSchematronSchema:
            return CanAssociateSchematronSchema(url);
        case TyFiletypeIDNamespace::idnXMLSchema:
            return CanAssociateXMLSchema(Filetype->getAsXMLAsXMLSchema()->getTargetNamespaceURI(), url);
        default:
            return false;
        }
    default:
        return false;
    }
}

void CyXMLRootElementExpert::Associate(const Ref<IyFiletype> &Filetype, bool UseRelativePath) {
    yAssert(bool(Filetype), "XMLRootElementExpert_y", __LINE__);
    const Ref<IyURL> url = Filetype->getURL();
    QString reference = url->getToStr();
    if (UseRelativePath) {
        // An untitled document has no location to be relative to, so the bare file name is
        // written.
        if (Editor().getIsUntitled()) {
            reference = url->getFileNameExt();
        } else {
            const Ref<IyFiletype> own = Editor().getFiletype().as<IyFiletype>();
            // Without a file type for the editor there is no base either, and the full URL stays.
            if (own)
                reference = CyURLSyntax::MakeRelative(own->getURL(), url);
        }
    }
    switch (Filetype->getID()) {
    case TyFiletypeID::idDTD:
        // The empty public identifier selects the SYSTEM form of the declaration.
        AssociateDTD(QString(), reference);
        return;
    case TyFiletypeID::idRelaxNCSchema:
        AssociateRelaxNCSchema(reference);
        return;
    case TyFiletypeID::idXML:
        switch (Filetype->getIDNamespace()) {
        case TyFiletypeIDNamespace::idnRelaxNGSchema:
            AssociateRelaxNGSchema(reference);
            return;
        case TyFiletypeIDNamespace::idnSchematronSchema:
            AssociateSchematronSchema(reference);
            return;
        case TyFiletypeIDNamespace::idnXMLSchema:
            AssociateXMLSchema(Filetype->getAsXMLAsXMLSchema()->getTargetNamespaceURI(), reference);
            return;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // Supported kinds have returned above; the ones that get here are those for which CanAssociate
    // answers false from a default branch.
    ERROR(SNotSupported.get());
}
