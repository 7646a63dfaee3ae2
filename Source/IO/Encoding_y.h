#pragma once
// The process-wide table of the 44 text encodings the program reads and
// writes, the "Binary" pseudo-encoding and the entry that stands for a name
// the program does not know. Callers find an entry by name, code page or
// byte-order mark and ask it for a decoder or an encoder.

#include "Collections/Exception_y.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

class IyDecoder;
class IyEncoder;

// Unknown byte-order mark, code page or encoding name.
class QuintleEncodingException : public QuintleException {
public:
    using QuintleException::QuintleException;
};

// Bytes that are not valid in their encoding.
class QuintleInvalidCharInStreamException : public QuintleException {
public:
    using QuintleException::QuintleException;
};

// Names, groups, byte-order marks and code pages other units compare with.
inline constexpr QStringView cEncodingNameASCII = u"ASCII";
inline constexpr QStringView cEncodingNameUSASCII = u"US-ASCII";
inline constexpr QStringView cEncodingNameUTF8 = u"UTF-8";
inline constexpr QStringView cEncodingNameUTF16 = u"UTF-16";
inline constexpr QStringView cEncodingNameUTF16BE = u"UTF-16BE";
inline constexpr QStringView cEncodingNameUTF16LE = u"UTF-16LE";
inline constexpr QStringView cEncodingNameBinary = u"Binary";
inline constexpr QStringView cEncodingGroupASCII = u"ASCII";
inline constexpr QStringView cEncodingGroupUnicode = u"Unicode";
inline constexpr QStringView cEncodingGroupBinary = u"Binary";
inline constexpr QStringView cEncodingGroupUnsupported = u"Unsupported";

inline constexpr QByteArrayView cBOMBytesUTF8{"\xEF\xBB\xBF", 3};
inline constexpr QByteArrayView cBOMBytesUTF16BE{"\xFE\xFF", 2};
inline constexpr QByteArrayView cBOMBytesUTF16LE{"\xFF\xFE", 2};

inline constexpr Cardinal cCodePageUTF16LE = 1200;
inline constexpr Cardinal cCodePageUTF16BE = 1201;
inline constexpr Cardinal cCodePageUTF16 = 1301; // UTF-16 of unknown byte order
inline constexpr Cardinal cCodePageBinary = 1302;
inline constexpr Cardinal cCodePageUnsupported = 1303;
inline constexpr Cardinal cCodePageASCII = 20127;
inline constexpr Cardinal cCodePageUTF8 = 65001;

class IyEncoding : public virtual IyObject {
public:
    virtual Ref<IyDecoder> CreateDecoder() = 0;
    virtual Ref<IyEncoder> CreateEncoder() = 0;
    virtual QByteArray getBOMBytes() = 0;
    virtual Cardinal getCodePage() = 0;
    // The most and the fewest bytes one UTF-16 code unit can take.
    virtual Int64 getEncodingMax() = 0;
    virtual Int64 getEncodingMin() = 0;
    virtual QString getName() = 0;
    virtual QString getGroup() = 0;
    virtual bool getSupported() = 0;
};

class IyEncodings : public virtual IyObject {
public:
    virtual void Insert(const Ref<IyEncoding> &Encoding) = 0;
    virtual void Insert(const QString &Name, Cardinal CodePage, const QString &Group, int32_t Max,
                        const QString &NOT_USED) = 0;
    virtual Ref<IyDecoder> CreateDecoder(Cardinal CodePage) = 0;
    virtual Ref<IyEncoder> CreateEncoder(Cardinal CodePage) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyEncoding> getEncodings(int32_t Index) = 0;
    virtual Int64 getEncodingMax() = 0;
    virtual Int64 getEncodingMin() = 0;
    // Raises QuintleEncodingException when nothing matches.
    virtual Ref<IyEncoding> getEncodingByBOMBytes(const QByteArray &BOMBytes) = 0;
    virtual Ref<IyEncoding> getEncodingByCodePage(Cardinal CodePage) = 0;
    // Never raise: an unknown name gives an unsupported entry that fails only
    // when asked for a decoder or encoder.
    virtual Ref<IyEncoding> getEncodingByName(const QString &Name) = 0;
    virtual Ref<IyEncoding> getEncodingByNameWithoutUTF16(const QString &Name) = 0;
    virtual QString getSupportedEncodings() = 0;
};

