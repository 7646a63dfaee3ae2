// Documents of the DOM layer: creation of nodes, the parser settings and
// properties, loading (with the fetch policy and the entity limit), validation
// and writing.
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"
#include "DOM/MSXML/Fetch.h"

#include "Collections/ThreadScheduling_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamAdapters_y.h"
#include "Services/XYZ30_y.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_set>

#include <unistd.h>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlsave.h>

namespace {

constexpr int32_t cINET_E_OBJECT_NOT_FOUND = int32_t(0x800C0006);

// Keeps the first bytes read from a stream: the XML declaration is no node of
// libxml2's tree, but the DOM shows it as the document's first child. Keeps
// them all when the text is to be read a second time.
class CyDOMPeekInputStream : public CyObject, public virtual IyInputStream {
public:
    CyDOMPeekInputStream(const Ref<IyInputStream> &Stream, bool KeepAll) : _Stream(Stream), _KeepAll(KeepAll) {}
    Int64 Read(void *P, Int64 Count) override {
        const Int64 n = _Stream->Read(P, Count);
        if (n > 0)
            _Read += n;
        if (n > 0 && (_KeepAll || _Head.size() < 1024))
            _Head.append(static_cast<const char *>(P),
                         _KeepAll ? qsizetype(n) : qsizetype(std::min<Int64>(n, 1024 - _Head.size())));
        return n;
    }
    const QByteArray &getHead() const { return _Head; }
    Int64 getRead() const { return _Read; }

private:
    Ref<IyInputStream> _Stream;
    bool _KeepAll;
    QByteArray _Head;
    Int64 _Read = 0;
};

// The bytes read ahead to size a document, then the rest of its stream.
class CyDOMReplayInputStream : public CyObject, public virtual IyInputStream {
public:
    CyDOMReplayInputStream(QByteArray Head, const Ref<IyInputStream> &Rest) : _Head(std::move(Head)), _Rest(Rest) {}
    Int64 Read(void *P, Int64 Count) override {
        if (_At < _Head.size()) {
            const qsizetype n = qsizetype(std::min<Int64>(Count, _Head.size() - _At));
            std::memcpy(P, _Head.constData() + _At, size_t(n));
            _At += n;
            if (_At == _Head.size())
                _Head = QByteArray();
            return n;
        }
        return _Rest->Read(P, Count);
    }

private:
    QByteArray _Head;
    qsizetype _At = 0;
    Ref<IyInputStream> _Rest;
};

// What a read ahead of a stream found: its first bytes, how many it read,
// and whether "<!DOCTYPE" was among them.
struct TyReadAhead {
    QByteArray Head;
    qint64 Count = 0;
    bool Doctype = false;
    // Head holds fewer bytes than were read: the stream must be read again.
    bool Dropped = false;
};

// Reads up to Limit + 1 bytes of Stream, keeping at most Kept of them; a
// failed read ends it with its reason in Error, as a failed read of the
// parser does.
TyReadAhead ReadAhead(const Ref<IyInputStream> &Stream, qint64 Limit, qint64 Kept, QString &Error) {
    static const QByteArray doctype = QByteArrayLiteral("<!DOCTYPE");
    TyReadAhead ahead;
    char buffer[65536];
    // One block of the most it can hold: growing by doubling would hold the
    // old block and one twice its size at once.
    ahead.Head.reserve(qsizetype(std::min(Limit, Kept)) + qsizetype(sizeof buffer) + 1);
    // The end of the block before, for a name that straddles two blocks.
    QByteArray seam;
    try {
        while (ahead.Count <= Limit) {
            const Int64 n = Stream->Read(buffer, Int64(sizeof buffer));
            if (n <= 0)
                break;
            const QByteArrayView block(buffer, qsizetype(n));
            if (!ahead.Doctype) {
                const qsizetype edge = doctype.size() - 1;
                seam.append(block.first(std::min(block.size(), edge)));
                ahead.Doctype = seam.contains(doctype) || block.contains(doctype);
                seam = block.size() >= edge ? block.last(edge).toByteArray() : seam.right(edge);
            }
            ahead.Count += n;
            if (!ahead.Dropped && ahead.Count <= Kept) {
                ahead.Head.append(block);
            } else if (!ahead.Dropped) {
                ahead.Dropped = true;
                ahead.Head = QByteArray();
            }
        }
    } catch (const std::exception &E) {
        Error = GetExceptionMessage(E);
    }
    return ahead;
}

qint64 &StreamedValidationThreshold() {
    // Past half a megabyte a tree costs more than the text and the editor's
    // lines together.
    static qint64 Bytes = qint64(512) << 10;
    return Bytes;
}

// The text of an XML declaration between "<?xml" and "?>" (the content of
// its processing-instruction node); null when the text has none.
QString DeclarationContent(const QString &Text) {
    int i = Text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    if (Text.mid(i, 5) != QLatin1String("<?xml") || Text.size() <= i + 5)
        return QString();
    const QChar c = Text[i + 5];
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
        return QString();
    const int end = Text.indexOf(QLatin1String("?>"), i + 5);
    if (end < 0)
        return QString();
    return Text.mid(i + 6, end - i - 6).trimmed();
}

// The same for the first bytes of a stream, in any of the encodings whose
// declaration can be read byte by byte (UTF-8 and its relatives, UTF-16).
QString DeclarationContent(const QByteArray &Head) {
    const auto *b = reinterpret_cast<const unsigned char *>(Head.constData());
    const int n = Head.size();
    int start = 0, step = 1, offset = 0;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        start = 3;
    } else if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        start = 2, step = 2, offset = 0;
    } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        start = 2, step = 2, offset = 1;
    } else if (n >= 4 && b[0] == '<' && b[1] == 0 && b[2] == '?' && b[3] == 0) {
        step = 2, offset = 0;
    } else if (n >= 4 && b[0] == 0 && b[1] == '<' && b[2] == 0 && b[3] == '?') {
        step = 2, offset = 1;
    }
    QString text;
    for (int i = start + offset; i < n && text.size() < 512; i += step) {
        if (b[i] >= 0x80)
            break;
        text += QChar(b[i]);
    }
    return DeclarationContent(text);
}

TyLibXMLError OwnError(int32_t Code, const QString &Reason, const QString &URL) {
    TyLibXMLError e;
    e.ErrorCode = Code;
    e.Level = XML_ERR_FATAL;
    e.Message = Reason;
    e.File = URL;
    return e;
}

// libxml2 tells of a byte its converter cannot decode in records without a
// place ("input conversion failed due to input error, bytes 0x81 ...", then
// "encoder error"); the decoded text ends right before that byte. One record
// names the byte, the encoding and that place instead: the end of the
// parser's input when there is one, else where the parser met that end.
void NameUndecodableByte(std::vector<TyLibXMLError> &Failures, xmlParserInputPtr In, const QString &Declaration,
                         const QString &URL) {
    const auto conversion = std::find_if(Failures.begin(), Failures.end(), [](const TyLibXMLError &E) {
        return E.Domain == XML_FROM_I18N && E.Code == XML_I18N_CONV_FAILED;
    });
    if (conversion == Failures.end())
        return;
    static const QRegularExpression cByte(QStringLiteral("bytes 0x([0-9A-Fa-f]{2})"));
    const QRegularExpressionMatch byte = cByte.match(conversion->Message);
    if (!byte.hasMatch())
        return;
    int line = 0, column = 0;
    if (In && In->cur && In->end && In->end >= In->cur && In->line > 0) {
        line = In->line;
        column = In->col;
        for (const xmlChar *p = In->cur; p < In->end; ++p) {
            if (*p == '\n' || (*p == '\r' && (p + 1 == In->end || p[1] != '\n'))) {
                ++line;
                column = 1;
            } else if (*p != '\r' && (*p & 0xC0) != 0x80) {
                ++column;
            }
        }
    } else {
        for (auto it = conversion; it != Failures.end(); ++it)
            if (it->Domain == XML_FROM_PARSER && it->Line > 0) {
                line = it->Line;
                column = it->Column;
                break;
            }
    }
    TyLibXMLError named = *conversion;
    named.File = URL;
    named.Line = line;
    named.Column = column;
    const QString hex = QStringLiteral("0x") + byte.captured(1).toUpper();
    static const QRegularExpression cEncoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)"));
    const QString encoding = cEncoding.match(Declaration).captured(1);
    named.Message =
        line > 0
            ? RESOURCE_STRING("DOMDocument", "The byte %1 at line %2, column %3 is no character of the encoding "
                                             "\"%4\".")
                  .arg(hex, QString::number(line), QString::number(column), encoding)
            : RESOURCE_STRING("DOMDocument", "The byte %1 is no character of the encoding \"%2\".").arg(hex, encoding);
    const auto at = conversion - Failures.begin();
    std::vector<TyLibXMLError> kept;
    for (auto it = Failures.begin(); it != Failures.end(); ++it) {
        if (it - Failures.begin() == at)
            kept.push_back(named);
        if ((it->Domain == XML_FROM_I18N && it->Code == XML_I18N_CONV_FAILED) ||
            (it->Domain == XML_FROM_IO && it->Code == XML_IO_ENCODER))
            continue;
        kept.push_back(*it);
    }
    Failures = std::move(kept);
}

QVariant BooleanProperty(const QString &Name, const QVariant &Value) {
    if (!Value.canConvert<bool>())
        throw EOleException(
            cE_INVALIDARG,
            RESOURCE_STRING("DOMDocument", "The value of the property \"%1\" must be a Boolean.").arg(Name));
    return Value.toBool();
}

