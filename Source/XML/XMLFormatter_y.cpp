#include "XML/XMLFormatter_y.h"

#include "Collections/ResourceStrings_y.h"

namespace {
using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;
using NT = TyXMLDOMNodeType;
using FO = TyXMLFormattingOption;
using LO = TyXMLLayoutOption;

const ResourceString SNotWellFormed("XMLFormatter_y", "Cannot format document because it's not well-formed.");

const QString CRLF = QStringLiteral("\r\n");

bool IsXMLWhitespace(char16_t C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; }
bool IsBlankXMLFormatter(QChar C) { return C == u' ' || C == u'\t'; }

bool IsReference(PyXMLDOMNode N) { return N->Type_ == NT::ntRefChar || N->Type_ == NT::ntRefEntity; }
bool IsContentText(PyXMLDOMNode N) { return N->Type_ == NT::ntText && N->HasText; }
bool IsBlankText(PyXMLDOMNode N) { return N->Type_ == NT::ntText && !N->HasText; }

bool HoldsOnlyWhitespace(PyXMLDOMNode N) {
    for (const TyText &t : N->Text)
        for (int32_t k = 0; k < t.Count; ++k)
            if (!IsXMLWhitespace(t.TextP[k]))
                return false;
    return true;
}

bool NameIn(PyXMLDOMNode N, const QStringList &Words) {
    const QStringView name(N->NameP, N->NameCount);
    for (const QString &w : Words)
        if (name == w)
            return true;
    return false;
}

// Builds the tree; one instance per reading.
class TyReading {
public:
    TyReading(TyArrayOfXMLDOMBlock &Tree, const QStringList &WordsD, const QStringList &WordsP)
        : _Tree(Tree), _WordsD(WordsD), _WordsP(WordsP) {
        _P = Allocate();
        _P->Text.clear();
    }

    void Line(IxXMLParser &p, PxItem Item, int32_t j);
    // Content that formatting would drop or invent is refused here, before
    // anything is written.
    void Finish() {
        if (_P->Parent)
            throw CyXMLFormatterNotWellFormedException();
        for (PyXMLDOMNode n = _P->FirstChild; n; n = n->NextSibling)
            if (IsReference(n) || (n->Type_ == NT::ntText && !HoldsOnlyWhitespace(n)))
                throw CyXMLFormatterNotWellFormedException();
    }

private:
    TyArrayOfXMLDOMBlock &_Tree;
    const QStringList &_WordsD, &_WordsP;
    PyXMLDOMNode _P = nullptr, _C = nullptr;
    int32_t _LastLine = 0;
    bool _XmlSpace = false;

    PyXMLDOMNode Allocate() {
        if (_Tree.empty() || _Tree.back().size() == _Tree.back().capacity()) {
            const size_t size = _Tree.empty() ? 2 : _Tree.back().capacity() * 2;
            _Tree.emplace_back().reserve(size);
        }
        TyXMLDOMNode &n = _Tree.back().emplace_back();
        n.Text.resize(1);
        return &n;
    }

    void NewChild(NT Kind) {
        const PyXMLDOMNode n = Allocate();
        n->Parent = _P;
        n->Type_ = Kind;
        if (_P->LastChild)
            _P->LastChild->NextSibling = n;
        else
            _P->FirstChild = n;
        _P->LastChild = n;
        _C = n;
    }

    void Append(const char16_t *Text, int32_t Count) {
        if (!_C)
            throw CyXMLFormatterNotWellFormedException();
        TyText &run = _C->Text.back();
        if (run.Count == 0)
            run.TextP = Text;
        run.Count += Count;
    }

    void Delimited(NT Kind, int32_t Symbol, const char16_t *Text, int32_t Count) {
        if (Symbol == +S::OPEN)
            NewChild(Kind);
        else if (Symbol == +S::CLOSE)
            _C = nullptr;
        else
            Append(Text, Count);
    }

