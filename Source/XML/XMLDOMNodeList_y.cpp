/*
 * Presents the children of one DOM node as a table of strings, with rows as children and cells as
 * the elements inside them. Schema declarations name the rows and columns and tell simple cells
 * from complex ones; without them the shape is taken from the rows already present. Access by
 * index or name first finds a cell node and then passes through ReadCell or WriteCell, where
 * values are hex-decoded or hex-encoded. The schema may arrive late through a source, so
 * Declarations has to run before the schema fields are used. Changes go straight to the DOM and
 * are followed by DoChange.
 */
#include "XML/XMLDOMNodeList_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/XMLEscaper_y.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/MSXMLHexDecoder_y.h"
#include "XML/MSXMLHexEncoder_y.h"

#include <utility>

namespace {

const ResourceString SNoRowName("XMLDOMNodeList_y", "The list has no declared row element, so a row cannot be added.");
const ResourceString SNoCell("XMLDOMNodeList_y", "Row %d has no cell %d.");
const ResourceString SBadFragment("XMLDOMNodeList_y", "The value is not well-formed XML: %s");

// Gives null for an object of another type and for a null reference, so SetUp can chain its
// lookups and test the result.
template <class T> Ref<T> As(const Ref<IyObject> &O) { return Ref<T>(dynamic_cast<T *>(O.get())); }

QString Escaped(const QString &Value, bool Attribute) {
    return Attribute ? CyXMLEscaper::EscapeAttributeValue(Value) : CyXMLEscaper::EscapeText(Value);
}

// The content of a complex cell as XML text, with stored (hex-escaped)
// values decoded and then escaped for XML, so that "&", "<" and quotes give
// well-formed text.
QString WriteContent(const Ref<IyDOMNode> &Node) {
    QString text;
    for (Ref<IyDOMNode> n = Node->getFirstChild(); n; n = n->getNextSibling()) {
        switch (n->getNodeType()) {
        case TyDOMNodeType::ntElement: {
            text += u'<' + n->getNodeName();
            if (const Ref<IyDOMNamedNodeMap> attributes = n->getAttributes())
                for (int32_t i = 0; i < attributes->getLength(); ++i) {
                    const Ref<IyDOMNode> a = attributes->getItem(i);
                    if (a->getNodeName() == u"xmlns" || a->getNodeName().startsWith(u"xmlns:"))
                        continue; // the settings namespace of the copy, not part of the value
                    text += u' ' + a->getNodeName() + QStringLiteral("=\"") +
                            Escaped(CyMSXMLHexDecoder::Decode(a->getNodeValue()), true) + u'"';
                }
            // An element without content is written as a start and end tag, <a></a>, never in the
            // short form.
            text += u'>' + WriteContent(n) + QStringLiteral("</") + n->getNodeName() + u'>';
            break;
        }
        case TyDOMNodeType::ntText:
        case TyDOMNodeType::ntCDATASection:
            // A CDATA section comes out as ordinary escaped text: the characters are kept, the
            // section is not.
            text += Escaped(CyMSXMLHexDecoder::Decode(n->getText()), false);
            break;
        // Comments and processing instructions are left out of the value.
        default:
            break;
        }
    }
    return text;
}

// Copies the attributes and children of Source into Target (whose content
// was emptied), values escaped for storage, elements in Namespace.
void CopyContent(const Ref<IyDOMNode> &Source, const Ref<IyDOMNode> &Target, const QString &Namespace) {
    const Ref<IyDOMDocument> document = Target->getOwnerDocument();
    const Ref<IyDOMElement> target = As<IyDOMElement>(Target);
    if (const Ref<IyDOMNamedNodeMap> attributes = Source->getAttributes())
        for (int32_t i = 0; i < attributes->getLength(); ++i) {
            const Ref<IyDOMNode> a = attributes->getItem(i);
            target->setAttribute(a->getNodeName(), CyMSXMLHexEncoder::Encode(a->getNodeValue()));
        }
    for (Ref<IyDOMNode> n = Source->getFirstChild(); n; n = n->getNextSibling()) {
        if (n->getNodeType() == TyDOMNodeType::ntElement) {
            // The element takes the given namespace whatever it had in the source, so that it
            // belongs to the settings document like the cells around it.
            const Ref<IyDOMNode> e = document->createNode(TyDOMNodeType::ntElement, n->getNodeName(), Namespace);
            Target->appendChild(e);
            CopyContent(n, e, Namespace);
        } else if (n->getNodeType() == TyDOMNodeType::ntText || n->getNodeType() == TyDOMNodeType::ntCDATASection) {
            Target->appendChild(document->createTextNode(CyMSXMLHexEncoder::Encode(n->getText())));
        }
    }
}

} // namespace