std::vector<std::pair<QString, QString>> ParseSelectionNamespaces(const QString &Text) {
    std::vector<std::pair<QString, QString>> result;
    auto fail = [] {
        throw EOleException(cE_FAIL,
                            RESOURCE_STRING("DOMDocument", "SelectionNamespaces property value is invalid. Only "
                                                           "well-formed xmlns attributes are allowed."));
    };
    int i = 0;
    const int n = Text.size();
    auto skipBlanks = [&] {
        while (i < n && (Text[i] == u' ' || Text[i] == u'\t' || Text[i] == u'\r' || Text[i] == u'\n'))
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i >= n)
            break;
        if (Text.mid(i, 5) != QLatin1String("xmlns"))
            fail();
        i += 5;
        QString prefix;
        if (i < n && Text[i] == u':') {
            const int s = ++i;
            while (i < n && Text[i] != u'=' && Text[i] != u' ' && Text[i] != u'\t' && Text[i] != u'\r' &&
                   Text[i] != u'\n')
                ++i;
            prefix = Text.mid(s, i - s);
            const QByteArray p = ToXmlBytes(prefix);
            if (prefix.isEmpty() || xmlValidateNCName(XmlChars(p), 0) != 0)
                fail();
        }
        skipBlanks();
        if (i >= n || Text[i] != u'=')
            fail();
        ++i;
        skipBlanks();
        if (i >= n || (Text[i] != u'"' && Text[i] != u'\''))
            fail();
        const QChar quote = Text[i++];
        const int end = Text.indexOf(quote, i);
        if (end < 0)
            fail();
        result.emplace_back(prefix, Text.mid(i, end - i));
        i = end + 1;
        if (i < n && Text[i] != u' ' && Text[i] != u'\t' && Text[i] != u'\r' && Text[i] != u'\n')
            fail();
    }
    return result;
}

QString DumpNode(xmlNodePtr Node) {
    xmlOutputBufferPtr out = xmlAllocOutputBuffer(nullptr);
    if (!out)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The node cannot be written."));
    // With an encoding named, libxml2 writes characters as they are rather
    // than as character references.
    xmlNodeDumpOutput(out, Node->doc, Node, 0, 0, "UTF-8");
    xmlOutputBufferFlush(out);
    const QString text = FromXmlChar(xmlOutputBufferGetContent(out), int(xmlOutputBufferGetSize(out)));
    xmlOutputBufferClose(out);
    return text;
}

bool HasExternalDTD(xmlDtdPtr Dtd) { return Dtd && (Dtd->SystemID || Dtd->ExternalID); }

bool DeclaresGeneralEntities(xmlDocPtr Doc) {
    return Doc && ((Doc->intSubset && Doc->intSubset->entities) || (Doc->extSubset && Doc->extSubset->entities));
}

// A value read without entity replacement as a read that replaces them sees
// it: "&name;" becomes the entity's replacement text, a character reference
// (such a read keeps "&#38;" for "&amp;") its character. Null when the value
// cannot be replaced here (an unknown or external entity, too deep, too long).
std::optional<QByteArray> ReplacedValue(xmlDocPtr Doc, const QByteArray &Raw, int Depth = 0) {
    constexpr int cDepth = 16;
    constexpr qsizetype cLength = 1 << 16;
    if (Depth > cDepth)
        return std::nullopt;
    QByteArray out;
    for (qsizetype i = 0; i < Raw.size();) {
        if (Raw[i] != '&') {
            out += Raw[i++];
            continue;
        }
        const qsizetype end = Raw.indexOf(';', i);
        if (end < 0)
            return std::nullopt;
        const QByteArray name = Raw.mid(i + 1, end - i - 1);
        i = end + 1;
        if (name.startsWith('#')) {
            bool ok = false;
            const uint code = name.size() > 1 && (name[1] == 'x') ? name.mid(2).toUInt(&ok, 16)
                                                                  : name.mid(1).toUInt(&ok);
            if (!ok || code == 0 || code > 0x10FFFF)
                return std::nullopt;
            const char32_t c = char32_t(code);
            out += QString::fromUcs4(&c, 1).toUtf8();
        } else {
            xmlEntityPtr entity = xmlGetDocEntity(Doc, XmlChars(name));
            if (!entity || !entity->content ||
                (entity->etype != XML_INTERNAL_GENERAL_ENTITY && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY))
                return std::nullopt;
            if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
                out += reinterpret_cast<const char *>(entity->content);
            } else {
                const std::optional<QByteArray> inner = ReplacedValue(
                    Doc, QByteArray(reinterpret_cast<const char *>(entity->content)), Depth + 1);
                if (!inner)
                    return std::nullopt;
                out += *inner;
            }
        }
        if (out.size() > cLength)
            return std::nullopt;
    }
    return out;
}

// A read that keeps entity references (the validity read: an EMPTY element
// may hold none) compares namespace names before their references are
// replaced, so two prefixes bound to one name through an entity pass it.
// The namespace rules of an element, on the replaced names: no prefix bound
// to the empty name, no attribute twice under one expanded name.
void CheckNamespacesOfReplacedNames(xmlNodePtr Element, const QString &URL, std::vector<TyLibXMLError> &Failures) {
    const auto hasReference = [](const xmlChar *Href) {
        return Href && std::strchr(reinterpret_cast<const char *>(Href), '&');
    };
    // Only a namespace name written with a reference can change by its
    // replacement; most elements have none, and this runs on every one.
    bool replaced = false;
    for (xmlNsPtr ns = Element->nsDef; ns && !replaced; ns = ns->next)
        replaced = hasReference(ns->href);
    for (xmlAttrPtr a = Element->properties; a && !replaced; a = a->next)
        replaced = a->ns && hasReference(a->ns->href);
    if (!replaced)
        return;
    const auto failure = [&](int Code, const QString &Message) {
        TyLibXMLError e;
        e.Domain = XML_FROM_NAMESPACE;
        e.Code = Code;
        e.Level = XML_ERR_ERROR;
        e.File = URL;
        e.Line = int(xmlGetLineNo(Element));
        e.Message = Message;
        e.NodeElementName = Element->ns && Element->ns->prefix
                                ? FromXmlChar(Element->ns->prefix) + u':' + FromXmlChar(Element->name)
                                : FromXmlChar(Element->name);
        Failures.push_back(e);
    };
    for (xmlNsPtr ns = Element->nsDef; ns; ns = ns->next) {
        if (!hasReference(ns->href))
            continue;
        const std::optional<QByteArray> href = ReplacedValue(Element->doc,
                                                             QByteArray(reinterpret_cast<const char *>(ns->href)));
        if (!href)
            continue;
        // Placed as libxml2 places its own: after the declaration's value.
        const auto declaration = [&](int Code, const QString &Message) {
            failure(Code, Message);
            Failures.back().NodeAttributeName = ns->prefix ? QStringLiteral("xmlns:") + FromXmlChar(ns->prefix)
                                                           : QStringLiteral("xmlns");
            Failures.back().AfterAttributeValue = true;
        };
        if (!ns->prefix) {
            // The default namespace may be undeclared (empty), never be
            // either reserved name.
            if (*href == reinterpret_cast<const char *>(XML_XML_NAMESPACE))
                declaration(XML_NS_ERR_XML_NAMESPACE,
                            RESOURCE_STRING("DOMDocument", "xml namespace URI cannot be the default namespace"));
            else if (*href == "http://www.w3.org/2000/xmlns/")
                declaration(XML_NS_ERR_XML_NAMESPACE,
                            RESOURCE_STRING("DOMDocument", "reuse of the xmlns namespace name is forbidden"));
            continue;
        }
        if (href->isEmpty())
            declaration(XML_NS_ERR_EMPTY, RESOURCE_STRING("DOMDocument", "xmlns:%1: Empty XML namespace is not allowed")
                                              .arg(FromXmlChar(ns->prefix)));
        else if (*href == reinterpret_cast<const char *>(XML_XML_NAMESPACE) && !xmlStrEqual(ns->prefix, BAD_CAST "xml"))
            declaration(XML_NS_ERR_XML_NAMESPACE,
                        RESOURCE_STRING("DOMDocument", "xml namespace URI mapped to wrong prefix"));
        else if (*href == "http://www.w3.org/2000/xmlns/")
            declaration(XML_NS_ERR_XML_NAMESPACE,
                        RESOURCE_STRING("DOMDocument", "reuse of the xmlns namespace name is forbidden"));
    }
    std::vector<std::pair<xmlAttrPtr, QByteArray>> named;
    bool referenced = false;
    for (xmlAttrPtr a = Element->properties; a; a = a->next)
        if (a->ns && a->ns->href) {
            referenced = referenced || hasReference(a->ns->href);
            const std::optional<QByteArray> href = ReplacedValue(
                Element->doc, QByteArray(reinterpret_cast<const char *>(a->ns->href)));
            named.emplace_back(a, href ? *href : QByteArray(reinterpret_cast<const char *>(a->ns->href)));
        }
    if (!referenced)
        return;
    for (size_t i = 0; i < named.size(); ++i)
        for (size_t j = i + 1; j < named.size(); ++j)
            if (xmlStrEqual(named[i].first->name, named[j].first->name) && named[i].second == named[j].second &&
                !xmlStrEqual(named[i].first->ns->href, named[j].first->ns->href)) {
                failure(XML_NS_ERR_ATTRIBUTE_REDEFINED,
                        RESOURCE_STRING("DOMDocument", "Namespaced Attribute %1 in '%2' redefined")
                            .arg(FromXmlChar(named[j].first->name), QString::fromUtf8(named[j].second)));
                break;
            }
}

