/*
 * Builds XML nodes one at a time from the tokens of a line-based tokenizer. Next steps past the
 * token that ended the previous node, and Parse then feeds tokens to Handle until one completes a
 * node. Handle collects names, values and places in _CurrentNode, and Finish sets the type and
 * resolves the namespaces of element tags. StartLine carries the tokenizer's state from line to
 * line and clears _LineIterator at the end of the input, which the other steps take as the end
 * mark. Entities declared in the prolog are gathered on the way and used for attribute values that
 * follow. The lookup methods at the end see the current node's attributes only.
 */
#include "XML/XMLIterator_y.h"

#include "Collections/Exception_y.h"
#include "XML/XMLNames_y.h"

#include <algorithm>

namespace {

using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;

inline bool IsBlankXMLIterator(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// --- reference expansion ----------------------------------------------------

struct TyExpansion {
    // Both tables may be null, which means that no names are known from that side. They are held
    // by reference, so they must outlive the expansion.
    const Ref<IyFastStringAssoc> &Predefined;
    const Ref<IyFastStringAssoc> &Entities;
    QString Out;
    // Null when the caller wants no positions. Otherwise it receives one entry for each UTF-16
    // unit of Out.
    std::vector<int32_t> *Map;
    // Characters of entity values read so far, and the names being expanded
    // (an entity is not expanded inside its own expansion).
    int64_t Read = 0;
    std::vector<QString> Path;
};

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// QString holds UTF-16, so a code point from 0x10000 on takes two units: 0x1F600 becomes 0xD83D
// followed by 0xDE00. MapReference counts units too, so both halves get a position.
void AppendCodePoint(QString &Out, char32_t C) {
    if (C < 0x10000) {
        Out += QChar(char16_t(C));
    } else {
        Out += QChar(QChar::highSurrogate(C));
        Out += QChar(QChar::lowSurrogate(C));
    }
}

// Maps the result characters from Begin on (all made by one reference that
// starts at TextOffset and ends at TextEnd): non-blank ones to the start of
// the reference, blank ones to its end, so word boundaries fall before and
// after the reference as written.
void MapReference(TyExpansion &E, qsizetype Begin, int32_t TextOffset, int32_t TextEnd) {
    if (!E.Map)
        return;
    for (qsizetype k = Begin; k < E.Out.size(); ++k)
        E.Map->push_back(IsBlankXMLIterator(E.Out[k]) ? TextEnd : TextOffset);
}

// Copies Text to E.Out and replaces references, calling itself for the value of a declared entity.
// Positions are recorded at the top level only, because an offset inside an entity value says
// nothing about the text as written.
void Expand(TyExpansion &E, const QString &Text, bool TopLevel) {
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = Text[i];
        if (c != u'&') {
            E.Out += c;
            if (TopLevel && E.Map)
                E.Map->push_back(int32_t(i));
            ++i;
            continue;
        }
        const qsizetype start = i;
        const qsizetype begin = E.Out.size();
        if (i + 1 < n && Text[i + 1] == u'#') {
            // Only a lower-case x starts a hexadecimal reference. With a capital X the decimal
            // loop stops at once on the letter, and the missing semicolon is reported.
            const bool hex = i + 2 < n && Text[i + 2] == u'x';
            qsizetype j = i + (hex ? 3 : 2);
            const qsizetype digits = j;
            uint64_t value = 0;
            bool readable = true;
            for (; j < n; ++j) {
                const int d = hex ? HexDigit(Text[j])
                                  : (Text[j] >= u'0' && Text[j] <= u'9' ? Text[j].unicode() - u'0' : -1);
                if (d < 0)
                    break;
                value = value * (hex ? 16 : 10) + uint64_t(d);
                // The flag stays false once the value has passed the last Unicode code point.
                // Capping the value then keeps a long run of digits from wrapping round to a small
                // number that would look valid.
                if (value > 0x10FFFF)
                    readable = false;
                if (value > 0xFFFFFFFF)
                    value = 0xFFFFFFFF;
            }
            // The semicolon is tested before the digits, so "&#12" reports the missing semicolon
            // and "&#;" the missing digits.
            if (j >= n || Text[j] != u';')
                throw QuintleException(QStringLiteral("The character reference must end with ';'."));
            if (j == digits || !readable)
                throw QuintleException(
                    hex ? QStringLiteral("A hexadecimal representation must immediately follow the \"&#x\" in a "
                                         "character reference.")
                        : QStringLiteral(
                              "A decimal representation must immediately follow the \"&#\" in a character reference."));
            AppendCodePoint(E.Out, char32_t(value));
            i = j + 1;
        } else {
            const qsizetype semicolon = Text.indexOf(u';', i + 1);
            if (semicolon < 0)
                throw QuintleException(QStringLiteral("The entity reference must end with ';'."));
            // The name is whatever stands before the next semicolon and is not checked as a name.
            // If neither table yields a value, the reference is copied to the result as written.
            const QString name = Text.mid(i + 1, semicolon - i - 1);
            i = semicolon + 1;
            int32_t where = 0;
            bool expanded = false;
            // The predefined names are looked up first, so a declaration in the document cannot
            // replace them. Their values are not scanned again: "&amp;lt;" gives the text "&lt;"
            // and not "<".
            if (E.Predefined && E.Predefined->Find(name, where)) {
                E.Out += E.Predefined->getValuesByIndex(where);
                expanded = true;
            } else if (E.Entities && E.Entities->Find(name, where) &&
                       std::find(E.Path.begin(), E.Path.end(), name) == E.Path.end()) {
                // Path holds the entities now being expanded, so its size is the nesting depth. An
                // entity met again inside itself does not get here but stays as text: with a
                // declared as "x&a;", the reference "&a;" gives "x&a;".
                if (int32_t(E.Path.size()) >= CyXMLIterator::MaxEntityDepth)
                    throw QuintleException(
                        QStringLiteral("The entity reference \"&%s;\" is nested more than %d levels deep."),
                        {name, CyXMLIterator::MaxEntityDepth});
                const QString value = E.Entities->getValuesByIndex(where);
                // The count runs over the whole top-level call and is checked before the value is
                // expanded. The depth limit alone would not bound the result: entities that each
                // refer ten times to the next one reach 100000 copies after five levels.
                E.Read += value.size();
                if (E.Read > CyXMLIterator::MaxEntityCharacters)
                    throw QuintleException(
                        QStringLiteral("The entity references of the value expand to more than %d characters."),
                        {CyXMLIterator::MaxEntityCharacters});
                // The name is on the path only while its own value is expanded, so the same entity
                // may be used again later in the text. An exception leaves it there, which does no
                // harm because the whole record is dropped with the call.
                E.Path.push_back(name);
                Expand(E, value, false);
                E.Path.pop_back();
                expanded = true;
            }
            if (!expanded)
                E.Out += Text.mid(start, i - start);
        }
        if (TopLevel)
            MapReference(E, begin, int32_t(start), int32_t(i));
    }
}

} // namespace

