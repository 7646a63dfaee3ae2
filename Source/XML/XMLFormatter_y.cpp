/*
 * Reads XML line by line through a tokenizer into a tree of nodes, then writes the tree out again
 * with new breaks, indents and empty-element forms. CyXMLFormatter::Format runs both halves:
 * TyReading builds the tree, then CyXMLWriter walks it recursively into a buffer flushed to the
 * output stream. Names and text are runs pointing into the storage of the text list, so that list
 * must stay alive and unchanged until writing ends; attribute text is copied. Input refused as not
 * well-formed throws before the writer exists. Given a line list, the writer also records the
 * length and state of each output line.
 */
#include "XML/XMLFormatter_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Text/TextItems_xI.h"
#include "XML/XMLParser_xT.h"

#include <algorithm>
#include <array>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;
using NT = TyXMLDOMNodeType;
using FO = TyXMLFormattingOption;
using LO = TyXMLLayoutOption;

const ResourceString SNotWellFormed("XMLFormatter_y", "Cannot format document because it's not well-formed.");

// TyReading::Line joins the lines of an attribute value with the same two units that SplitForm
// splits on here, and EndLine steps over a break as two units, so a change to one needs a change
// to the others.
const QString CRLF = QStringLiteral("\r\n");

bool IsXMLWhitespace(char16_t C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; }
// Narrower than IsXMLWhitespace: WriteWords parts words with this test, so a CR or LF inside a run
// would count as part of a word.
bool IsBlankXMLFormatter(char16_t C) { return C == u' ' || C == u'\t'; }

bool IsReference(PyXMLDOMNode N) { return N->Type_ == NT::ntRefChar || N->Type_ == NT::ntRefEntity; }
bool IsContentText(PyXMLDOMNode N) { return N->Type_ == NT::ntText && N->HasText; }
// Not the negation of IsContentText, since both are false for a node that is not text.
bool IsBlankText(PyXMLDOMNode N) { return N->Type_ == NT::ntText && !N->HasText; }

// The unit at an index of a run.
char16_t UnitAt(const TyText &T, int32_t Index) {
    return T.Narrow ? char16_t(static_cast<const uint8_t *>(T.P)[Index]) : static_cast<const char16_t *>(T.P)[Index];
}

// The match is exact, so case matters. A narrow name is compared as Latin-1, one byte per
// character, so a name matches the same word however its line is stored.
bool NameIn(PyXMLDOMNode N, const QStringList &Words) {
    const TyText &name = N->Name;
    for (const QString &w : Words)
        if (name.Narrow ? QLatin1StringView(static_cast<const char *>(name.P), name.Count) == w
                        : QStringView(static_cast<const char16_t *>(name.P), name.Count) == w)
            return true;
    return false;
}

// Builds the tree; one instance per reading.
class TyReading {
public:
    TyReading(TyArrayOfXMLDOMBlock &Tree, const QStringList &WordsD, const QStringList &WordsP)
        : _Tree(Tree), _WordsD(WordsD), _WordsP(WordsP) {
        // The root stands for the document and holds no text. Allocate gives each node one run, so
        // both the count and the list entry are taken back here.
        _P = Allocate();
        _P->TextCount = 0;
        _Tree.Texts.pop_back();
    }

    template <class TyParser> void Line(TyParser &p, PxItem Item, int32_t j);
    // Content that formatting would drop or invent is refused here, before
    // anything is written.
    void Finish() {
        // An element still open after the last line had no end tag.
        if (!_Open.empty())
            throw CyXMLFormatterNotWellFormedException();
        // WriteDocument puts out nothing but breaks for text at the top level, so letters there
        // would vanish; whitespace and empty runs pass.
        for (PyXMLDOMNode n = _P->FirstChild; n; n = n->NextSibling)
            if (IsReference(n) || (n->Type_ == NT::ntText && !HoldsOnlyWhitespace(n)))
                throw CyXMLFormatterNotWellFormedException();
    }

private:
    TyArrayOfXMLDOMBlock &_Tree;
    // Names in _WordsP switch preserving on for an element and names in _WordsD switch it off;
    // ElementOpen applies them in that order.
    const QStringList &_WordsD, &_WordsP;
    // _P is the node that receives new children. _C is the node still being read, and null between
    // nodes.
    PyXMLDOMNode _P = nullptr, _C = nullptr;
    // The line on which the latest tag name or attribute value ended.
    int32_t _LastLine = 0;
    // Set at each attribute name: whether the value that follows belongs to xml:space.
    bool _XmlSpace = false;

    bool HoldsOnlyWhitespace(PyXMLDOMNode N) const {
        for (const TyText &t : _Tree.getTexts(N))
            for (int32_t k = 0; k < t.Count; ++k)
                if (!IsXMLWhitespace(UnitAt(t, k)))
                    return false;
        return true;
    }

    // The line being read: its units as the tokenizer reads them (widened
    // into a buffer when the line holds one byte per character) and its own
    // storage, where the runs point.
    TyLineUnits _Units;
    const char16_t *_Line = u"";
    const uint8_t *_NarrowLine = nullptr;

    // Turns a token's position into a run that outlasts the line. For a narrow line the token lies
    // in the widened buffer, so its offset is carried over to the stored bytes: a token at unit 5
    // gives a run starting at byte 5.
    TyText Run(const char16_t *Text, int32_t Count) const {
        if (_NarrowLine)
            return {_NarrowLine + (Text - _Line), Count, true};
        return {Text, Count, false};
    }

