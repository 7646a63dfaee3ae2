#pragma once
// The XML pretty printer. The reader replays the editor's tokenizer over the
// line records and builds a light node tree whose character runs point into
// the line texts; the writer walks the tree and writes indented XML as
// UTF-16LE to a byte queue. The editor is never changed here.

#include "Collections/Quintle_y.h"
#include "Collections/Quintle_y_String.h"
#include "IO/FIFO_y.h"
#include "Text/TextList_xI.h"
#include "Text/XMLFormattingOptions_y.h"
#include "XML/XMLParser_xI.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

enum class TyXMLDOMNodeType : uint8_t {
    ntCDATA,
    ntComment,
    ntDoctype,
    ntElement,
    ntPI,
    ntRefChar,
    ntRefEntity,
    ntText,
    ntXML,
    ntXMLModel,
    ntXMLStylesheet
};

// Characters of one text line, in the line's own storage: UTF-16 units, or
// one byte per character (Narrow); no pointer while the run is empty.
struct TyText {
    const void *P = nullptr;
    int32_t Count = 0;
    bool Narrow = false;

    QString getAsString() const {
        return Narrow ? QString::fromLatin1(static_cast<const char *>(P), Count)
                      : QString::fromUtf16(static_cast<const char16_t *>(P), Count);
    }
};

// One attribute as the formatter lays it out (name, "=", quoted value, a CR LF
// where the value goes on to the next line): its characters lie in the
// tree's attribute text. Named apart from the iterator's attribute record,
// which is another type of the same program.
struct TyFormatterAttribute {
    Int64 First = 0;
    int32_t Count = 0;
    bool Newline = false;
    bool XSISchemaLocation = false;
};

// How an element without content was closed in the input.
enum class TyXMLDOMCloseSlash : uint8_t { csNone, csSlash, csSpaceSlash };

struct TyXMLDOMNode;
using PyXMLDOMNode = TyXMLDOMNode *;

// A node's runs and attributes are ranges of the tree's lists: a node gets
// them only while it is the newest node, so each node's lie together. The
// name is a run of its line.
struct TyXMLDOMNode {
    PyXMLDOMNode FirstChild = nullptr;
    PyXMLDOMNode NextSibling = nullptr;
    TyText Name;
    TyXMLDOMNodeType Type_ = TyXMLDOMNodeType::ntElement;
    TyXMLDOMCloseSlash CloseSlash = TyXMLDOMCloseSlash::csNone;
    bool HasText = false;
    bool PreserveText = false;
    int32_t TextCount = 0;
    int32_t AttributeCount = 0;
    Int64 FirstText = 0;
    Int64 FirstAttribute = 0;
};

// Blocks never reallocate (each is reserved to its full size before use), so
// node pointers stay valid while the tree grows; block k holds 2^(k+1) nodes.
// Runs and names point into the text list read, which must outlive the tree
// unchanged.
using TyArrayOfXMLDOMNode = std::vector<TyXMLDOMNode>;
struct TyArrayOfXMLDOMBlock : std::vector<TyArrayOfXMLDOMNode> {
    std::vector<TyText> Texts;
    std::vector<TyFormatterAttribute> Attributes;
    std::vector<char16_t> AttributeText;
    // The units of all lines read, breaks not counted.
    Int64 InputCount = 0;

    std::span<const TyText> getTexts(PyXMLDOMNode Node) const {
        return {Texts.data() + Node->FirstText, size_t(Node->TextCount)};
    }
    std::span<const TyFormatterAttribute> getAttributes(PyXMLDOMNode Node) const {
        return {Attributes.data() + Node->FirstAttribute, size_t(Node->AttributeCount)};
    }
    QStringView getAttributeText(const TyFormatterAttribute &Attribute) const {
        return {AttributeText.data() + Attribute.First, Attribute.Count};
    }
};
using PyXMLDOMTree = TyArrayOfXMLDOMBlock *;

// The input cannot be formatted without losing or inventing content (an end
// tag without a start tag, content outside the root, an unclosed element).
class CyXMLFormatterNotWellFormedException : public CyException {
public:
    CyXMLFormatterNotWellFormedException();
};