// Returns Text with its references replaced and throws QuintleException for a malformed one or one
// that exceeds a limit. Map gets the source offset of each result unit: "a&amp;b" gives "a&b" with
// the offsets 0, 1 and 6, followed by the end entry 7.
QString CyXMLIterator::ExpandReferences(const QString &Text, const Ref<IyFastStringAssoc> &Predefined,
                                        const Ref<IyFastStringAssoc> &Entities, std::vector<int32_t> *Map) {
    TyExpansion e{Predefined, Entities, QString(), Map, 0, {}};
    if (Map)
        Map->clear();
    Expand(e, Text, true);
    // The extra entry lets a caller look up the end of a word that reaches the end of the result,
    // where the index equals the result's length.
    if (Map)
        Map->push_back(int32_t(Text.size()));
    return e.Out;
}

// --- construction and reading -------------------------------------------------

namespace {
// The five predefined entities, made once and only read (the file type is
// detected anew on keys in the prolog, and each detection makes an iterator).
const Ref<IyFastStringAssoc> &PredefinedGeneralEntities() {
    static const Ref<IyFastStringAssoc> Entities = [] {
        Ref<IyFastStringAssoc> e = New<CyFastStringAssoc>();
        e->setValuesByID(QStringLiteral("amp"), QStringLiteral("&"));
        e->setValuesByID(QStringLiteral("apos"), QStringLiteral("'"));
        e->setValuesByID(QStringLiteral("gt"), QStringLiteral(">"));
        e->setValuesByID(QStringLiteral("lt"), QStringLiteral("<"));
        e->setValuesByID(QStringLiteral("quot"), QStringLiteral("\""));
        return e;
    }();
    return Entities;
}
} // namespace