    // The open elements above _P: each with the last child it had.
    struct TyOpen {
        PyXMLDOMNode Node, Last;
    };
    std::vector<TyOpen> _Open;
    // The latest child of _P, or null while it has none; NewChild links the next sibling to it.
    PyXMLDOMNode _Last = nullptr;

    // Nodes are linked by plain pointers, so a block may not grow beyond its reserved size. A full
    // block is left as it is and another of twice the capacity is added: 2 nodes, then 4, then 8.
    // Runs and attributes are kept as indexes instead, because their lists do reallocate.
    PyXMLDOMNode Allocate() {
        if (_Tree.empty() || _Tree.back().size() == _Tree.back().capacity()) {
            const size_t size = _Tree.empty() ? 2 : _Tree.back().capacity() * 2;
            _Tree.emplace_back().reserve(size);
        }
        TyXMLDOMNode &n = _Tree.back().emplace_back();
        n.FirstText = Int64(_Tree.Texts.size());
        n.TextCount = 1;
        _Tree.Texts.emplace_back();
        n.FirstAttribute = Int64(_Tree.Attributes.size());
        return &n;
    }

    // Links the node behind the latest child and makes it the one being read. Its own children can
    // come only after _P has moved down to it, which happens when a start tag closes.
    void NewChild(NT Kind) {
        const PyXMLDOMNode n = Allocate();
        n->Type_ = Kind;
        if (_Last)
            _Last->NextSibling = n;
        else
            _P->FirstChild = n;
        _Last = n;
        _C = n;
    }

    // The current node is the newest one: its last run ends the list.
    void Append(const char16_t *Text, int32_t Count) {
        // Text arrived while no node was open to take it.
        if (!_C)
            throw CyXMLFormatterNotWellFormedException();
        TyText &run = _Tree.Texts.back();
        // The first token on a line fixes where the run starts and later tokens only lengthen it,
        // so the tokens of one node on one line must follow each other without a gap: "ab" and
        // then "cd" make one run of 4 units.
        if (run.Count == 0)
            run = Run(Text, 0);
        run.Count += Count;
    }

    // Likewise its last attribute ends the attribute list.
    void AppendToAttribute(const char16_t *Text, int32_t Count) {
        // Copied rather than pointed to, because a value may span several lines and is later
        // handled as one view.
        _Tree.AttributeText.insert(_Tree.AttributeText.end(), Text, Text + Count);
        _Tree.Attributes.back().Count += Count;
    }
    void AppendToAttribute(char16_t C) { AppendToAttribute(&C, 1); }

    // The opening and closing marks are not stored, since WriteAny puts them back itself;
    // everything between them goes into runs.
    void Delimited(NT Kind, int32_t Symbol, const char16_t *Text, int32_t Count) {
        if (Symbol == +S::OPEN)
            NewChild(Kind);
        else if (Symbol == +S::CLOSE)
            _C = nullptr;
        else
            Append(Text, Count);
    }

    void EndOfStartTag() {
        // Runs after all attributes have been read, so a name in _WordsD wins even over
        // xml:space="preserve".
        if (_C->PreserveText && NameIn(_C, _WordsD))
            _C->PreserveText = false;
    }

    void ElementOpen(int32_t Symbol, const char16_t *Text, int32_t Count, int32_t j, const char16_t *LineStart);
};

// Handles the tokens of a start tag. Whether text is preserved is settled in steps, the later
// overruling the earlier: the parent's setting, a name in _WordsP, an xml:space value, a name in
// _WordsD.
void TyReading::ElementOpen(int32_t Symbol, const char16_t *Text, int32_t Count, int32_t j, const char16_t *LineStart) {
    // Apart from the opening mark, each token here belongs to an element already being read.
    if (Symbol != +S::OPEN && (!_C || _C->Type_ != NT::ntElement))
        throw CyXMLFormatterNotWellFormedException();
    const QStringView token(Text, Count);
    switch (Symbol) {
    case +S::OPEN:
        NewChild(NT::ntElement);
        _C->PreserveText = _P->PreserveText;
        break;
    case +S::TAG:
        _C->Name = Run(Text, Count);
        if (!_C->PreserveText && !_WordsP.isEmpty() && NameIn(_C, _WordsP))
            _C->PreserveText = true;
        _LastLine = j;
        break;
    case +S::ATTRIBUTE_NAME:
        // The third value is true when the attribute starts on the line where the tag name or the
        // previous value ended. WriteAttributes keeps such an attribute on the current line when
        // attributes are not being formatted.
        _Tree.Attributes.push_back(
            {Int64(_Tree.AttributeText.size()), 0, _LastLine == j, token == u"xsi:schemaLocation"});
        ++_C->AttributeCount;
        AppendToAttribute(Text, Count);
        AppendToAttribute(u'=');
        _XmlSpace = token == u"xml:space";
        break;
    case +S::STRING1_V_OPEN:
    case +S::STRING1_V_CLOSE:
    case +S::STRING2_V_OPEN:
    case +S::STRING2_V_CLOSE:
        if (_C->AttributeCount == 0)
            throw CyXMLFormatterNotWellFormedException();
        // A value may end on a later line than it began, and the next attribute is judged against
        // the line of the closing quote.
        if (Symbol == +S::STRING1_V_CLOSE || Symbol == +S::STRING2_V_CLOSE)
            _LastLine = j;
        AppendToAttribute((Symbol == +S::STRING1_V_OPEN || Symbol == +S::STRING1_V_CLOSE) ? u'\'' : u'"');
        break;
    case +S::STRING1_V:
    case +S::STRING2_V:
        if (_C->AttributeCount == 0)
            throw CyXMLFormatterNotWellFormedException();
        AppendToAttribute(Text, Count);
        // Any value other than "preserve" switches preserving off, also when it came from the
        // parent or from _WordsP.
        if (_XmlSpace)
            _C->PreserveText = token == u"preserve";
        break;
    case +S::CLOSE:
        EndOfStartTag();
        // Saves the parent together with this element as its latest child, so that after the end
        // tag the next sibling is linked behind this element.
        _Open.push_back({_P, _C});
        _P = _C;
        _Last = nullptr;
        _C = nullptr;
        break;
    case +S::CLOSE_SLASH: {
        EndOfStartTag();
        // The comparison with the line start comes first, as there is no unit before it to look
        // at. A slash that opens a line counts as spaced.
        const bool spaced = Text == LineStart || Text[-1] == u' ';
        _C->CloseSlash = spaced ? TyXMLDOMCloseSlash::csSpaceSlash : TyXMLDOMCloseSlash::csSlash;
        // _P and _Last stay as they are: the element takes no children, and the next node becomes
        // its sibling.
        _C = nullptr;
        break;
    }
    default:
        break;
    }
}

