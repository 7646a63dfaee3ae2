/*
 * Turns the unfinished XPath left of a caret into an expression that lists what can stand there.
 * GetXPath31For appends a marker name to the text and parses it with a listener that records a
 * path at name tests, axes and separators; the last record, less the marker, is the path wanted.
 * The other getters wrap that path in distinct-values with a tail for names or values, and the
 * XSLT ones first put their context before a relative path. Left text after which no name can
 * stand ends in a std::logic_error, so callers must be ready to catch it.
 */
#include "Windows/Completion/XMLFocusPath_y.h"

#include "XPath31/XPath31Parser_y.h"

#include <stdexcept>
#include <vector>

namespace {

// The grammar keeps the stacks consistent; should it not, the caller gets an
// exception and offers nothing, rather than a wrong path.
void Check(bool Condition) {
    if (!Condition)
        throw std::logic_error("inconsistent focus path");
}

// A name test put behind the left text: the path the parser reaches it by is
// the path to the caret's context nodes.
const QString Marker = QStringLiteral("NAMETEST");

// Records, at every step boundary, the path that leads there: for each open
// simple-map expression, outermost first, its text from where it begins to
// just behind the part that belongs to the path so far. Positions are 1-based
// into the parsed text; a range is head inclusive, tail exclusive.
class CyXPath31ParserListenerXMLFocus : public CyObject,
                                        public virtual IyXPath31ParserListener,
                                        public virtual IyXPath31ParserListenerFilter {
public:
    CyXPath31ParserListenerXMLFocus(const QString &XPath31Left, std::vector<QString> &XPath31Fors)
        : _XPath31Fors(XPath31Fors), _XPath31Left(XPath31Left) {}

    bool HearsRule(TyXPath31ParserRule Rule) override {
        // EnterRule and LeaveRule tell these same three rules apart by name, so the list and their
        // string comparisons have to change together.
        return Rule == TyXPath31ParserRule::xprPredicate || Rule == TyXPath31ParserRule::xprSimpleMapExpr ||
               Rule == TyXPath31ParserRule::xprStepExpr;
    }

    void EnterRule(const QString &Rule, int32_t XPath31TokenIndex) override {
        if (Rule == QLatin1String("Predicate")) {
            // The step before the predicate takes in its "[", which the path
            // turns into a step separator.
            if (!_Tails.empty())
                _Tails.back() = XPath31TokenIndex + 1;
        } else if (Rule == QLatin1String("SimpleMapExpr"))
            _Heads.push_back(XPath31TokenIndex);
        else if (Rule == QLatin1String("StepExpr"))
            _Tails.push_back(XPath31TokenIndex);
    }

    // Predicate has no case here: the tail behind "[" holds until the step ends or a further
    // predicate moves it. In "a[b][" it goes from 3 to 6, so the finished "[b]" stays in the path.
    void LeaveRule(const QString &Rule, int32_t) override {
        if (Rule == QLatin1String("SimpleMapExpr")) {
            if (!_Heads.empty())
                _Heads.pop_back();
        } else if (Rule == QLatin1String("StepExpr")) {
            if (!_Tails.empty())
                _Tails.pop_back();
        }
    }

    void Match(PyXPath31Step, PyXPath31Step, PyXPath31Step Step) override {
        const TyXPath31Token token = Step->XPath31Token;
        const TyXPath31TokenType type = Step->XPath31TokenType;
        const int32_t behind = Step->XPath31TokenIndex + Step->getXPath31TokenTextLength();
        if ((token == TyXPath31Token::X_EQName && type == TyXPath31TokenType::xtNameTest) ||
            (token == TyXPath31Token::X_ColonColon && type == TyXPath31TokenType::xtAxis)) {
            // Inside a step each open expression has both a head and a tail. Moving the last tail
            // is enough, since the text is cut from the head: "a/child::" is recorded whole, and
            // the name after it only lengthens it.
            Check(_Heads.size() == _Tails.size() && !_Tails.empty());
            _Tails.back() = behind;
            _XPath31Fors.push_back(CollectXPath31For());
        } else if ((token == TyXPath31Token::X_Bang && type == TyXPath31TokenType::xtOperator) ||
                   ((token == TyXPath31Token::X_Slash || token == TyXPath31Token::X_SlashSlash) &&
                    type == TyXPath31TokenType::xtSlash)) {
            // A separator stands between steps, when the innermost expression has no tail. One is
            // lent to it for the record and taken back, or the next StepExpr would leave the
            // stacks uneven.
            Check(_Heads.size() == _Tails.size() + 1);
            _Tails.push_back(behind);
            _XPath31Fors.push_back(CollectXPath31For());
            _Tails.pop_back();
        }
    }

    // Joins the parts from the outermost expression inwards. For "book/author[ NAMETEST" the heads
    // are 1 and 14 and the tails 13 and 22, so "book/author[" becomes "book/author/" and
    // "NAMETEST" follows it.
    QString CollectXPath31For() const {
        Check(_Heads.size() == _Tails.size());
        QString result;
        for (size_t i = 0; i < _Heads.size(); ++i) {
            // The lower bound of 0 matters: QString::mid takes a length of -1 as "up to the end"
            // and would return the whole rest of the text.
            QString part = _XPath31Left.mid(_Heads[i] - 1, std::max(0, _Tails[i] - _Heads[i]));
            if (part.endsWith(QLatin1Char('[')))
                part.back() = QLatin1Char('/');
            // An absolute path starts afresh.
            if (part.startsWith(QLatin1Char('/')))
                result = part;
            else
                result += part;
        }
        return result;
    }

private:
    std::vector<int32_t> _Heads, _Tails;
    std::vector<QString> &_XPath31Fors;
    QString _XPath31Left;
};

// Just the four characters XML counts as white space; QString::trimmed would also strip others,
// such as the no-break space.
bool IsXMLWhitespace(QChar C) {
    return C == QLatin1Char(' ') || C == QLatin1Char('\t') || C == QLatin1Char('\n') || C == QLatin1Char('\r');
}

QString TrimmedXML(const QString &Text) {
    qsizetype head = 0, tail = Text.size();
    while (head < tail && IsXMLWhitespace(Text[head]))
        ++head;
    while (tail > head && IsXMLWhitespace(Text[tail - 1]))
        --tail;
    return Text.mid(head, tail - head);
}

QString ForXSLT(const QString &XSLTContext, const QString &Path, const char *Tail) {
    // Nothing is put between context and path, so a context has to end where a step can follow:
    // "//book/" and "author/" give "//book/author/". Tail brings the bracket that closes
    // distinct-values.
    const QString prefix = Path.startsWith(QLatin1Char('/')) ? QString() : XSLTContext;
    return QStringLiteral("distinct-values(") + prefix + Path + QLatin1String(Tail);
}

} // namespace