CyXMLDOMNodeList::CyXMLDOMNodeList(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IySchemaSet> &Schemas)
    : _XMLDOMNamespaces(Schemas), _XMLDOMNode(XMLDOMNode) {
    SetUp();
}

// Only stores the source; the schema is read when a method first calls Declarations.
CyXMLDOMNodeList::CyXMLDOMNodeList(const Ref<IyDOMNode> &XMLDOMNode, TySchemaSetSource Schemas)
    : _XMLDOMNamespacesSource(std::move(Schemas)), _XMLDOMNode(XMLDOMNode) {}

// Reads a late schema on the first call; later calls return at once, as do calls on a list that
// has no source. If the source raises, it is already gone and the list goes on without
// declarations.
void CyXMLDOMNodeList::Declarations() {
    if (!_XMLDOMNamespacesSource.Read)
        return;
    // Taken first: the source runs once, whatever it answers.
    const std::function<Ref<IySchemaSet>()> read = std::exchange(_XMLDOMNamespacesSource.Read, nullptr);
    _XMLDOMNamespaces = read();
    SetUp();
}

// Takes over the declarations already resolved, so SetUp does not run again. The source is not
// carried over, which is why Declarations must have run on Schema before, as it does in Clone.
CyXMLDOMNodeList::CyXMLDOMNodeList(const Ref<IyDOMNode> &XMLDOMNode, const CyXMLDOMNodeList &Schema)
    : _XMLDOMNamespaces(Schema._XMLDOMNamespaces), _XMLDOMNode(XMLDOMNode),
      _XMLDOMNodeSchemaElement(Schema._XMLDOMNodeSchemaElement),
      _XMLDOMNodeSchemaComplexType(Schema._XMLDOMNodeSchemaComplexType),
      _XMLDOMNodeSchemaModelGroup(Schema._XMLDOMNodeSchemaModelGroup),
      _XMLDOMNodeSchemaElement_X_(Schema._XMLDOMNodeSchemaElement_X_),
      _XMLDOMNodeSchemaComplexType_X_(Schema._XMLDOMNodeSchemaComplexType_X_),
      _XMLDOMNodeSchemaModelGroup_X_(Schema._XMLDOMNodeSchemaModelGroup_X_), _Columns(Schema._Columns),
      _XMLDOMNodeSchemaModelGroupParticlesAreAllSimple_X_(Schema._XMLDOMNodeSchemaModelGroupParticlesAreAllSimple_X_) {}

// Resolves the declarations in two stages, first the list and its row element, then the columns.
// The fields of a stage are set only once all of it has been found, so a non-null row model means
// that _Columns is complete.
void CyXMLDOMNodeList::SetUp() {
    if (!_XMLDOMNamespaces)
        return;
    // The list node's declaration, its complex type, content model and row
    // element; anything missing leaves the list without declarations.
    const Ref<IySchemaElement> element = _XMLDOMNamespaces->getDeclaration(_XMLDOMNode);
    const Ref<IySchemaComplexType> type = element ? As<IySchemaComplexType>(element->getType()) : nullptr;
    const Ref<IySchemaModelGroup> group = type ? type->getContentModel() : nullptr;
    if (!group)
        return;
    const std::vector<Ref<IySchemaParticle>> particles = group->getParticles();
    // Only the first particle of the content model is looked at; it names the rows.
    const Ref<IySchemaElement> row = particles.empty() ? nullptr : As<IySchemaElement>(particles.front());
    if (!row)
        return;
    _XMLDOMNodeSchemaElement = element;
    _XMLDOMNodeSchemaComplexType = type;
    _XMLDOMNodeSchemaModelGroup = group;
    _XMLDOMNodeSchemaElement_X_ = row;
    // The row type's columns; a simple row type or a column that is not an
    // element leaves the row without a content model.
    const Ref<IySchemaComplexType> rowType = As<IySchemaComplexType>(row->getType());
    const Ref<IySchemaModelGroup> rowGroup = rowType ? rowType->getContentModel() : nullptr;
    if (!rowGroup)
        return;
    // Collected in a local list, so that the return on a non-element column leaves _Columns empty.
    std::vector<Ref<IySchemaElement>> columns;
    bool allSimple = true;
    for (const Ref<IySchemaParticle> &p : rowGroup->getParticles()) {
        const Ref<IySchemaElement> column = As<IySchemaElement>(p);
        if (!column)
            return;
        const Ref<IySchemaType> columnType = column->getType();
        // A column without a type counts as simple. A single complex column clears the flag, and
        // cells are then looked up by type one at a time.
        if (columnType && columnType->getItemType() == TySchemaItemType::itComplexType)
            allSimple = false;
        columns.push_back(column);
    }
    _XMLDOMNodeSchemaComplexType_X_ = rowType;
    _XMLDOMNodeSchemaModelGroup_X_ = rowGroup;
    _Columns = std::move(columns);
    _XMLDOMNodeSchemaModelGroupParticlesAreAllSimple_X_ = allSimple;
}

