#pragma once
// What the parts of the document (DOMDocument.cpp and its DOMDocument_*.cpp)
// share. Not for use outside them.

#include "DOM/MSXML/DOMInternal.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

#include <libxml/tree.h>

// ---------------------------------------------------------------------------
// The stream's read ahead (DOMDocument_ReadAhead.cpp).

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

TyReadAhead ReadAhead(const Ref<IyInputStream> &Stream, qint64 Limit, qint64 Kept, QString &Error);

// The size past which a load for the verdict streams (for tests:
// SetStreamedValidationThreshold).
qint64 &StreamedValidationThreshold();

// ---------------------------------------------------------------------------
// The declaration and its encoding (DOMDocument_Encoding.cpp).

QString DeclarationContent(const QString &Text);
QString DeclarationContent(const QByteArray &Head);
void NameUndecodableByte(std::vector<TyLibXMLError> &Failures, xmlParserInputPtr In, const QString &Declaration,
                         const QString &URL);

// ---------------------------------------------------------------------------
// The namespace rules on replaced names (DOMDocument_Namespaces.cpp).

bool DeclaresGeneralEntities(xmlDocPtr Doc);
void CheckNamespacesOfReplacedNames(xmlNodePtr Element, const QString &URL, std::vector<TyLibXMLError> &Failures);
void CheckNamespacesOfReplacedNames(xmlDocPtr Doc, const QString &URL, std::vector<TyLibXMLError> &Failures);
bool IsXMLPrefixBoundToItsOwnNamespace(const TyLibXMLError &Error, xmlDocPtr Doc, const QByteArray &Text);

// ---------------------------------------------------------------------------
// The trees freed behind their last user (DOMDocument_Reaper.cpp).

void FreeTree(xmlDocPtr Doc, std::vector<xmlDtdPtr> Dtds, qint64 TextBytes);

// ---------------------------------------------------------------------------
// DOMDocument.cpp.

bool HasExternalDTD(xmlDtdPtr Dtd);