// libxml2 judges "xmlns:xml" on the value as written: bound through an
// entity to its own namespace, it reports the prefix mapped to a wrong name.
// True for that report when every such declaration on its line names the
// XML namespace once its references are replaced.
bool IsXMLPrefixBoundToItsOwnNamespace(const TyLibXMLError &Error, xmlDocPtr Doc, const QByteArray &Text) {
    if (!Doc || Error.Code != XML_NS_ERR_XML_NAMESPACE || Error.Line <= 0 ||
        !Error.Message.contains(u"prefix mapped to wrong URI"))
        return false;
    qsizetype start = 0;
    for (int line = 1; line < Error.Line && start >= 0; ++line) {
        start = Text.indexOf('\n', start);
        if (start >= 0)
            ++start;
    }
    if (start < 0)
        return false;
    const qsizetype end = Text.indexOf('\n', start);
    const QString line = QString::fromUtf8(Text.mid(start, end < 0 ? -1 : end - start));
    static const QRegularExpression declaration(u"\\sxmlns:xml\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"_qs);
    bool found = false;
    for (QRegularExpressionMatchIterator i = declaration.globalMatch(line); i.hasNext();) {
        const QRegularExpressionMatch m = i.next();
        const QByteArray raw = (m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2)).toUtf8();
        const std::optional<QByteArray> href = raw.contains('&') ? ReplacedValue(Doc, raw) : std::nullopt;
        if (!href || *href != reinterpret_cast<const char *>(XML_XML_NAMESPACE))
            return false;
        found = true;
    }
    return found;
}

// The same over every element of a tree.
void CheckNamespacesOfReplacedNames(xmlDocPtr Doc, const QString &URL, std::vector<TyLibXMLError> &Failures) {
    const xmlNodePtr root = xmlDocGetRootElement(Doc);
    for (xmlNodePtr n = root; n;) {
        if (n->type == XML_ELEMENT_NODE) {
            CheckNamespacesOfReplacedNames(n, URL, Failures);
            if (n->children) {
                n = n->children;
                continue;
            }
        }
        while (n != root && !n->next)
            n = n->parent;
        n = n == root ? nullptr : n->next;
    }
}

// A tree read from this much text or more is freed behind its last user.
constexpr qint64 cFreedBehindBytes = qint64(1) << 20;

// Frees the trees of big documents that no one uses any more on a thread of
// its own, so that the command, check or query that used one goes on at
// once: a tree takes millions of small blocks, and giving them back costs the
// allocator a good part of what the parse cost. When the process ends the
// thread stops between two nodes and leaves the rest to the exit, which
// returns the memory whole (libxml2's own clean-up runs after it has stopped).
class TyTreeReaper {
public:
    // Takes Doc (with Dtds, which nodes of it may refer to) over; no other
    // document may share its dictionary.
    static void Free(xmlDocPtr Doc, std::vector<xmlDtdPtr> Dtds) {
        static TyTreeReaper *const Reaper = Make();
        if (!Reaper || !Reaper->Ours()) {
            FreeNow(Doc, Dtds);
            return;
        }
        std::lock_guard<std::mutex> lock(Reaper->_Mutex);
        // Past the stop the exit frees it; held here, it is no leak.
        Reaper->_Queue.push_back({Doc, std::move(Dtds)});
        Reaper->_Wake.notify_one();
    }

    static void WaitUntilFreed() {
        TyTreeReaper *reaper = Instance().load();
        if (!reaper || !reaper->Ours())
            return;
        std::unique_lock<std::mutex> lock(reaper->_Mutex);
        reaper->_Done.wait(lock, [reaper] { return reaper->_Queue.empty() || reaper->_Parked; });
    }

private:
    struct TyTree {
        xmlDocPtr Doc;
        std::vector<xmlDtdPtr> Dtds;
    };

    static void FreeNow(xmlDocPtr Doc, const std::vector<xmlDtdPtr> &Dtds) {
        for (xmlDtdPtr dtd : Dtds)
            xmlFreeDtd(dtd);
        xmlFreeDoc(Doc);
    }

    // Never destroyed: its thread lives as long as the process.
    static TyTreeReaper *Make() {
        auto *reaper = new TyTreeReaper;
        try {
            std::thread([reaper] {
                MakeThisThreadBackground();
                reaper->Run();
            }).detach();
        } catch (const std::system_error &) {
            delete reaper;
            return nullptr;
        }
        Instance().store(reaper);
        std::atexit([] { Instance().load()->Stop(); });
        return reaper;
    }

    static std::atomic<TyTreeReaper *> &Instance() {
        static std::atomic<TyTreeReaper *> Reaper{nullptr};
        return Reaper;
    }

    // A child forked from the process has no such thread (and may find the
    // lock taken): it frees at once and waits for nothing at its exit.
    bool Ours() const { return getpid() == _Process; }

    void Stop() {
        if (!Ours())
            return;
        std::unique_lock<std::mutex> lock(_Mutex);
        _Stopping.store(true);
        _Wake.notify_one();
        _Done.wait(lock, [this] { return _Parked; });
    }

    void Run() {
        std::unique_lock<std::mutex> lock(_Mutex);
        for (;;) {
            _Wake.wait(lock, [this] { return _Stopping.load() || !_Queue.empty(); });
            if (_Stopping.load())
                break;
            TyTree &tree = _Queue.front();
            lock.unlock();
            const bool freed = FreeUnlessStopped(tree.Doc);
            if (freed)
                FreeNow(tree.Doc, tree.Dtds);
            lock.lock();
            if (!freed)
                break;
            _Queue.pop_front();
            _Done.notify_all();
        }
        _Parked = true;
        _Done.notify_all();
        // No libxml2 call from here on.
        _Wake.wait(lock, [] { return false; });
    }

    // Frees the nodes of the tree a leaf at a time, last first, until none
    // is left (true) or the process ends (false). The DTDs stay for
    // xmlFreeDoc; an entity reference's children are its declaration's.
    bool FreeUnlessStopped(xmlDocPtr Doc) {
        // As xmlFreeDoc does, so that no attribute looks itself up in them.
        xmlFreeIDTable(static_cast<xmlIDTablePtr>(std::exchange(Doc->ids, nullptr)));
        xmlFreeRefTable(static_cast<xmlRefTablePtr>(std::exchange(Doc->refs, nullptr)));
        const auto lastTop = [Doc] {
            xmlNodePtr n = Doc->last;
            while (n && n->type == XML_DTD_NODE)
                n = n->prev;
            return n;
        };
        xmlNodePtr n = lastTop();
        while (n) {
            if (_Stopping.load(std::memory_order_relaxed))
                return false;
            while (n->last && n->type != XML_ENTITY_REF_NODE)
                n = n->last;
            xmlNodePtr parent = n->parent;
            xmlUnlinkNode(n);
            xmlFreeNode(n);
            n = parent && parent != reinterpret_cast<xmlNodePtr>(Doc) ? parent : lastTop();
        }
        return true;
    }

    std::mutex _Mutex;
    std::condition_variable _Wake; // the thread's: work or the stop
    std::condition_variable _Done; // a tree freed, or the thread stopped
    std::deque<TyTree> _Queue;
    std::atomic<bool> _Stopping{false};
    bool _Parked = false;
    const pid_t _Process = getpid();
};

// Frees a tree no one uses any more: a big one behind (TyTreeReaper), a small
// one at once.
void FreeTree(xmlDocPtr Doc, std::vector<xmlDtdPtr> Dtds, qint64 TextBytes) {
    if (TextBytes >= cFreedBehindBytes)
        TyTreeReaper::Free(Doc, std::move(Dtds));
    else {
        for (xmlDtdPtr dtd : Dtds)
            xmlFreeDtd(dtd);
        xmlFreeDoc(Doc);
    }
}

} // namespace

// ---------------------------------------------------------------------------

int BaseParseOptions() {
    // Internal entities are expanded (libxml2's expansion limit stays on: no
    // XML_PARSE_HUGE); libxml2 never reaches the network itself. Names (and
    // short or blank texts) go to the parser's dictionary, as libxml2's tools
    // read them: a node that moves to another document takes its strings
    // along (DOMMoveToDocument).
    return XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_BIG_LINES;
}

QString SerializeDOMNode(xmlNodePtr Node) {
    if (Node->type != XML_DOCUMENT_NODE)
        return DumpNode(Node);
    QString text;
    for (xmlNodePtr c = Node->children; c; c = c->next)
        text += DumpNode(c) + QLatin1String("\r\n");
    return text;
}

xmlDocPtr CopyDOMDocumentForLibXML(xmlDocPtr Doc) {
    TyXmlDocOwner copy(xmlCopyDoc(Doc, 1));
    if (!copy)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be copied."));
    for (xmlNodePtr c = copy->children; c;) {
        xmlNodePtr next = c->next;
        if (c->type == XML_PI_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar *>("xml"))) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = next;
    }
    return copy.release();
}

QByteArray SerializeDOMDocumentUTF8(xmlDocPtr Doc) {
    const TyXmlDocOwner copy(CopyDOMDocumentForLibXML(Doc));
    xmlChar *text = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(copy.get(), &text, &size, "UTF-8");
    const std::unique_ptr<xmlChar, TyLibXMLFree<&FreeXmlChars>> owner(text);
    return QByteArray(reinterpret_cast<const char *>(text), size);
}