// The namespace of the document's root element, or the list node's own when the document has no
// root.
QString CyXMLDOMNodeList::SettingsNamespace() {
    const Ref<IyDOMDocument> document = _XMLDOMNode->getOwnerDocument();
    const Ref<IyDOMElement> root = document ? document->getDocumentElement() : nullptr;
    return root ? root->getNamespaceURI() : _XMLDOMNode->getNamespaceURI();
}

// The new element belongs to the document but has no parent yet; the caller has to insert it.
Ref<IyDOMNode> CyXMLDOMNodeList::NewElement(const QString &Name) {
    return _XMLDOMNode->getOwnerDocument()->createNode(TyDOMNodeType::ntElement, Name, SettingsNamespace());
}

// The deep copy of the node makes the clone independent: changes to its rows do not reach this
// list.
Ref<IyStringList> CyXMLDOMNodeList::Clone() {
    Declarations();
    return Ref<IyStringList>(New<CyXMLDOMNodeList>(_XMLDOMNode->cloneNode(true), *this));
}

// Index0 counts child nodes of every kind from 0. Past the end the DOM gives null, which
// CellByIndex and CellByName turn into an exception.
Ref<IyDOMNode> CyXMLDOMNodeList::Row(int32_t Index0) { return _XMLDOMNode->getChildNodes()->getItem(Index0); }

int32_t CyXMLDOMNodeList::InsertBefore(int32_t Index, const TyArrayOfString &Value) {
    Declarations();
    QString rowName;
    if (_XMLDOMNodeSchemaElement_X_)
        rowName = _XMLDOMNodeSchemaElement_X_->getName();
    else if (const Ref<IyDOMNode> first = _XMLDOMNode->getFirstChild();
             first && first->getNodeType() == TyDOMNodeType::ntElement)
        rowName = first->getNodeName(); // without a schema, rows are named like the first one
    // Without declarations an empty list offers no first row to take the name from, so it cannot
    // grow.
    if (rowName.isEmpty())
        throw QuintleException(SNoRowName.get());
    // Values missing at the end read as null strings, so a short array still makes a full row.
    auto value = [&](size_t i) { return i < Value.size() ? Value[i] : QString(); };
    const Ref<IyDOMNode> row = NewElement(rowName);
    if (_XMLDOMNodeSchemaModelGroup_X_) {
        // Each declared column gets its cell, even without a value, because cells are later found
        // by position. Values beyond the last column are ignored.
        for (size_t i = 0; i < _Columns.size(); ++i) {
            const Ref<IyDOMNode> cell = row->appendChild(NewElement(_Columns[i]->getName()));
            WriteCell(cell, value(i), !_XMLDOMNodeSchemaModelGroupParticlesAreAllSimple_X_);
        }
    } else if (!value(0).isEmpty()) {
        row->setText(CyMSXMLHexEncoder::Encode(value(0)));
    }
    // The row is complete before it enters the document.
    _XMLDOMNode->insertBefore(row, Row(Index));
    DoChange();
    return Index;
}