// A template so that the program's own tokenizer, a final class, is called
// without a virtual call per token.
template <class TyParser> void TyReading::Line(TyParser &p, PxItem Item, int32_t j) {
    const TyTextUTF16 &units = Item->TextUTF16;
    const char16_t *const line = _Line = _Units.Set(units);
    // The widened units last only for the line being read, so runs refer to the stored bytes
    // through this pointer.
    _NarrowLine = units.getIsNarrow() ? static_cast<const uint8_t *>(units.getBlock()) : nullptr;
    _Tree.InputCount += units.Count;
    for (p.First(line, false, Item->getStackG(), Item->getStackS()); !p.getIsDone(); p.Next()) {
        const int32_t g = p.getGroup0();
        const int32_t s = p.getSymbol0();
        const char16_t *text = p.getText();
        const int32_t count = p.getCount();
        switch (g) {
        case +G::CDATA:
            Delimited(NT::ntCDATA, s, text, count);
            break;
        case +G::COMMENT:
            Delimited(NT::ntComment, s, text, count);
            break;
        case +G::DOCTYPE:
            Delimited(NT::ntDoctype, s, text, count);
            break;
        case +G::PI:
            Delimited(NT::ntPI, s, text, count);
            break;
        case +G::XML:
            Delimited(NT::ntXML, s, text, count);
            break;
        case +G::XMLModel:
            Delimited(NT::ntXMLModel, s, text, count);
            break;
        case +G::XMLStylesheet:
            Delimited(NT::ntXMLStylesheet, s, text, count);
            break;
        // These tokens lie inside a document type declaration, so their text is added to the node
        // already open; without one, Append throws.
        case +G::DT_DECL:
        case +G::DT_DECL_ATTLIST:
        case +G::DT_DECL_COMMENT:
        case +G::DT_DECL_CONDITIONAL:
        case +G::DT_DECL_ELEMENT:
        case +G::DT_DECL_ENTITY:
        case +G::DT_DECL_NOTATION:
            Append(text, count);
            break;
        case +G::REF_ENTITY:
            if (s == +S::OPEN)
                NewChild(NT::ntRefEntity);
            else if (s == +S::CLOSE)
                _C = nullptr;
            // A reference without its ";": the text after it would be read
            // into its name and the printer would invent the ";".
            else if ((s & ~XMLParserMissing) == +S::CLOSE)
                throw CyXMLFormatterNotWellFormedException();
            else if (s == +S::BODY)
                Append(text, count);
            break;
        case +G::TEXT:
            if (s == +S::BODY) {
                if (!_C)
                    NewChild(NT::ntText);
                // Assigned, not appended: the body token supplies the whole run for this line.
                _Tree.Texts.back() = Run(text, count);
            } else if ((s & ~XMLParserMissing) == +S::CLOSE) {
                if (!_C)
                    throw CyXMLFormatterNotWellFormedException();
                _C->HasText = p.getExtra0();
                _C = nullptr;
            }
            break;
        case +G::ELEMENT_OPEN:
            ElementOpen(s, text, count, j, line);
            break;
        case +G::ELEMENT_CLOSE:
            if (s == +S::CLOSE) {
                // An end tag without its start tag: nothing to close.
                if (_Open.empty())
                    throw CyXMLFormatterNotWellFormedException();
                // Goes back up to the parent and to the child after which its next one is linked.
                _P = _Open.back().Node;
                _Last = _Open.back().Last;
                _Open.pop_back();
                _C = nullptr;
            }
            break;
        default:
            throw CyShouldNeverHappenException();
        }
    }
    // A line that ends between two nodes still has a break to record, so a text node is made to
    // hold it.
    if (!_C)
        NewChild(NT::ntText);
    if (_C->Type_ == NT::ntElement) {
        // Inside a quoted value the break is part of the attribute and is kept in its text. Breaks
        // elsewhere in a start tag are not stored; only the same-line mark of each attribute
        // remembers them.
        const int32_t s = p.getSymbol0() & ~XMLParserMissing;
        if ((s == +S::STRING1_V || s == +S::STRING2_V) && _C->AttributeCount > 0)
            AppendToAttribute(u"\r\n", 2);
    } else {
        // Opens an empty run for the next line, so a node has one run more than the breaks it
        // spans. After "<a>", one blank line and "<b/>", the text between them has 3 runs.
        _Tree.Texts.emplace_back();
        ++_C->TextCount;
    }
}

