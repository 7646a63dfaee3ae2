#include "json/JSONFormatter_y.h"

#include "IO/TextOutputStream_y.h"
#include "json/JSONMemory_y.h"
#include "json/JSONParser_y.h"
#include "json/JSONTree_y.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <vector>

namespace {

// The caller's text as the scanner's buffer, shared rather than copied: a
// QString's data always ends with a zero code unit.
class CyJSONSharedText : public CyObject, public virtual IyJSONMemory {
public:
    explicit CyJSONSharedText(const QString &Text) : _Text(Text) {}
    const char16_t *getData() override { return reinterpret_cast<const char16_t *>(_Text.utf16()); }
    Int64 getDataCount() override { return (Int64(_Text.size()) + 1) * 2; }

private:
    QString _Text;
};

// Units that a zero unit follows, read where they lie: the caller keeps
// them while the parse runs.
class CyJSONTextView : public CyObject, public virtual IyJSONMemory {
public:
    explicit CyJSONTextView(QStringView Text) : _Text(Text) {}
    const char16_t *getData() override { return _Text.utf16(); }
    Int64 getDataCount() override { return (Int64(_Text.size()) + 1) * 2; }

private:
    const QStringView _Text;
};

// Where the layout goes: counted only, into a string made at its length,
// through a block of its own to a text stream, or a round of lines at a
// time. Each takes the layout's text (Put) and its line breaks (Break).
struct TyJSONCountSink {
    Int64 Count = 0;
    Int64 NLCount = 0;
    void Put(const char16_t *, Int64 N) { Count += N; }
    void Break() { Count += NLCount; }
    void Reading(const char16_t *) {}
};

struct TyJSONStringSink {
    char16_t *P;
    const QString &NL;
    void Put(const char16_t *From, Int64 N) {
        std::copy(From, From + N, P);
        P += N;
    }
    void Break() { Put(reinterpret_cast<const char16_t *>(NL.constData()), NL.size()); }
    void Reading(const char16_t *) {}
};

class TyJSONStreamSink {
public:
    TyJSONStreamSink(const QString &NL, const Ref<IyOutputStream> &OutputStream)
        : _NL(NL), _Text(New<CyTextOutputStream>(OutputStream, false, Cardinal(1200), NL)) {}
    void Put(const char16_t *From, Int64 N) {
        if (_Used + N > cBlock) {
            Flush();
            if (N > cBlock) {
                _Text->Write(From, N);
                return;
            }
        }
        std::copy(From, From + N, _Block.get() + _Used);
        _Used += N;
    }
    void Break() { Put(reinterpret_cast<const char16_t *>(_NL.constData()), _NL.size()); }
    void Reading(const char16_t *) {}
    void Finish() {
        Flush();
        _Text->Finish();
    }

private:
    static constexpr Int64 cBlock = Int64(1) << 15;
    void Flush() {
        if (_Used > 0)
            _Text->Write(_Block.get(), _Used);
        _Used = 0;
    }

    const QString _NL;
    Ref<CyTextOutputStream> _Text;
    std::unique_ptr<char16_t[]> _Block = std::make_unique<char16_t[]>(size_t(cBlock));
    Int64 _Used = 0;
};

// Thrown through the parser when the receiver of the lines fails, so that
// its failure is not taken for a fault of the text.
struct TyJSONLinesFailed {};

// Whole lines, each followed by CR LF, handed on in rounds of about cRound
// units; the last round, at the end, holds the text's last line. With each
// round goes how much of the text is read for good: the units before the
// token being written, which no later token reaches back to.
class TyJSONLinesSink {
public:
    TyJSONLinesSink(IyJSONFormattedLines &Lines, const char16_t *Text) : _Lines(Lines), _Text(Text) {
        _Units.reserve(size_t(cRound) + 1024);
    }
    void Reading(const char16_t *P) { _Read = P - _Text; }
    void Put(const char16_t *From, Int64 N) {
        _Units.insert(_Units.end(), From, From + N);
        _Line += N;
    }
    void Break() {
        _Counts.push_back(int32_t(std::min<Int64>(_Line, INT32_MAX)));
        _Units.push_back(u'\r');
        _Units.push_back(u'\n');
        _Line = 0;
        if (Int64(_Units.size()) >= cRound)
            Hand(false);
    }
    void Finish() {
        _Counts.push_back(int32_t(std::min<Int64>(_Line, INT32_MAX)));
        Hand(true);
    }
    std::exception_ptr Failure;

private:
    static constexpr Int64 cRound = Int64(1) << 18;
    void Hand(bool Last) {
        try {
            _Lines.Lines(_Units.data(), _Counts, Last);
            if (!Last)
                _Lines.Read(_Read);
        } catch (...) {
            Failure = std::current_exception();
            throw TyJSONLinesFailed();
        }
        _Units.clear();
        _Counts.clear();
    }