Ref<IyDOMDocument> CreateDOMDocument(bool FreeThreaded) { return New<CyDOMDocument>(FreeThreaded); }

// ---------------------------------------------------------------------------

CyDOMDocument::CyDOMDocument(bool FreeThreaded) : CyDOMNode(nullptr, nullptr), _Doc(xmlNewDoc(XmlChars("1.0"))) {
    if (!_Doc)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be created."));
    // A named encoding keeps libxml2 from writing characters of attribute
    // values as character references.
    _Doc->encoding = xmlStrdup(XmlChars("UTF-8"));
    _Node = reinterpret_cast<xmlNodePtr>(_Doc);
    Touch();
    if (FreeThreaded)
        _Mutex = std::make_unique<std::recursive_mutex>();
    _ParseError = New<CyDOMParseError>();
}

CyDOMDocument::~CyDOMDocument() { FreeTree(_Doc, std::move(_RetiredDtds), _TreeBytes); }

Ref<IyDOMNode> CyDOMDocument::Wrap(xmlNodePtr Node) {
    if (!Node)
        return nullptr;
    if (Node == _Node)
        return Ref<IyDOMNode>(this);
    if (CyDOMNode *o = Find(Node))
        return Ref<IyDOMNode>(o);
    switch (Node->type) {
    case XML_ELEMENT_NODE:
        return New<CyDOMElement>(this, Node);
    case XML_ATTRIBUTE_NODE:
        return New<CyDOMAttribute>(this, Node);
    case XML_TEXT_NODE:
        return New<CyDOMText>(this, Node);
    case XML_CDATA_SECTION_NODE:
        return New<CyDOMCDATASection>(this, Node);
    case XML_COMMENT_NODE:
        return New<CyDOMComment>(this, Node);
    case XML_PI_NODE:
        return New<CyDOMProcessingInstruction>(this, Node);
    default:
        return New<CyDOMNode>(this, Node);
    }
}

void CyDOMDocument::Register(xmlNodePtr Node, CyDOMNode *Object) { _Objects[Node] = Object; }

void CyDOMDocument::Unregister(xmlNodePtr Node, CyDOMNode *Object) {
    auto it = _Objects.find(Node);
    if (it != _Objects.end() && it->second == Object)
        _Objects.erase(it);
}

CyDOMNode *CyDOMDocument::Find(xmlNodePtr Node) const {
    auto it = _Objects.find(Node);
    return it == _Objects.end() ? nullptr : it->second;
}

bool CyDOMDocument::HasObjectsIn(xmlNodePtr Top) const {
    if (_Objects.empty())
        return false;
    // A node with nothing below it, as most taken out of a tree are, is
    // answered without a list of nodes to visit.
    const bool branches = Top->type == XML_ELEMENT_NODE || Top->type == XML_DOCUMENT_FRAG_NODE;
    if (!branches || (!Top->children && (Top->type != XML_ELEMENT_NODE || !Top->properties)))
        return _Objects.count(Top) != 0;
    std::vector<xmlNodePtr> stack{Top};
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        if (_Objects.count(n))
            return true;
        if (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_FRAG_NODE) {
            for (xmlAttrPtr a = n->properties; a && n->type == XML_ELEMENT_NODE; a = a->next)
                stack.push_back(reinterpret_cast<xmlNodePtr>(a));
            for (xmlNodePtr c = n->children; c; c = c->next)
                stack.push_back(c);
        }
    }
    return false;
}

void CyDOMDocument::ReleaseIfUnreached(xmlNodePtr Node) {
    // A selected node is reached as well.
    if (!_Selections.empty())
        MakeSelectionsObjects();
    xmlNodePtr top = Node;
    while (top->parent)
        top = top->parent;
    if (top->type == XML_DOCUMENT_NODE || top->type == XML_HTML_DOCUMENT_NODE || HasObjectsIn(top))
        return;
    switch (top->type) {
    case XML_ATTRIBUTE_NODE:
        xmlFreeProp(reinterpret_cast<xmlAttrPtr>(top));
        break;
    case XML_DTD_NODE:
        xmlFreeDtd(reinterpret_cast<xmlDtdPtr>(top));
        break;
    default:
        xmlFreeNode(top);
        break;
    }
}

QString CyDOMDocument::getXML() {
    TyDOMLock lock(this);
    return SerializeDOMNode(_Node);
}

Ref<IyDOMNode> CyDOMDocument::cloneNode(bool Deep) {
    TyDOMLock lock(this);
    auto copy = New<CyDOMDocument>(_Mutex != nullptr);
    copy->_Async = _Async;
    copy->_PreserveWhiteSpace = _PreserveWhiteSpace;
    copy->_ResolveExternals = _ResolveExternals;
    copy->_ValidateOnParse = _ValidateOnParse;
    copy->_NewParser = _NewParser;
    copy->_ProhibitDTD = _ProhibitDTD;
    copy->_AllowDocumentFunction = _AllowDocumentFunction;
    copy->_AllowXsltScript = _AllowXsltScript;
    copy->_MultipleErrorMessages = _MultipleErrorMessages;
    copy->_TreeAsValidated = _TreeAsValidated;
    copy->_NormalizeAttributeValues = _NormalizeAttributeValues;
    copy->_SelectionNamespacesText = _SelectionNamespacesText;
    copy->_SelectionNamespaces = _SelectionNamespaces;
    copy->_Schemas = _Schemas;
    if (Deep) {
        TyXmlDocOwner content(xmlCopyDoc(_Doc, 1));
        if (!content)
            throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be copied."));
        copy->TakeContent(content.release());
        copy->_TreeBytes = _TreeBytes;
    }
    if (_Doc->URL) {
        // A deep copy has it already.
        xmlFree(const_cast<xmlChar *>(copy->_Doc->URL));
        copy->_Doc->URL = xmlStrdup(_Doc->URL);
    }
    return Ref<IyDOMNode>(copy);
}

Ref<IyDOMElement> CyDOMDocument::getDocumentElement() {
    TyDOMLock lock(this);
    return Wrap(xmlDocGetRootElement(_Doc)).as<IyDOMElement>();
}

void CyDOMDocument::setDocumentElement(const Ref<IyDOMElement> &Element) {
    if (Ref<IyDOMElement> old = getDocumentElement())
        replaceChild(Ref<IyDOMNode>(Element), Ref<IyDOMNode>(old));
    else
        appendChild(Ref<IyDOMNode>(Element));
}

Ref<IyDOMElement> CyDOMDocument::createElement(const QString &TagName) {
    return createNode(TyDOMNodeType::ntElement, TagName, QString()).as<IyDOMElement>();
}

Ref<IyDOMNode> CyDOMDocument::createNode(TyDOMNodeType Type, const QString &Name, const QString &NamespaceURI) {
    TyDOMLock lock(this);
    const QByteArray name = ToXmlBytes(Name), uri = ToXmlBytes(NamespaceURI);
    const bool named = Type == TyDOMNodeType::ntElement || Type == TyDOMNodeType::ntAttribute ||
                       Type == TyDOMNodeType::ntProcessingInstruction;
    if (named && (Name.isEmpty() || xmlValidateName(XmlChars(name), 0) != 0))
        throw EOleException(cE_FAIL, QStringLiteral("\"%1\" is not a valid name.").arg(Name));
    const int colon = Name.indexOf(u':');
    const QByteArray prefix = colon > 0 ? ToXmlBytes(Name.left(colon)) : QByteArray();
    const QByteArray local = colon > 0 ? ToXmlBytes(Name.mid(colon + 1)) : name;
    xmlNodePtr node = nullptr;
    switch (Type) {
    case TyDOMNodeType::ntElement:
        if (NamespaceURI.isEmpty()) {
            node = xmlNewDocNode(_Doc, nullptr, XmlChars(name), nullptr);
        } else {
            node = xmlNewDocNode(_Doc, nullptr, XmlChars(local), nullptr);
            if (node)
                node->ns = xmlNewNs(node, XmlChars(uri), colon > 0 ? XmlChars(prefix) : nullptr);
        }
        break;
    case TyDOMNodeType::ntAttribute:
        if (NamespaceURI.isEmpty()) {
            node = reinterpret_cast<xmlNodePtr>(xmlNewDocProp(_Doc, XmlChars(name), nullptr));
        } else {
            node = reinterpret_cast<xmlNodePtr>(xmlNewDocProp(_Doc, XmlChars(local), nullptr));
            if (node)
                node->ns = DOMStoredNamespace(_Doc, XmlChars(uri), colon > 0 ? XmlChars(prefix) : nullptr);
        }
        break;
    case TyDOMNodeType::ntText:
        node = xmlNewDocText(_Doc, XmlChars(""));
        break;
    case TyDOMNodeType::ntCDATASection:
        node = xmlNewCDataBlock(_Doc, XmlChars(""), 0);
        break;
    case TyDOMNodeType::ntComment:
        node = xmlNewDocComment(_Doc, XmlChars(""));
        break;
    case TyDOMNodeType::ntProcessingInstruction:
        node = xmlNewDocPI(_Doc, XmlChars(name), nullptr);
        break;
    default:
        throw EOleException(cE_NOTIMPL, RESOURCE_STRING("DOMDocument", "Nodes of this kind cannot be created."));
    }
    if (!node)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The node \"%1\" cannot be created.").arg(Name));
    return Wrap(node);
}

Ref<IyDOMAttribute> CyDOMDocument::createAttribute(const QString &Name) {
    return createNode(TyDOMNodeType::ntAttribute, Name, QString()).as<IyDOMAttribute>();
}