// Splits at each line break, trims, indents the continuation lines deeper.
QString SplitForm(const QString &Text, QStringView Inner, const QString &ExtraIndent) {
    // With an inner indent of 2 and an extra indent of 2, the first part is indented by 2 blanks
    // and each later one by 4. Blanks around the old breaks are trimmed first, so formatting again
    // does not deepen them.
    const QStringList parts = Text.split(CRLF);
    QStringList lines;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        QStringView v(parts[k]);
        while (!v.isEmpty() && IsXMLWhitespace(v.front().unicode()))
            v = v.mid(1);
        while (!v.isEmpty() && IsXMLWhitespace(v.back().unicode()))
            v.chop(1);
        lines << (k == 0 ? Inner.toString() : Inner.toString() + ExtraIndent) + v.toString();
    }
    return lines.join(CRLF);
}

// An attribute the line scan reads as the tokenizer does: name="value" or
// name='value', on one line, without a "<" or a 0 unit. Every unit it
// refuses lies at or below "<", so most units cost one comparison.
bool IsPlainAttribute(QStringView Text) {
    const char16_t *const p = Text.utf16();
    const qsizetype n = Text.size();
    const auto bad = [](char16_t c) { return c == u'<' || c == u'\r' || c == u'\n' || c == 0; };
    qsizetype equals = 0;
    for (; equals < n && p[equals] != u'='; ++equals)
        if (p[equals] <= u'<' && bad(p[equals]))
            return false;
    // The shortest form accepted is a name, "=" and two quotes: a="" has its "=" at 1 and 4 units,
    // just enough. Without any "=" the index equals n, so this test refuses it too.
    if (equals == 0 || n < equals + 3)
        return false;
    const char16_t quote = p[equals + 1];
    if ((quote != u'"' && quote != u'\'') || p[n - 1] != quote)
        return false;
    // The quote that closes the value may not occur within it; the other kind may.
    for (qsizetype k = equals + 2; k < n - 1; ++k)
        if (p[k] <= u'<' && (p[k] == quote || bad(p[k])))
            return false;
    return true;
}

// Units the writer gathers before it hands them to the stream.
constexpr int32_t WriterBufferUnits = 1 << 15;
} // namespace

CyXMLFormatterNotWellFormedException::CyXMLFormatterNotWellFormedException() : CyException(SNotWellFormed.get()) {}

void CyXMLReader::Read(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser, TyXMLFormattingOptions,
                       TyXMLLayoutOptions, const QStringList &WordsD, const QStringList &WordsP,
                       TyArrayOfXMLDOMBlock &XMLDOMTree) {
    TyReading reading(XMLDOMTree, WordsD, WordsP);
    // The list counts from 1, and so do the line numbers given to TyReading::Line.
    const Int64 count = TextList->getCount();
    // Most lines hold a few runs; a document of long lines grows the list.
    XMLDOMTree.Texts.reserve(size_t(count) * 4);
    // Both loops do the same work; the first binds to the concrete tokenizer type so that its
    // calls can be resolved when compiling.
    if (TxXMLParser *const own = dynamic_cast<TxXMLParser *>(XMLParser.get()))
        for (Int64 j = 1; j <= count; ++j)
            reading.Line(*own, TextList->getItems(j), int32_t(j));
    else
        for (Int64 j = 1; j <= count; ++j)
            reading.Line(*XMLParser, TextList->getItems(j), int32_t(j));
    reading.Finish();
}

CyXMLWriterOutputStream::CyXMLWriterOutputStream(const Ref<IyFIFO> &FIFO) : _FIFO(FIFO) {}

void CyXMLWriterOutputStream::Write(const QString &Format, const TyArgs &Args) { Write(yString::Format(Format, Args)); }

void CyXMLWriterOutputStream::Write(const QString &Text) {
    Write(reinterpret_cast<const char16_t *>(Text.constData()), Text.size());
}

// Writes into room claimed ahead, doubling it when it runs out: the queue's
// own Write would size its block to each write anew.
void CyXMLWriterOutputStream::Write(const char16_t *P, Int64 Count) {
    if (Count <= 0)
        return;
    const Int64 bytes = 2 * Count;
    // Claims at least as much as is already queued, so the room grows in proportion and many small
    // writes do not each cause a claim.
    if (_FIFO->getWriterCount() < bytes)
        _FIFO->ClaimForWriter(std::max(bytes, _FIFO->getReaderCount() + _FIFO->getHeaderCount()));
    std::memcpy(_FIFO->getWriterP(), P, size_t(bytes));
    _FIFO->SkipWriter(bytes);
}

void CyXMLWriterOutputStream::Reserve(Int64 Count) {
    if (Count > 0 && _FIFO->getWriterCount() < 2 * Count)
        _FIFO->ClaimForWriter(2 * Count);
}

CyXMLWriter::CyXMLWriter(TyArrayOfXMLDOMBlock &XMLDOMTree, const QString &ExtraIndent,
                         const Ref<IyXMLWriterOutputStream> &OutputStream, TyXMLFormattingOptions XMLFormattingOptions,
                         TyXMLLayoutOptions XMLLayoutOptions, TyXMLFormattedLines *Lines)
    : _ExtraIndent(ExtraIndent), _OutputStream(OutputStream), _XMLDOMTree(&XMLDOMTree),
      _XMLFormattingOptions(XMLFormattingOptions), _XMLLayoutOptions(XMLLayoutOptions),
      _Buffer(new char16_t[WriterBufferUnits]), _Lines(Lines) {}

