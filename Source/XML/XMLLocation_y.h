#pragma once
// The place in a document that an error, a check result or a command refers
// to: the document's URL text and, each optional, a text range, a character
// offset, an address with text and an XPath. -1 marks an unknown number.

#include "IO/URL_y.h"
#include "XML/XMLAddress_y.h"

class IyXMLLocation : public virtual IyObject {
public:
    virtual QString getURL() = 0;
    virtual int32_t getLine() = 0;
    virtual void setLine(int32_t Value) = 0;
    virtual int32_t getLinepos() = 0;
    virtual void setLinepos(int32_t Value) = 0;
    virtual int32_t getLine2() = 0;
    virtual void setLine2(int32_t Value) = 0;
    virtual int32_t getLinepos2() = 0;
    virtual void setLinepos2(int32_t Value) = 0;
    virtual int32_t getOffset() = 0;
    virtual void setOffset(int32_t Value) = 0;
    virtual Ref<IyXMLAddress> getXMLAddressWithText() = 0;
    virtual void setXMLAddressWithText(const Ref<IyXMLAddress> &Value) = 0;
    virtual QString getXPath() = 0;
};

// Orders by URL text (ordinal, case-sensitive), then line, then position;
// nothing else takes part. Another kind of object: the identity order.
class CyXMLLocation : public CyObject, public virtual IyXMLLocation {
public:
    CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2, int32_t Offset,
                  const Ref<IyXMLAddress> &XMLAddressWithText, const QString &XPath);
    CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2,
                  const Ref<IyXMLAddress> &XMLAddressWithText, const QString &XPath);
    CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2, int32_t Offset);
    CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2);
    CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos);
    explicit CyXMLLocation(const QString &URL);
    CyXMLLocation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2,
                  const Ref<IyXMLAddress> &XMLAddressWithText, const QString &XPath);
    CyXMLLocation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2);
    CyXMLLocation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos);
    CyXMLLocation(const Ref<IyURL> &URL, const Ref<IyXMLAddress> &XMLAddressWithText);
    explicit CyXMLLocation(const Ref<IyURL> &URL);

    QString getURL() override { return _URL; }
    int32_t getLine() override { return _Line; }
    void setLine(int32_t Value) override { _Line = Value; }
    int32_t getLinepos() override { return _Linepos; }
    void setLinepos(int32_t Value) override { _Linepos = Value; }
    int32_t getLine2() override { return _Line2; }
    void setLine2(int32_t Value) override { _Line2 = Value; }
    int32_t getLinepos2() override { return _Linepos2; }
    void setLinepos2(int32_t Value) override { _Linepos2 = Value; }
    int32_t getOffset() override { return _Offset; }
    void setOffset(int32_t Value) override { _Offset = Value; }
    Ref<IyXMLAddress> getXMLAddressWithText() override { return _XMLAddressWithText; }
    void setXMLAddressWithText(const Ref<IyXMLAddress> &Value) override { _XMLAddressWithText = Value; }
    QString getXPath() override { return _XPath; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    QString _URL;
    int32_t _Line = -1;
    int32_t _Linepos = -1;
    int32_t _Line2 = -1;
    int32_t _Linepos2 = -1;
    int32_t _Offset = -1;
    Ref<IyXMLAddress> _XMLAddressWithText;
    QString _XPath;
};

// PlaceholderFileURL and PlaceholderFolderURL live in IO/URL_y.h.