CyXMLIterator::CyXMLIterator(const Ref<IyLineIterator> &LineIterator)
    : _LineIterator(LineIterator), _XMLIteratorPNA(New<CyXMLIteratorPNA>()), _XMLParser(New<TxXMLParser>()),
      _GeneralEntityRefs(New<CyFastStringAssoc>()), _PredefinedGeneralEntityRefs(PredefinedGeneralEntities()) {
    // Made before the early return, so the node has a value list even when there is no input.
    _CurrentNode.Value = New<CyFastStringList>();
    if (!_LineIterator || _LineIterator->getIsDone()) {
        _LineIterator = nullptr;
        return;
    }
    _XMLParser->First(_LineIterator->getCurrentText(), _LineIterator->getIsLastLine(), XMLParserStackGDocument,
                      XMLParserStackSDocument);
    StartLine();
    SkipLeadingWhitespace();
    // The first node is read here already. A caller looks at the current node first and calls Next
    // only for the second one.
    Parse();
}

// While the tokenizer has nothing more on its line, moves to the next line
// (passing over lines a reader may skip inside comments, CDATA and text).
void CyXMLIterator::StartLine() {
    while (_LineIterator && _XMLParser->getIsDone()) {
        // Read before First replaces the token, since the kind of the last token decides whether
        // lines may be passed over.
        const int32_t last = _XMLParser->getGroup0();
        const bool skippable = last == +G::COMMENT || last == +G::CDATA || last == +G::TEXT;
        _LineIterator->Next();
        while (skippable && !_LineIterator->getIsDone() && !_LineIterator->getMustParseCurrent())
            _LineIterator->Next();
        if (_LineIterator->getIsDone()) {
            _LineIterator = nullptr;
            return;
        }
        // The new line starts in the state that the last parsed line ended with, also when lines
        // between them were passed over. The line iterator may therefore offer for skipping only
        // lines that leave this state unchanged. A line without tokens sends the loop round again.
        _XMLParser->First(_LineIterator->getCurrentText(), _LineIterator->getIsLastLine(), _XMLParser->getStackG1(),
                          _XMLParser->getStackS1());
    }
}

// Afterwards either a token is ready or _LineIterator is null. Callers must test the latter before
// they touch the tokenizer.
void CyXMLIterator::Advance() {
    _XMLParser->Next();
    StartLine();
}

// Records where the data begins and whether it begins with markup. Text other than spaces and tabs
// before the first markup ends the iteration, so such a document yields no nodes at all. If the
// input runs out first, the line number stays at the last line looked at.
void CyXMLIterator::SkipLeadingWhitespace() {
    _DataStartsAtLine = -1;
    _DataStartsWithXMLBracket = false;
    while (_LineIterator) {
        _DataStartsAtLine = _LineIterator->getCurrentLine();
        const int32_t g = _XMLParser->getGroup0();
        if (g == +G::NEUTRAL) {
            Advance();
        } else if (g == +G::TEXT) {
            const char16_t *t = _XMLParser->getText();
            for (int32_t k = 0, n = _XMLParser->getCount(); k < n; ++k)
                if (t[k] != u' ' && t[k] != u'\t') {
                    // The document does not start with markup.
                    _LineIterator = nullptr;
                    return;
                }
            Advance();
        } else {
            _DataStartsWithXMLBracket = true;
            return;
        }
    }
}

void CyXMLIterator::Next() {
    if (!_LineIterator)
        return;
    // The tokenizer still stands on the token that completed the previous node, because Handle
    // reports completion without moving on. Without this step that token would be handled twice.
    Advance();
    Parse();
}

void CyXMLIterator::Parse() {
    // The type stays invalid when the input ends before a node is complete. The name and
    // attributes may then be left from an unfinished node, so the type has to be checked first.
    _CurrentNode.Type_ = TyNodeType::ntInvalid;
    while (_LineIterator) {
        if (Handle())
            return;
        Advance();
    }
}

// --- node building --------------------------------------------------------------

QString CyXMLIterator::TokenText() { return QString::fromUtf16(_XMLParser->getText(), _XMLParser->getCount()); }

