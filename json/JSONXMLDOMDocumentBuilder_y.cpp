#include "json/JSONXMLDOMDocumentBuilder_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoding_y.h"
#include "json/JSONParser_y.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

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

bool ParseJSONWith(const Ref<IyJSONMemory> &Memory, const Ref<IyJSONParserListener> &Listener, int32_t &Line,
                   int32_t &Linepos, QString &Reason) {
    return New<CyJSONParser>(New<CyJSONScanner>(Memory), Listener)->Parse(Line, Linepos, Reason);
}

// The records a text needs: one for the document, one per array or object,
// two per other value (an empty string is counted with two and takes one).
// 64 bits: no text overflows it.
class CyJSONXMLDOMRecordCounter : public CyJSONParserListenerNIL {
public:
    Int64 Count = 1;
    void StartArray(PyJSONLocation) override { ++Count; }
    void StartObject(PyJSONLocation) override { ++Count; }
    void WriteLiteralFalse(PyJSONLocation, PyJSONLocation) override { Count += 2; }
    void WriteLiteralNull(PyJSONLocation, PyJSONLocation) override { Count += 2; }
    void WriteLiteralTrue(PyJSONLocation, PyJSONLocation) override { Count += 2; }
    void WriteNumber(PyJSONLocation, PyJSONLocation) override { Count += 2; }
    void WriteString(PyJSONLocation, PyJSONLocation) override { Count += 2; }
};

// Fills the records from the events of a text that the counter has counted.
// Record 0 is the document's container; every value's records are taken
// when its first event comes, so they lie in pre-order.
class CyJSONXMLDOMRecordFiller : public CyJSONParserListenerNIL {
public:
    CyJSONXMLDOMRecordFiller(PyJSONNode Records, Int64 Count) : _Records(Records), _Count(Count) {
        const PyJSONNode root = Take();
        root->DataType = 0;
        root->ID = QStringLiteral("[]");
        root->HeadLocation = TyJSONLocation{1, nullptr, nullptr};
        root->TailLocation = JSONUnsetLocation;
        _Open.push_back(root);
    }
    // The records taken; the others stay zero bytes and belong to nothing.
    Int64 getUsed() const { return _Index + 1; }