Ref<IyDOMText> CyDOMDocument::createTextNode(const QString &Data) {
    Ref<IyDOMNode> n = createNode(TyDOMNodeType::ntText, QString(), QString());
    n->setNodeValue(Data);
    return n.as<IyDOMText>();
}

Ref<IyDOMComment> CyDOMDocument::createComment(const QString &Data) {
    Ref<IyDOMNode> n = createNode(TyDOMNodeType::ntComment, QString(), QString());
    n->setNodeValue(Data);
    return n.as<IyDOMComment>();
}

Ref<IyDOMCDATASection> CyDOMDocument::createCDATASection(const QString &Data) {
    Ref<IyDOMNode> n = createNode(TyDOMNodeType::ntCDATASection, QString(), QString());
    n->setNodeValue(Data);
    return n.as<IyDOMCDATASection>();
}

Ref<IyDOMProcessingInstruction> CyDOMDocument::createProcessingInstruction(const QString &Target, const QString &Data) {
    Ref<IyDOMNode> n = createNode(TyDOMNodeType::ntProcessingInstruction, Target, QString());
    n->setNodeValue(Data);
    return n.as<IyDOMProcessingInstruction>();
}

QVariant CyDOMDocument::getProperty(const QString &Name) {
    TyDOMLock lock(this);
    if (Name == u"SelectionLanguage")
        return QStringLiteral("XPath");
    if (Name == u"SelectionNamespaces")
        return _SelectionNamespacesText;
    if (Name == u"NewParser")
        return _NewParser;
    if (Name == u"ProhibitDTD")
        return _ProhibitDTD;
    if (Name == u"AllowDocumentFunction")
        return _AllowDocumentFunction;
    if (Name == u"AllowXsltScript")
        return _AllowXsltScript;
    if (Name == u"MultipleErrorMessages")
        return _MultipleErrorMessages;
    if (Name == u"TreeAsValidated")
        return _TreeAsValidated;
    if (Name == u"NormalizeAttributeValues")
        return _NormalizeAttributeValues;
    if (Name == u"ResolveExternals")
        return _ResolveExternals;
    throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOMDocument", "Property name is invalid: \"%1\".").arg(Name));
}

void CyDOMDocument::setProperty(const QString &Name, const QVariant &Value) {
    TyDOMLock lock(this);
    // A property that changes (the selection namespaces change what a query
    // selects; the others what a load or a check does) gives a new stamp;
    // one set again to the value it has, as every query sets the selection
    // language, leaves the caches kept against the stamp alone.
    if (Name != u"SelectionLanguage" && getProperty(Name) != Value)
        Touch();
    if (Name == u"SelectionLanguage") {
        if (Value.toString() != u"XPath")
            throw EOleException(cE_FAIL,
                                RESOURCE_STRING("DOMDocument", "The selection language \"%1\" is not supported; only "
                                                               "XPath is.")
                                    .arg(Value.toString()));
    } else if (Name == u"SelectionNamespaces") {
        const QString text = Value.toString();
        _SelectionNamespaces = ParseSelectionNamespaces(text);
        _SelectionNamespacesText = text;
    } else if (Name == u"NewParser") {
        _NewParser = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"ProhibitDTD") {
        _ProhibitDTD = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"AllowDocumentFunction") {
        _AllowDocumentFunction = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"AllowXsltScript") {
        _AllowXsltScript = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"MultipleErrorMessages") {
        _MultipleErrorMessages = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"TreeAsValidated") {
        _TreeAsValidated = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"NormalizeAttributeValues") {
        _NormalizeAttributeValues = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"ResolveExternals") {
        _ResolveExternals = BooleanProperty(Name, Value).toBool();
    } else {
        throw EOleException(cE_INVALIDARG,
                            RESOURCE_STRING("DOMDocument", "Property name is invalid: \"%1\".").arg(Name));
    }
}

Ref<IySchemaCollection> CyDOMDocument::getSchemas() {
    TyDOMLock lock(this);
    return _Schemas;
}

void CyDOMDocument::setSchemas(const Ref<IySchemaCollection> &Schemas) {
    TyDOMLock lock(this);
    _Schemas = Schemas;
}

// ---------------------------------------------------------------------------
// Loading.

struct CyDOMDocument::TyParseInput {
    Ref<IyInputStream> Stream; // null: Bytes
    QByteArray Bytes;          // UTF-8 text
    QString Declaration;       // of Bytes
    QString BaseURL;
};

void SetStreamedValidationThreshold(qint64 Bytes) { StreamedValidationThreshold() = Bytes; }

void WaitUntilTreesFreedBehind() { TyTreeReaper::WaitUntilFreed(); }

bool CyDOMDocument::Load(const Ref<IyInputStream> &InputStream, const QString &BaseURL) {
    if (!InputStream)
        throw EOleException(cE_POINTER, RESOURCE_STRING("DOMDocument", "No stream to load from."));
    TyParseInput in;
    in.Stream = InputStream;
    in.BaseURL = BaseURL;
    return Parse(in);
}

bool CyDOMDocument::loadXML(const QString &XML) {
    TyParseInput in;
    in.Bytes = ToXmlBytes(XML);
    in.Declaration = DeclarationContent(XML);
    return Parse(in);
}

bool CyDOMDocument::load(const QString &URL) {
    Ref<IyInputStream> stream;
    try {
        InstallMSXMLEntityLoader();
        stream = GetMSXMLURLOpener()(URL, QString());
    } catch (const std::exception &E) {
        TyDOMLock lock(this);
        ClearContent();
        _ParseError = CyDOMParseError::FromErrors({OwnError(cINET_E_OBJECT_NOT_FOUND, GetExceptionMessage(E), URL)},
                                                  URL, _MultipleErrorMessages);
        return false;
    }
    return Load(stream, URL);
}

namespace {

using TyParserCtxtOwner = std::unique_ptr<xmlParserCtxt, TyLibXMLFree<&xmlFreeParserCtxt>>;

// A parser context whose trees keep their strings in Dict (null: a
// dictionary of the context's own, which its trees take along).
// The parses on this thread that met a CDATA section or a general entity
// reference (replaced or kept, in content or in an attribute value): libxml2's
// tree builder joins every other run of characters to the text before it, so
// the tree of a parse that met neither has no two texts side by side and
// nothing for MergeDOMTexts to do.
thread_local uint64_t tTextStandIns = 0;

xmlEntityPtr CountedGetEntity(void *Ctx, const xmlChar *Name) {
    ++tTextStandIns;
    return xmlSAX2GetEntity(Ctx, Name);
}

void CountedCDataBlock(void *Ctx, const xmlChar *Value, int Length) {
    ++tTextStandIns;
    xmlSAX2CDataBlock(Ctx, Value, Length);
}

void CountTextStandIns(xmlParserCtxtPtr Ctxt) {
    xmlSAXHandler *sax = Ctxt->sax;
    // Callbacks other than libxml2's own could build anything.
    if (sax->getEntity != &xmlSAX2GetEntity || sax->cdataBlock != &xmlSAX2CDataBlock) {
        ++tTextStandIns;
        return;
    }
    sax->getEntity = &CountedGetEntity;
    sax->cdataBlock = &CountedCDataBlock;
}

TyParserCtxtOwner NewParserContext(xmlDictPtr Dict) {
    TyParserCtxtOwner ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The parser cannot be created."));
    ResolveDeclaredEntitiesAgainstTheirEntity(ctxt.get());
    CountTextStandIns(ctxt.get());
    // The parser looks its own few names up again in the dictionary it
    // finds when it starts a document.
    if (Dict && ctxt->dict != Dict) {
        xmlDictFree(ctxt->dict);
        ctxt->dict = Dict;
        xmlDictReference(Dict);
    }
    return ctxt;
}

// The verdict of well-formedness over a big document that has no document
// type declaration: libxml2's SAX parse, building no node, takes less than
// half the time of the reader's, which builds each node and frees it. Such a
// document has no entity, no default attribute and no ID but xml:id, so what
// libxml2's tree builder would check beyond its parser is only that an
// xml:id value is an NCName and unique; that is checked here and reported
// with libxml2's own codes and texts.
class TyBareWellFormedRead {
public:
    // Reads the stream behind IO (whose callbacks it closes); Complete tells
    // that the parse reached the end without a fatal error or a stop.
    static TyXmlDocOwner Read(void *IO, const char *URL, int Options, bool &Complete) {
        Complete = false;
        xmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        xmlSAXVersion(&handler, 2);
        const TyParserCtxtOwner ctxt(xmlCreateIOParserCtxt(&handler, nullptr, &CyXMLInputCallbacks::Read,
                                                           &CyXMLInputCallbacks::Close, IO, XML_CHAR_ENCODING_NONE));
        if (!ctxt)
            return nullptr;
        xmlCtxtUseOptions(ctxt.get(), Options);
        // Errors name the document, as the reader's do.
        if (URL && ctxt->input && !ctxt->input->filename)
            ctxt->input->filename = reinterpret_cast<char *>(xmlStrdup(XmlChars(URL)));
        // Nothing but the document node is built: every content event is
        // dropped (the options may have set some of them).
        xmlSAXHandler *sax = ctxt->sax;
        sax->startElementNs = &StartElement;
        sax->endElementNs = nullptr;
        sax->characters = nullptr;
        sax->ignorableWhitespace = nullptr;
        sax->cdataBlock = nullptr;
        sax->comment = nullptr;
        sax->processingInstruction = nullptr;
        sax->reference = nullptr;
        TyBareWellFormedRead read;
        ctxt->_private = &read;
        xmlParseDocument(ctxt.get());
        // A run stopped at any point gives no verdict.
        Complete = !read._Stopped && ctxt->wellFormed && !CyXYZ30::Stopped();
        TyXmlDocOwner doc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
        return doc;
    }

private:
    static void StartElement(void *Ctx, const xmlChar *, const xmlChar *, const xmlChar *, int, const xmlChar **,
                             int AttributeCount, int, const xmlChar **Attributes) {
        auto *ctxt = static_cast<xmlParserCtxtPtr>(Ctx);
        auto *read = static_cast<TyBareWellFormedRead *>(ctxt->_private);
        if ((read->_Elements++ & 1023) == 0 && CyXYZ30::Stopped()) {
            read->_Stopped = true;
            xmlStopParser(ctxt);
            return;
        }
        // Five entries an attribute: local name, prefix, URI, value, its end.
        for (int i = 0; i < AttributeCount; ++i) {
            const xmlChar **a = Attributes + 5 * i;
            if (!a[1] || !xmlStrEqual(a[1], XmlChars("xml")) || !xmlStrEqual(a[0], XmlChars("id")))
                continue;
            const std::string value(reinterpret_cast<const char *>(a[3]), size_t(a[4] - a[3]));
            if (xmlValidateNCName(XmlChars(value.c_str()), 1) != 0)
                Raise(ctxt, XML_FROM_DTD, XML_DTD_XMLID_VALUE,
                      "xml:id : attribute value " + value + " is not an NCName", value);
            if (!read->_Ids.insert(value).second)
                Raise(ctxt, XML_FROM_VALID, XML_DTD_ID_REDEFINED, "ID " + value + " already defined", value);
        }
    }