// Returns the attribute being built and opens a new one when none is. It is remembered by index
// because adding to the vector can move its elements, so the returned reference must not be kept
// across another addition. ValueEnd sets the index back to -1, which makes the next name start a
// new attribute.
TyAttribute &CyXMLIterator::CurrentAttribute() {
    if (_CurrentNodeAttribute < 0) {
        _CurrentNode.Attributes.emplace_back();
        _CurrentNodeAttribute = int32_t(_CurrentNode.Attributes.size()) - 1;
    }
    return _CurrentNode.Attributes[size_t(_CurrentNodeAttribute)];
}

// Enters the whole token as local, qualified and universal name alike. ResolveNames splits and
// completes this for element tags later, while other nodes keep it as it is.
void CyXMLIterator::SetName(TyName &Name, TyLocation &Location) {
    const QString text = TokenText();
    Name.LocalName = text;
    Name.QName = text;
    Name.UName = text;
    Name.Prefix.clear();
    Name.IsValid = CyXMLNames::IsName(text);
    const int32_t line = getCurrentLine();
    Location = {line, _XMLParser->getOffset0(), line, _XMLParser->getOffset1()};
}

void CyXMLIterator::ValueStart(TyAttributeQuotes Quotes) {
    TyAttribute &a = CurrentAttribute();
    a.Value.clear();
    a.ValueLocation.Line = getCurrentLine();
    // For a quoted value the current token is the opening quote, so the value starts one position
    // after it. ValueEnd takes one off the end of the closing quote in the same way.
    a.ValueLocation.Linepos = _XMLParser->getOffset0() + 1;
    a.ValueParts.clear();
    a.Quotes = Quotes;
}

// Adds one token's text to the open value. A value broken over lines arrives in several calls:
// each piece is trimmed and joined to the rest with one space, and blank pieces add nothing. The
// pieces "a  b " and " c" give "a  b c", with the inner blanks kept.
void CyXMLIterator::ValueText(const Ref<IyFastStringAssoc> &Entities) {
    TyAttribute &a = CurrentAttribute();
    if (_XMLParser->getCount() == 0)
        return;
    const QString raw = TokenText();
    QString text;
    std::vector<int32_t> map;
    bool expanded = true;
    try {
        text = ExpandReferences(raw, _PredefinedGeneralEntityRefs, Entities, &map);
    } catch (const QuintleException &) {
        // A malformed reference or one that expands too far: the value as written.
        text = raw;
        expanded = false;
    }
    const QString trimmed = yString::Trim(text);
    if (!trimmed.isEmpty()) {
        if (!a.Value.isEmpty())
            a.Value += QLatin1Char(' ');
        a.Value += trimmed;
    }
    const int32_t line = getCurrentLine();
    const int32_t column = _XMLParser->getOffset0();
    const qsizetype n = text.size();
    // Splits the piece into words and records where each stands in the source. With "x&amp;y z" at
    // column 10, the word "x&y" gets 10 to 17 and "z" gets 18 to 19, the end being the position
    // after the word.
    for (qsizetype k = 0; k < n;) {
        if (IsBlankXMLIterator(text[k])) {
            ++k;
            continue;
        }
        const qsizetype start = k;
        while (k < n && !IsBlankXMLIterator(text[k]))
            ++k;
        // When the expansion failed, text is the raw token and its indexes are the offsets
        // themselves. The map may then be only partly filled and must not be read.
        const int32_t from = expanded ? map[size_t(start)] : int32_t(start);
        const int32_t to = expanded ? map[size_t(k)] : int32_t(k);
        a.ValueParts.push_back({text.mid(start, k - start), {line, column + from, line, column + to}});
    }
}

void CyXMLIterator::ValueEnd() {
    TyAttribute &a = CurrentAttribute();
    TyLocation &l = a.ValueLocation;
    l.Line2 = getCurrentLine();
    l.Linepos2 = _XMLParser->getOffset1() - 1;
    // An empty quoted value would have a place of no width, so it is widened to take in both
    // quotes. With quotes at 2 and 3 the start and the end are both 3, and the place becomes 2 to
    // 4.
    if (a.Value.isEmpty() && l.Line == l.Line2 && l.Linepos == l.Linepos2) {
        --l.Linepos;
        ++l.Linepos2;
    }
    _CurrentNodeAttribute = -1;
}

