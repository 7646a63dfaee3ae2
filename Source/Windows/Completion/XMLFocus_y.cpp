#include "Windows/Completion/XMLFocus_y.h"

#include "Windows/Completion/XMLFocusPath_y.h"
#include "Windows/Completion/XSLTContext_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XPath31/XPath31Parser_y.h"

#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "System/Command_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/Queen_y.h"
#include "XMLProcessor/XSLTElement_y.h"
#include "XMLProcessor/XSLTExpert_y.h"

#include <QHash>
#include <QSet>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

QStringList ListXMLFocusNamesBySaxon(const Ref<IyXMLInputData> &Data, bool Attributes) {
    // The worker is the Java host's only while it lists.
    const TyJavaThreadAttachment attachment;
    const Ref<IyXOMProcessor> processor = New<CySaxonHE12XOMProcessor>();
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> tree = processor->OpenXOMInputTreeFromXMLInputData(Data, errs);
    QStringList names;
    if (!tree)
        return names;
    const Ref<IXMLDOMXOMList> list = Attributes ? processor->GetAllAttributeNames(tree)
                                                : processor->GetAllElementNames(tree);
    for (int32_t i = 0; list && i < list->getLength(); ++i)
        names << list->getName(i);
    return names;
}

QStringList EvaluateXMLFocusBySaxon(const Ref<IyXMLInputData> &Data, const QString &Expression,
                                    const Ref<IyXMLPrefixMappings> &PrefixMappings) {
    const TyJavaThreadAttachment attachment;
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(Data, errs);
    // Failures raise, so that no empty answer is kept for the content.
    if (!tree)
        throw std::runtime_error("focus document not parsed");
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
                                           ->EvaluateFromXOMInputTree(Expression, tree, PrefixMappings, err);
    if (!list)
        throw std::runtime_error("focus expression not evaluated");
    QStringList values;
    // A string may come back between quotation marks.
    for (int32_t i = 0; list && i < list->getLength(); ++i) {
        const QString text = list->getItemText(i);
        const bool quoted = text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
                            text.back() == text.front();
        values << (quoted ? text.mid(1, text.size() - 2) : text);
    }
    return values;
}

bool IsXMLFocusExpressionHarmless(const QString &Expression) {
    // Functions without reach beyond their arguments and at most linear in
    // them.
    static const QSet<QString> Functions = {
        QStringLiteral("distinct-values"), QStringLiteral("name"),         QStringLiteral("local-name"),
        QStringLiteral("namespace-uri"),   QStringLiteral("string"),       QStringLiteral("number"),
        QStringLiteral("boolean"),         QStringLiteral("not"),          QStringLiteral("true"),
        QStringLiteral("false"),           QStringLiteral("position"),     QStringLiteral("last"),
        QStringLiteral("count"),           QStringLiteral("exists"),       QStringLiteral("empty"),
        QStringLiteral("contains"),        QStringLiteral("starts-with"),  QStringLiteral("ends-with"),
        QStringLiteral("normalize-space"), QStringLiteral("string-length")};
    Ref<IyXPath31Parser> parser;
    try {
        parser = New<CyXPath31Parser>(Expression, TyXPath31ParserRule::xprExpr, nullptr);
        parser->Parse();
    } catch (const std::exception &) {
        return false;
    }
    const TyXPath31Steps steps = parser->getXPath31Steps();
    int32_t predicates = 0;
    for (int32_t i = 0; i < steps.Length(); ++i) {
        const TyXPath31Step &step = steps[i];
        switch (step.XPath31Token) {
        case TyXPath31Token::X_BOF:
        case TyXPath31Token::X_EOF:
            continue;
        case TyXPath31Token::X_LSquareBracket:
            ++predicates;
            continue;
        case TyXPath31Token::X_RSquareBracket:
            --predicates;
            continue;
        // Ranges, and axes whose results grow with the square of the
        // document.
        case TyXPath31Token::X_To:
        case TyXPath31Token::X_Following:
        case TyXPath31Token::X_FollowingSibling:
        case TyXPath31Token::X_Preceding:
        case TyXPath31Token::X_PrecedingSibling:
            return false;
        // A descent inside a predicate runs once per node of the path.
        case TyXPath31Token::X_SlashSlash:
        case TyXPath31Token::X_Descendant:
        case TyXPath31Token::X_DescendantOrSelf:
            if (predicates > 0)
                return false;
            break;
        default:
            break;
        }
        switch (step.XPath31TokenType) {
        case TyXPath31TokenType::xtAxis:
        case TyXPath31TokenType::xtBracket:
        case TyXPath31TokenType::xtContextItem:
        case TyXPath31TokenType::xtNameTest:
        case TyXPath31TokenType::xtNameTestNoScope:
        case TyXPath31TokenType::xtNumber:
        case TyXPath31TokenType::xtOperator:
        case TyXPath31TokenType::xtSlash:
        case TyXPath31TokenType::xtString:
        case TyXPath31TokenType::xtSymbol:
            break;
        case TyXPath31TokenType::xtFunctionCall:
            // The name, and the brackets and commas of its argument list.
            if (step.XPath31Token == TyXPath31Token::X_LParenthesis ||
                step.XPath31Token == TyXPath31Token::X_RParenthesis || step.XPath31Token == TyXPath31Token::X_Comma ||
                Functions.contains(step.getXPath31TokenText()))
                break;
            return false;
        default:
            return false;
        }
    }
    return true;
}