    // To the handler libxml2 reports the calling thread's errors to, as its
    // tree builder reports them: an error at the parser's place.
    static void Raise(xmlParserCtxtPtr Ctxt, int Domain, int Code, std::string Message, const std::string &Value) {
        if (!xmlStructuredError)
            return;
        xmlError error{};
        error.domain = Domain;
        error.code = Code;
        error.level = XML_ERR_ERROR;
        error.message = Message.data();
        error.str1 = const_cast<char *>(Value.c_str());
        error.ctxt = Ctxt;
        if (xmlParserInputPtr in = Ctxt->input) {
            error.file = const_cast<char *>(in->filename);
            error.line = in->line;
            error.int2 = in->col;
        }
        xmlStructuredError(xmlStructuredErrorContext, &error);
    }

    std::unordered_set<std::string> _Ids;
    uint32_t _Elements = 0;
    bool _Stopped = false;
};

// The dictionary a parse keeps its tree's strings in. A tree that takes this
// document's place whole brings its own (none named: the parser's). One
// whose nodes join this document's tree beside nodes of the earlier content
// that objects still hold (TakeContent) shares the document's, or has none
// when the document has none, so that no string of a node lives in a
// dictionary that goes with another document.
struct TyParseDictionary {
    xmlDictPtr Dict = nullptr;
    bool None = false; // the parse runs with XML_PARSE_NODICT
};

TyParseDictionary ChooseParseDictionary(bool Joins, xmlDictPtr DocumentDict) {
    if (!Joins)
        return {};
    return {DocumentDict, DocumentDict == nullptr};
}

// No node of a streamed read outlives it, so its names may come from the
// reader's dictionary: copying each name of each node costs a tenth of the
// read. Not against a DTD, whose table of IDs would then put every ID into
// the dictionary too, which costs more than it saves.
int StreamedReadOptions(bool AgainstDTD, int Options, int ValidityOptions) {
    return AgainstDTD ? ValidityOptions | XML_PARSE_NODICT : Options & ~XML_PARSE_NODICT;
}

// A read that gives only a verdict over a big document: its nodes are freed
// behind it (the tree of a whole document takes several times its size).
struct TyStreamedRead {
    void *IO = nullptr; // the stream's callbacks, which the read closes
    const char *URL = nullptr;
    int Options = 0;
    // Well-formedness of a text without a document type declaration: no
    // tree builder is needed.
    bool Bare = false;
    // The read keeps entity references where the DOM's own replaces them,
    // so the namespace rules are checked here on the replaced names.
    bool KeepsReferences = false;
    Ref<IySchemaCollection> Schemas; // validated against while reading
    QString BaseURL;
};

struct TyStreamedVerdict {
    TyXmlDocOwner Outline;   // what the read leaves of the document
    bool Incomplete = false; // stopped or broken: no verdict
    bool SchemaInvalid = false;
};

TyStreamedVerdict ReadStreamedVerdict(const TyStreamedRead &Read, TyLibXMLErrorScope &Errors,
                                      std::vector<TyLibXMLError> &NamespaceFailures) {
    TyStreamedVerdict verdict;
    if (Read.Bare) {
        bool complete = false;
        verdict.Outline = TyBareWellFormedRead::Read(Read.IO, Read.URL, Read.Options, complete);
        verdict.Incomplete = !complete;
        return verdict;
    }
    const std::unique_ptr<xmlTextReader, TyLibXMLFree<&xmlFreeTextReader>> reader(xmlReaderForIO(
        &CyXMLInputCallbacks::Read, &CyXMLInputCallbacks::Close, Read.IO, Read.URL, nullptr, Read.Options));
    if (!reader)
        return verdict;
    std::shared_ptr<void> schemas;
    if (Read.Schemas)
        schemas = ValidateWithSchemaCollectionWhileReading(Read.Schemas, reader.get());
    // Earlier siblings are gone by the time an error names a node: no path
    // could count them.
    Errors.setNodePaths(false);
    int read = 1;
    // Whether the run was stopped is asked every 64 nodes: the answer costs
    // more than reading a node.
    for (uint32_t n = 0; read == 1 && ((n++ & 63) != 0 || !CyXYZ30::Stopped());) {
        read = xmlTextReaderRead(reader.get());
        if (read != 1 || !Read.KeepsReferences)
            continue;
        // The node's own type first: the reader's, asked of a text node,
        // looks at its white space.
        const xmlNodePtr node = xmlTextReaderCurrentNode(reader.get());
        if (node && node->type == XML_ELEMENT_NODE && xmlTextReaderNodeType(reader.get()) == XML_READER_TYPE_ELEMENT &&
            DeclaresGeneralEntities(xmlTextReaderCurrentDoc(reader.get())))
            CheckNamespacesOfReplacedNames(node, Read.BaseURL, NamespaceFailures);
    }
    verdict.Incomplete = read != 0;
    verdict.SchemaInvalid = schemas && !verdict.Incomplete && xmlTextReaderIsValid(reader.get()) != 1;
    verdict.Outline.reset(xmlTextReaderCurrentDoc(reader.get()));
    return verdict;
}

} // namespace