class IyXMLReader : public virtual IyObject {
public:
    virtual void Read(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser,
                      TyXMLFormattingOptions XMLFormattingOptions, TyXMLLayoutOptions XMLLayoutOptions,
                      const QStringList &WordsD, const QStringList &WordsP, TyArrayOfXMLDOMBlock &XMLDOMTree) = 0;
};

class CyXMLReader : public CyObject, public virtual IyXMLReader {
public:
    void Read(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser,
              TyXMLFormattingOptions XMLFormattingOptions, TyXMLLayoutOptions XMLLayoutOptions,
              const QStringList &WordsD, const QStringList &WordsP, TyArrayOfXMLDOMBlock &XMLDOMTree) override;
};

class IyXMLWriterOutputStream : public virtual IyObject {
public:
    virtual void Write(const QString &Format, const TyArgs &Args) = 0;
    virtual void Write(const QString &Text) = 0;
    virtual void Write(const char16_t *P, Int64 Count) = 0;
    // About Count more units are coming: room for them may be taken at once.
    virtual void Reserve(Int64 Count) = 0;
};

class CyXMLWriterOutputStream : public CyObject, public virtual IyXMLWriterOutputStream {
public:
    explicit CyXMLWriterOutputStream(const Ref<IyFIFO> &FIFO);
    void Write(const QString &Format, const TyArgs &Args) override;
    void Write(const QString &Text) override;
    void Write(const char16_t *P, Int64 Count) override;
    void Reserve(Int64 Count) override;

private:
    Ref<IyFIFO> _FIFO;
};

// Where a line the writer wrote starts or ends, as the tokenizer sees it:
// in document content; inside a start tag, after its name or a whole
// attribute; inside character data, blank so far or not.
enum class TyXMLFormattedState : uint8_t { fsContent, fsStartTag, fsTextBlank, fsText };

// The tokenizer's state words at such a place (at the end of a line that
// is not the document's last).
void XMLFormattedStateStacks(TyXMLFormattedState State, Int64 &StackG, Int64 &StackS);

// What the writer knows of one line it wrote. Known: from the tokenizer's
// state of Start, the line (not the document's last) gets these depth
// changes and ends in the state of End; a line the writer cannot vouch for
// is left to the tokenizer.
struct TyXMLFormattedLine {
    int32_t Delta = 0, DeltaMin = 0, DeltaMax = 0;
    bool Known = true;
    TyXMLFormattedState Start = TyXMLFormattedState::fsContent, End = TyXMLFormattedState::fsContent;
};

// What the writer knows of the lines it writes, when asked: the facts of
// each, and its units without the break, so that the output (these lines
// joined by CR LF) is cut into lines without a search for the breaks.
struct TyXMLFormattedLines {
    std::vector<TyXMLFormattedLine> Facts;
    std::vector<int32_t> Counts;
};

class IyXMLWriter : public virtual IyObject {
public:
    virtual void WriteDocument() = 0;
    virtual void WriteNode(PyXMLDOMNode XMLDOMNode, const QString &Indent) = 0;
};

class CyXMLWriter : public CyObject, public virtual IyXMLWriter {
public:
    CyXMLWriter(TyArrayOfXMLDOMBlock &XMLDOMTree, const QString &ExtraIndent,
                const Ref<IyXMLWriterOutputStream> &OutputStream, TyXMLFormattingOptions XMLFormattingOptions,
                TyXMLLayoutOptions XMLLayoutOptions, TyXMLFormattedLines *Lines = nullptr);
    void WriteDocument() override;
    void WriteNode(PyXMLDOMNode XMLDOMNode, const QString &Indent) override;

private:
    QString _ExtraIndent;
    Ref<IyXMLWriterOutputStream> _OutputStream;
    PyXMLDOMTree _XMLDOMTree;
    TyXMLFormattingOptions _XMLFormattingOptions;
    TyXMLLayoutOptions _XMLLayoutOptions;
    // The output gathers here and goes to the stream in large pieces.
    std::unique_ptr<char16_t[]> _Buffer;
    int32_t _BufferCount = 0;
    // The indent of the node being written is its first IndentCount units:
    // the indent given to WriteNode, then the extra indent once per level.
    std::u16string _Indents;
    // The facts of each line written, when asked for, and those of the line
    // being written; whether anything but markup came since its last item.
    TyXMLFormattedLines *_Lines;
    TyXMLFormattedLine _Line;
    // Character data came since the last markup (on this line or, still
    // open, on lines before): whether its depth step up is counted on an
    // earlier line, whether it holds anything but blanks, whether a
    // reference came in it on this line. And whether a start tag is open.
    bool _TextSinceItem = false;
    bool _TextUp = false;
    bool _TextNonBlank = false;
    bool _TextReference = false;
    bool _InStartTag = false;
    // Units handed to the stream so far, and where the line being written
    // starts in the output.
    Int64 _Written = 0;
    Int64 _LineStart = 0;