// Opens an attribute for a quoted literal of the document type declaration, which has no name of
// its own. Each literal gets the same fixed name, so a lookup by that name finds just the first;
// the others have to be read from the list. The attribute stays open for ValueText, and ValueEnd
// later replaces the end position set here.
void CyXMLIterator::DoctypeLiteral() {
    _CurrentNode.Attributes.emplace_back();
    _CurrentNodeAttribute = int32_t(_CurrentNode.Attributes.size()) - 1;
    TyAttribute &a = _CurrentNode.Attributes.back();
    const QString name = QStringLiteral("ATTRIBUTE");
    a.Name.IsValid = true;
    a.Name.LocalName = a.Name.QName = a.Name.UName = name;
    const int32_t line = getCurrentLine();
    a.NameLocation = {line, _XMLParser->getOffset0(), -1, -1};
    a.ValueLocation = {line, _XMLParser->getOffset0() + 1, line, _XMLParser->getOffset1() - 1};
    if (a.ValueLocation.Linepos == a.ValueLocation.Linepos2) {
        --a.ValueLocation.Linepos;
        ++a.ValueLocation.Linepos2;
    }
    a.Quotes = TyAttributeQuotes::aqQuoted;
}

void CyXMLIterator::PIText() {
    if (_XMLParser->getCount() == 0)
        return;
    const int32_t first = _CurrentNode.NameLocation.Line >= 0 ? _CurrentNode.NameLocation.Line
                                                              : _CurrentNode.Location.Line;
    const int32_t index = getCurrentLine() - first;
    if (index < 0)
        return;
    while (_CurrentNode.Value->getCount() <= index)
        _CurrentNode.Value->InsertAtEnd(QString());
    _CurrentNode.Value->setValues(index, _CurrentNode.Value->getValues(index) + TokenText());
}

void CyXMLIterator::Finish(TyNodeType Type) {
    // Set before ResolveNames, which decides by the type whether to open and close a namespace
    // scope.
    _CurrentNode.Type_ = Type;
    if (Type == TyNodeType::ntElement || Type == TyNodeType::ntElementStart || Type == TyNodeType::ntElementEnd) {
        ResolveNames();
    } else if (Type == TyNodeType::ntDoctype) {
        auto &list = _CurrentNode.Attributes;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const TyAttribute &a) { return a.Name.QName.isEmpty() && a.Value.isEmpty(); }),
                   list.end());
        // The removal may have moved or deleted the attribute that the index referred to.
        _CurrentNodeAttribute = -1;
    }
}

namespace {

// Splits at the first colon only: "a:b:c" gives the prefix "a" and the local name "b:c".
void Split(TyName &Name) {
    const qsizetype colon = Name.QName.indexOf(u':');
    if (colon < 0) {
        Name.Prefix.clear();
        Name.LocalName = Name.QName;
    } else {
        Name.Prefix = Name.QName.left(colon);
        Name.LocalName = Name.QName.mid(colon + 1);
    }
}

} // namespace

void CyXMLIterator::ResolveNames() {
    TyNode &node = _CurrentNode;
    Split(node.Name);
    for (TyAttribute &a : node.Attributes)
        Split(a.Name);
    const TyNodeType type = node.Type_;
    if (type != TyNodeType::ntElementEnd) {
        // The declarations of a tag apply to the tag's own name and to all its attributes,
        // whatever their order. They are therefore all entered before the first prefix is looked
        // up. An end tag opens no scope, since the one from its start tag is still in force.
        _XMLIteratorPNA->Push();
        for (const TyAttribute &a : node.Attributes) {
            if (a.Name.Prefix == u"xmlns")
                _XMLIteratorPNA->Add(a.Name.LocalName, a.Value);
            else if (a.Name.QName == u"xmlns")
                _XMLIteratorPNA->Add(QString(), a.Value);
        }
    }
    QString uri;
    // An element without a prefix looks up the empty prefix, under which the default namespace was
    // entered. A prefix that is unknown or bound to an empty value leaves the names as written.
    // With p bound to "urn:x", the name "p:a" becomes "{urn:x}a".
    if (_XMLIteratorPNA->Find(node.Name.Prefix, uri) && !uri.isEmpty()) {
        node.NamespaceURI = uri;
        node.Name.UName = QLatin1Char('{') + uri + QLatin1Char('}') + node.Name.LocalName;
    }
    for (TyAttribute &a : node.Attributes) {
        // The default namespace does not apply to attributes, so one without a prefix keeps an
        // empty namespace.
        if (a.Name.Prefix.isEmpty())
            continue;
        if (_XMLIteratorPNA->Find(a.Name.Prefix, uri) && !uri.isEmpty()) {
            a.NamespaceURI = uri;
            a.Name.UName = QLatin1Char('{') + uri + QLatin1Char('}') + a.Name.LocalName;
        }
    }
    // An empty-element tag's bindings end with it; an end tag closes the
    // scope its start tag opened.
    if (type != TyNodeType::ntElementStart)
        _XMLIteratorPNA->Pop();
}