bool CyDOMDocument::Parse(TyParseInput &In) {
    const uint64_t standIns = tTextStandIns;
    InstallMSXMLEntityLoader();
    TyDOMLock lock(this);
    const TyParseDictionary dictionary = ChooseParseDictionary(!_Objects.empty() || !_RetiredDtds.empty(), _Doc->dict);
    xmlDictPtr dict = dictionary.Dict;
    std::vector<TyLibXMLError> failures;
    TyXmlDocOwner parsed;
    bool streamed = false;
    bool readIncomplete = false;
    bool schemaInvalid = false;
    QString readError;
    QString declaration = In.Declaration;
    qint64 textBytes = In.Bytes.size(); // of the stream: counted as it is read
    {
        TyLibXMLErrorScope errors;
        TyMSXMLFetchScope fetch(_ResolveExternals);
        fetch.SetDocumentURL(In.BaseURL);
        int options = BaseParseOptions();
        if (dictionary.None)
            options |= XML_PARSE_NODICT;
        if (!_PreserveWhiteSpace)
            options |= XML_PARSE_NOBLANKS;
        if (_ResolveExternals)
            options |= XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR;
        // Validity is judged on the text as written, as xmllint --valid
        // judges it: whitespace in element content (the standalone rule needs
        // it) and entity references (an EMPTY element may hold none) stay.
        // The tree the DOM keeps is then read again with its own options.
        int validityOptions = options & ~(XML_PARSE_NOBLANKS | XML_PARSE_NOENT);
        const bool validateWhileReading = _ValidateOnParse && _ResolveExternals;
        if (validateWhileReading)
            validityOptions |= XML_PARSE_DTDVALID;
        const TyParserCtxtOwner ctxt = NewParserContext(dict);
        const QByteArray base = MSXMLURIBytes(In.BaseURL);
        const char *url = In.BaseURL.isEmpty() ? nullptr : base.constData();
        Ref<CyDOMPeekInputStream> peek;
        // A read that keeps entity references where the DOM's own replaces
        // them checks the namespace rules itself, on the replaced names.
        const auto keepsReferences = [&](int Options) {
            return (options & XML_PARSE_NOENT) && !(Options & XML_PARSE_NOENT);
        };
        std::vector<TyLibXMLError> namespaceFailures;
        // The text again, from the bytes the first read kept.
        const auto readAgain = [&](int Options) {
            const TyParserCtxtOwner again = NewParserContext(dict);
            if (peek)
                return TyXmlDocOwner(xmlCtxtReadMemory(again.get(), peek->getHead().constData(),
                                                       int(peek->getHead().size()), url, nullptr, Options));
            return TyXmlDocOwner(xmlCtxtReadMemory(again.get(), In.Bytes.constData(), int(In.Bytes.size()), url,
                                                   "UTF-8", Options | XML_PARSE_IGNORE_ENC));
        };
        const int firstOptions = validateWhileReading ? validityOptions : options;
        const bool withSchemas = _Schemas && _Schemas->getLength() > 0;
        // The text is kept for a second read and for finding the columns of
        // schema errors; a load for the verdict against its DTD needs neither.
        const bool verdictAgainstDTD = validateWhileReading && _TreeAsValidated && !withSchemas;
        // Against schemas the verdict streams as well, but for a document
        // with a document type declaration: its DTD is checked on a tree.
        const bool verdictAgainstSchemas = _ValidateOnParse && !_ResolveExternals && _TreeAsValidated && withSchemas;
        // And so does the verdict of well-formedness alone.
        const bool verdictWellFormed = !_ValidateOnParse && _TreeAsValidated && !withSchemas;
        Ref<IyInputStream> stream = In.Stream;
        // A background run stopped while the text was read ahead (a key
        // changed it) has its result dropped: nothing of it is parsed, which
        // would build a tree of megabytes on a core the typing wants.
        bool stoppedReadingAhead = false;
        // Whether the text read ahead holds "<!DOCTYPE" (a streamed read of a
        // text without it needs no tree builder).
        bool doctypeAhead = true;
        if (stream && (verdictAgainstDTD || verdictAgainstSchemas || verdictWellFormed)) {
            // A stream that can be read again from its start is not held in
            // full to learn its size: a big document is read once more, a
            // small one is kept for its one read.
            const qint64 limit = StreamedValidationThreshold();
            const Ref<IyRewindableInputStream> rewindable = stream.as<IyRewindableInputStream>();
            TyReadAhead ahead = ReadAhead(stream, limit, rewindable ? limit / 8 : std::numeric_limits<qint64>::max(),
                                          readError);
            doctypeAhead = ahead.Doctype;
            stoppedReadingAhead = CyXYZ30::Stopped();
            streamed = readError.isEmpty() && ahead.Count > limit &&
                       (verdictAgainstDTD || verdictWellFormed || !ahead.Doctype);
            if (ahead.Dropped && readError.isEmpty()) {
                try {
                    rewindable->Rewind();
                } catch (const std::exception &E) {
                    // As a failed read: named in the failure, nothing parsed.
                    readError = GetExceptionMessage(E);
                    streamed = false;
                }
            }
            if (!ahead.Dropped || !readError.isEmpty()) {
                // After a failed read the parser sees the text that came (or
                // nothing once it was let go).
                stream = New<CyDOMReplayInputStream>(
                    std::move(ahead.Head),
                    readError.isEmpty() ? stream : Ref<IyInputStream>(New<CyMemoryInputStream>(QByteArray())));
            }
        }
        if (stoppedReadingAhead) {
            // Nothing is parsed; the read's failure is the result.
        } else if (streamed) {
            peek = New<CyDOMPeekInputStream>(stream, false);
            TyStreamedRead read;
            read.IO = CyXMLInputCallbacks::CreateContext(peek, &readError);
            read.URL = url;
            read.Bare = verdictWellFormed && !doctypeAhead;
            read.Options = StreamedReadOptions(verdictAgainstDTD, options, validityOptions);
            read.KeepsReferences = keepsReferences(read.Options);
            if (verdictAgainstSchemas)
                read.Schemas = _Schemas;
            read.BaseURL = In.BaseURL;
            TyStreamedVerdict verdict = ReadStreamedVerdict(read, errors, namespaceFailures);
            parsed = std::move(verdict.Outline);
            readIncomplete = verdict.Incomplete;
            schemaInvalid = verdict.SchemaInvalid;
            // What stays of the document is its outline.
            declaration = DeclarationContent(peek->getHead().left(1024));
        } else if (stream) {
            peek = New<CyDOMPeekInputStream>(stream, _ValidateOnParse && !verdictAgainstDTD);
            void *io = CyXMLInputCallbacks::CreateContext(peek, &readError);
            parsed.reset(xmlCtxtReadIO(ctxt.get(), &CyXMLInputCallbacks::Read, &CyXMLInputCallbacks::Close, io, url,
                                       nullptr, firstOptions));
            declaration = DeclarationContent(peek->getHead().left(1024));
        } else {
            parsed.reset(xmlCtxtReadMemory(ctxt.get(), In.Bytes.constData(), In.Bytes.size(), url, "UTF-8",
                                           firstOptions | XML_PARSE_IGNORE_ENC));
        }

        // A failed read and a failed fetch say more than the parser's own
        // report of them, so they come first.
        if (!readError.isEmpty())
            failures.push_back(OwnError(
                cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be read: %1").arg(readError), In.BaseURL));
        if (fetch.getFailed())
            failures.push_back(OwnError(cINET_E_OBJECT_NOT_FOUND,
                                        RESOURCE_STRING("DOMDocument", "Cannot load \"%1\": %2")
                                            .arg(fetch.getFailedURL(), fetch.getFailedReason()),
                                        In.BaseURL));
        // libxml2 reports a document without a DTD as invalid; one is valid
        // here when it has no document type declaration at all. A declaration
        // that declares no element leaves the document invalid.
        const bool hasDoctype = parsed && (parsed->intSubset || parsed->extSubset);
        // After a failed read the parser's reports are of the text cut short
        // ("Document is empty.", "Premature end of data"), not of the document.
        const QByteArray &text = peek ? peek->getHead() : In.Bytes;
        const bool entities = parsed && DeclaresGeneralEntities(parsed.get());
        for (const TyLibXMLError &e : errors.getSeriousErrors())
            if ((e.Code != XML_DTD_NO_DTD || hasDoctype) && readError.isEmpty() &&
                !(entities && IsXMLPrefixBoundToItsOwnNamespace(e, parsed.get(), text)))
                failures.push_back(e);
        // A read of the document's context leaves its input there; any other
        // leaves none.
        NameUndecodableByte(failures, ctxt->input, declaration, In.BaseURL);
        if (!streamed && parsed && keepsReferences(firstOptions) && DeclaresGeneralEntities(parsed.get()))
            CheckNamespacesOfReplacedNames(parsed.get(), In.BaseURL, namespaceFailures);
        if (!namespaceFailures.empty()) {
            const char *encoding = parsed && parsed->encoding ? reinterpret_cast<const char *>(parsed->encoding)
                                                              : nullptr;
            FindLibXMLErrorColumns(namespaceFailures, peek ? peek->getHead() : In.Bytes, peek ? encoding : "UTF-8");
        }
        failures.insert(failures.end(), namespaceFailures.begin(), namespaceFailures.end());
        if (failures.empty() && (!parsed || readIncomplete))
            failures.push_back(
                OwnError(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be read."), In.BaseURL));
        if (failures.empty() && schemaInvalid)
            failures.push_back(
                OwnError(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document is not valid."), In.BaseURL));
        if (failures.empty() && _ProhibitDTD && parsed->intSubset)
            failures.push_back(OwnError(cE_FAIL, RESOURCE_STRING("DOMDocument", "DTD is prohibited."), In.BaseURL));
        if (failures.empty() && _ValidateOnParse) {
            // Without resolved externals a DTD is checked only when it is all
            // in the document.
            if (!_ResolveExternals && parsed->intSubset && !HasExternalDTD(parsed->intSubset)) {
                TyLibXMLErrorScope validityErrors;
                const TyXmlDocOwner written = readAgain(validityOptions);
                if (written) {
                    const std::unique_ptr<xmlValidCtxt, TyLibXMLFree<&xmlFreeValidCtxt>> v(xmlNewValidCtxt());
                    xmlValidateDocument(v.get(), written.get());
                }
                for (const TyLibXMLError &e : validityErrors.getSeriousErrors())
                    if (!(entities && IsXMLPrefixBoundToItsOwnNamespace(e, parsed.get(), text)))
                        failures.push_back(e);
            }
            if (failures.empty() && validateWhileReading && options != validityOptions && !_TreeAsValidated) {
                TyLibXMLErrorScope displayErrors;
                parsed = readAgain(options);
                for (const TyLibXMLError &e : displayErrors.getSeriousErrors())
                    failures.push_back(e);
                if (failures.empty() && !parsed)
                    failures.push_back(
                        OwnError(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be read."), In.BaseURL));
            }
            if (failures.empty() && withSchemas && !streamed) {
                failures = ValidateWithSchemaCollection(_Schemas, parsed.get());
                if (peek)
                    FindLibXMLErrorColumns(failures, peek->getHead(), reinterpret_cast<const char *>(parsed->encoding));
                else
                    FindLibXMLErrorColumns(failures, In.Bytes, "UTF-8");
            }
        }
        if (peek)
            textBytes = qint64(peek->getRead());
    }
    ClearContent();
    if (!failures.empty()) {
        _ParseError = CyDOMParseError::FromErrors(failures, In.BaseURL, _MultipleErrorMessages);
        // The tree of a failed read is no one's: freeing a big one takes a
        // good part of a second, which a stopped background check would
        // otherwise add to the stop's wait. One that shares this document's
        // dictionary is freed here, beside the other users of it.
        if (parsed && parsed->dict && parsed->dict == _Doc->dict)
            parsed.reset();
        if (parsed)
            FreeTree(parsed.release(), {}, textBytes);
        return false;
    }
    // The outline a streamed read leaves shares its names with the reader;
    // the document holds no tree of it.
    if (streamed)
        parsed.reset(xmlNewDoc(XmlChars("1.0")));
    TakeContent(parsed.release());
    _TreeBytes = streamed ? 0 : textBytes;
    if (!declaration.isNull()) {
        const QByteArray content = ToXmlBytes(declaration);
        xmlNodePtr pi = xmlNewDocPI(_Doc, XmlChars("xml"), XmlChars(content));
        DOMLinkChild(_Node, pi, _Doc->children);
    }
    xmlFree(const_cast<xmlChar *>(_Doc->URL));
    _Doc->URL = In.BaseURL.isEmpty() ? nullptr : xmlStrdup(XmlChars(MSXMLURIBytes(In.BaseURL)));
    _ParseError = New<CyDOMParseError>();
    if (tTextStandIns == standIns)
        _TextsMergedAt = getStamp();
    return true;
}

void CyDOMDocument::ForgetSelection(CyDOMNodeListSelected *List) { std::erase(_Selections, List); }

void CyDOMDocument::MakeSelectionsObjects() {
    // Making an object changes no tree, so no list joins meanwhile.
    for (CyDOMNodeListSelected *list : std::exchange(_Selections, {}))
        list->MakeObjects();
}

void CyDOMDocument::Touch() {
    if (!_Selections.empty())
        MakeSelectionsObjects();
    static std::atomic<uint64_t> Last{0};
    _Stamp.store(Last.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void CyDOMDocument::ClearContent() {
    Touch();
    const bool reached = !_Objects.empty();
    while (xmlNodePtr c = _Doc->children) {
        if (c->type == XML_DTD_NODE) {
            xmlUnlinkNode(c);
            // Entity references of nodes still held may point into it.
            if (reached)
                _RetiredDtds.push_back(reinterpret_cast<xmlDtdPtr>(c));
            else
                xmlFreeDtd(reinterpret_cast<xmlDtdPtr>(c));
            continue;
        }
        DOMDetach(c);
        ReleaseIfUnreached(c);
    }
    if (xmlDtdPtr ext = _Doc->extSubset) {
        _Doc->extSubset = nullptr;
        if (reached)
            _RetiredDtds.push_back(ext);
        else
            xmlFreeDtd(ext);
    }
    _Doc->intSubset = nullptr;
}

void CyDOMDocument::PlaceDTDBeforeRoot() {
    Touch();
    // The DTD sits before the document element, as it stood in the text.
    if (_Doc->intSubset) {
        auto *dtd = reinterpret_cast<xmlNodePtr>(_Doc->intSubset);
        xmlNodePtr root = xmlDocGetRootElement(_Doc);
        if (root && dtd->next != root) {
            xmlUnlinkNode(dtd);
            DOMLinkChild(_Node, dtd, root);
            _Doc->intSubset = reinterpret_cast<xmlDtdPtr>(dtd);
        }
    }
}

void CyDOMDocument::TakeContent(xmlDocPtr Parsed) {
    Touch();
    // Nothing refers into the emptied document: the parsed one takes its
    // place whole, which spares a walk over every node of a large tree.
    if (_Objects.empty() && _RetiredDtds.empty() && !_Doc->children && !_Doc->extSubset && !_Doc->intSubset) {
        if (!Parsed->encoding)
            std::swap(Parsed->encoding, _Doc->encoding);
        xmlFreeDoc(std::exchange(_Doc, Parsed));
        _Node = reinterpret_cast<xmlNodePtr>(_Doc);
        PlaceDTDBeforeRoot();
        return;
    }
    // The DTD comes first so that entity references of the content find their
    // declarations in this document. Its names are in this document's
    // dictionary already (Parse shares it with a tree that joins).
    if (xmlDtdPtr ext = Parsed->extSubset) {
        Parsed->extSubset = nullptr;
        xmlSetTreeDoc(reinterpret_cast<xmlNodePtr>(ext), _Doc);
        _Doc->extSubset = ext;
    }
    if (xmlDtdPtr dtd = Parsed->intSubset) {
        xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(dtd));
        xmlSetTreeDoc(reinterpret_cast<xmlNodePtr>(dtd), _Doc);
        DOMLinkChild(_Node, reinterpret_cast<xmlNodePtr>(dtd), nullptr);
        _Doc->intSubset = dtd;
    }
    while (xmlNodePtr c = Parsed->children) {
        xmlUnlinkNode(c);
        DOMMoveToDocument(c, _Doc);
        DOMLinkChild(_Node, c, nullptr);
    }
    PlaceDTDBeforeRoot();
    if (Parsed->encoding) {
        xmlFree(const_cast<xmlChar *>(_Doc->encoding));
        _Doc->encoding = Parsed->encoding;
        Parsed->encoding = nullptr;
    }
    _Doc->standalone = Parsed->standalone;
    xmlFreeDoc(Parsed);
}

Ref<IyDOMParseError> CyDOMDocument::getParseError() {
    TyDOMLock lock(this);
    return _ParseError;
}

QString CyDOMDocument::getURL() {
    TyDOMLock lock(this);
    return FromXmlChar(_Doc->URL);
}

Ref<IyDOMParseError> CyDOMDocument::validate() {
    TyDOMLock lock(this);
    const QString url = FromXmlChar(_Doc->URL);
    if (!xmlDocGetRootElement(_Doc))
        return New<CyDOMParseError>(cE_FAIL, url,
                                    RESOURCE_STRING("DOMDocument", "The document has no document element.\r\n"), 0, 0);
    std::vector<TyLibXMLError> failures;
    bool checked = false;
    if (_Doc->intSubset && (_Doc->extSubset || !HasExternalDTD(_Doc->intSubset))) {
        checked = true;
        TyLibXMLErrorScope errors;
        TyMSXMLFetchScope fetch(false);
        const std::unique_ptr<xmlValidCtxt, TyLibXMLFree<&xmlFreeValidCtxt>> v(xmlNewValidCtxt());
        xmlValidateDocument(v.get(), _Doc);
        failures = errors.getSeriousErrors();
    }
    if (_Schemas && _Schemas->getLength() > 0) {
        checked = true;
        for (const TyLibXMLError &e : ValidateWithSchemaCollection(_Schemas, _Doc))
            failures.push_back(e);
    }
    if (!checked)
        return New<CyDOMParseError>(
            cE_FAIL, url, RESOURCE_STRING("DOMDocument", "No schema or DTD is available to validate the document.\r\n"),
            0, 0);
    if (failures.empty())
        return New<CyDOMParseError>();
    return CyDOMParseError::FromErrors(failures, url, _MultipleErrorMessages);
}

void CyDOMDocument::save(const Ref<IyOutputStream> &OutputStream) {
    if (!OutputStream)
        throw EOleException(cE_POINTER, RESOURCE_STRING("DOMDocument", "No stream to write to."));
    TyDOMLock lock(this);
    // The declaration node, when there is one, names the encoding.
    QByteArray encoding("UTF-8");
    for (xmlNodePtr c = _Doc->children; c; c = c->next)
        if (c->type == XML_PI_NODE && xmlStrEqual(c->name, XmlChars("xml"))) {
            const QString content = FromXmlChar(c->content);
            const int at = content.indexOf(QLatin1String("encoding"));
            if (at >= 0) {
                int q = at;
                while (q < content.size() && content[q] != u'"' && content[q] != u'\'')
                    ++q;
                if (q < content.size()) {
                    const int e = content.indexOf(content[q], q + 1);
                    if (e > q)
                        encoding = content.mid(q + 1, e - q - 1).toLatin1();
                }
            }
        }
    QString error;
    void *io = CyXMLOutputCallbacks::CreateContext(OutputStream, &error);
    xmlSaveCtxtPtr save = xmlSaveToIO(&CyXMLOutputCallbacks::Write, &CyXMLOutputCallbacks::Close, io,
                                      encoding.constData(), XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    if (!save) {
        CyXMLOutputCallbacks::Close(io);
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The encoding \"%1\" cannot be written.")
                                         .arg(QString::fromLatin1(encoding)));
    }
    const long written = xmlSaveDoc(save, _Doc);
    const int closed = xmlSaveClose(save);
    if (!error.isEmpty() || written < 0 || closed < 0)
        throw EOleException(cE_FAIL, error.isEmpty() ? RESOURCE_STRING("DOMDocument", "The document cannot be written.")
                                                     : error);
}

TyArrayOfString CyDOMDocument::getNamespaces() {
    TyDOMLock lock(this);
    TyArrayOfString uris;
    auto add = [&uris](xmlNsPtr Ns) {
        if (!Ns || !Ns->href || xmlStrEqual(Ns->href, XML_XML_NAMESPACE))
            return;
        const QString uri = FromXmlChar(Ns->href);
        if (std::find(uris.begin(), uris.end(), uri) == uris.end())
            uris.push_back(uri);
    };
    std::vector<xmlNodePtr> stack;
    for (xmlNodePtr c = _Doc->last; c; c = c->prev)
        stack.push_back(c);
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        if (n->type != XML_ELEMENT_NODE)
            continue;
        add(n->ns);
        for (xmlAttrPtr a = n->properties; a; a = a->next)
            add(a->ns);
        for (xmlNodePtr c = n->last; c; c = c->prev)
            stack.push_back(c);
    }
    return uris;
}

uint64_t DOMDocumentStamp(const Ref<IyDOMDocument> &Document) {
    const auto *document = dynamic_cast<const CyDOMDocument *>(Document.get());
    return document ? document->getStamp() : 0;
}