// Closes the record of the current output line, which ends before position End, and starts the
// next one. The state at the end of a line becomes the start state of the following line, so this
// must run once per break, in order of output.
void CyXMLWriter::EndLine(Int64 End) {
    if (_Lines) {
        if (_InStartTag) {
            _Line.End = TyXMLFormattedState::fsStartTag;
        } else if (_TextSinceItem) {
            // Character data goes on over the break: its step up is on this
            // line. A reference in it the tokenizer may end it at.
            if (_TextReference)
                NoteUnknown();
            if (!_TextUp)
                NoteUp();
            _TextUp = true;
            _Line.End = _TextNonBlank ? TyXMLFormattedState::fsText : TyXMLFormattedState::fsTextBlank;
        } else {
            _Line.End = TyXMLFormattedState::fsContent;
        }
        _Lines->Facts.push_back(_Line);
        _Lines->Counts.push_back(int32_t(End - _LineStart));
        // The next line starts after the CR and LF, which are not counted in the length of either
        // line.
        _LineStart = End + 2;
    }
    const TyXMLFormattedState start = _Line.End;
    _Line = {};
    _Line.Start = start;
    _TextReference = false;
}

// The lines text with breaks of its own touches are left to the tokenizer.
void CyXMLWriter::NoteBreaks(QStringView Text) {
    bool broken = false;
    // The text is written: it ends at the position.
    const Int64 start = Position() - Text.size();
    // For text starting at position 100 with its LF at index 11, the CR stands at 110. The line
    // therefore ends at 110 and the next one starts at 112.
    for (qsizetype k = 0; k < Text.size(); ++k)
        if (Text[k] == u'\n') {
            NoteUnknown();
            // The break is CR LF.
            EndLine(start + k - 1);
            broken = true;
        }
    // The part after the last break belongs to the same text, and EndLine has just cleared the
    // marks for that line.
    if (broken)
        NoteUnknown();
}

// Character data: a reference in it must end in ";" within the run, as the
// line scan reads it; any other "&" the tokenizer reads in ways of its own,
// so such a line is left to it.
void CyXMLWriter::NoteTextRun(const TyText &Text) {
    if (Text.Count == 0)
        return;
    NoteText();
    if (!_Lines)
        return;
    // Stops at the first unit that is not whitespace; once set, the flag also spares later runs
    // the search.
    for (int32_t k = 0; !_TextNonBlank && k < Text.Count; ++k)
        _TextNonBlank = !IsXMLWhitespace(UnitAt(Text, k));
    // "a &amp; b" passes. "a & b" fails at the blank after "&", and "&amp" fails because the run
    // ends before a ";".
    const auto plain = [](const auto *p, const auto *const end) {
        for (; p < end; ++p) {
            if (*p != u'&')
                continue;
            for (++p; p < end && *p != u';'; ++p)
                if (*p == u'<' || *p == u'&' || *p == 0 || IsXMLWhitespace(*p))
                    return false;
            if (p == end)
                return false;
        }
        return true;
    };
    if (Text.Narrow) {
        const auto *const p = static_cast<const uint8_t *>(Text.P);
        // Jumps straight to the first "&"; a run without one needs no further check.
        const void *const amp = std::memchr(p, '&', size_t(Text.Count));
        if (amp && !plain(static_cast<const uint8_t *>(amp), p + Text.Count))
            NoteUnknown();
    } else if (const auto *const p = static_cast<const char16_t *>(Text.P); !plain(p, p + Text.Count)) {
        NoteUnknown();
    }
}

void CyXMLWriter::Flush() {
    if (_BufferCount > 0)
        _OutputStream->Write(_Buffer.get(), _BufferCount);
    // Units that have left the buffer are counted here, and the fill level restarts at 0, so line
    // positions keep counting over the whole output.
    _Written += _BufferCount;
    _BufferCount = 0;
}

void CyXMLWriter::Put(const char16_t *P, Int64 Count) {
    // An empty run has no pointer.
    if (Count <= 0)
        return;
    if (Count > WriterBufferUnits - _BufferCount) {
        // The buffered units must go out first, or a long run sent directly to the stream would
        // overtake them.
        Flush();
        if (Count >= WriterBufferUnits) {
            _Written += Count;
            return _OutputStream->Write(P, Count);
        }
    }
    std::memcpy(_Buffer.get() + _BufferCount, P, size_t(Count) * 2);
    _BufferCount += int32_t(Count);
}

// Widens narrow text straight into the buffer, filling it piece by piece, so a run longer than the
// buffer needs no special case.
void CyXMLWriter::Put(const uint8_t *P, Int64 Count) {
    while (Count > 0) {
        if (_BufferCount == WriterBufferUnits)
            Flush();
        const int32_t n = int32_t(std::min<Int64>(Count, WriterBufferUnits - _BufferCount));
        char16_t *const to = _Buffer.get() + _BufferCount;
        int32_t k = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        // Interleaving with zero bytes turns 16 bytes into 16 units of two bytes, written as two
        // halves of 8. The condition keeps both the read and the write within n; the loop below
        // handles up to 15 units left over.
        for (; k + 16 <= n; k += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + k));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to + k), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to + k + 8), _mm_unpackhi_epi8(bytes, zero));
        }
#endif
        for (; k < n; ++k)
            to[k] = P[k];
        _BufferCount += n;
        P += n;
        Count -= n;
    }
}

void CyXMLWriter::Put(const TyText &Text) {
    if (Text.Narrow)
        Put(static_cast<const uint8_t *>(Text.P), Text.Count);
    else
        Put(static_cast<const char16_t *>(Text.P), Text.Count);
}

void CyXMLWriter::Put(char16_t C) {
    if (_BufferCount == WriterBufferUnits)
        Flush();
    _Buffer[_BufferCount++] = C;
}

// A line break and the indent of that many units.
void CyXMLWriter::PutLine(size_t IndentCount) {
    Break();
    Put(_Indents.data(), Int64(IndentCount));
    // An indent is blank character data to the record of the new line; a break with no indent adds
    // none.
    if (IndentCount > 0)
        NoteText();
}