// Handles the current token; true when it completes the node.
bool CyXMLIterator::Handle() {
    const int32_t g = _XMLParser->getGroup0();
    const int32_t s = _XMLParser->getSymbol0();
    const int32_t base = s & ~XMLParserMissing; // the symbol without its missing mark
    auto startNode = [this]() {
        TyNode &n = _CurrentNode;
        n.Location = {getCurrentLine(), _XMLParser->getOffset0(), -1, -1};
        n.Name = TyName();
        n.NameLocation = TyLocation();
        n.NamespaceURI.clear();
        n.Type_ = TyNodeType::ntInvalid;
        // A new list instead of a cleared one, so a list from the previous node that is still
        // referenced elsewhere keeps its text.
        n.Value = New<CyFastStringList>();
        n.Attributes.clear();
        _CurrentNodeAttribute = -1;
    };
    auto attributeName = [this]() {
        TyAttribute &a = CurrentAttribute();
        SetName(a.Name, a.NameLocation);
        a.NamespaceURI.clear();
    };
    auto nodeName = [this]() {
        SetName(_CurrentNode.Name, _CurrentNode.NameLocation);
        _CurrentNode.NamespaceURI.clear();
    };
    const bool valueOpen = base == +S::STRING1_V_OPEN || base == +S::STRING2_V_OPEN;
    const bool valueText = base == +S::STRING1_V || base == +S::STRING2_V;
    // Compared without the missing mark, so a closing quote that the tokenizer reports as missing
    // still ends the value.
    const bool valueClose = base == +S::STRING1_V_CLOSE || base == +S::STRING2_V_CLOSE;
    const bool literalOpen = s == +S::STRING1_N_OPEN || s == +S::STRING2_N_OPEN;
    const bool literalText = s == +S::STRING1_N || s == +S::STRING2_N;
    const bool literalClose = base == +S::STRING1_N_CLOSE || base == +S::STRING2_N_CLOSE;
    const bool close = s == +S::CLOSE || s == +S::CLOSE_MISSING;

    switch (TyXMLParserGroup(g)) {
    case G::DOCTYPE:
        if (s == +S::OPEN) {
            startNode();
        } else if (s == +S::ATTRIBUTE_NAME) {
            // A bare word serves as both name and value of its attribute: html gives the name
            // "html" and the value "html". It is opened and closed within this one token, so the
            // next word starts a new attribute.
            attributeName();
            ValueStart(TyAttributeQuotes::aqUnquoted);
            ValueText(nullptr);
            ValueEnd();
        } else if (literalOpen) {
            DoctypeLiteral();
        } else if (literalText) {
            ValueText(nullptr);
        } else if (literalClose) {
            ValueEnd();
        } else if (close) {
            Finish(TyNodeType::ntDoctype);
            return true;
        } else if (s != +S::WHITESPACE) {
            throw CyShouldNeverHappenException();
        }
        return false;

    case G::DT_DECL:
        // The opening bracket of the internal subset becomes an attribute
        // named "["; the subset's own text is passed over.
        if (s == +S::OPEN)
            attributeName();
        return false;

    case G::DT_DECL_ENTITY:
        if (s == +S::OPEN) {
            // The word count belongs to one declaration and must start anew, because it tells an
            // internal entity from an external one. In <!ENTITY a "x"> one word precedes the
            // literal, in <!ENTITY a SYSTEM "f"> there are two and the literal is not stored.
            _EntityWords = 0;
            _EntityName.clear();
            _EntityIsParameter = false;
        } else if (s == +S::ATTRIBUTE_NAME) {
            ++_EntityWords;
            _EntityName = TokenText();
            // Once a word carries the parameter mark, it holds for the rest of the declaration.
            // Parameter entities are thus kept out of the table for general ones.
            _EntityIsParameter = _EntityIsParameter || _XMLParser->getExtra0();
        } else if (literalOpen) {
            _EntityLiteralStarted = false;
        } else if (literalText) {
            // Only an internal entity's value: one word (its name) before the
            // literal. A literal over several lines keeps all its lines.
            if (!_EntityIsParameter && _EntityWords == 1) {
                if (!_EntityLiteralStarted)
                    _GeneralEntityRefs->setValuesByID(_EntityName, TokenText());
                else
                    _GeneralEntityRefs->setValuesByID(_EntityName, _GeneralEntityRefs->getValuesByID(_EntityName) +
                                                                       QLatin1Char('\n') + TokenText());
                _EntityLiteralStarted = true;
            }
        } else if (!(s == +S::CLOSE || s == +S::CLOSE_MISSING || s == +S::WHITESPACE || literalClose)) {
            throw CyShouldNeverHappenException();
        }
        return false;

    // The two processing instructions are written with attributes like a start tag and so share
    // its handling. They differ in the node type, and the closing slash is accepted for elements
    // only.
    case G::ELEMENT_OPEN:
    case G::XMLModel:
    case G::XMLStylesheet:
        if (s == +S::OPEN) {
            startNode();
        } else if (s == +S::TAG) {
            nodeName();
        } else if (s == +S::ATTRIBUTE_NAME) {
            attributeName();
        } else if (s == +S::ATTRIBUTE_VALUE) {
            // Ends the attribute without taking over any text, so that the next name does not
            // overwrite it.
            ValueEnd();
        } else if (s == +S::EQUALS || s == +S::WHITESPACE) {
        } else if (valueOpen) {
            ValueStart(TyAttributeQuotes::aqQuoted);
        } else if (valueText) {
            // Entities declared earlier in the document are expanded here, whereas the document
            // type and the XML declaration know only the predefined ones.
            ValueText(_GeneralEntityRefs);
        } else if (valueClose) {
            ValueEnd();
        } else if (close) {
            Finish(g == +G::ELEMENT_OPEN ? TyNodeType::ntElementStart
                   : g == +G::XMLModel   ? TyNodeType::ntXMLModel
                                         : TyNodeType::ntXMLStylesheet);
            return true;
        } else if (s == +S::CLOSE_SLASH && g == +G::ELEMENT_OPEN) {
            Finish(TyNodeType::ntElement);
            return true;
        } else {
            throw CyShouldNeverHappenException();
        }
        return false;

    case G::ELEMENT_CLOSE:
        if (s == +S::OPEN_SLASH) {
            startNode();
        } else if (s == +S::TAG) {
            nodeName();
        } else if (close) {
            Finish(TyNodeType::ntElementEnd);
            return true;
        } else {
            throw CyShouldNeverHappenException();
        }
        return false;

    case G::PI:
        if (s == +S::OPEN) {
            startNode();
        } else if (s == +S::TAG) {
            nodeName();
        } else if (s == +S::BODY || s == +S::WHITESPACE) {
            PIText();
        } else if (close) {
            Finish(TyNodeType::ntPI);
            return true;
        } else {
            throw CyShouldNeverHappenException();
        }
        return false;

    // The tag token is accepted but not stored, so the node of an XML declaration has an empty
    // name and is recognized by its type.
    case G::XML:
        if (s == +S::OPEN) {
            startNode();
        } else if (s == +S::ATTRIBUTE_NAME) {
            attributeName();
        } else if (valueText) {
            ValueText(nullptr);
        } else if (valueClose) {
            ValueEnd();
        } else if (close) {
            Finish(TyNodeType::ntXMLDeclaration);
            return true;
        } else if (!(s == +S::TAG || s == +S::ATTRIBUTE_VALUE || s == +S::EQUALS || s == +S::WHITESPACE || valueOpen)) {
            throw CyShouldNeverHappenException();
        }
        return false;

    default:
        // Content, comments, CDATA, references and the other declarations.
        return false;
    }
}