namespace {

std::mutex ListerLock;
TyXMLFocusNameLister &Lister() {
    static TyXMLFocusNameLister lister;
    return lister;
}

// The content's fingerprint: the names of a document are listed once per
// content, not once per key.
size_t ContentKey(const Ref<IyXMLInputData> &Data, bool Attributes) {
    const Ref<IyRewindableInputStream> stream = Data->OpenRewindableInputStream();
    size_t key = Attributes ? 1 : 0;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const Int64 n = stream->Read(chunk.data(), chunk.size());
        if (n <= 0)
            break;
        key = qHashBits(chunk.constData(), size_t(n), key);
    }
    stream->Rewind();
    return key;
}

// Names listed lately by content; a listing that overran the limit lands
// here for the next request.
struct TyNamesCache {
    std::mutex Lock;
    QHash<size_t, QStringList> Names;
};
TyNamesCache &NamesCache() {
    static TyNamesCache cache;
    return cache;
}

// Runs Job on a worker and waits for its answer up to the limit; nothing
// when it raises or overruns: typing must never wait on a large or hostile
// document. A job that overruns finishes on its own thread; with a key, its
// answer serves the next request for the same key.
QStringList WithinLimit(std::function<QStringList()> Job, std::optional<size_t> Key) {
    if (Key) {
        TyNamesCache &cache = NamesCache();
        std::lock_guard<std::mutex> lock(cache.Lock);
        const auto it = cache.Names.constFind(*Key);
        if (it != cache.Names.constEnd())
            return it.value();
    }
    struct TyShared {
        std::mutex Lock;
        std::condition_variable Done;
        bool Finished = false;
        QStringList Names;
    };
    const auto shared = std::make_shared<TyShared>();
    std::thread([shared, Job = std::move(Job), Key] {
        QStringList names;
        bool answered = true;
        try {
            names = Job();
        } catch (...) {
            // An unreadable focus document offers nothing, and says nothing;
            // the next request tries again.
            answered = false;
        }
        if (Key && answered) {
            TyNamesCache &cache = NamesCache();
            std::lock_guard<std::mutex> lock(cache.Lock);
            // A few documents are enough to keep typing quick.
            if (cache.Names.size() >= 32)
                cache.Names.clear();
            cache.Names.insert(*Key, names);
        }
        std::lock_guard<std::mutex> lock(shared->Lock);
        shared->Names = std::move(names);
        shared->Finished = true;
        shared->Done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(shared->Lock);
    if (!shared->Done.wait_for(lock, std::chrono::milliseconds(XMLFocusTimeLimitMs), [&] { return shared->Finished; }))
        return {};
    return shared->Names;
}

// Every element (or attribute) name of Data.
QStringList NamesWithinLimit(const Ref<IyXMLInputData> &Data, bool Attributes) {
    TyXMLFocusNameLister lister;
    bool custom;
    {
        std::lock_guard<std::mutex> lock(ListerLock);
        custom = bool(Lister());
        lister = custom ? Lister() : TyXMLFocusNameLister(&ListXMLFocusNamesBySaxon);
    }
    // Only the program's own lister answers the same for the same content.
    std::optional<size_t> key;
    if (!custom)
        key = ContentKey(Data, Attributes);
    return WithinLimit([lister, Data, Attributes] { return lister(Data, Attributes); }, key);
}

TyXMLFocusEvaluator &Evaluator() {
    static TyXMLFocusEvaluator evaluator;
    return evaluator;
}

// One evaluation at a time: one that overruns keeps at most one worker busy,
// and requests meanwhile go on without values.
std::atomic<bool> Evaluating{false};

QStringList EvaluatedWithinLimit(const Ref<IyXMLInputData> &Data, const QString &Expression,
                                 const Ref<IyXMLPrefixMappings> &Mappings) {
    TyXMLFocusEvaluator evaluator;
    bool custom;
    {
        std::lock_guard<std::mutex> lock(ListerLock);
        custom = bool(Evaluator());
        evaluator = custom ? Evaluator() : TyXMLFocusEvaluator(&EvaluateXMLFocusBySaxon);
    }
    std::optional<size_t> key;
    if (!custom)
        key = qHash(Expression, ContentKey(Data, false) ^ 0x5bd1e995u);
    if (key) {
        TyNamesCache &cache = NamesCache();
        std::lock_guard<std::mutex> lock(cache.Lock);
        const auto it = cache.Names.constFind(*key);
        if (it != cache.Names.constEnd())
            return it.value();
    }
    if (Evaluating.exchange(true))
        return {};
    return WithinLimit(
        [evaluator, Data, Expression, Mappings] {
            // Cleared however the evaluation ends.
            const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool> *)> busy(
                &Evaluating, [](std::atomic<bool> *B) { B->store(false); });
            return evaluator(Data, Expression, Mappings);
        },
        key);
}

Ref<IyFastStringDictionary> Empty() { return New<CyFastStringDictionary>(); }

Ref<IyURL> DocumentURLOf(TxEditor *Editor) {
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    return filetype ? filetype->getURL() : Editor->getURL();
}

} // namespace