// All indents are prefixes of the one string _Indents, so depth is passed on as a length. With an
// extra indent of 2, a length of 4 gives 6, and the string grows only when a depth is reached for
// the first time.
size_t CyXMLWriter::Deeper(size_t IndentCount) {
    const size_t inner = IndentCount + size_t(_ExtraIndent.size());
    if (_Indents.size() < inner)
        _Indents.append(reinterpret_cast<const char16_t *>(_ExtraIndent.constData()), size_t(_ExtraIndent.size()));
    return inner;
}

// Markup over several lines leaves each of them to the tokenizer; character
// data over lines is noted run by run.
void CyXMLWriter::WriteRuns(PyXMLDOMNode Node) {
    const bool text = Node->Type_ == NT::ntText;
    bool first = true;
    for (const TyText &t : _XMLDOMTree->getTexts(Node)) {
        if (!first) {
            // Marked on both sides of the break, because Break closes the record of one line and
            // starts a new one.
            if (!text)
                NoteUnknown();
            Break();
            if (!text)
                NoteUnknown();
        }
        first = false;
        if (text)
            NoteTextRun(t);
        Put(t);
    }
}

// One line break for each blank line the text spans, unless they are dropped.
void CyXMLWriter::WriteBlankBreaks(PyXMLDOMNode Node) {
    if (_XMLFormattingOptions.contains(FO::xfoRemoveWhitespaceOnlyLines))
        return;
    // Starts at 2 because a text with 2 runs spans one break, which the caller writes itself. With
    // 3 runs there is one blank line, and one extra break is written.
    for (int32_t k = 2; k < Node->TextCount; ++k)
        Break();
}

// Text with its blanks collapsed: the words of each run one blank apart, the
// runs one blank apart. A blank (or an empty run) at either end becomes, in
// line, one blank; otherwise a break to the inner indent, and after the last
// child to the element's own.
void CyXMLWriter::WriteWords(PyXMLDOMNode Node, bool Inline, PyXMLDOMNode Next, size_t IndentCount) {
    const std::span<const TyText> runs = _XMLDOMTree->getTexts(Node);
    // Needs at least one run, which every text node gets from Allocate.
    const TyText &first = runs.front(), &last = runs.back();
    const bool lead = first.Count == 0 || IsBlankXMLFormatter(UnitAt(first, 0));
    const bool trail = last.Count == 0 || IsBlankXMLFormatter(UnitAt(last, last.Count - 1));
    const size_t inner = Inline ? 0 : Deeper(IndentCount);
    if (lead) {
        if (Inline)
            Put(u' ');
        else
            PutLine(inner);
    }
    // The words of all runs end up on one output line, so the runs are noted together before any
    // is written.
    for (const TyText &t : runs)
        NoteTextRun(t);
    // Remembers across runs that a word has been written, so that a single blank replaces the
    // break between two runs. Inline, the runs "  a  b" and "c " become " a b c ".
    bool any = false;
    const auto words = [&](const auto *p, const auto *const end) {
        bool started = false;
        while (p < end) {
            while (p < end && IsBlankXMLFormatter(*p))
                ++p;
            if (p == end)
                break;
            const auto *const word = p;
            while (p < end && !IsBlankXMLFormatter(*p))
                ++p;
            if (started || any)
                Put(u' ');
            started = true;
            Put(word, p - word);
        }
        any = any || started;
    };
    for (const TyText &t : runs) {
        if (t.Narrow)
            words(static_cast<const uint8_t *>(t.P), static_cast<const uint8_t *>(t.P) + t.Count);
        else
            words(static_cast<const char16_t *>(t.P), static_cast<const char16_t *>(t.P) + t.Count);
    }
    if (trail) {
        if (Inline) {
            Put(u' ');
            NoteText();
        } else {
            // After the last child the end tag follows, which stands at the element's own depth.
            PutLine(Next ? inner : IndentCount);
        }
    }
}

void CyXMLWriter::WriteDocument() {
    PyXMLDOMNode n = _XMLDOMTree->front().front().FirstChild;
    // Leading text at the top level would otherwise put a break before the first item.
    if (_XMLFormattingOptions.contains(FO::xfoRemoveWhitespaceOnlyLines))
        while (n && n->Type_ == NT::ntText)
            n = n->NextSibling;
    _Indents.clear();
    // The output is about as long as the input; a deeper layout adds a little.
    _OutputStream->Reserve(_XMLDOMTree->InputCount + _XMLDOMTree->InputCount / 8);
    for (bool first = true; n; n = n->NextSibling, first = false) {
        if (n->Type_ == NT::ntText) {
            WriteBlankBreaks(n);
            continue;
        }
        // One break parts neighbouring items; a text between them adds breaks only for its blank
        // lines. A leading text clears first as well, so the item after it still gets its break.
        if (!first)
            Break();
        WriteAny(n, 0);
    }
    // The last line has no break after it, so its record is closed here.
    EndLine(Position());
    Flush();
}

// Indent is the depth at which the node stands. It is not written before the node, only used for
// the lines that follow inside it.
void CyXMLWriter::WriteNode(PyXMLDOMNode XMLDOMNode, const QString &Indent) {
    _Indents.assign(reinterpret_cast<const char16_t *>(Indent.constData()), size_t(Indent.size()));
    WriteAny(XMLDOMNode, _Indents.size());
    Flush();
}