void CyXMLDOMNodeList::Remove(int32_t Index) {
    _XMLDOMNode->removeChild(Row(Index));
    DoChange();
}

void CyXMLDOMNodeList::Clear(int32_t Count) {
    // Rows go from the end, so those that stay keep their indexes. The count is read again on each
    // pass.
    while (getCount0() > Count)
        _XMLDOMNode->removeChild(_XMLDOMNode->getLastChild());
    DoChange();
}

// Not available for this list; rows are added with their values through InsertBefore.
void CyXMLDOMNodeList::Resize(int32_t, const TyArrayOfString &) { throw CyShouldNeverHappenException(); }

// Compares the decoded value of column ID in each row, from the top, and stops at the first match.
// Where is left alone when nothing matches. A row too short to have that column raises from
// getValueByIndex.
bool CyXMLDOMNodeList::Find(const QString &Value, int32_t &Where, int32_t ID) {
    const int32_t count = getCount0();
    for (int32_t r = 0; r < count; ++r)
        if (getValueByIndex(r, ID) == Value) {
            Where = r;
            return true;
        }
    return false;
}

int32_t CyXMLDOMNodeList::getCount0() { return _XMLDOMNode->getChildNodes()->getLength(); }

// A negative _Count1 means not yet worked out. Declarations take precedence over content: with
// three declared columns the answer is 3 even if the first row holds only two cells.
int32_t CyXMLDOMNodeList::getCount1() {
    Declarations();
    if (_Count1 < 0) {
        if (_XMLDOMNodeSchemaElement)
            _Count1 = _XMLDOMNodeSchemaModelGroup_X_ ? int32_t(_Columns.size()) : 1;
        else if (const Ref<IyDOMNode> first = _XMLDOMNode->getFirstChild())
            _Count1 = first->getChildNodes()->getLength();
        else
            _Count1 = 0;
    }
    return _Count1;
}

Ref<IyDOMNode> CyXMLDOMNodeList::CellByIndex(int32_t Index0, int32_t Index1, bool Create) {
    Declarations();
    const Ref<IyDOMNode> row = Row(Index0);
    if (!row)
        throw QuintleException(SNoCell.get(), {Index0, Index1});
    // A row of simple type (or without element children) is its own cell 0.
    if (!_XMLDOMNodeSchemaModelGroup_X_) {
        bool hasElements = false;
        for (Ref<IyDOMNode> n = row->getFirstChild(); n && !hasElements; n = n->getNextSibling())
            hasElements = n->getNodeType() == TyDOMNodeType::ntElement;
        // A declared simple row is returned whatever Index1 is. Without declarations this holds
        // only for a row with no element children; otherwise the lookup goes on by position.
        if (_XMLDOMNodeSchemaElement || !hasElements)
            return row;
    }
    if (const Ref<IyDOMNode> cell = row->getChildNodes()->getItem(Index1))
        return cell;
    // A short row gets its missing columns when a value is written into it.
    if (!Create || !_XMLDOMNodeSchemaModelGroup_X_ || Index1 < 0 || size_t(Index1) >= _Columns.size())
        throw QuintleException(SNoCell.get(), {Index0, Index1});
    // The gap is filled from the left to keep position and column in step. With one cell present
    // and Index1 at 2, columns 1 and 2 are added, while a column 3 stays absent.
    for (int32_t c = row->getChildNodes()->getLength(); c <= Index1; ++c)
        row->appendChild(NewElement(_Columns[size_t(c)]->getName()));
    return row->getChildNodes()->getItem(Index1);
}

Ref<IyDOMNode> CyXMLDOMNodeList::CellByName(int32_t Index0, const QString &Name1) {
    const Ref<IyDOMNode> row = Row(Index0);
    if (!row)
        throw QuintleException(SNoCell.get(), {Index0, -1});
    // A cell matches on namespace and local name, so a different prefix does not matter.
    const QString ns = SettingsNamespace();
    for (Ref<IyDOMNode> n = row->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == TyDOMNodeType::ntElement && n->getNamespaceURI() == ns && n->getBaseName() == Name1)
            return n;
    // A missing cell is appended behind the others, wherever the schema would place it, and the
    // caller gets a node in either case.
    return row->appendChild(NewElement(Name1));
}