    void EndOfStartTag() {
        if (_C->PreserveText && NameIn(_C, _WordsD))
            _C->PreserveText = false;
    }

    void ElementOpen(int32_t Symbol, const char16_t *Text, int32_t Count, int32_t j, const char16_t *LineStart);
};

void TyReading::ElementOpen(int32_t Symbol, const char16_t *Text, int32_t Count, int32_t j, const char16_t *LineStart) {
    if (Symbol != +S::OPEN && (!_C || _C->Type_ != NT::ntElement))
        throw CyXMLFormatterNotWellFormedException();
    const QStringView token(Text, Count);
    switch (Symbol) {
    case +S::OPEN:
        NewChild(NT::ntElement);
        _C->PreserveText = _P->PreserveText;
        break;
    case +S::TAG:
        _C->NameP = Text;
        _C->NameCount = Count;
        if (!_C->PreserveText && NameIn(_C, _WordsP))
            _C->PreserveText = true;
        _LastLine = j;
        break;
    case +S::ATTRIBUTE_NAME:
        _C->Attributes.push_back({_LastLine == j, token.toString() + u'=', token == u"xsi:schemaLocation"});
        _XmlSpace = token == u"xml:space";
        break;
    case +S::STRING1_V_OPEN:
    case +S::STRING1_V_CLOSE:
    case +S::STRING2_V_OPEN:
    case +S::STRING2_V_CLOSE:
        if (_C->Attributes.empty())
            throw CyXMLFormatterNotWellFormedException();
        if (Symbol == +S::STRING1_V_CLOSE || Symbol == +S::STRING2_V_CLOSE)
            _LastLine = j;
        _C->Attributes.back().Text += (Symbol == +S::STRING1_V_OPEN || Symbol == +S::STRING1_V_CLOSE) ? u'\'' : u'"';
        break;
    case +S::STRING1_V:
    case +S::STRING2_V:
        if (_C->Attributes.empty())
            throw CyXMLFormatterNotWellFormedException();
        _C->Attributes.back().Text += token;
        if (_XmlSpace)
            _C->PreserveText = token == u"preserve";
        break;
    case +S::CLOSE:
        EndOfStartTag();
        _P = _C;
        _C = nullptr;
        break;
    case +S::CLOSE_SLASH: {
        EndOfStartTag();
        const bool spaced = Text == LineStart || Text[-1] == u' ';
        _C->CloseSlash = spaced ? QStringLiteral(" />") : QStringLiteral("/>");
        _C = nullptr;
        break;
    }
    default:
        break;
    }
}

void TyReading::Line(IxXMLParser &p, PxItem Item, int32_t j) {
    const char16_t *line = u"";
    if (Item->TextUTF16.getIsNarrow())
        line = reinterpret_cast<const char16_t *>(_Tree.Lines.emplace_back(Item->TextUTF16.getAsString()).utf16());
    else if (Item->TextUTF16.Count > 0)
        line = Item->TextUTF16.getWideUnits();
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
            else if (s == +S::BODY)
                Append(text, count);
            break;
        case +G::TEXT:
            if (s == +S::BODY) {
                if (!_C)
                    NewChild(NT::ntText);
                _C->Text.back() = {text, count};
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
                if (!_P->Parent)
                    throw CyXMLFormatterNotWellFormedException();
                _P = _P->Parent;
                _C = nullptr;
            }
            break;
        default:
            throw CyShouldNeverHappenException();
        }
    }
    if (!_C)
        NewChild(NT::ntText);
    if (_C->Type_ == NT::ntElement) {
        const int32_t s = p.getSymbol0() & ~XMLParserMissing;
        if ((s == +S::STRING1_V || s == +S::STRING2_V) && !_C->Attributes.empty())
            _C->Attributes.back().Text += CRLF;
    } else {
        _C->Text.emplace_back();
    }
}