    Int64 Position() const { return _Written + _BufferCount; }
    void Break() {
        Put(u"\r\n", 2);
        EndLine(Position() - 2);
    }
    // The line written so far ends at End; the next starts where it ends.
    void EndLine(Int64 End);
    // Text that may hold line breaks of its own (a value over several lines).
    void PutBroken(QStringView Text) {
        Put(Text);
        if (_Lines)
            NoteBreaks(Text);
    }
    void NoteBreaks(QStringView Text);
    void NoteText() { _TextSinceItem = true; }
    void NoteUnknown() { _Line.Known = false; }
    void NoteUp() { _Line.DeltaMax = std::max(_Line.DeltaMax, ++_Line.Delta); }
    void NoteDown() { _Line.DeltaMin = std::min(_Line.DeltaMin, --_Line.Delta); }
    // Markup begins: the character data before it ends, a depth step up and
    // down of its own (the up counted already when it began on a line before).
    void NoteTextEnd() {
        if (_TextSinceItem) {
            if (!_TextUp)
                NoteUp();
            NoteDown();
        }
        _TextSinceItem = _TextUp = _TextNonBlank = _TextReference = false;
    }
    void NoteItem() {
        NoteTextEnd();
        NoteUp();
        NoteDown();
    }
    void NoteEndTag() {
        NoteTextEnd();
        NoteDown();
    }
    void NoteTextRun(const TyText &Text);

    void Put(const char16_t *P, Int64 Count);
    void Put(QStringView Text) { Put(Text.utf16(), Text.size()); }
    void Put(const uint8_t *P, Int64 Count);
    void Put(const TyText &Text);
    void Put(char16_t C);
    void PutLine(size_t IndentCount);
    void Flush();
    size_t Deeper(size_t IndentCount);
    void WriteAny(PyXMLDOMNode Node, size_t IndentCount);
    void WriteRuns(PyXMLDOMNode Node);
    void WriteBlankBreaks(PyXMLDOMNode Node);
    void WriteWords(PyXMLDOMNode Node, bool Inline, PyXMLDOMNode Next, size_t IndentCount);
    void WriteAttributes(PyXMLDOMNode Node, size_t InnerCount);
    void WriteElement(PyXMLDOMNode Node, size_t IndentCount);
    void WriteName(PyXMLDOMNode Node) { Put(Node->Name); }
};

class IyXMLFormatter : public virtual IyObject {
public:
    virtual void Format(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser,
                        const QString &ExtraIndent, const Ref<IyXMLWriterOutputStream> &OutputStream,
                        TyXMLFormattingOptions XMLFormattingOptions, TyXMLLayoutOptions XMLLayoutOptions,
                        const QStringList &WordsD, const QStringList &WordsP) = 0;
};

class CyXMLFormatter : public CyObject, public virtual IyXMLFormatter {
public:
    // The next Format also gives the facts of each line it writes.
    void setFormattedLines(TyXMLFormattedLines *Lines) { _Lines = Lines; }
    void Format(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser, const QString &ExtraIndent,
                const Ref<IyXMLWriterOutputStream> &OutputStream, TyXMLFormattingOptions XMLFormattingOptions,
                TyXMLLayoutOptions XMLLayoutOptions, const QStringList &WordsD, const QStringList &WordsP) override;

private:
    TyXMLFormattedLines *_Lines = nullptr;
};