void SetXMLFocusNameLister(TyXMLFocusNameLister L) {
    std::lock_guard<std::mutex> lock(ListerLock);
    Lister() = std::move(L);
}

void SetXMLFocusEvaluator(TyXMLFocusEvaluator E) {
    std::lock_guard<std::mutex> lock(ListerLock);
    Evaluator() = std::move(E);
}

Ref<IyFastStringDictionary> CyXMLFocusNIL::CollectAttributeNames(const QString &) { return Empty(); }
Ref<IyFastStringDictionary> CyXMLFocusNIL::CollectAttributeValues(const QString &) { return Empty(); }
Ref<IyFastStringDictionary> CyXMLFocusNIL::CollectElementNames(const QString &) { return Empty(); }
Ref<IyFastStringDictionary> CyXMLFocusNIL::CollectFunctionNames(bool) { return Empty(); }
Ref<IyFastStringDictionary> CyXMLFocusNIL::CollectVariableNames(bool) { return Empty(); }
Ref<IyFiletype> CyXMLFocusNIL::getFiletype() { return nullptr; }

Ref<IyFiletype> CyXMLFocusDocument::getFiletype() { return _Editor ? _Editor->getFiletypeRecord() : nullptr; }

Ref<IyFastStringDictionary> CyXMLFocusDocument::CollectAttributeNames(const QString &XPath31Left) {
    return Collect(TyXMLFocusAsk::fqAttributeNames, XPath31Left);
}
Ref<IyFastStringDictionary> CyXMLFocusDocument::CollectAttributeValues(const QString &XPath31Left) {
    return Collect(TyXMLFocusAsk::fqAttributeValues, XPath31Left);
}
Ref<IyFastStringDictionary> CyXMLFocusDocument::CollectElementNames(const QString &XPath31Left) {
    return Collect(TyXMLFocusAsk::fqElementNames, XPath31Left);
}