    IyJSONFormattedLines &_Lines;
    const char16_t *const _Text;
    Int64 _Read = 0;
    std::vector<char16_t> _Units;
    std::vector<int32_t> _Counts;
    Int64 _Line = 0;
};

// Writes the writer's layout (CyJSONWriter) as the parser reports each
// token, so no value tree is built: the text itself is all that is read.
template <class TySink> class CyJSONFormattingListener : public CyObject, public virtual IyJSONParserListener {
public:
    explicit CyJSONFormattingListener(TySink &Sink) : _Sink(Sink) {}

    void BOF() override {}
    void EOF_() override {}
    // Each token's event tells the sink where the text is read, before a
    // line break can hand on a round: a bracket's from its head (an opening
    // one) or its tail (a closing one, which the scanner has passed).
    void StartArray(PyJSONLocation HeadLocation) override { Open(HeadLocation, u'['); }
    void EndArray(PyJSONLocation TailLocation) override { Close(TailLocation, u']'); }
    void StartObject(PyJSONLocation HeadLocation) override { Open(HeadLocation, u'{'); }
    void EndObject(PyJSONLocation TailLocation) override { Close(TailLocation, u'}'); }
    void StartObjectMember(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override {
        Leaf(HeadLocation, TailLocation);
    }
    void EndObjectMember() override {
        _Sink.Put(u": ", 2);
        _MemberValue = true;
    }
    void WriteLiteralFalse(PyJSONLocation HeadLocation, PyJSONLocation) override {
        Literal(HeadLocation, jsonNTLiteralFalse);
    }
    void WriteLiteralNull(PyJSONLocation HeadLocation, PyJSONLocation) override {
        Literal(HeadLocation, jsonNTLiteralNull);
    }
    void WriteLiteralTrue(PyJSONLocation HeadLocation, PyJSONLocation) override {
        Literal(HeadLocation, jsonNTLiteralTrue);
    }
    void WriteNumber(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override {
        Leaf(HeadLocation, TailLocation);
    }
    void WriteString(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override {
        Leaf(HeadLocation, TailLocation);
    }

private:
    static constexpr Int64 cIndentUnit = 4;

    void PutIndent(Int64 Depth) {
        const Int64 count = Depth * cIndentUnit;
        if (Int64(_Spaces.size()) < count)
            _Spaces.assign(size_t(count), u' ');
        _Sink.Put(_Spaces.data(), count);
    }

    // What precedes a value or a member name: inside an array or object the
    // comma after the member before, the line break and the indentation;
    // nothing for the top-level value or a member's value.
    void BeforeMember() {
        if (_MemberValue) {
            _MemberValue = false;
            return;
        }
        if (_Members.empty())
            return;
        if (_Members.back()++ > 0)
            _Sink.Put(u",", 1);
        _Sink.Break();
        PutIndent(Int64(_Members.size()));
    }
    void Open(PyJSONLocation HeadLocation, char16_t Bracket) {
        _Sink.Reading(HeadLocation->P);
        BeforeMember();
        _Sink.Put(&Bracket, 1);
        _Members.push_back(0);
    }
    void Close(PyJSONLocation TailLocation, char16_t Bracket) {
        _Sink.Reading(TailLocation->P);
        const Int64 members = _Members.back();
        _Members.pop_back();
        // An empty pair stands on one line, right after its opening bracket.
        if (members > 0) {
            _Sink.Break();
            PutIndent(Int64(_Members.size()));
        }
        _Sink.Put(&Bracket, 1);
    }
    void Leaf(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) {
        _Sink.Reading(HeadLocation->P);
        BeforeMember();
        _Sink.Put(HeadLocation->P, TailLocation->P - HeadLocation->P);
    }
    void Literal(PyJSONLocation HeadLocation, TyJSONNodeType Type) {
        _Sink.Reading(HeadLocation->P);
        BeforeMember();
        _Sink.Put(JSONLiteralText(Type), JSONLiteralCount(Type));
    }

    TySink &_Sink;
    std::vector<char16_t> _Spaces;
    // Members written so far in each open array or object, outermost first.
    std::vector<Int64> _Members;
    // Set after a member's colon: its value follows on the same line.
    bool _MemberValue = false;
};

// One parse of Memory into Sink; false when the text is not well-formed.
template <class TySink> bool FormatInto(const Ref<IyJSONMemory> &Memory, TySink &Sink) {
    int32_t line = -1, linepos = -1;
    QString reason;
    const Ref<IyJSONParserListener> listener = New<CyJSONFormattingListener<TySink>>(Sink);
    return New<CyJSONParser>(New<CyJSONScanner>(Memory), listener)->Parse(line, linepos, reason);
}

// The second pass over a text the first found well-formed cannot fail but
// by a fault of this unit.
void SecondPassHeld(bool WellFormed) {
    if (!WellFormed)
        throw CyShouldNeverHappenException();
}

} // namespace

bool CyJSONFormatter::Format(const QString &JSON, const QString &NL, const Ref<IyOutputStream> &OutputStream) {
    const Ref<IyJSONMemory> memory = New<CyJSONSharedText>(JSON);
    // The first pass checks, so a text that is not well-formed leaves the
    // stream untouched; the second writes as it reads.
    TyJSONCountSink count;
    if (!FormatInto(memory, count))
        return false;
    TyJSONStreamSink sink(NL, OutputStream);
    SecondPassHeld(FormatInto(memory, sink));
    sink.Finish();
    return true;
}

bool CyJSONFormatter::FormatToString(const QString &JSON, const QString &NL, QString &Formatted) {
    const Ref<IyJSONMemory> memory = New<CyJSONSharedText>(JSON);
    // The first pass checks and measures, so the result is made once, at
    // its length, and only for a well-formed text.
    TyJSONCountSink count{0, NL.size()};
    if (!FormatInto(memory, count))
        return false;
    QString formatted(qsizetype(count.Count), Qt::Uninitialized);
    TyJSONStringSink sink{reinterpret_cast<char16_t *>(formatted.data()), NL};
    SecondPassHeld(FormatInto(memory, sink));
    SecondPassHeld(sink.P == reinterpret_cast<const char16_t *>(formatted.constData()) + count.Count);
    Formatted = std::move(formatted);
    return true;
}

bool CyJSONFormatter::FormatToLines(QStringView JSON, IyJSONFormattedLines &Lines) {
    // One pass: the receiver drops what it got when the text turns out not
    // to be well-formed.
    TyJSONLinesSink sink(Lines, JSON.utf16());
    bool wellFormed = false;
    try {
        wellFormed = FormatInto(New<CyJSONTextView>(JSON), sink);
        if (wellFormed)
            sink.Finish();
    } catch (const TyJSONLinesFailed &) {
        std::rethrow_exception(sink.Failure);
    }
    return wellFormed;
}

Ref<IyJSONFormatter> JSONFormatter() {
    static const Ref<IyJSONFormatter> formatter = New<CyJSONFormatter>();
    return formatter;
}