void CyXMLWriter::WriteAny(PyXMLDOMNode Node, size_t IndentCount) {
    const auto around = [&](QStringView Open, QStringView Close) {
        Put(Open);
        WriteRuns(Node);
        Put(Close);
    };
    // Declarations and instructions of "xml..." targets have groups of their
    // own: the tokenizer reads their lines.
    const auto instruction = [&] {
        const TyText &target = _XMLDOMTree->getTexts(Node).front();
        if (_Lines && (Node->Type_ != NT::ntPI || (target.Count >= 3 && UnitAt(target, 0) == u'x' &&
                                                   UnitAt(target, 1) == u'm' && UnitAt(target, 2) == u'l')))
            NoteUnknown();
        around(u"<?", u"?>");
        NoteItem();
    };
    // A reference is character data to the depth count; one that is not a
    // plain name the tokenizer reads in ways of its own.
    const auto reference = [&](QStringView Open) {
        around(Open, u";");
        NoteText();
        // The reference flag lets EndLine mark the line as unknown when the character data runs on
        // over the break.
        _TextNonBlank = _TextReference = true;
        if (!_Lines)
            return;
        const std::span<const TyText> runs = _XMLDOMTree->getTexts(Node);
        // A name spread over several runs contains line breaks, so only a single run that is not
        // empty can be plain.
        bool plain = runs.size() == 1 && runs.front().Count > 0;
        for (int32_t k = 0; plain && k < runs.front().Count; ++k) {
            const char16_t c = UnitAt(runs.front(), k);
            plain = !IsXMLWhitespace(c) && c != u'&' && c != u';' && c != u'<' && c != 0;
        }
        if (!plain)
            NoteUnknown();
    };
    switch (Node->Type_) {
    case NT::ntCDATA:
        around(u"<![CDATA[", u"]]>");
        NoteItem();
        break;
    case NT::ntComment:
        around(u"<!--", u"-->");
        NoteItem();
        break;
    case NT::ntDoctype:
        NoteUnknown();
        around(u"<!DOCTYPE", u">");
        NoteUnknown();
        break;
    case NT::ntPI:
    case NT::ntXML:
    case NT::ntXMLModel:
    case NT::ntXMLStylesheet:
        instruction();
        break;
    case NT::ntRefChar:
        reference(u"&#");
        break;
    case NT::ntRefEntity:
        reference(u"&");
        break;
    case NT::ntText:
        WriteRuns(Node);
        break;
    case NT::ntElement:
        WriteElement(Node, IndentCount);
        break;
    default:
        throw CyShouldNeverHappenException();
    }
}

void CyXMLWriter::WriteAttributes(PyXMLDOMNode Node, size_t InnerCount) {
    const bool format = _XMLFormattingOptions.contains(FO::xfoFormatAttributes);
    const bool inlined = format && _XMLLayoutOptions.contains(LO::xloAttributesInline);
    for (const TyFormatterAttribute &a : _XMLDOMTree->getAttributes(Node)) {
        const QStringView text = _XMLDOMTree->getAttributeText(a);
        // With attribute formatting off, attributes that shared a line still do, and those that
        // began a new line do so again, at the inner indent.
        if (inlined || (!format && a.Newline)) {
            Put(u' ');
            // A plain attribute has no line break of its own.
            if (_Lines && !IsPlainAttribute(text)) {
                NoteUnknown();
                PutBroken(text);
            } else {
                Put(text);
            }
        } else if (!a.XSISchemaLocation && (!_Lines || IsPlainAttribute(text))) {
            // The tag goes on to the next line, inside it.
            Break();
            Put(_Indents.data(), Int64(InnerCount));
            Put(text);
        } else {
            // The tokenizer reads the lines of an attribute with breaks.
            NoteUnknown();
            Break();
            NoteUnknown();
            if (a.XSISchemaLocation) {
                // Only an xsi:schemaLocation that starts a line of its own is split and indented
                // anew; other values keep their breaks and blanks.
                PutBroken(
                    SplitForm(text.toString(), QStringView(_Indents.data(), qsizetype(InnerCount)), _ExtraIndent));
            } else {
                Put(_Indents.data(), Int64(InnerCount));
                PutBroken(text);
            }
        }
    }
}