    void StartArray(PyJSONLocation HeadLocation) override { Open(HeadLocation, true); }
    void EndArray(PyJSONLocation TailLocation) override { Close(TailLocation); }
    void StartObject(PyJSONLocation HeadLocation) override { Open(HeadLocation, false); }
    void EndObject(PyJSONLocation TailLocation) override { Close(TailLocation); }
    void StartObjectMember(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override {
        _KeyHead = *HeadLocation;
        _Key = std::u16string_view(HeadLocation->P + 1,
                                   size_t(std::max<qsizetype>(TailLocation->P - HeadLocation->P - 2, 0)));
        _Keyed = true;
    }
    void WriteLiteralFalse(PyJSONLocation H, PyJSONLocation T) override {
        Leaf(H, T, 1, QStringLiteral("(Literal False)"), false);
    }
    void WriteLiteralNull(PyJSONLocation H, PyJSONLocation T) override {
        Leaf(H, T, 1, QStringLiteral("(Literal Null)"), false);
    }
    void WriteLiteralTrue(PyJSONLocation H, PyJSONLocation T) override {
        Leaf(H, T, 1, QStringLiteral("(Literal True)"), false);
    }
    void WriteNumber(PyJSONLocation H, PyJSONLocation T) override { Leaf(H, T, 2, QString(), false); }
    void WriteString(PyJSONLocation H, PyJSONLocation T) override { Leaf(H, T, 4, QString(), true); }

private:
    PyJSONNode Take() {
        // The count made room for every record taken.
        Q_ASSERT(_Index + 1 < _Count);
        return new (&_Records[++_Index]) TyJSONNode();
    }

    // Names repeat: each distinct one is one shared string.
    QString Name() {
        const auto found = _Names.find(_Key);
        if (found != _Names.end())
            return found->second;
        const QString text = QString::fromUtf16(_Key.data(), qsizetype(_Key.size()));
        _Names.emplace(_Key, text);
        return text;
    }

    // A new element record under the open container, keyed when a member
    // name came first: its name, the string colour and the key's head.
    PyJSONNode Element(PyJSONLocation HeadLocation, int32_t DataType, const QString &ID) {
        const PyJSONNode e = Take();
        if (_Keyed) {
            e->DataType = 4;
            e->ID = Name();
            e->HeadLocation = _KeyHead;
            _Keyed = false;
        } else {
            e->DataType = DataType;
            e->ID = ID;
            e->HeadLocation = *HeadLocation;
        }
        const PyJSONNode parent = _Open.back();
        if (const PyJSONNode last = parent->LastChild) {
            last->NextSibling = e;
            e->PrevSibling = last;
        } else
            parent->FirstChild = e;
        parent->LastChild = e;
        return e;
    }

    void Open(PyJSONLocation HeadLocation, bool Array) {
        const bool keyed = _Keyed;
        const PyJSONNode r = Element(HeadLocation, Array ? 0 : 3, Array ? QStringLiteral("[]") : QStringLiteral("{}"));
        if (keyed)
            r->Key = New<CyJSONStringFixed>(Array ? cJSONArrayMarker : cJSONObjectMarker);
        _Open.push_back(r);
    }

    void Close(PyJSONLocation TailLocation) {
        _Open.back()->TailLocation = *TailLocation;
        _Open.pop_back();
    }

    void Leaf(PyJSONLocation HeadLocation, PyJSONLocation TailLocation, int32_t DataType, const QString &ID,
              bool String) {
        const PyJSONNode e = Element(HeadLocation, String ? 4 : DataType, ID);
        e->TailLocation = *TailLocation;
        // A string's text is between its quotation marks; the empty string
        // has no text record.
        const char16_t *p = HeadLocation->P + (String ? 1 : 0);
        const qsizetype count = (TailLocation->P - HeadLocation->P) - (String ? 2 : 0);
        if (count <= 0)
            return;
        const PyJSONNode t = Take();
        t->DataType = DataType;
        t->Value = QString::fromUtf16(p, count);
        t->HeadLocation = e->HeadLocation;
        t->TailLocation = e->TailLocation;
        e->FirstChild = t;
        e->LastChild = t;
    }

    PyJSONNode _Records;
    Int64 _Count;
    Int64 _Index = -1;
    std::vector<PyJSONNode> _Open;
    bool _Keyed = false;
    TyJSONLocation _KeyHead{};
    // Views into the text being parsed.
    std::u16string_view _Key;
    std::unordered_map<std::u16string_view, QString> _Names;
};

} // namespace

Ref<IyDOMDocument> CyJSONXMLDOMDocumentBuilder::Build(const QString &JSON) { return BuildOf(New<CyJSONMemory>(JSON)); }

Ref<IyDOMDocument> CyJSONXMLDOMDocumentBuilder::BuildOf(const Ref<IyJSONMemory> &Memory) {
    int32_t line = -1, linepos = -1;
    QString reason;
    const Ref<CyJSONXMLDOMRecordCounter> counter = New<CyJSONXMLDOMRecordCounter>();
    if (!ParseJSONWith(Memory, counter, line, linepos, reason))
        return NewDocumentWithoutElement(Memory, line, linepos, reason);
    const Int64 count = counter->Count;
    if (count > _MaxNodeCount)
        return NewDocumentWithoutElement(Memory, -1, -1,
                                         yString::Format(SJSONXMLDOMTooLarge.get(), {count, _MaxNodeCount}));
    const Ref<IyMemoryWithZero> block = NewRecordBlock(count);
    const PyJSONNode records = static_cast<PyJSONNode>(block->getP());
    const Ref<CyJSONXMLDOMRecordFiller> filler = New<CyJSONXMLDOMRecordFiller>(records, count);
    if (!ParseJSONWith(Memory, filler, line, linepos, reason)) {
        // Only a listener's failure can end the second parse of a text the
        // first one took.
        std::destroy_n(records, filler->getUsed());
        return NewDocumentWithoutElement(Memory, line, linepos, reason);
    }
    return New<CyJSONXMLDOMDocument2>(Memory, block, filler->getUsed(),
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
    // The decoded text is the view's own: no copy of it is made.
    return BuildOf(memory);
}