QString CyXMLFocusPath::GetXPath31For(const QString &XPath31Left, TyXPath31ParserRule XPath31ParserRule) {
    // The blank keeps the marker a token of its own; without it "book" would become the single
    // name "bookNAMETEST".
    const QString text = XPath31Left + QLatin1Char(' ') + Marker;
    std::vector<QString> fors;
    const Ref<CyXPath31ParserListenerXMLFocus> listener = New<CyXPath31ParserListenerXMLFocus>(text, fors);
    try {
        New<CyXPath31Parser>(text, XPath31ParserRule, listener)->Parse();
    } catch (const std::logic_error &) {
        // std::logic_error derives from std::exception, so this handler has to come first, or a
        // failed Check during the parse would be swallowed below.
        throw;
    } catch (const std::exception &) {
        // The left text is unfinished: the parse stops behind the marker.
    }
    // After "book" no name can follow, so the last record is "book" without the marker, and this
    // throws instead of returning a path for the wrong place.
    Check(!fors.empty() && fors.back().endsWith(Marker));
    // After "book/" the record is "book/ NAMETEST"; trimming removes the blank added above. An
    // empty left text gives an empty path, which leaves the tail relative to the context item.
    return TrimmedXML(fors.back().chopped(Marker.size()));
}

QString CyXMLFocusPath::GetElementNamesXPath31ForXMLFocus(const QString &XPath31Left) {
    return QStringLiteral("distinct-values(") + GetXPath31For(XPath31Left, TyXPath31ParserRule::xprExpr) +
           QStringLiteral("*/name())");
}

QString CyXMLFocusPath::GetAttributeNamesXPath31ForXMLFocus(const QString &XPath31Left) {
    return QStringLiteral("distinct-values(") + GetXPath31For(XPath31Left, TyXPath31ParserRule::xprExpr) +
           QStringLiteral("@*/name())");
}

QString CyXMLFocusPath::GetAttributeValuesXPath31ForXMLFocus(const QString &XPath31Left) {
    // No name() step here: distinct-values atomizes the attributes themselves, which yields their
    // values.
    return QStringLiteral("distinct-values(") + GetXPath31For(XPath31Left, TyXPath31ParserRule::xprExpr) +
           QStringLiteral("@*)");
}

QString CyXMLFocusPath::GetElementNamesXPath31ForXSLTFocus(const QString &XSLTContext, const QString &XPath31Left,
                                                           TyXPath31ParserRule XPath31ParserRule) {
    return ForXSLT(XSLTContext, GetXPath31For(XPath31Left, XPath31ParserRule), "*/name())");
}

QString CyXMLFocusPath::GetAttributeNamesXPath31ForXSLTFocus(const QString &XSLTContext, const QString &XPath31Left,
                                                             TyXPath31ParserRule XPath31ParserRule) {
    return ForXSLT(XSLTContext, GetXPath31For(XPath31Left, XPath31ParserRule), "@*/name())");
}

QString CyXMLFocusPath::GetAttributeValuesXPath31ForXSLTFocus(const QString &XSLTContext, const QString &XPath31Left,
                                                              TyXPath31ParserRule XPath31ParserRule) {
    return ForXSLT(XSLTContext, GetXPath31For(XPath31Left, XPath31ParserRule), "@*)");
}

IyXMLFocusPath *XMLFocusPath() {
    // The static reference keeps the object alive, so callers borrow the pointer and must not
    // release it. Initialization of a local static is thread-safe.
    static const Ref<CyXMLFocusPath> instance = New<CyXMLFocusPath>();
    return instance.get();
}
