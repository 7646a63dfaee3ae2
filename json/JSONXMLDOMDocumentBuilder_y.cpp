#include "json/JSONXMLDOMDocumentBuilder_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoding_y.h"
#include "json/JOMProcessor_y.h"
#include "json/JSONParser_y.h"
#include "json/JSONTreeBuilder_y.h"

#include <algorithm>
#include <memory>
#include <new>

static const ResourceString SJSONXMLDOMTooLarge(
    "JSONXMLDOMDocumentBuilder_y",
    "The JSON document is too large to be shown as a tree: it needs %d nodes, and at most %d can be shown.");

namespace {

const QString cJSONArrayMarker = QStringLiteral("\"[]\"");
const QString cJSONObjectMarker = QStringLiteral("\"{}\"");

// A zero-filled block with room for Count records; records are constructed
// as they are taken.
Ref<IyMemoryWithZero> NewRecordBlock(Int64 Count) {
    const Ref<IyMemoryWithZero> block = New<CyMemoryWithZero>();
    block->AllocateBlockWithZero(0, Count, Int64(sizeof(TyJSONNode)));
    return block;
}

Ref<IyDOMDocument> NewDocumentWithoutElement(const Ref<IyJSONMemory> &Memory, int32_t Line, int32_t Linepos,
                                             const QString &Reason) {
    // Record 0 for the document and record 1, which select reads.
    const Ref<IyMemoryWithZero> block = NewRecordBlock(2);
    std::uninitialized_value_construct_n(static_cast<PyJSONNode>(block->getP()), 2);
    return New<CyJSONXMLDOMDocument2>(Memory, block, 2,
                                      Ref<IyDOMParseError>(New<CyJSONXMLDOMParseError>(1, Line, Linepos, Reason)));
}

} // namespace

Int64 CountJSONValueNodes(const Ref<IyJSONValue> &Value) {
    // An explicit stack: a tree of any depth is counted.
    Int64 count = 0;
    std::vector<Ref<IyJSONValue>> stack{Value};
    while (!stack.empty()) {
        const Ref<IyJSONValue> v = std::move(stack.back());
        stack.pop_back();
        if (!v)
            continue;
        switch (v->getNodeType()) {
        case jsonNTArray: {
            const Ref<IyJSONArray> array = v.as<IyJSONArray>();
            ++count;
            for (int32_t i = 0, n = array->getCount(); i < n; ++i)
                stack.push_back(array->getMembers(i));
            break;
        }
        case jsonNTObject: {
            const Ref<IyJSONObject> object = v.as<IyJSONObject>();
            ++count;
            for (int32_t i = 0, n = object->getCount(); i < n; ++i)
                stack.push_back(object->getMembers(i)->getValue());
            break;
        }
        default:
            count += 2;
            break;
        }
    }
    return count;
}

Ref<IyDOMDocument> CyJSONXMLDOMDocumentBuilder::Build(const QString &JSON) {
    const Ref<CyJSONArray> container = NewJSONContainer();
    const Ref<IyJSONMemory> memory = New<CyJSONMemory>(JSON);
    int32_t line = -1, linepos = -1;
    QString reason;
    const bool wellFormed = New<CyJSONParser>(New<CyJSONScanner>(memory),
                                              Ref<IyJSONParserListener>(New<CyJSONTreeBuilder>(container)))
                                ->Parse(line, linepos, reason);
    if (!wellFormed)
        return NewDocumentWithoutElement(memory, line, linepos, reason);
    const Int64 count = CountJSONValueNodes(container);
    if (count > _MaxNodeCount)
        return NewDocumentWithoutElement(memory, -1, -1,
                                         yString::Format(SJSONXMLDOMTooLarge.get(), {count, _MaxNodeCount}));
    const Ref<IyMemoryWithZero> block = NewRecordBlock(count);
    _JSONNodeList = static_cast<PyJSONNode>(block->getP());
    _JSONNodeListCount = count;
    _JSONNodeListIndex = -1;
    _Names.clear();
    try {
        BuildValue(container, nullptr, 0);
    } catch (...) {
        std::destroy_n(_JSONNodeList, _JSONNodeListIndex + 1);
        throw;
    }
    _Names.clear();
    // The records never taken stay zero bytes and belong to nothing.
    return New<CyJSONXMLDOMDocument2>(memory, block, _JSONNodeListIndex + 1,
                                      Ref<IyDOMParseError>(New<CyJSONXMLDOMParseError>(0, -1, -1, QString())));
}