// --- attribute lookup -------------------------------------------------------------

int32_t CyXMLIterator::IndexOf(const QString &NamespaceURI, const QString &LocalName) {
    const auto &list = _CurrentNode.Attributes;
    for (size_t i = 0; i < list.size(); ++i)
        if (yString::IS_LITERAL(list[i].NamespaceURI, NamespaceURI) &&
            yString::IS_LITERAL(list[i].Name.LocalName, LocalName))
            return int32_t(i);
    return -1;
}

int32_t CyXMLIterator::IndexOf(const QString &QName) {
    const auto &list = _CurrentNode.Attributes;
    for (size_t i = 0; i < list.size(); ++i)
        if (yString::IS_LITERAL(list[i].Name.QName, QName))
            return int32_t(i);
    return -1;
}

// The pointer leads into the current node's own list and is good only until Next is called, which
// may clear that list. It is null when nothing was found.
bool CyXMLIterator::FindAttribute(const QString &NamespaceURI, const QString &LocalName, PyAttribute &Attribute) {
    const int32_t i = IndexOf(NamespaceURI, LocalName);
    Attribute = i < 0 ? nullptr : &_CurrentNode.Attributes[size_t(i)];
    return i >= 0;
}

bool CyXMLIterator::FindAttribute(const QString &QName, PyAttribute &Attribute) {
    const int32_t i = IndexOf(QName);
    Attribute = i < 0 ? nullptr : &_CurrentNode.Attributes[size_t(i)];
    return i >= 0;
}

