#pragma once
// Reads the XML declaration at the start of a byte stream in any encoding
// (through an ASCII view of at most its first 1,024 bytes) and leaves the
// stream just after its byte-order mark.

#include "IO/Encoding_y.h"
#include "IO/Streams_y.h"

class IyXMLDeclParser : public virtual IyObject {
public:
    // True when the bytes begin with "<?xml "; a malformed declaration raises.
    virtual bool ParseBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                          Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding,
                                          QString &Standalone) = 0;
    virtual bool ParseRewindableInputStream(const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                            Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding,
                                            QString &Standalone) = 0;
};

class CyXMLDeclParser : public CyObject, public virtual IyXMLDeclParser {
public:
    // P is NUL-terminated 8-bit text; false (results cleared) unless it
    // begins with "<?xml " (a space, byte for byte).
    virtual bool ParseASCII(const char *P, QString &Version, QString &Encoding, QString &Standalone);
    bool ParseBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                  Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding,
                                  QString &Standalone) override;
    bool ParseRewindableInputStream(const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                    Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding,
                                    QString &Standalone) override;
};

// The declaration text of a stream's start: at most 1,024 ASCII bytes, up to
// and including the first '>'. The stream is left after its byte-order mark.
QByteArray ReadDeclarationText(const Ref<IyBufferedInputStream> &BufferedInputStream, Ref<IyEncoding> &BOMEncoding);
QByteArray ReadDeclarationText(const Ref<IyRewindableInputStream> &RewindableInputStream, Ref<IyEncoding> &BOMEncoding);
