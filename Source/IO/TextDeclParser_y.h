#pragma once
// Reads the text declaration of a DTD or external entity at the start of a
// byte stream (see XMLDeclParser_y.h); the version may be absent, the
// encoding is required.

#include "IO/Encoding_y.h"
#include "IO/Streams_y.h"

class IyTextDeclParser : public virtual IyObject {
public:
    virtual bool ParseBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                          Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding) = 0;
    virtual bool ParseRewindableInputStream(const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                            Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding) = 0;
};

class CyTextDeclParser : public CyObject, public virtual IyTextDeclParser {
public:
    virtual bool ParseASCII(const char *P, QString &Version, QString &Encoding);
    bool ParseBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                  Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding) override;
    bool ParseRewindableInputStream(const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                    Ref<IyEncoding> &BOMEncoding, QString &Version, QString &Encoding) override;
};