QString CyXMLFocusDocument::FocusExpression(TyXMLFocusAsk Ask, const QString &XPath31Left) {
    switch (Ask) {
    case TyXMLFocusAsk::fqElementNames:
        return XMLFocusPath()->GetElementNamesXPath31ForXMLFocus(XPath31Left);
    case TyXMLFocusAsk::fqAttributeNames:
        return XMLFocusPath()->GetAttributeNamesXPath31ForXMLFocus(XPath31Left);
    case TyXMLFocusAsk::fqAttributeValues:
        break;
    }
    return XMLFocusPath()->GetAttributeValuesXPath31ForXMLFocus(XPath31Left);
}

// The names or values at the caret's context nodes in the focus document.
// The expression is made from the text left of the caret (and a
// stylesheet's enclosing instructions), so it is evaluated only when it is
// harmless; any other lists every name of the document, as before a path is
// known.
Ref<IyFastStringDictionary> CyXMLFocusDocument::Collect(TyXMLFocusAsk Ask, const QString &XPath31Left) {
    const Ref<IyFastStringDictionary> result = Empty();
    QString expression;
    try {
        expression = FocusExpression(Ask, XPath31Left);
    } catch (const std::exception &) {
        // A name the context cannot split, or a left text after which no
        // name can stand: nothing to offer.
        return result;
    }
    if (expression.isEmpty())
        return result;
    Ref<IyXMLInputData> data;
    try {
        const Ref<IyURL> url = FocusURL();
        if (!url)
            return result;
        // Read here, on the UI thread: an open document is served from its
        // editor.
        data = Redirector()->OpenAsXMLInputData(url);
    } catch (const std::exception &) {
        // No focus document, or one that cannot be read: no names.
        return result;
    }
    if (!data)
        return result;
    const bool attributes = Ask == TyXMLFocusAsk::fqAttributeNames;
    const bool values = Ask == TyXMLFocusAsk::fqAttributeValues;
    const Ref<IyXMLPrefixMappingsTranslator> translator = values ? nullptr : Translator(data);
    const bool whole = attributes ? expression == QLatin1String("distinct-values(//@*/name())") ||
                                        expression == QLatin1String("distinct-values(//(//*)/@*/name())")
                                  : expression == QLatin1String("distinct-values(//*/name())") ||
                                        expression == QLatin1String("distinct-values(//(//*)/*/name())");
    QStringList found;
    if (!values && (whole || !IsXMLFocusExpressionHarmless(expression)))
        found = NamesWithinLimit(data, attributes);
    else if (IsXMLFocusExpressionHarmless(expression)) {
        const Ref<IyFiletype> focus = data->getFiletype();
        const Ref<IyXMLFootprint> footprint = focus ? focus->getAsXML() : nullptr;
        const Ref<IyXMLPrefixMappings> mappings = footprint ? footprint->getXMLPrefixMappings() : nullptr;
        // The worker gets its own copy.
        found = EvaluatedWithinLimit(
            data, expression, mappings ? mappings->Clone() : Ref<IyXMLPrefixMappings>(New<CyXMLPrefixMappings>()));
    }
    for (QString name : found) {
        if (translator && !(attributes ? translator->TranslateAttributeQName(name, name)
                                       : translator->TranslateElementQName(name, name)))
            continue;
        result->Insert(attributes ? QLatin1Char('@') + name : name);
    }
    return result;
}

Ref<IyURL> CyXMLFocus::FocusURL() {
    // No document open: the null document has no editor, and no names.
    return _Editor ? DocumentURLOf(_Editor) : nullptr;
}

