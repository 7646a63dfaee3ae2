#pragma once
// Cuts an XPath 3.1 expression, XSLT 3.0 pattern, sequence type or attribute
// value template into tokens, one per call, in place on the caller's text.
// Words are all names here; the tokenizer tells keywords apart.

#include "Collections/Exception_y.h"
#include "XPath31/XPath31Tokens_y.h"

// A lexical error with the range of the offending characters.
class XPath31ScannerException : public QuintleException {
public:
    XPath31ScannerException(const QString &Text, const QChar *PStart, const QChar *PEnd)
        : QuintleException(Text), _PStart(PStart), _PEnd(PEnd) {}
    const QChar *getPStart() const { return _PStart; }
    const QChar *getPEnd() const { return _PEnd; }

private:
    const QChar *_PStart;
    const QChar *_PEnd;
};

class IyXPath31Scanner : public virtual IyObject {
public:
    // On entry both point at the first character not yet scanned; on return
    // PHead is the token's first character and P one past its last.
    virtual TyXPath31Token ScanXPath31(const QChar *&PHead, const QChar *&P) = 0;
};

class CyXPath31Scanner final : public CyObject, public virtual IyXPath31Scanner {
public:
    // The text ends at its terminating zero, or at End when End is given (then
    // a U+0000 inside the text is an invalid character, not the end).
    // FromXML: the text is written as XML character data (an attribute value
    // or element text as typed), so "&lt;", "&quot;" and the like stand for
    // their characters; in a plain XPath text they are literal characters.
    explicit CyXPath31Scanner(bool AVT, const QChar *End = nullptr, bool FromXML = false);

    TyXPath31Token ScanXPath31(const QChar *&PHead, const QChar *&P) override;

protected:
    virtual void ScanOptionalCommentAndWhitespace(const QChar *&P);
    virtual bool ScanOptionalComment(const QChar *&P);
    virtual bool ScanOptionalWhitespace(const QChar *&P);
    virtual void ScanMandatoryNCName(const QChar *&P, const QString &TokenName);
    virtual bool ScanOptionalNCName(const QChar *&P);
    virtual void ScanMandatoryInteger(const QChar *&P);
    virtual void ScanMandatoryNumeric(const QChar *&P);
    virtual void ScanMandatoryNumericDigits(const QChar *&P);
    virtual void ScanOptionalNumericDigits(const QChar *&P);
    virtual void ScanOptionalNumericExponent(const QChar *&P);
    virtual void ScanDoubleQuotedString(const QChar *&P);
    virtual void ScanSingleQuotedString(const QChar *&P);
    virtual void ScanAVT(const QChar *&P);
    [[noreturn]] virtual void ERROR_INVALID_CHARACTER(const QChar *P, const QString &TokenName);
    [[noreturn]] virtual void ERROR_INVALID_TOKEN(const QChar *P, const QString &TokenName);
    [[noreturn]] virtual void ERROR_UNTERMINATED_TOKEN(const QChar *P, const QString &TokenName);

private:
    bool IsEnd(const QChar *P) const { return _End ? P >= _End : P->unicode() == 0; }
    // Length in code units of the name-start (or name) character at P: 2 for a
    // surrogate pair that forms one, 0 when there is none.
    int NameStartLength(const QChar *P) const;
    int NameLength(const QChar *P) const;
    void Record(TyXPath31Token Token, const QChar *PHead, const QChar *PTail);
    // After a number: a name may not follow without a separator ("10div 3").
    void CheckNumberDelimited(const QChar *&P, const QString &TokenName);
    bool LastIs(TyXPath31Token Token) const { return _Count >= 1 && _LastTokens[1] == Token; }

    int32_t _AVT;
    const QChar *_PStart = nullptr;
    const QChar *_End;
    bool _FromXML;
    // Look-behind: the scanner reads only the last two recorded tokens, so it
    // keeps just those (with their ranges) rather than the whole history.
    int32_t _Count = 0;
    TyXPath31Token _LastTokens[2] = {TyXPath31Token::X_BOF, TyXPath31Token::X_BOF};
    const QChar *_LastHeads[2] = {nullptr, nullptr};
    const QChar *_LastTails[2] = {nullptr, nullptr};
};