bool CyXMLIterator::FindAttributeWithValue(const QString &NamespaceURI, const QString &LocalName,
                                           PyAttribute &Attribute) {
    // For an attribute that is present but empty the result is false, yet Attribute points to it.
    // A null pointer is what tells an absent attribute from an empty one.
    return FindAttribute(NamespaceURI, LocalName, Attribute) && !Attribute->Value.isEmpty();
}

bool CyXMLIterator::FindAttributeWithValue(const QString &QName, PyAttribute &Attribute) {
    return FindAttribute(QName, Attribute) && !Attribute->Value.isEmpty();
}

bool CyXMLIterator::FindAttribute(const QString &NamespaceURI, const QString &LocalName) {
    return IndexOf(NamespaceURI, LocalName) >= 0;
}

bool CyXMLIterator::FindAttribute(const QString &QName) { return IndexOf(QName) >= 0; }

bool CyXMLIterator::FindAttributeWithValue(const QString &NamespaceURI, const QString &LocalName) {
    PyAttribute a;
    return FindAttributeWithValue(NamespaceURI, LocalName, a);
}

bool CyXMLIterator::FindAttributeWithValue(const QString &QName) {
    PyAttribute a;
    return FindAttributeWithValue(QName, a);
}

// An absent attribute and an empty one both give an empty string. FindAttribute tells them apart.
QString CyXMLIterator::GetAttributeValue(const QString &NamespaceURI, const QString &LocalName) {
    const int32_t i = IndexOf(NamespaceURI, LocalName);
    return i < 0 ? QString() : _CurrentNode.Attributes[size_t(i)].Value;
}

QString CyXMLIterator::GetAttributeValue(const QString &QName) {
    const int32_t i = IndexOf(QName);
    return i < 0 ? QString() : _CurrentNode.Attributes[size_t(i)].Value;
}

TyLocation CyXMLIterator::GetAttributeNameLocation(const QString &NamespaceURI, const QString &LocalName) {
    const int32_t i = IndexOf(NamespaceURI, LocalName);
    return i < 0 ? TyLocation() : _CurrentNode.Attributes[size_t(i)].NameLocation;
}

TyLocation CyXMLIterator::GetAttributeNameLocation(const QString &QName) {
    const int32_t i = IndexOf(QName);
    return i < 0 ? TyLocation() : _CurrentNode.Attributes[size_t(i)].NameLocation;
}

// An absent attribute gives a default location. For an empty quoted value the place covers the two
// quotes, as ValueEnd widened it.
TyLocation CyXMLIterator::GetAttributeValueLocation(const QString &NamespaceURI, const QString &LocalName) {
    const int32_t i = IndexOf(NamespaceURI, LocalName);
    return i < 0 ? TyLocation() : _CurrentNode.Attributes[size_t(i)].ValueLocation;
}

TyLocation CyXMLIterator::GetAttributeValueLocation(const QString &QName) {
    const int32_t i = IndexOf(QName);
    return i < 0 ? TyLocation() : _CurrentNode.Attributes[size_t(i)].ValueLocation;
}

// Fills the list with copies, so unlike the pointers from FindAttribute they stay usable after
// Next. What the list held before is discarded, also when nothing matches.
bool CyXMLIterator::FindAttributes(const QString &NamespaceURI, std::vector<TyAttribute> &Attributes) {
    Attributes.clear();
    for (const TyAttribute &a : _CurrentNode.Attributes)
        if (yString::IS_LITERAL(a.NamespaceURI, NamespaceURI))
            Attributes.push_back(a);
    return !Attributes.empty();
}
