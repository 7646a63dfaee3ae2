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

// What the writer knows of one line it wrote. Known: the line holds only
// whole markup and ends right after it, so that from the document-content
// state the tokenizer gives it these depth changes and ends in that state
// again; a line the writer cannot vouch for is left to the tokenizer.
struct TyXMLFormattedLine {
    int32_t Delta = 0, DeltaMin = 0, DeltaMax = 0;
    bool Known = true;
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
                TyXMLLayoutOptions XMLLayoutOptions, std::vector<TyXMLFormattedLine> *Lines = nullptr);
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
    std::vector<TyXMLFormattedLine> *_Lines;
    TyXMLFormattedLine _Line;
    bool _TextSinceItem = false;

    void Break() {
        Put(u"\r\n", 2);
        EndLine();
    }
    // The line written so far ends: it is known only if markup came last.
    void EndLine() {
        if (_Lines) {
            _Line.Known = _Line.Known && !_TextSinceItem;
            _Lines->push_back(_Line);
        }
        _Line = {};
        _TextSinceItem = false;
    }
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
    void NoteItem() {
        NoteUp();
        NoteDown();
        _TextSinceItem = false;
    }
    void NoteEndTag() {
        if (_TextSinceItem)
            NoteItem();
        NoteDown();
        _TextSinceItem = false;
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
    void setFormattedLines(std::vector<TyXMLFormattedLine> *Lines) { _Lines = Lines; }
    void Format(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser, const QString &ExtraIndent,
                const Ref<IyXMLWriterOutputStream> &OutputStream, TyXMLFormattingOptions XMLFormattingOptions,
                TyXMLLayoutOptions XMLLayoutOptions, const QStringList &WordsD, const QStringList &WordsP) override;

private:
    std::vector<TyXMLFormattedLine> *_Lines = nullptr;
};