Ref<IyDOMDocument> CyJSONXMLDOMDocumentBuilder::Build(const Ref<IyXMLInputData> &XMLInputData) {
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    Ref<IyJSONMemory> memory;
    try {
        // This runs on the sync thread: an invalid byte is the document's
        // fault to show, never a question to ask the user.
        memory = New<CyJSONMemory>(filetype->getEncoding(), XMLInputData->OpenRewindableInputStreamAndSkipBOM(),
                                   New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
    } catch (const QuintleInvalidCharInStreamException &E) {
        return NewDocumentWithoutElement(New<CyJSONMemory>(QString()), -1, -1, E.getMessage());
    }
    const char16_t *data = memory->getData();
    return Build(QString::fromUtf16(data, qsizetype(memory->getDataCount() / 2 - 1)));
}

QString CyJSONXMLDOMDocumentBuilder::NameOf(const Ref<IyJSONString> &Key) {
    // Names repeat: each distinct one is one shared string.
    const std::u16string_view name(Key->getP() + 1, size_t(std::max(Key->getCount() - 2, 0)));
    const auto found = _Names.find(name);
    if (found != _Names.end())
        return found->second;
    const QString text = QString::fromUtf16(name.data(), qsizetype(name.size()));
    _Names.emplace(name, text);
    return text;
}

PyJSONNode CyJSONXMLDOMDocumentBuilder::Take() {
    // The count made room for every record taken.
    Q_ASSERT(_JSONNodeListIndex + 1 < _JSONNodeListCount);
    return new (&_JSONNodeList[++_JSONNodeListIndex]) TyJSONNode();
}

PyJSONNode CyJSONXMLDOMDocumentBuilder::BuildValue(const Ref<IyJSONValue> &Value, const Ref<IyJSONString> &Key,
                                                   int32_t Depth) {
    switch (Value->getNodeType()) {
    case jsonNTArray:
    case jsonNTObject:
        return BuildContainer(Value, Key, Depth);
    default:
        return BuildLeaf(Value.as<IyJSONLeaf>(), Key);
    }
}

PyJSONNode CyJSONXMLDOMDocumentBuilder::BuildContainer(const Ref<IyJSONValue> &Value, const Ref<IyJSONString> &Key,
                                                       int32_t Depth) {
    // The container record and one level per parser level: the parser has
    // refused anything deeper, so this recursion stays bounded.
    if (Depth > JSONMaxDepth + 1)
        throw CyShouldNeverHappenException();
    const bool array = Value->getNodeType() == jsonNTArray;
    const PyJSONNode r = Take();
    if (Key) {
        r->DataType = 4;
        r->ID = NameOf(Key);
        r->Key = New<CyJSONStringFixed>(array ? cJSONArrayMarker : cJSONObjectMarker);
        r->HeadLocation = *Key->getHeadLocation();
    } else {
        r->DataType = array ? 0 : 3;
        r->ID = array ? QStringLiteral("[]") : QStringLiteral("{}");
        r->HeadLocation = *Value->getHeadLocation();
    }
    r->TailLocation = *Value->getTailLocation();
    PyJSONNode previous = nullptr;
    const auto link = [&](PyJSONNode c) {
        if (previous) {
            previous->NextSibling = c;
            c->PrevSibling = previous;
        } else
            r->FirstChild = c;
        r->LastChild = c;
        previous = c;
    };
    if (array) {
        const Ref<IyJSONArray> a = Value.as<IyJSONArray>();
        for (int32_t i = 0, n = a->getCount(); i < n; ++i)
            link(BuildValue(a->getMembers(i), nullptr, Depth + 1));
    } else {
        const Ref<IyJSONObject> o = Value.as<IyJSONObject>();
        for (int32_t i = 0, n = o->getCount(); i < n; ++i) {
            const Ref<IyJSONObjectMember> member = o->getMembers(i);
            link(BuildValue(member->getValue(), member->getName(), Depth + 1));
        }
    }
    return r;
}

PyJSONNode CyJSONXMLDOMDocumentBuilder::BuildLeaf(const Ref<IyJSONLeaf> &Leaf, const Ref<IyJSONString> &Key) {
    const TyJSONNodeType type = Leaf->getNodeType();
    int32_t dataType = 4;
    QString id, value;
    switch (type) {
    case jsonNTLiteralFalse:
        dataType = 1;
        id = QStringLiteral("(Literal False)");
        value = JSONLeafText(Leaf);
        break;
    case jsonNTLiteralNull:
        dataType = 1;
        id = QStringLiteral("(Literal Null)");
        value = JSONLeafText(Leaf);
        break;
    case jsonNTLiteralTrue:
        dataType = 1;
        id = QStringLiteral("(Literal True)");
        value = JSONLeafText(Leaf);
        break;
    case jsonNTNumber:
        dataType = 2;
        value = JSONLeafText(Leaf);
        break;
    default:
        value = JSONStringInnerText(Leaf.as<IyJSONString>());
        break;
    }
    const PyJSONNode e = Take();
    e->DataType = Key ? 4 : dataType;
    e->ID = Key ? NameOf(Key) : id;
    e->HeadLocation = Key ? *Key->getHeadLocation() : *Leaf->getHeadLocation();
    e->TailLocation = *Leaf->getTailLocation();
    // The empty string has no text node.
    if (!value.isEmpty()) {
        const PyJSONNode t = Take();
        t->DataType = dataType;
        t->Value = value;
        t->HeadLocation = e->HeadLocation;
        t->TailLocation = e->TailLocation;
        e->FirstChild = t;
        e->LastChild = t;
    }
    return e;
}