// ---------------------------------------------------------------------------

class CyNonUTF16Encoding : public CyObject, public virtual IyEncoding {
public:
    CyNonUTF16Encoding(const QString &Name, const QByteArray &BOMBytes, Cardinal CodePage, const QString &Group,
                       Int64 EncodingMax, Int64 EncodingMin, const QString &NOT_USED);
    CyNonUTF16Encoding(const QString &Name, Cardinal CodePage, const QString &Group, Int64 EncodingMax,
                       const QString &NOT_USED);
    Ref<IyDecoder> CreateDecoder() override;
    Ref<IyEncoder> CreateEncoder() override;
    QByteArray getBOMBytes() override { return _BOMBytes; }
    Cardinal getCodePage() override { return _CodePage; }
    Int64 getEncodingMax() override { return _EncodingMax; }
    Int64 getEncodingMin() override { return _EncodingMin; }
    QString getName() override { return _Name; }
    QString getGroup() override { return _Group; }
    bool getSupported() override { return true; }

private:
    const QByteArray _BOMBytes;
    const Cardinal _CodePage;
    const Int64 _EncodingMax;
    const Int64 _EncodingMin;
    const QString _Group;
    const QString _Name;
};

class CyUTF8Encoding : public CyObject, public virtual IyEncoding {
public:
    Ref<IyDecoder> CreateDecoder() override;
    Ref<IyEncoder> CreateEncoder() override;
    QByteArray getBOMBytes() override { return cBOMBytesUTF8.toByteArray(); }
    Cardinal getCodePage() override { return cCodePageUTF8; }
    Int64 getEncodingMax() override { return 3; }
    Int64 getEncodingMin() override { return 1; }
    QString getName() override { return cEncodingNameUTF8.toString(); }
    QString getGroup() override { return cEncodingGroupUnicode.toString(); }
    bool getSupported() override { return true; }
};

// "UTF-16" without byte order: named in declarations, never decoded itself.
class CyUTF16Encoding : public CyObject, public virtual IyEncoding {
public:
    Ref<IyDecoder> CreateDecoder() override;
    Ref<IyEncoder> CreateEncoder() override;
    QByteArray getBOMBytes() override { return QByteArray(); }
    Cardinal getCodePage() override { return cCodePageUTF16; }
    Int64 getEncodingMax() override { return 2; }
    Int64 getEncodingMin() override { return 2; }
    QString getName() override { return cEncodingNameUTF16.toString(); }
    QString getGroup() override { return cEncodingGroupUnicode.toString(); }
    bool getSupported() override { return false; }
};

// The UTF-16 entries and Binary hand every caller the same stateless decoder
// and encoder.
class CyUTF16BEEncoding : public CyObject, public virtual IyEncoding {
public:
    CyUTF16BEEncoding();
    ~CyUTF16BEEncoding() override;
    Ref<IyDecoder> CreateDecoder() override;
    Ref<IyEncoder> CreateEncoder() override;
    QByteArray getBOMBytes() override { return cBOMBytesUTF16BE.toByteArray(); }
    Cardinal getCodePage() override { return cCodePageUTF16BE; }
    Int64 getEncodingMax() override { return 2; }
    Int64 getEncodingMin() override { return 2; }
    QString getName() override { return cEncodingNameUTF16BE.toString(); }
    QString getGroup() override { return cEncodingGroupUnicode.toString(); }
    bool getSupported() override { return true; }

private:
    Ref<IyDecoder> _Decoder;
    Ref<IyEncoder> _Encoder;
};

