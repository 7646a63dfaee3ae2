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

#include <deque>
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

// Characters of one text line; no pointer while the run is empty.
struct TyText {
    const char16_t *TextP = nullptr;
    int32_t Count = 0;
};

// One attribute as the formatter lays it out; named apart from the iterator's
// attribute record, which is another type of the same program.
struct TyFormatterAttribute {
    bool Newline = false;
    QString Text;
    bool XSISchemaLocation = false;
};

struct TyXMLDOMNode;
using PyXMLDOMNode = TyXMLDOMNode *;

struct TyXMLDOMNode {
    PyXMLDOMNode Parent = nullptr;
    PyXMLDOMNode FirstChild = nullptr;
    PyXMLDOMNode LastChild = nullptr;
    PyXMLDOMNode NextSibling = nullptr;
    const char16_t *NameP = nullptr;
    int32_t NameCount = 0;
    TyXMLDOMNodeType Type_ = TyXMLDOMNodeType::ntElement;
    std::vector<TyFormatterAttribute> Attributes;
    QString CloseSlash;
    bool HasText = false;
    bool PreserveText = false;
    std::vector<TyText> Text;
};

// Blocks never reallocate (each is reserved to its full size before use), so
// node pointers stay valid while the tree grows; block k holds 2^(k+1) nodes.
using TyArrayOfXMLDOMNode = std::vector<TyXMLDOMNode>;
struct TyArrayOfXMLDOMBlock : std::vector<TyArrayOfXMLDOMNode> {
    // The UTF-16 units of the lines stored one byte per character, which the
    // nodes point into; the other lines' units are the text list's own.
    std::deque<QString> Lines;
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
};

class CyXMLWriterOutputStream : public CyObject, public virtual IyXMLWriterOutputStream {
public:
    explicit CyXMLWriterOutputStream(const Ref<IyFIFO> &FIFO);
    void Write(const QString &Format, const TyArgs &Args) override;
    void Write(const QString &Text) override;
    void Write(const char16_t *P, Int64 Count) override;

private:
    Ref<IyFIFO> _FIFO;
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
                TyXMLLayoutOptions XMLLayoutOptions);
    void WriteDocument() override;
    void WriteNode(PyXMLDOMNode XMLDOMNode, const QString &Indent) override;

private:
    QString _ExtraIndent;
    Ref<IyXMLWriterOutputStream> _OutputStream;
    PyXMLDOMTree _XMLDOMTree;
    TyXMLFormattingOptions _XMLFormattingOptions;
    TyXMLLayoutOptions _XMLLayoutOptions;

    void WriteRuns(PyXMLDOMNode Node);
    void WriteBlankBreaks(PyXMLDOMNode Node);
    void WriteAttributes(PyXMLDOMNode Node, const QString &Inner);
    void WriteElement(PyXMLDOMNode Node, const QString &Indent);
    void WriteName(PyXMLDOMNode Node) { _OutputStream->Write(Node->NameP, Node->NameCount); }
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
    void Format(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser, const QString &ExtraIndent,
                const Ref<IyXMLWriterOutputStream> &OutputStream, TyXMLFormattingOptions XMLFormattingOptions,
                TyXMLLayoutOptions XMLLayoutOptions, const QStringList &WordsD, const QStringList &WordsP) override;
};
