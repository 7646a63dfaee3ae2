#include "XPath31/XPath31Checker_y.h"

namespace {
// An error moved onto the editor text keeps the processor of the error it
// improves; the XML layer's error factory takes none, so this value does.
class CyXPath31ImprovedErr : public CyObject, public virtual IyXMLErr {
public:
    CyXPath31ImprovedErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
                         const QString &Reason, const QString &ReasonDoc, const QString &ReasonID,
                         TyXMLErrSeverity Severity)
        : _ProcessorInfo(ProcessorInfo), _Location(Location), _Reason(Reason), _ReasonDoc(ReasonDoc),
          _ReasonID(ReasonID), _Severity(Severity) {}
    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }
    Ref<IyXMLLocation> getLocation() override { return _Location; }
    QString getReason() override { return EndWithPeriod(_Reason); }
    QString getReasonDoc() override { return _ReasonDoc; }
    QString getReasonID() override { return _ReasonID; }
    Ref<IyFastStringList> getReasonParameters() override { return nullptr; }
    TyXMLErrSeverity getSeverity() override { return _Severity; }

private:
    Ref<IyProcessorInfo> _ProcessorInfo;
    Ref<IyXMLLocation> _Location;
    QString _Reason, _ReasonDoc, _ReasonID;
    TyXMLErrSeverity _Severity;
};

// Carries a column past the ends of lines onto the following lines (a line
// break counts as two characters). Lines outside TextItems are never read:
// past the last line the column stops at that line's end.
void Relocate(const Ref<IxTextItems> &TextItems, int32_t &Line, int32_t &Column) {
    if (!TextItems)
        return;
    const Int64 count = TextItems->getCount();
    while (Line >= 1 && Line <= count) {
        const int32_t length = TextItems->getItems(Line)->TextUTF16.Count;
        if (Column <= length + 1)
            return;
        if (Line == count) {
            Column = length + 1;
            return;
        }
        Column -= length + 2;
        ++Line;
    }
}
} // namespace

CyXPath31Checker::CyXPath31Checker(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule, bool FromXML)
    : _XPath31(XPath31), _XPath31ParserRule(XPath31ParserRule),
      _XPath31Parser(New<CyXPath31Parser>(XPath31, XPath31ParserRule, nullptr, FromXML)) {}

bool CyXPath31Checker::Check(const QString &ReasonDoc, const QString &ReasonID, Ref<IyXMLErr> &XPath31Err) {
    if (_XPath31.isEmpty() || yString::IsWhitespace(_XPath31)) {
        XPath31Err = nullptr;
        return true;
    }
    // Under an inner rule nothing is parsed: the whole text is the error.
    if (!IsXPath31EntryRule(_XPath31ParserRule)) {
        XPath31Err = CreateXMLErr(New<CyXMLLocation>(PlaceholderFileURL(), -1, 1, -1, int32_t(_XPath31.size()) + 1),
                                  XPath31NoEntryRuleMessage(), ReasonDoc, ReasonID, TyXMLErrSeverity::errError);
        return false;
    }
    QString message;
    try {
        _XPath31Parser->Parse();
        XPath31Err = nullptr;
        return true;
    } catch (const std::exception &E) {
        message = GetExceptionMessage(E);
    }
    const TyXPath31Step error = _XPath31Parser->getXPath31ErrorStep();
    const TyXPath31Step range = error.XPath31Token == TyXPath31Token::X_EOF
                                    ? _XPath31Parser->getXPath31LastStepBeforeError()
                                    : error;
    const int32_t linepos = range.XPath31TokenIndex;
    const int32_t linepos2 = linepos + int32_t(range.PTail - range.PHead);
    XPath31Err = CreateXMLErr(New<CyXMLLocation>(PlaceholderFileURL(), -1, linepos, -1, linepos2), message, ReasonDoc,
                              ReasonID, TyXMLErrSeverity::errError);
    return false;
}

Ref<IyXMLErr> CyXPath31Checker::Improve(const QString &ReasonDoc, const QString &ReasonID,
                                        const Ref<IxTextItems> &TextItems, const Ref<IyXMLErr> &XMLErr) {
    Ref<IyXMLErr> e;
    if (Check(ReasonDoc, ReasonID, e))
        return XMLErr;
    const Ref<IyXMLLocation> at = XMLErr ? XMLErr->getLocation() : nullptr;
    const int32_t line = at ? at->getLine() : -1;
    const int32_t linepos = at ? at->getLinepos() : -1;
    int32_t l = line, c = linepos + e->getLocation()->getLinepos() - 1;
    Relocate(TextItems, l, c);
    int32_t l2 = line, c2 = linepos + e->getLocation()->getLinepos2() - 1;
    Relocate(TextItems, l2, c2);
    return New<CyXPath31ImprovedErr>(XMLErr ? XMLErr->getProcessorInfo() : nullptr,
                                     New<CyXMLLocation>(at ? at->getURL() : QString(), l, c, l2, c2), e->getReason(),
                                     e->getReasonDoc(), e->getReasonID(),
                                     XMLErr ? XMLErr->getSeverity() : TyXMLErrSeverity::errError);
}