// Splits at each line break, trims, indents the continuation lines deeper.
QString SplitForm(const QString &Text, const QString &Inner, const QString &ExtraIndent) {
    const QStringList parts = Text.split(CRLF);
    QStringList lines;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        QStringView v(parts[k]);
        while (!v.isEmpty() && IsXMLWhitespace(v.front().unicode()))
            v = v.mid(1);
        while (!v.isEmpty() && IsXMLWhitespace(v.back().unicode()))
            v.chop(1);
        lines << (k == 0 ? Inner : Inner + ExtraIndent) + v.toString();
    }
    return lines.join(CRLF);
}

struct TyNormalized {
    QString Words;
    bool Lead = false, Trail = false;
};

TyNormalized NormalizeXMLFormatter(PyXMLDOMNode N) {
    TyNormalized r;
    const TyText &first = N->Text.front(), &last = N->Text.back();
    r.Lead = first.Count == 0 || IsBlankXMLFormatter(QChar(first.TextP[0]));
    r.Trail = last.Count == 0 || IsBlankXMLFormatter(QChar(last.TextP[last.Count - 1]));
    QStringList words;
    for (const TyText &t : N->Text) {
        QString run;
        bool gap = false;
        for (int32_t k = 0; k < t.Count; ++k) {
            const QChar c(t.TextP[k]);
            if (IsBlankXMLFormatter(c)) {
                gap = !run.isEmpty();
                continue;
            }
            if (gap)
                run += u' ';
            gap = false;
            run += c;
        }
        if (!run.isEmpty())
            words << run;
    }
    r.Words = words.join(u' ');
    return r;
}
} // namespace

CyXMLFormatterNotWellFormedException::CyXMLFormatterNotWellFormedException() : CyException(SNotWellFormed.get()) {}

void CyXMLReader::Read(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser, TyXMLFormattingOptions,
                       TyXMLLayoutOptions, const QStringList &WordsD, const QStringList &WordsP,
                       TyArrayOfXMLDOMBlock &XMLDOMTree) {
    TyReading reading(XMLDOMTree, WordsD, WordsP);
    const Int64 count = TextList->getCount();
    for (Int64 j = 1; j <= count; ++j)
        reading.Line(*XMLParser, TextList->getItems(j), int32_t(j));
    reading.Finish();
}

CyXMLWriterOutputStream::CyXMLWriterOutputStream(const Ref<IyFIFO> &FIFO) : _FIFO(FIFO) {}

void CyXMLWriterOutputStream::Write(const QString &Format, const TyArgs &Args) { Write(yString::Format(Format, Args)); }

void CyXMLWriterOutputStream::Write(const QString &Text) {
    Write(reinterpret_cast<const char16_t *>(Text.utf16()), Text.size());
}

void CyXMLWriterOutputStream::Write(const char16_t *P, Int64 Count) {
    if (Count > 0)
        _FIFO->Write(P, 2 * Count);
}

CyXMLWriter::CyXMLWriter(TyArrayOfXMLDOMBlock &XMLDOMTree, const QString &ExtraIndent,
                         const Ref<IyXMLWriterOutputStream> &OutputStream, TyXMLFormattingOptions XMLFormattingOptions,
                         TyXMLLayoutOptions XMLLayoutOptions)
    : _ExtraIndent(ExtraIndent), _OutputStream(OutputStream), _XMLDOMTree(&XMLDOMTree),
      _XMLFormattingOptions(XMLFormattingOptions), _XMLLayoutOptions(XMLLayoutOptions) {}

void CyXMLWriter::WriteRuns(PyXMLDOMNode Node) {
    for (size_t k = 0; k < Node->Text.size(); ++k) {
        if (k > 0)
            _OutputStream->Write(CRLF);
        _OutputStream->Write(Node->Text[k].TextP, Node->Text[k].Count);
    }
}

// One line break for each blank line the text spans, unless they are dropped.
void CyXMLWriter::WriteBlankBreaks(PyXMLDOMNode Node) {
    if (_XMLFormattingOptions.contains(FO::xfoRemoveWhitespaceOnlyLines))
        return;
    for (size_t k = 2; k < Node->Text.size(); ++k)
        _OutputStream->Write(CRLF);
}