void CyXMLWriter::WriteElement(PyXMLDOMNode Node, size_t IndentCount) {
    const size_t inner = Deeper(IndentCount);
    const auto startTag = [&] {
        // Character data before the tag is closed off before the step up for the element is
        // recorded.
        NoteTextEnd();
        NoteUp();
        _InStartTag = true;
        Put(u'<');
        WriteName(Node);
        WriteAttributes(Node, inner);
    };
    const auto endTag = [&] {
        Put(u"</", 2);
        WriteName(Node);
        Put(u'>');
        NoteEndTag();
    };
    const auto startTagEnd = [&] {
        Put(u'>');
        _InStartTag = false;
    };
    // The single child, or null when there is none or more than one.
    const PyXMLDOMNode only = Node->FirstChild && !Node->FirstChild->NextSibling ? Node->FirstChild : nullptr;
    if (!Node->FirstChild ||
        (_XMLFormattingOptions.contains(FO::xfoClearWhitespaceOnlyElements) && only && IsBlankText(only))) {
        // An empty ending means that start and end tag are both written in full. That is the case
        // with xloEmptyElementExpand, for an element that had both tags in the input, and for one
        // whose blank text is cleared here without xfoFormatEmptyElements.
        QStringView ending;
        if (_XMLFormattingOptions.contains(FO::xfoFormatEmptyElements)) {
            if (!_XMLLayoutOptions.contains(LO::xloEmptyElementExpand))
                ending = _XMLLayoutOptions.contains(LO::xloEmptyElementAddSpaceBeforeSlash) ? u" />" : u"/>";
        } else if (!Node->FirstChild) {
            if (Node->CloseSlash == TyXMLDOMCloseSlash::csSlash)
                ending = u"/>";
            else if (Node->CloseSlash == TyXMLDOMCloseSlash::csSpaceSlash)
                ending = u" />";
        }
        startTag();
        if (!ending.isEmpty()) {
            Put(ending);
            _InStartTag = false;
            // No end tag follows, so the step down that matches the NoteUp of startTag is recorded
            // here.
            return NoteDown();
        }
        startTagEnd();
        return endTag();
    }

    // Looks at direct children only; a nested element decides about its own layout when it is
    // written.
    bool hasContent = false;
    for (PyXMLDOMNode x = Node->FirstChild; x && !hasContent; x = x->NextSibling)
        hasContent = IsReference(x) || IsContentText(x);
    startTag();
    startTagEnd();

    // Here blanks may carry meaning, so no break or indent is added between the children. The
    // inner depth is still passed on, because a child element may lay out its attributes or its
    // own children.
    if ((Node->PreserveText && _XMLLayoutOptions.contains(LO::xloPreserveVerbatim)) ||
        (hasContent && !_XMLFormattingOptions.contains(FO::xfoFormatText))) {
        for (PyXMLDOMNode x = Node->FirstChild; x; x = x->NextSibling)
            WriteAny(x, inner);
        return endTag();
    }

    if (hasContent && _XMLLayoutOptions.contains(LO::xloTextInline)) {
        for (PyXMLDOMNode x = Node->FirstChild; x; x = x->NextSibling) {
            // A blank text becomes one blank, whatever blanks or breaks it held.
            if (IsBlankText(x)) {
                Put(u' ');
                NoteText();
            } else if (IsContentText(x)) {
                WriteWords(x, true, x->NextSibling, IndentCount);
            } else {
                WriteAny(x, inner);
            }
        }
        return endTag();
    }

    const PyXMLDOMNode first = Node->FirstChild;
    // Text and references bring their own spacing, and a comment directly behind the start tag
    // stays on that line.
    if (first->Type_ != NT::ntComment && !IsReference(first) && first->Type_ != NT::ntText)
        PutLine(inner);
    for (PyXMLDOMNode x = first; x; x = x->NextSibling) {
        const PyXMLDOMNode s = x->NextSibling;
        if (IsReference(x)) {
            WriteAny(x, inner);
        } else if (x->Type_ != NT::ntText) {
            WriteAny(x, inner);
            if (!s)
                PutLine(IndentCount);
            else if (s->Type_ == NT::ntComment) {
                // A comment directly behind an element stays on the element's line, while behind
                // any other item it gets its own.
                if (x->Type_ != NT::ntElement)
                    PutLine(inner);
            } else if (!IsReference(s) && s->Type_ != NT::ntText) {
                PutLine(inner);
            }
        } else if (x->HasText) {
            WriteWords(x, false, s, IndentCount);
        } else {
            // Breaks for blank lines come first; the break that places the next item or the end
            // tag is added below.
            WriteBlankBreaks(x);
            if (!s)
                PutLine(IndentCount);
            else if (s->Type_ == NT::ntComment && x->TextCount == 1) {
                WriteRuns(x);
            } else {
                PutLine(inner);
            }
        }
    }
    endTag();
}

void CyXMLFormatter::Format(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser,
                            const QString &ExtraIndent, const Ref<IyXMLWriterOutputStream> &OutputStream,
                            TyXMLFormattingOptions XMLFormattingOptions, TyXMLLayoutOptions XMLLayoutOptions,
                            const QStringList &WordsD, const QStringList &WordsP) {
    // Must outlive the writer, which keeps a pointer to it.
    TyArrayOfXMLDOMBlock tree;
    New<CyXMLReader>()->Read(TextList, XMLParser, XMLFormattingOptions, XMLLayoutOptions, WordsD, WordsP, tree);
    // Without a line list the writer skips the records, so the counting costs nothing extra there.
    if (_Lines) {
        _Lines->Facts.clear();
        _Lines->Counts.clear();
        // A line of the output is a few dozen units long.
        _Lines->Facts.reserve(size_t(tree.InputCount / 24));
        _Lines->Counts.reserve(size_t(tree.InputCount / 24));
    }
    New<CyXMLWriter>(tree, ExtraIndent, OutputStream, XMLFormattingOptions, XMLLayoutOptions, _Lines)->WriteDocument();
}

void XMLFormattedStateStacks(TyXMLFormattedState State, Int64 &StackG, Int64 &StackS) {
    // Read off the tokenizer at the end of a line that leaves it there.
    static const std::array<std::array<Int64, 2>, 4> stacks = [] {
        std::array<std::array<Int64, 2>, 4> all{};
        const Ref<TxXMLParser> parser = New<TxXMLParser>();
        // The order must match the values of TyXMLFormattedState, since State is the index below:
        // after nothing, inside a start tag, after blank text, after other text.
        const char16_t *const lines[] = {u"", u"<a", u" ", u"a"};
        for (size_t k = 0; k < all.size(); ++k) {
            // Each sample starts from the document's initial stacks, so that no sample affects the
            // next.
            Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
            int32_t delta = 0, deltaMin = 0, deltaMax = 0;
            parser->ScanUntilEOL(lines[k], false, delta, deltaMin, deltaMax, g, s);
            all[k] = {g, s};
        }
        return all;
    }();
    // The table is built on the first call and only read afterwards. State must be one of the four
    // values it covers, as the index is not checked.
    StackG = stacks[size_t(State)][0];
    StackS = stacks[size_t(State)][1];
}