Ref<IyURL> CyXSLTFocus::FocusURL() {
    if (!_Editor)
        return nullptr;
    const Ref<IyXSLTScenario> scenario = GetQueenXSLTScenario(DocumentURLOf(_Editor));
    if (!scenario || scenario->getXMLURL().isEmpty())
        return nullptr;
    return New<CyURL>(scenario->getXMLURL());
}

QString CyXSLTFocus::FocusExpression(TyXMLFocusAsk Ask, const QString &XPath31Left) {
    if (!_Editor)
        return QString();
    // Inside an instruction the context does not know, nothing is offered.
    const QString context = XSLTContext()->GetXSLTContext(_Editor, _Line, _Linepos);
    if (context.isEmpty())
        return QString();
    switch (Ask) {
    case TyXMLFocusAsk::fqElementNames:
        return XMLFocusPath()->GetElementNamesXPath31ForXSLTFocus(context, XPath31Left, _XPath31ParserRule);
    case TyXMLFocusAsk::fqAttributeNames:
        return XMLFocusPath()->GetAttributeNamesXPath31ForXSLTFocus(context, XPath31Left, _XPath31ParserRule);
    case TyXMLFocusAsk::fqAttributeValues:
        break;
    }
    return XMLFocusPath()->GetAttributeValuesXPath31ForXSLTFocus(context, XPath31Left, _XPath31ParserRule);
}

Ref<IyXMLPrefixMappingsTranslator> CyXSLTFocus::Translator(const Ref<IyXMLInputData> &Data) {
    const auto mappingsOf = [](const Ref<IyXMLFootprint> &Footprint) {
        const Ref<IyXMLPrefixMappings> mappings = Footprint ? Footprint->getXMLPrefixMappings() : nullptr;
        return mappings ? mappings : Ref<IyXMLPrefixMappings>(New<CyXMLPrefixMappings>());
    };
    const Ref<IyFiletype> focus = Data->getFiletype();
    const Ref<IyFiletype> stylesheet = getFiletype();
    Ref<IyXMLPrefixMappings> target;
    if (const Ref<IyXMLFootprintAsXSLTStylesheet> xslt = stylesheet ? stylesheet->getAsXMLAsXSLTStylesheet() : nullptr)
        target = xslt->getXMLPrefixMappingsWithXPathDefaultNamespace();
    if (!target)
        target = mappingsOf(stylesheet ? stylesheet->getAsXML() : nullptr);
    return New<CyXMLPrefixMappingsTranslator>(mappingsOf(focus ? focus->getAsXML() : nullptr), target);
}

Ref<IyFastStringDictionary> CyXSLTFocus::CollectFunctionNames(bool MustBeStatic) {
    return CollectDeclared(true, MustBeStatic);
}

Ref<IyFastStringDictionary> CyXSLTFocus::CollectVariableNames(bool MustBeStatic) {
    return CollectDeclared(false, MustBeStatic);
}

Ref<IyFastStringDictionary> CyXSLTFocus::CollectDeclared(bool Functions, bool MustBeStatic) {
    const Ref<IyFastStringDictionary> result = Empty();
    if (!_Editor)
        return result;
    const Ref<IyXSLTElementDictionary> elements = New<CyFastObjectDictionary<IyXSLTElement>>();
    const Ref<IyXSLTExpert> expert = New<CyXSLTExpert>();
    if (Functions)
        expert->CollectFunctionQNames(DocumentURLOf(_Editor), _Line, _Linepos, elements, MustBeStatic);
    else
        expert->CollectVariableQNames(DocumentURLOf(_Editor), _Line, _Linepos, elements, MustBeStatic);
    for (int32_t i = 0; i < elements->getCount(); ++i) {
        const QString name = elements->getItems(i)->getValues(QStringLiteral("name"));
        result->Insert(Functions ? name + QStringLiteral("()") : QLatin1Char('$') + name);
    }
    return result;
}

Ref<IyFiletype> CySchematronFocus::getFiletype() { return _Editor ? _Editor->getFiletypeRecord() : nullptr; }