void CyXMLWriter::WriteDocument() {
    PyXMLDOMNode n = _XMLDOMTree->front().front().FirstChild;
    if (_XMLFormattingOptions.contains(FO::xfoRemoveWhitespaceOnlyLines))
        while (n && n->Type_ == NT::ntText)
            n = n->NextSibling;
    for (bool first = true; n; n = n->NextSibling, first = false) {
        if (n->Type_ == NT::ntText) {
            WriteBlankBreaks(n);
            continue;
        }
        if (!first)
            _OutputStream->Write(CRLF);
        WriteNode(n, QString());
    }
}

void CyXMLWriter::WriteNode(PyXMLDOMNode XMLDOMNode, const QString &Indent) {
    const auto around = [&](const QString &Open, const QString &Close) {
        _OutputStream->Write(Open);
        WriteRuns(XMLDOMNode);
        _OutputStream->Write(Close);
    };
    switch (XMLDOMNode->Type_) {
    case NT::ntCDATA:
        around(QStringLiteral("<![CDATA["), QStringLiteral("]]>"));
        break;
    case NT::ntComment:
        around(QStringLiteral("<!--"), QStringLiteral("-->"));
        break;
    case NT::ntDoctype:
        around(QStringLiteral("<!DOCTYPE"), QStringLiteral(">"));
        break;
    case NT::ntPI:
    case NT::ntXML:
    case NT::ntXMLModel:
    case NT::ntXMLStylesheet:
        around(QStringLiteral("<?"), QStringLiteral("?>"));
        break;
    case NT::ntRefChar:
        around(QStringLiteral("&#"), QStringLiteral(";"));
        break;
    case NT::ntRefEntity:
        around(QStringLiteral("&"), QStringLiteral(";"));
        break;
    case NT::ntText:
        WriteRuns(XMLDOMNode);
        break;
    case NT::ntElement:
        WriteElement(XMLDOMNode, Indent);
        break;
    default:
        throw CyShouldNeverHappenException();
    }
}

void CyXMLWriter::WriteAttributes(PyXMLDOMNode Node, const QString &Inner) {
    const bool format = _XMLFormattingOptions.contains(FO::xfoFormatAttributes);
    const bool inlined = format && _XMLLayoutOptions.contains(LO::xloAttributesInline);
    for (const TyFormatterAttribute &a : Node->Attributes) {
        if (inlined || (!format && a.Newline)) {
            _OutputStream->Write(QStringLiteral(" "));
            _OutputStream->Write(a.Text);
        } else if (a.XSISchemaLocation) {
            _OutputStream->Write(CRLF);
            _OutputStream->Write(SplitForm(a.Text, Inner, _ExtraIndent));
        } else {
            _OutputStream->Write(CRLF + Inner);
            _OutputStream->Write(a.Text);
        }
    }
}