class CyUTF16LEEncoding : public CyObject, public virtual IyEncoding {
public:
    CyUTF16LEEncoding();
    ~CyUTF16LEEncoding() override;
    Ref<IyDecoder> CreateDecoder() override;
    Ref<IyEncoder> CreateEncoder() override;
    QByteArray getBOMBytes() override { return cBOMBytesUTF16LE.toByteArray(); }
    Cardinal getCodePage() override { return cCodePageUTF16LE; }
    Int64 getEncodingMax() override { return 2; }
    Int64 getEncodingMin() override { return 2; }
    QString getName() override { return cEncodingNameUTF16LE.toString(); }
    QString getGroup() override { return cEncodingGroupUnicode.toString(); }
    bool getSupported() override { return true; }

private:
    Ref<IyDecoder> _Decoder;
    Ref<IyEncoder> _Encoder;
};

// Files that are not text: the bytes pass two by two as UTF-16LE.
class CyBinaryEncoding : public CyObject, public virtual IyEncoding {
public:
    CyBinaryEncoding();
    ~CyBinaryEncoding() override;
    Ref<IyDecoder> CreateDecoder() override;
    Ref<IyEncoder> CreateEncoder() override;
    QByteArray getBOMBytes() override { return QByteArray(); }
    Cardinal getCodePage() override { return cCodePageBinary; }
    Int64 getEncodingMax() override { return 1; }
    Int64 getEncodingMin() override { return 1; }
    QString getName() override { return cEncodingNameBinary.toString(); }
    QString getGroup() override { return cEncodingGroupBinary.toString(); }
    bool getSupported() override { return false; }

private:
    Ref<IyDecoder> _Decoder;
    Ref<IyEncoder> _Encoder;
};

class CyUnsupportedEncoding : public CyObject, public virtual IyEncoding {
public:
    explicit CyUnsupportedEncoding(const QString &Name) : _Name(Name) {}
    Ref<IyDecoder> CreateDecoder() override;
    Ref<IyEncoder> CreateEncoder() override;
    QByteArray getBOMBytes() override { return QByteArray(); }
    Cardinal getCodePage() override { return cCodePageUnsupported; }
    Int64 getEncodingMax() override { return 1; }
    Int64 getEncodingMin() override { return 1; }
    QString getName() override { return _Name; }
    QString getGroup() override { return cEncodingGroupUnsupported.toString(); }
    bool getSupported() override { return false; }

private:
    const QString _Name;
};

class CyEncodings : public CyObject, public virtual IyEncodings {
public:
    CyEncodings();
    void Insert(const Ref<IyEncoding> &Encoding) override;
    void Insert(const QString &Name, Cardinal CodePage, const QString &Group, int32_t Max,
                const QString &NOT_USED) override;
    Ref<IyDecoder> CreateDecoder(Cardinal CodePage) override;
    Ref<IyEncoder> CreateEncoder(Cardinal CodePage) override;
    int32_t getCount() override { return int32_t(_Encodings.size()); }
    Ref<IyEncoding> getEncodings(int32_t Index) override;
    Int64 getEncodingMax() override;
    Int64 getEncodingMin() override;
    Ref<IyEncoding> getEncodingByBOMBytes(const QByteArray &BOMBytes) override;
    Ref<IyEncoding> getEncodingByCodePage(Cardinal CodePage) override;
    Ref<IyEncoding> getEncodingByName(const QString &Name) override;
    Ref<IyEncoding> getEncodingByNameWithoutUTF16(const QString &Name) override;
    QString getSupportedEncodings() override;

private:
    // The entry of that name or of another name ICU knows for it; nil when none.
    Ref<IyEncoding> FindEncodingByName(const QString &Name);
    // Insertion order matters: every lookup answers with the first match.
    std::vector<Ref<IyEncoding>> _Encodings;
};

// Process-wide objects, made on first call and kept for the whole run. The
// table holds exactly the six objects of the accessors below.
Ref<IyEncodings> Encodings();
Ref<IyEncoding> ASCIIEncoding();
Ref<IyEncoding> USASCIIEncoding();
Ref<IyEncoding> UTF8Encoding();
Ref<IyEncoding> UTF16Encoding();
Ref<IyEncoding> UTF16BEEncoding();
Ref<IyEncoding> UTF16LEEncoding();

// The name of the table's entry for a code page; raises like the lookup.
QString GetEncodingNameByCodePage(Cardinal CodePage);
