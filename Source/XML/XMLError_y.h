#pragma once
// One processing error of a document or schema: URL, line, column, reason,
// reason code, optionally the node's address or XPath and the parse errors
// behind it, with a short and a long text for the user. Immutable.

#include "DOM/MSXML/DOM.h"
#include "XML/MSXMLError_y.h"
#include "XML/XMLAddress_y.h"

#include <exception>

class IyXMLError : public virtual IyObject {
public:
    virtual QString getLongDisplayMessage() = 0;
    virtual QString getShortDisplayMessage() = 0;
    virtual QString getURL() = 0;
    virtual int32_t getLine() = 0;    // 1-based, -1 when unknown
    virtual int32_t getLinepos() = 0; // 1-based, -1 when unknown
    virtual QString getReason() = 0;
    virtual int32_t getReasonCode() = 0; // -1 when there is none
    virtual Ref<IyXMLAddress> getXMLAddressWithText() = 0;
    virtual QString getXPath() = 0;
    virtual Ref<IyMSXMLErrors> getMSXMLErrors() = 0;
};

class CyXMLError : public CyObject, public virtual IyXMLError {
public:
    // The constructors, one per way an error arises.
    static Ref<CyXMLError> Create_AAA(const std::vector<Ref<IyMSXMLError>> &MSXMLErrors);
    static Ref<CyXMLError> Create_BBB(const QString &URL, int32_t Line, int32_t Linepos, const QString &Reason,
                                      int32_t ReasonCode, const Ref<IyXMLAddress> &XMLAddress, const QString &XPath);
    static Ref<CyXMLError> Create_CCC(const QString &URL, int32_t Line, int32_t Linepos, const QString &Reason,
                                      int32_t ReasonCode);
    // The formatted reason is kept as it comes out; a format that does not
    // fit its arguments raises.
    static Ref<CyXMLError> Create_DDD(const QString &URL, const QString &FormatStr, const TyArgs &Args);
    static Ref<CyXMLError> Create_EEE(const QString &URL, const QString &FormatStr, const TyArgs &Args,
                                      int32_t ReasonCode);
    // Never raises: unreadable parse errors give the E_FAIL text.
    static Ref<CyXMLError> Create_FFF(const QString &URL, const Ref<IyDOMParseError> &XMLDOMParseError);
    static Ref<CyXMLError> Create_GGG(const std::exception &E);

    QString getLongDisplayMessage() override;
    QString getShortDisplayMessage() override;
    QString getURL() override { return _URL; }
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    QString getReason() override { return _Reason; }
    int32_t getReasonCode() override { return _ReasonCode; }
    Ref<IyXMLAddress> getXMLAddressWithText() override { return _XMLAddress; }
    QString getXPath() override { return _XPath; }
    Ref<IyMSXMLErrors> getMSXMLErrors() override { return _MSXMLErrors; }

    // Runs of TAB, LF, CR and space become one space (at the ends too, nothing
    // trimmed); internal protocol prefixes become "file:" again; an empty
    // result is the E_FAIL text.
    static QString CleanReason(const QString &Reason);

    CyXMLError() = default;

private:
    QString _URL;
    int32_t _Line = -1;
    int32_t _Linepos = -1;
    QString _Reason;
    int32_t _ReasonCode = -1;
    Ref<IyXMLAddress> _XMLAddress;
    QString _XPath;
    Ref<IyMSXMLErrors> _MSXMLErrors;
};
