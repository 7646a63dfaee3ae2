#pragma once
// One error (or message of another severity) of a parse or validation as a
// program value, and lists of them: line, column, reason, reason ID and
// parameters, and the XPath of the offending node.

#include "Collections/Fast/FastList_y.h"
#include "DOM/MSXML/DOM.h"
#include "XML/XMLAddress_y.h"

enum class TyMSXMLErrorSeverity { sevError, sevInfo, sevSuccess, sevWarning };

class IyMSXMLError : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;    // 1-based, -1 when unknown
    virtual int32_t getLinepos() = 0; // 1-based, -1 when unknown
    virtual QString getReason() = 0;
    virtual QString getReasonDoc() = 0;
    virtual QString getReasonID() = 0;
    virtual Ref<IyFastStringList> getReasonParameters() = 0; // never null
    virtual TyMSXMLErrorSeverity getSeverity() = 0;
    virtual QString getURL() = 0;
    virtual QString getXPath() = 0;
    // The offending node's address with text; null when the error names none.
    virtual Ref<IyXMLAddress> getXMLAddressWithText() = 0;
};

class IyMSXMLErrors : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyMSXMLError> getMSXMLErrors(int32_t Index) = 0;
};

class CyMSXMLError : public CyObject, public virtual IyMSXMLError {
public:
    CyMSXMLError(const QString &URL, const QString &Reason, const QString &ReasonDoc, const QString &ReasonID,
                 TyMSXMLErrorSeverity Severity, int32_t Line, int32_t Linepos, const QString &XPath);
    CyMSXMLError(const QString &URL, const QString &Reason, TyMSXMLErrorSeverity Severity, int32_t Line,
                 int32_t Linepos, const QString &XPath);
    // From one error of a parse or validation.
    explicit CyMSXMLError(const Ref<IyDOMParseError> &ParseError);

    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    QString getReason() override { return _Reason; }
    QString getReasonDoc() override { return _ReasonDoc; }
    QString getReasonID() override { return _ReasonID; }
    Ref<IyFastStringList> getReasonParameters() override { return _ReasonParameters; }
    TyMSXMLErrorSeverity getSeverity() override { return _Severity; }
    QString getURL() override { return _URL; }
    QString getXPath() override { return _XPath; }
    Ref<IyXMLAddress> getXMLAddressWithText() override { return _XMLAddressWithText; }

    // Runs of TAB, LF, CR and space to one space, trimmed; the text of
    // E_FAIL when nothing is left.
    static QString CleanReason(const QString &Reason);

private:
    int32_t _Line;
    int32_t _Linepos;
    QString _Reason;
    QString _ReasonDoc;
    QString _ReasonID;
    Ref<IyFastStringList> _ReasonParameters;
    TyMSXMLErrorSeverity _Severity;
    QString _URL;
    QString _XPath;
    Ref<IyXMLAddress> _XMLAddressWithText;
};

class CyMSXMLErrors : public CyObject, public virtual IyMSXMLErrors {
public:
    // One entry for each error of the parse error's list, in order.
    explicit CyMSXMLErrors(const Ref<IyDOMParseError> &ParseError);
    explicit CyMSXMLErrors(const std::vector<Ref<IyMSXMLError>> &MSXMLErrors);

    int32_t getCount() override { return MSXMLErrors->getCount(); }
    Ref<IyMSXMLError> getMSXMLErrors(int32_t Index) override { return MSXMLErrors->getItems(Index); }

private:
    Ref<CyFastObjectList<IyMSXMLError>> MSXMLErrors;
};
