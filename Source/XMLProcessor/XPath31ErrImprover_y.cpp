#include "XMLProcessor/XPath31ErrImprover_y.h"

#include "XMLProcessor/XMLErr_y.h"
#include "XPath31/XPath31CheckerWithCache_y.h"
#include "XPath31/XPath31Parser_y.h"

#include <optional>

namespace {
// Moves a column of line Line that may run past the line's end onto the
// line it falls on, a line break inside the expression counting as two
// characters (CR LF). False when it would leave the last line record: the
// expression did not come from these lines.
bool WalkLines(const Ref<IxTextItems> &TextItems, int32_t &Line, int32_t &Column) {
    const Int64 count = TextItems ? TextItems->getCount() : 0;
    while (Line >= 1 && Line <= count) {
        const int32_t length = TextItems->getItems(Line)->TextUTF16.Count;
        if (Column <= length + 1)
            return true;
        Column -= length + 2;
        ++Line;
    }
    return false;
}

struct TyToken {
    int32_t Offset; // 0-based, a CR LF of the expression counting as one
    int32_t Length;
};

// The token that covers Offset, as the parser reads the expression with
// each CR LF made one space (Saxon counts a line break as one character).
std::optional<TyToken> CoveringToken(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule, int32_t Offset,
                                     bool FromXML) {
    QString text = XPath31;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const Ref<IyXPath31Parser> parser = New<CyXPath31Parser>(text, XPath31ParserRule, nullptr, FromXML);
    int32_t spare = 5; // the steps after the last token of a parse that ran to its end
    try {
        parser->Parse();
    } catch (const std::exception &) {
        // A faulty expression still has the tokens read before the fault.
        spare = 3;
    }
    const TyXPath31Steps steps = parser->getXPath31Steps();
    if (Offset < 0 || steps.Length() == 0)
        return std::nullopt;
    const QChar *start = steps.getText().constData();
    for (int32_t i = 3; i <= steps.Length() - spare; ++i) {
        const TyXPath31Step &step = steps[i];
        const qsizetype head = step.PHead - start, tail = step.PTail - start;
        if (head <= Offset && Offset < tail) {
            if (step.XPath31TokenType == TyXPath31TokenType::xtError)
                return std::nullopt;
            return TyToken{int32_t(head), int32_t(tail - head)};
        }
    }
    return std::nullopt;
}
} // namespace

Ref<IyXMLErr> CyXPath31ErrImprover::Improve(const QString &ReasonDoc, const QString &ReasonID, const QString &XPath31,
                                            TyXPath31ParserRule XPath31ParserRule, const Ref<IxTextItems> &TextItems,
                                            const Ref<IyXMLErr> &XPath31Err, bool FromXML) {
    Ref<IyXMLErr> checkerErr;
    if (XPath31CheckerWithCache()->Check(ReasonDoc, ReasonID, XPath31, XPath31ParserRule, checkerErr, FromXML) ||
        !checkerErr)
        return XPath31Err;
    const Ref<IyXMLLocation> at = XPath31Err->getLocation();
    const Ref<IyXMLLocation> found = checkerErr->getLocation();
    int32_t line = at->getLine(), column = at->getLinepos() + found->getLinepos() - 1;
    int32_t line2 = at->getLine(), column2 = at->getLinepos() + found->getLinepos2() - 1;
    if (at->getLinepos() < 1 || found->getLinepos() < 1 || found->getLinepos2() < 1 ||
        !WalkLines(TextItems, line, column) || !WalkLines(TextItems, line2, column2))
        return XPath31Err;
    return New<CyXMLErr>(XPath31Err->getProcessorInfo(),
                         New<CyXMLLocation>(at->getURL(), line, column, line2, column2, -1, nullptr, QString()),
                         checkerErr->getReason(), ReasonDoc, ReasonID, nullptr, XPath31Err->getSeverity());
}

Ref<IyXMLErr> CyXPath31ErrImproverSaxon::Improve(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                                 const Ref<IyXMLErr> &XPath31Err, bool FromXML) {
    const Ref<IyXMLLocation> at = XPath31Err->getLocation();
    const std::optional<TyToken> token = CoveringToken(XPath31, XPath31ParserRule, at->getOffset(), FromXML);
    if (!token)
        return XPath31Err;
    int32_t line = at->getLine(), column = at->getLinepos(), off = token->Offset;
    const QStringList lines = XPath31.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i + 1 < lines.size() && off >= lines[i].size(); ++i) {
        if (line != -1)
            ++line;
        column = 1;
        off -= int32_t(lines[i].size()) + 1;
    }
    column += off;
    return New<CyXMLErr>(
        XPath31Err->getProcessorInfo(),
        New<CyXMLLocation>(at->getURL(), line, column, line, column + token->Length, -1, nullptr, QString()),
        XPath31Err->getReason(), XPath31Err->getReasonDoc(), XPath31Err->getReasonID(), nullptr,
        XPath31Err->getSeverity());
}

void ImproveXPathLocationBySaxon(const QString &XPath31, const Ref<IyXMLLocation> &Location) {
    // Columns of the whole expression, not of the token's own line, so that a
    // token on a later line of the expression is marked where it is. Where no
    // token covers the reported column the range stays as Saxon gave it.
    const std::optional<TyToken> token = CoveringToken(XPath31, TyXPath31ParserRule::xprExpr,
                                                       Location->getLinepos() - 1, false);
    if (!token)
        return;
    Location->setLinepos(token->Offset + 1);
    Location->setLinepos2(token->Offset + token->Length + 1);
}