// Looks the cell up among the columns by name and asks the schema only if that fails. A cell
// without a known declaration or type counts as simple and is handled as plain text.
bool CyXMLDOMNodeList::IsComplexCell(const Ref<IyDOMNode> &Cell) {
    Declarations();
    if (!_XMLDOMNamespaces)
        return false;
    Ref<IySchemaElement> declaration;
    for (const Ref<IySchemaElement> &c : _Columns)
        if (c->getName() == Cell->getBaseName()) {
            declaration = c;
            break;
        }
    if (!declaration)
        declaration = _XMLDOMNamespaces->getDeclaration(Cell);
    const Ref<IySchemaType> type = declaration ? declaration->getType() : nullptr;
    return type && type->getItemType() == TySchemaItemType::itComplexType;
}

QString CyXMLDOMNodeList::ReadCell(const Ref<IyDOMNode> &Cell, bool ByType) {
    // ByType is tested first, which spares the declaration lookup when the caller already knows
    // that the cell is simple.
    if (ByType && IsComplexCell(Cell))
        return WriteContent(Cell);
    return CyMSXMLHexDecoder::Decode(Cell->getText());
}

void CyXMLDOMNodeList::WriteCell(const Ref<IyDOMNode> &Cell, const QString &Value, bool ByType) {
    if (!ByType || !IsComplexCell(Cell)) {
        Cell->setText(CyMSXMLHexEncoder::Encode(Value));
        return;
    }
    // The value is XML text: it is parsed as it stands, and only its texts
    // and attribute values are escaped for storage. A value that does not
    // parse leaves the cell as it was.
    const Ref<IyDOMDocument> source = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    // Both settings must come before loadXML: the fragment is checked for well-formedness only,
    // and nothing outside it is loaded.
    source->setValidateOnParse(false);
    source->setResolveExternals(false);
    // The wrapper supplies the single root that XML demands, so a value such as "a<b/>c", with
    // text and elements side by side, can be parsed.
    if (!source->loadXML(QStringLiteral("<NOTUSED>") + Value + QStringLiteral("</NOTUSED>")))
        throw QuintleException(SBadFragment.get(), {source->getParseError()->getReason().trimmed()});
    if (const Ref<IyDOMNamedNodeMap> attributes = Cell->getAttributes())
        while (attributes->getLength() > 0) {
            const QString name = attributes->getItem(0)->getNodeName();
            attributes->removeNamedItem(name);
        }
    while (const Ref<IyDOMNode> child = Cell->getFirstChild())
        Cell->removeChild(child);
    // Copying starts at the wrapper, whose children become the cell's content; the wrapper element
    // itself is not stored.
    CopyContent(source->getDocumentElement(), Cell, SettingsNamespace());
}

QString CyXMLDOMNodeList::getValueByIndex(int32_t Index0, int32_t Index1) {
    Declarations();
    // Reading does not fill up a short row: a missing cell raises.
    const Ref<IyDOMNode> cell = CellByIndex(Index0, Index1, false);
    return ReadCell(cell, !_XMLDOMNodeSchemaModelGroupParticlesAreAllSimple_X_ && cell != Row(Index0));
}

void CyXMLDOMNodeList::setValueByIndex(int32_t Index0, int32_t Index1, const QString &Value) {
    Declarations();
    // Writing may extend the row, so a value can be set in a declared column that the stored row
    // lacks.
    const Ref<IyDOMNode> cell = CellByIndex(Index0, Index1, true);
    WriteCell(cell, Value, !_XMLDOMNodeSchemaModelGroupParticlesAreAllSimple_X_ && cell != Row(Index0));
    DoChange();
}

// Asks for the type each time, since a name need not be one of the declared columns. IsComplexCell
// calls Declarations itself.
QString CyXMLDOMNodeList::getValueByName(int32_t Index0, const QString &Name1) {
    return ReadCell(CellByName(Index0, Name1), true);
}

void CyXMLDOMNodeList::setValueByName(int32_t Index0, const QString &Name1, const QString &Value) {
    WriteCell(CellByName(Index0, Name1), Value, true);
    // Not reached when the value fails to parse, so a rejected value reports no change.
    DoChange();
}