void CyXMLWriter::WriteElement(PyXMLDOMNode Node, const QString &Indent) {
    const QString inner = Indent + _ExtraIndent;
    const auto startTag = [&] {
        _OutputStream->Write(QStringLiteral("<"));
        WriteName(Node);
        WriteAttributes(Node, inner);
    };
    const auto endTag = [&] {
        _OutputStream->Write(QStringLiteral("</"));
        WriteName(Node);
        _OutputStream->Write(QStringLiteral(">"));
    };
    const PyXMLDOMNode only = Node->FirstChild && !Node->FirstChild->NextSibling ? Node->FirstChild : nullptr;
    if (!Node->FirstChild ||
        (_XMLFormattingOptions.contains(FO::xfoClearWhitespaceOnlyElements) && only && IsBlankText(only))) {
        QString ending;
        if (_XMLFormattingOptions.contains(FO::xfoFormatEmptyElements)) {
            if (!_XMLLayoutOptions.contains(LO::xloEmptyElementExpand))
                ending = _XMLLayoutOptions.contains(LO::xloEmptyElementAddSpaceBeforeSlash) ? QStringLiteral(" />")
                                                                                            : QStringLiteral("/>");
        } else if (!Node->FirstChild) {
            ending = Node->CloseSlash;
        }
        startTag();
        if (!ending.isEmpty())
            return _OutputStream->Write(ending);
        _OutputStream->Write(QStringLiteral(">"));
        return endTag();
    }

    bool hasContent = false;
    for (PyXMLDOMNode x = Node->FirstChild; x && !hasContent; x = x->NextSibling)
        hasContent = IsReference(x) || IsContentText(x);
    startTag();
    _OutputStream->Write(QStringLiteral(">"));

    if ((Node->PreserveText && _XMLLayoutOptions.contains(LO::xloPreserveVerbatim)) ||
        (hasContent && !_XMLFormattingOptions.contains(FO::xfoFormatText))) {
        for (PyXMLDOMNode x = Node->FirstChild; x; x = x->NextSibling)
            WriteNode(x, inner);
        return endTag();
    }

    if (hasContent && _XMLLayoutOptions.contains(LO::xloTextInline)) {
        for (PyXMLDOMNode x = Node->FirstChild; x; x = x->NextSibling) {
            if (IsBlankText(x)) {
                _OutputStream->Write(QStringLiteral(" "));
            } else if (IsContentText(x)) {
                const TyNormalized t = NormalizeXMLFormatter(x);
                _OutputStream->Write((t.Lead ? QStringLiteral(" ") : QString()) + t.Words +
                                     (t.Trail ? QStringLiteral(" ") : QString()));
            } else {
                WriteNode(x, inner);
            }
        }
        return endTag();
    }

    const QString toInner = CRLF + inner, toIndent = CRLF + Indent;
    const PyXMLDOMNode first = Node->FirstChild;
    if (first->Type_ != NT::ntComment && !IsReference(first) && first->Type_ != NT::ntText)
        _OutputStream->Write(toInner);
    for (PyXMLDOMNode x = first; x; x = x->NextSibling) {
        const PyXMLDOMNode s = x->NextSibling;
        if (IsReference(x)) {
            WriteNode(x, inner);
        } else if (x->Type_ != NT::ntText) {
            WriteNode(x, inner);
            if (!s)
                _OutputStream->Write(toIndent);
            else if (s->Type_ == NT::ntComment) {
                if (x->Type_ != NT::ntElement)
                    _OutputStream->Write(toInner);
            } else if (!IsReference(s) && s->Type_ != NT::ntText) {
                _OutputStream->Write(toInner);
            }
        } else if (x->HasText) {
            const TyNormalized t = NormalizeXMLFormatter(x);
            if (t.Lead)
                _OutputStream->Write(toInner);
            _OutputStream->Write(t.Words);
            if (t.Trail)
                _OutputStream->Write(s ? toInner : toIndent);
        } else {
            WriteBlankBreaks(x);
            if (!s)
                _OutputStream->Write(toIndent);
            else if (s->Type_ == NT::ntComment && x->Text.size() == 1)
                WriteRuns(x);
            else
                _OutputStream->Write(toInner);
        }
    }
    endTag();
}

void CyXMLFormatter::Format(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser,
                            const QString &ExtraIndent, const Ref<IyXMLWriterOutputStream> &OutputStream,
                            TyXMLFormattingOptions XMLFormattingOptions, TyXMLLayoutOptions XMLLayoutOptions,
                            const QStringList &WordsD, const QStringList &WordsP) {
    TyArrayOfXMLDOMBlock tree;
    New<CyXMLReader>()->Read(TextList, XMLParser, XMLFormattingOptions, XMLLayoutOptions, WordsD, WordsP, tree);
    New<CyXMLWriter>(tree, ExtraIndent, OutputStream, XMLFormattingOptions, XMLLayoutOptions)->WriteDocument();
}
