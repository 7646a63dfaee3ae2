// The language views of a footprint: what editor, grammars and validation
// want to know of a stylesheet, schema or pipeline without parsing it again.

#include "IO/RFC2396Merger_y.h"
#include "XML/Resolver_y.h"
#include "XML/XMLFootprintURLs_y.h"
#include "XML/XMLFootprint_y.h"

#include <functional>
#include <utility>
#include <vector>

namespace {
using TyStrings = Ref<IyFastStringDictionary>;

// Each call makes a separate set, so a view can fill its own without touching another's.
TyStrings NewStrings() { return New<CyFastStringDictionary>(); }

// One empty set for the views that hand out nothing (see its use).
TyStrings EmptyStrings() {
    // Initialized once even when several threads arrive together. All holders share this object,
    // so an Insert through any of them would show up in each of the others: collect into a set
    // from NewStrings and switch to this one only when collecting is over.
    static const TyStrings empty = NewStrings();
    return empty;
}

// Two node types stand for an element that begins here, and both have to be accepted or part of
// the elements would be missed. Other node types, such as text, are turned away.
bool IsElement(const TyNode &Node) {
    return Node.Type_ == TyNodeType::ntElement || Node.Type_ == TyNodeType::ntElementStart;
}

// Advances past the root and hands every element of the namespace, in
// document order, to Visit; Visit answers false to stop.
void ReadPastRoot(const Ref<IyXMLIterator> &Iterator, const QString &Namespace,
                  const std::function<bool(const TyNode &)> &Visit) {
    // An iterator that is already done has no root to step over, so Next is not called on it.
    if (Iterator->getIsDone())
        return;
    // The first Next leaves the root, so the root itself is not handed to Visit even when it is in
    // the namespace. The caller has to read the root's attributes beforehand, because nothing here
    // moves back.
    for (Iterator->Next(); !Iterator->getIsDone(); Iterator->Next()) {
        const TyNode &node = *Iterator->getCurrentNode();
        // Visit is called only after both tests pass, and at that moment the iterator stands on
        // the same node. That is why the visitors can ask the iterator for attributes instead of
        // the node. After a false answer the iterator stays on that element.
        if (IsElement(node) && node.NamespaceURI == Namespace && !Visit(node))
            return;
    }
}

// A reference whose merge fails is skipped without error.
void AddReference(CyXMLFootprint *Footprint, const TyStrings &Set, const QString &Value) {
    // Catching here limits the damage of one bad reference to itself: the scan goes on and the
    // references after it are still collected.
    try {
        Set->Insert(Footprint->MergeURLLoose(Value));
    } catch (const std::exception &) {
        // Views raise no errors of their own: the reference is left out.
    }
}

// Reads an attribute in no namespace from the node the iterator stands on. It does not test the
// value itself: most callers ask FindAttribute or FindAttributeWithValue first, and that test
// decides whether a field is touched at all.
QString NonEmpty(const Ref<IyXMLIterator> &Iterator, const char16_t *Name) {
    return Iterator->GetAttributeValue(QString(), QString::fromUtf16(Name));
}

// The set with each value resolved; the set itself when no value changes,
// as none does without a catalog entry for it.
TyStrings Resolved(const TyStrings &Set) {
    // Null means that no value has changed so far. It doubles as the flag for when copying has to
    // begin.
    TyStrings result;
    const int32_t count = Set->getCount();
    // An empty set goes back before the resolver is fetched, which is the usual case for documents
    // without references.
    if (count == 0)
        return Set;
    const Ref<IyResolver> resolver = Resolver();
    for (int32_t i = 0; i < count; ++i) {
        const QString value = Set->getValues(i);
        // These references have no namespace of their own, so the lookup rests on the URL alone.
        // Imports of an XML Schema do have one and are resolved in that view's constructor
        // instead.
        const QString answer = resolver->ResolveNamespaceURLToURL(QString(), value);
        // Unchanged values may be skipped only while no copy exists; afterwards they have to be
        // inserted too, or they would be lost from the result.
        if (!result && answer == value)
            continue;
        // The first changed value starts the copy. With the set a, b, c and a catalog that answers
        // x for b, i = 0 is skipped, i = 1 makes the copy, brings over a and adds x, and i = 2
        // adds c: the result is a, x, c in the old order.
        if (!result) {
            result = NewStrings();
            for (int32_t j = 0; j < i; ++j)
                result->Insert(Set->getValues(j));
        }
        result->Insert(answer);
    }
    return result ? result : Set;
}

// False for a null iterator, which asks for an empty view, and for a finished one, which has no
// node to read. The view constructors depend on it before they call getCurrentNode or use the
// footprint for merging.
bool IsRoot(const Ref<IyXMLIterator> &Iterator) { return Iterator && !Iterator->getIsDone(); }

// A merged reference with the URL the merge made.
using TyMergedURLs = std::vector<std::pair<QString, Ref<IyURL>>>;

// Names of ASCII letters, digits, ".", "_" and "-" between single slashes,
// none "." or "..", the last not ending in "." (the rule CyURL keeps plain
// local URLs by): no merge step escapes, folds or drops anything of it.
bool IsPlainPath(QStringView Path) {
    // A leading slash would start again from the root of the base, or name a host when doubled, so
    // simply appending the text to a folder would be wrong.
    if (Path.isEmpty() || Path.front() == u'/')
        return false;
    qsizetype name = 0;
    // Runs one step past the end so that the last name is checked like those before a slash. For
    // "a/b.xsl", of length 7, the name "a" is checked at i = 1 and "b.xsl" at i = 7.
    for (qsizetype i = 0; i <= Path.size(); ++i) {
        if (i < Path.size() && Path[i] != u'/') {
            const char16_t c = Path[i].unicode();
            // Among the characters refused are ":", "%", "?", "#", the backslash and the space. A
            // reference with a scheme, a query, a fragment or an escape therefore fails here and
            // is left to the full merge.
            if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                  c == u'_' || c == u'-'))
                return false;
            continue;
        }
        const QStringView n = Path.mid(name, i - name);
        // An empty name is refused before a slash but allowed at the end: "a//b" fails, while "a/"
        // passes as a folder.
        if ((n.isEmpty() && i < Path.size()) || n == u"." || n == u"..")
            return false;
        // Only the last name is held to this: "a./b" passes and "b/a." does not.
        if (i == Path.size() && n.endsWith(u'.'))
            return false;
        name = i + 1;
    }
    return true;
}

// The merge of a plain relative reference with a plain local base: the
// base's folders followed by the reference, as the full merge gives it
// without taking either apart. Null for any other pair.
Ref<IyURL> MergePlain(const Ref<IyURL> &Base, const QString &Reference) {
    // Null is not an error here; it tells the caller to use the full merge.
    if (!Base || !IsPlainPath(Reference))
        return nullptr;
    const QString base = Base->getToStr();
    constexpr qsizetype cStart = 8; // after "file:///"
    // The prefix is tested first, so mid is applied only to a text that is at least that long. A
    // drive letter's colon makes a path not plain, so such a base takes the full merge.
    if (!base.startsWith(u"file:///") || !IsPlainPath(QStringView(base).mid(cStart)))
        return nullptr;
    return CyURL::TryNew(base.left(base.lastIndexOf(u'/') + 1) + Reference);
}

// As AddReference, keeping the merged URL as well; the same refusals (a
// blank text, a merge that fails or gives nothing) leave the reference out.
void AddReferenceURL(CyXMLFootprint *Footprint, const TyStrings &Set, TyMergedURLs &Merged, const QString &Value) {
    // Stops blank text before either merge, since a merge of nothing could otherwise yield the
    // base document itself as a reference.
    if (Value.trimmed().isEmpty())
        return;
    try {
        Ref<IyURL> url = MergePlain(Footprint->getURL(), Value);
        // Reached when the pair was not plain or when TryNew refused the joined text. Both routes
        // have to agree on the result, because the set and the later text comparison see only the
        // final string.
        if (!url)
            url = CyRFC2396Merger::MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(
                Footprint->getURL(), Value);
        if (!url)
            return;
        // The same string goes into the set and into Merged. URLsOf finds the URL again by
        // comparing these texts, so they must not be formed in two different ways.
        const QString text = url->getToStr();
        Set->Insert(text);
        Merged.emplace_back(text, url);
    } catch (const std::exception &) {
        // Views raise no errors of their own: the reference is left out.
    }
}

// The URL of every text of Set, in its order: the one the merge made where
// the text is still the merged one, else the text taken apart (a catalog
// answered another), null where it is no valid URL.
std::vector<Ref<IyURL>> URLsOf(const TyStrings &Set, const TyMergedURLs &Merged) {
    // The result has one entry for each entry of Set at the same index. Callers can walk both side
    // by side, so a missing URL is stored as null and not left out.
    std::vector<Ref<IyURL>> urls;
    const int32_t count = Set->getCount();
    urls.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const QString value = Set->getValues(i);
        Ref<IyURL> url;
        // The first match is enough: Merged can hold a text twice when a document names a module
        // twice, and equal texts stand for equal URLs. The search is linear, which suits the short
        // lists of one stylesheet.
        for (const auto &[text, merged] : Merged)
            if (text == value) {
                url = merged;
                break;
            }
        // Reached when a catalog replaced the text, so no merge result matches it. A text that is
        // no valid URL gives a null entry and keeps the following indexes in step.
        urls.push_back(url ? url : CyURL::TryNew(value));
    }
    return urls;
}

// ---------------------------------------------------------------------------

class CyXMLFootprintAsXSLTStylesheet : public CyObject,
                                       public virtual IyXMLFootprintAsXSLTStylesheet,
                                       public virtual IyXMLFootprintXSLTReferenceURLs {
public:
    // Works in a fixed order: prefix mappings, root attributes, the scan, catalog resolution, then
    // the URL lists that depend on the resolved texts. Options is unnamed because the scan for
    // modules runs in both modes.
    CyXMLFootprintAsXSLTStylesheet(CyXMLFootprint *Footprint, TyXMLFootprintOptionsType /*Options*/,
                                   const Ref<IyXMLIterator> &Iterator) {
        // An empty view binds nothing, whatever the document bound.
        _XMLPrefixMappingsWithXPathDefaultNamespace = Iterator ? Footprint->getXMLPrefixMappings()->Clone()
                                                               : Ref<IyXMLPrefixMappings>(New<CyXMLPrefixMappings>());
        // In XPath an unprefixed element name does not take the stylesheet's default namespace. If
        // xmlns bound XHTML and that binding stayed in the clone, the path "p" would wrongly mean
        // the XHTML element.
        _XMLPrefixMappingsWithXPathDefaultNamespace->setNamespaceURIByPrefix(QString(), QString());
        // An empty view leaves here with its mappings set, and the string sets keep the objects
        // their initializers made, so no getter for them returns null.
        if (!IsRoot(Iterator))
            return;
        // This goes into the footprint's own mappings, which getXMLPrefixMappings hands out, and
        // not into the clone, which was taken before. Building a non-empty view thus changes the
        // footprint as well.
        Footprint->getXMLPrefixMappings()->setNamespaceURIByPrefix(QStringLiteral("xmlns"),
                                                                   QStringLiteral("http://www.w3.org/2000/xmlns/"));
        const QString xslt = QString::fromUtf16(cNamespaceXSLT);
        // The unprefixed attributes belong to XSLT only on an XSLT element; on a literal result
        // element the same names would be part of the output. The scan below runs in either case.
        if (Iterator->getCurrentNode()->NamespaceURI == xslt) {
            if (Iterator->FindAttribute(QString(), QStringLiteral("version")))
                _Version = NonEmpty(Iterator, u"version");
            if (Iterator->FindAttribute(QString(), QStringLiteral("xpath-default-namespace"))) {
                _XPathDefaultNamespaceURI = NonEmpty(Iterator, u"xpath-default-namespace");
                // Replaces the empty binding made above, and only in the clone, so the default
                // namespace for element names stays as the document wrote it.
                _XMLPrefixMappingsWithXPathDefaultNamespace->setNamespaceURIByPrefix(QString(),
                                                                                     _XPathDefaultNamespaceURI);
            }
        }
        // Needed only until URLsOf has run; the lists for import and include are kept apart
        // because each is matched against its own set.
        TyMergedURLs importURLs, includeURLs;
        // The lambdas below read attributes of the element being visited, so they are valid only
        // inside this callback. Returning false at the first function or template spares a walk
        // through the bodies, and what follows that element is not read.
        ReadPastRoot(Iterator, xslt, [&](const TyNode &Node) {
            const QString &local = Node.Name.LocalName;
            // For references of which only the text is wanted; addURL is its counterpart that also
            // keeps the URL object for getImportURLs and getIncludeURLs.
            auto add = [&](const TyStrings &Set, const char16_t *Name) {
                if (Iterator->FindAttributeWithValue(QString(), QString::fromUtf16(Name)))
                    AddReference(Footprint, Set, NonEmpty(Iterator, Name));
            };
            auto addURL = [&](const TyStrings &Set, TyMergedURLs &Merged) {
                if (Iterator->FindAttributeWithValue(QString(), QStringLiteral("href")))
                    AddReferenceURL(Footprint, Set, Merged, NonEmpty(Iterator, u"href"));
            };
            // Leaves the field alone when the attribute is missing. After one output element with
            // method "xml" and encoding "UTF-8" and a second with only method "html", the view
            // holds "html" and "UTF-8".
            auto store = [&](QString &Field, const char16_t *Name) {
                if (Iterator->FindAttributeWithValue(QString(), QString::fromUtf16(Name)))
                    Field = NonEmpty(Iterator, Name);
            };
            if (local == u"import")
                addURL(_ImportHRefs, importURLs);
            else if (local == u"import-schema")
                add(_ImportSchemaSchemaLocations, u"schema-location");
            else if (local == u"include")
                addURL(_IncludeHRefs, includeURLs);
            else if (local == u"output") {
                // The name attribute is not looked at, so named and unnamed output elements feed
                // the same six fields.
                store(_OutputDoctypePublic, u"doctype-public");
                store(_OutputDoctypeSystem, u"doctype-system");
                store(_OutputEncoding, u"encoding");
                store(_OutputHTMLVersion, u"html-version");
                store(_OutputMethod, u"method");
                store(_OutputVersion, u"version");
            } else if (local == u"function" || local == u"template")
                return false;
            return true;
        });
        // Resolution has to come before URLsOf: the URL lists must follow the final texts, and a
        // list built earlier would still point to modules a catalog has redirected.
        _ImportHRefs = Resolved(_ImportHRefs);
        _ImportSchemaSchemaLocations = Resolved(_ImportSchemaSchemaLocations);
        _IncludeHRefs = Resolved(_IncludeHRefs);
        _ImportURLs = URLsOf(_ImportHRefs, importURLs);
        _IncludeURLs = URLsOf(_IncludeHRefs, includeURLs);
        // Nobody writes to the sets a view hands out: an empty one is the
        // same for every stylesheet (most name no schema, leaves of a tree
        // no module), and a cache of stylesheets keeps one set less each.
        for (TyStrings *set : {&_ImportHRefs, &_ImportSchemaSchemaLocations, &_IncludeHRefs})
            if ((*set)->getCount() == 0)
                *set = EmptyStrings();
    }

    // The entry at an index belongs to the text at the same index of getImportHRefs and can be
    // null. The reference is into the view, so the caller has to keep the view alive while using
    // it.
    const std::vector<Ref<IyURL>> &getImportURLs() override { return _ImportURLs; }
    const std::vector<Ref<IyURL>> &getIncludeURLs() override { return _IncludeURLs; }

    // The Clark name holders below are plain storage: the constructor does not fill them and
    // nothing in this class reads them.
    TyDictionary getAccumulatorClarkNamesStatic() override { return _AccumulatorClarkNamesStatic; }
    void setAccumulatorClarkNamesStatic(const TyDictionary &V) override { _AccumulatorClarkNamesStatic = V; }
    TyDictionary getAttributeSetClarkNamesStatic() override { return _AttributeSetClarkNamesStatic; }
    void setAttributeSetClarkNamesStatic(const TyDictionary &V) override { _AttributeSetClarkNamesStatic = V; }
    TyDictionary getCharacterMapClarkNamesStatic() override { return _CharacterMapClarkNamesStatic; }
    void setCharacterMapClarkNamesStatic(const TyDictionary &V) override { _CharacterMapClarkNamesStatic = V; }
    TyDictionary getFunctionClarkNamesStatic() override { return _FunctionClarkNamesStatic; }
    void setFunctionClarkNamesStatic(const TyDictionary &V) override { _FunctionClarkNamesStatic = V; }
    TyDictionary getFunctionMustBeStaticClarkNamesStatic() override { return _FunctionMustBeStaticClarkNamesStatic; }
    void setFunctionMustBeStaticClarkNamesStatic(const TyDictionary &V) override {
        _FunctionMustBeStaticClarkNamesStatic = V;
    }
    TyStrings getImportHRefs() override { return _ImportHRefs; }
    TyStrings getImportSchemaSchemaLocations() override { return _ImportSchemaSchemaLocations; }
    TyStrings getIncludeHRefs() override { return _IncludeHRefs; }
    QString getOutputDoctypePublic() override { return _OutputDoctypePublic; }
    QString getOutputDoctypeSystem() override { return _OutputDoctypeSystem; }
    QString getOutputEncoding() override { return _OutputEncoding; }
    QString getOutputHTMLVersion() override { return _OutputHTMLVersion; }
    QString getOutputMethod() override { return _OutputMethod; }
    TyDictionary getOutputClarkNamesStatic() override { return _OutputClarkNamesStatic; }
    void setOutputClarkNamesStatic(const TyDictionary &V) override { _OutputClarkNamesStatic = V; }
    QString getOutputVersion() override { return _OutputVersion; }
    TyDictionary getParameterClarkNamesStatic() override { return _ParameterClarkNamesStatic; }
    void setParameterClarkNamesStatic(const TyDictionary &V) override { _ParameterClarkNamesStatic = V; }
    TyDictionary getTemplateClarkModesStatic() override { return _TemplateClarkModesStatic; }
    void setTemplateClarkModesStatic(const TyDictionary &V) override { _TemplateClarkModesStatic = V; }
    TyDictionary getTemplateClarkNamesStatic() override { return _TemplateClarkNamesStatic; }
    void setTemplateClarkNamesStatic(const TyDictionary &V) override { _TemplateClarkNamesStatic = V; }
    TyDictionary getVariableClarkNamesStatic() override { return _VariableClarkNamesStatic; }
    void setVariableClarkNamesStatic(const TyDictionary &V) override { _VariableClarkNamesStatic = V; }
    TyDictionary getVariableMustBeStaticClarkNamesStatic() override { return _VariableMustBeStaticClarkNamesStatic; }
    void setVariableMustBeStaticClarkNamesStatic(const TyDictionary &V) override {
        _VariableMustBeStaticClarkNamesStatic = V;
    }
    QString getVersion() override { return _Version; }
    Ref<IyXMLPrefixMappings> getXMLPrefixMappingsWithXPathDefaultNamespace() override {
        return _XMLPrefixMappingsWithXPathDefaultNamespace;
    }
    QString getXPathDefaultNamespaceURI() override { return _XPathDefaultNamespaceURI; }

private:
    TyDictionary _AccumulatorClarkNamesStatic, _AttributeSetClarkNamesStatic, _CharacterMapClarkNamesStatic,
        _FunctionClarkNamesStatic, _FunctionMustBeStaticClarkNamesStatic;
    // Made before the constructor body runs, since the scan inserts into them without a test for
    // null. They are replaced afterwards by resolved or shared sets, so a reference to them must
    // not be kept during construction.
    TyStrings _ImportHRefs = NewStrings(), _ImportSchemaSchemaLocations = NewStrings(), _IncludeHRefs = NewStrings();
    std::vector<Ref<IyURL>> _ImportURLs, _IncludeURLs;
    QString _OutputDoctypePublic, _OutputDoctypeSystem, _OutputEncoding, _OutputHTMLVersion, _OutputMethod;
    TyDictionary _OutputClarkNamesStatic;
    QString _OutputVersion;
    TyDictionary _ParameterClarkNamesStatic, _TemplateClarkModesStatic, _TemplateClarkNamesStatic,
        _VariableClarkNamesStatic, _VariableMustBeStaticClarkNamesStatic;
    QString _Version;
    Ref<IyXMLPrefixMappings> _XMLPrefixMappingsWithXPathDefaultNamespace;
    QString _XPathDefaultNamespaceURI;
};

// ---------------------------------------------------------------------------

class CyXMLFootprintAsXMLSchema : public CyObject, public virtual IyXMLFootprintAsXMLSchema {
public:
    // Reads the root first and then scans, because the scan moves the iterator away. Locations are
    // collected as merged URLs and resolved through the catalogs only at the end.
    CyXMLFootprintAsXMLSchema(CyXMLFootprint *Footprint, TyXMLFootprintOptionsType Options,
                              const Ref<IyXMLIterator> &Iterator) {
        if (!IsRoot(Iterator))
            return;
        // Only the local name is compared here; the namespace is compared in the scan below, for
        // the elements under the root.
        if (Iterator->getCurrentNode()->Name.LocalName == u"schema") {
            const QString versioning = QString::fromUtf16(cNamespaceXMLSchemaVersioning);
            if (Iterator->FindAttribute(versioning, QStringLiteral("minVersion"))) {
                // Read with "." whatever the user's decimal separator, so a
                // schema means the same on every machine.
                bool ok = false;
                const double v = Iterator->GetAttributeValue(versioning, QStringLiteral("minVersion")).toDouble(&ok);
                // "1.1" gives 1.1, while "1,1" or other text that is not a number falls back to
                // 1.0, the same value as an absent attribute.
                _MinVersion = ok ? v : 1.0;
            }
            if (Iterator->FindAttribute(QString(), QStringLiteral("targetNamespace"))) {
                QString ns = NonEmpty(Iterator, u"targetNamespace").trimmed();
                // The pair has to be replaced before the single characters, or a Windows line end
                // would become two spaces: "a\r\nb" gives "a b". trimmed ran before, so no space
                // is added at either end.
                ns.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                ns.replace(u'\r', u' ');
                ns.replace(u'\n', u' ');
                ns.replace(u'\t', u' ');
                _TargetNamespaceURI = ns;
            }
            // The author's label for the schema document, unrelated to the XML Schema version,
            // which is expressed by minVersion.
            if (Iterator->FindAttribute(QString(), QStringLiteral("version")))
                _Version = NonEmpty(Iterator, u"version");
        }
        // With foRootOnly the location sets stay empty, and the resolving below then has nothing
        // to do.
        if (Options != TyXMLFootprintOptionsType::foRootOnly) {
            ReadPastRoot(Iterator, QString::fromUtf16(cNamespaceXMLSchema), [&](const TyNode &Node) {
                const QString &local = Node.Name.LocalName;
                // Tested once for all three element kinds. Elements without a location leave at
                // once, and returning true there only moves on to the next one.
                const bool hasLocation = Iterator->FindAttributeWithValue(QString(), QStringLiteral("schemaLocation"));
                if (!hasLocation)
                    return true;
                const QString location = NonEmpty(Iterator, u"schemaLocation");
                if (local == u"import") {
                    const QString ns = NonEmpty(Iterator, u"namespace");
                    // Has its own handler because AddReference fills a set and an import needs its
                    // namespace as the key. A failed merge throws before the entry is made, so no
                    // half-filled one remains.
                    try {
                        _ImportSchemaLocations->setValuesByID(ns, Footprint->MergeURLLoose(location));
                    } catch (const std::exception &) {
                        // A location that cannot be merged skips the import.
                    }
                } else if (local == u"include") {
                    AddReference(Footprint, _IncludeSchemaLocations, location);
                } else if (local == u"redefine") {
                    AddReference(Footprint, _RedefineSchemaLocations, location);
                }
                return true;
            });
        }
        _IncludeSchemaLocations = Resolved(_IncludeSchemaLocations);
        _RedefineSchemaLocations = Resolved(_RedefineSchemaLocations);
        // The resolved locations go into a second map, so the one being walked by index does not
        // change under the loop.
        const Ref<IyFastStringAssoc> imports = New<CyFastStringAssoc>();
        for (int32_t i = 0; i < _ImportSchemaLocations->getCount(); ++i) {
            const QString ns = _ImportSchemaLocations->getIDs(i);
            // The namespace goes along with the location, so a catalog can answer by either. The
            // key stays the namespace as written, whatever location comes back.
            imports->setValuesByID(
                ns, Resolver()->ResolveNamespaceURLToURL(ns, _ImportSchemaLocations->getValuesByIndex(i)));
        }
        _ImportSchemaLocations = imports;
    }
    Ref<IyFastStringAssoc> getImportSchemaLocations() override { return _ImportSchemaLocations; }
    TyStrings getIncludeSchemaLocations() override { return _IncludeSchemaLocations; }
    double getMinVersion() override { return _MinVersion; }
    TyStrings getRedefineSchemaLocations() override { return _RedefineSchemaLocations; }
    QString getTargetNamespaceURI() override { return _TargetNamespaceURI; }
    QString getVersion() override { return _Version; }

private:
    Ref<IyFastStringAssoc> _ImportSchemaLocations = New<CyFastStringAssoc>();
    TyStrings _IncludeSchemaLocations = NewStrings();
    double _MinVersion = 1.0;
    TyStrings _RedefineSchemaLocations = NewStrings();
    QString _TargetNamespaceURI, _Version;
};

// ---------------------------------------------------------------------------

class CyXMLFootprintAsRelaxNGSchema : public CyObject, public virtual IyXMLFootprintAsRelaxNGSchema {
public:
    // Keeps externalRef and include references apart, since RELAX NG treats them differently: the
    // first stands for a pattern, the second merges a grammar's definitions.
    CyXMLFootprintAsRelaxNGSchema(CyXMLFootprint *Footprint, TyXMLFootprintOptionsType Options,
                                  const Ref<IyXMLIterator> &Iterator) {
        if (!IsRoot(Iterator))
            return;
        // The scan has not started yet, so the iterator still stands on the root. A root such as
        // element may carry ns too, but it is not stored.
        if (Iterator->getCurrentNode()->Name.LocalName == u"grammar" &&
            Iterator->FindAttribute(QString(), QStringLiteral("ns")))
            _NS = NonEmpty(Iterator, u"ns");
        if (Options != TyXMLFootprintOptionsType::foRootOnly) {
            ReadPastRoot(Iterator, QString::fromUtf16(cNamespaceRelaxNG), [&](const TyNode &Node) {
                // Elements without an href, by far the larger part of a schema, are passed over
                // before any name is compared.
                if (!Iterator->FindAttributeWithValue(QString(), QStringLiteral("href")))
                    return true;
                if (Node.Name.LocalName == u"externalRef")
                    AddReference(Footprint, _ExternalRefHRefs, NonEmpty(Iterator, u"href"));
                else if (Node.Name.LocalName == u"include")
                    AddReference(Footprint, _IncludeHRefs, NonEmpty(Iterator, u"href"));
                return true;
            });
        }
        _ExternalRefHRefs = Resolved(_ExternalRefHRefs);
        _IncludeHRefs = Resolved(_IncludeHRefs);
    }
    TyStrings getExternalRefHRefs() override { return _ExternalRefHRefs; }
    TyStrings getIncludeHRefs() override { return _IncludeHRefs; }
    QString getNS() override { return _NS; }

private:
    TyStrings _ExternalRefHRefs = NewStrings(), _IncludeHRefs = NewStrings();
    QString _NS;
};

// Takes no footprint or iterator, as the compact syntax has no XML nodes to read. It has no state,
// so one object can serve all footprints.
class CyXMLFootprintAsRelaxNCSchema : public CyObject, public virtual IyXMLFootprintAsRelaxNCSchema {
public:
    QString getNS() override { return QString(); }
};

// ---------------------------------------------------------------------------

class CyXMLFootprintAsSchematronSchema : public CyObject, public virtual IyXMLFootprintAsSchematronSchema {
public:
    // Collects the root's settings, then include references and variable names. Only the
    // references are resolved at the end, because variable names are not URLs.
    CyXMLFootprintAsSchematronSchema(CyXMLFootprint *Footprint, TyXMLFootprintOptionsType Options,
                                     const Ref<IyXMLIterator> &Iterator) {
        if (!IsRoot(Iterator))
            return;
        if (Iterator->getCurrentNode()->Name.LocalName == u"schema") {
            // Both are read without first asking whether they exist, so the fields take whatever
            // GetAttributeValue answers for an absent attribute.
            _QueryBinding = NonEmpty(Iterator, u"queryBinding");
            _SchematronEdition = NonEmpty(Iterator, u"schematronEdition");
        }
        // Stands outside the test for a schema root because Schematron puts this attribute on
        // patterns and rules, and an included document can have one of those as its root.
        if (Iterator->FindAttribute(QString(), QStringLiteral("abstract")))
            _Abstract = NonEmpty(Iterator, u"abstract").trimmed() == u"true";
        if (Options != TyXMLFootprintOptionsType::foRootOnly) {
            ReadPastRoot(Iterator, QString::fromUtf16(cNamespaceSchematron), [&](const TyNode &Node) {
                // Include and let are matched at any depth below the root, as the scan does not
                // look at parents.
                if (Node.Name.LocalName == u"include" &&
                    Iterator->FindAttributeWithValue(QString(), QStringLiteral("href")))
                    AddReference(Footprint, _IncludeHRefs, NonEmpty(Iterator, u"href"));
                else if (Node.Name.LocalName == u"let" &&
                         Iterator->FindAttributeWithValue(QString(), QStringLiteral("name")))
                    _VariableNames->Insert(NonEmpty(Iterator, u"name"));
                return true;
            });
        }
        _IncludeHRefs = Resolved(_IncludeHRefs);
    }
    bool getAbstract() override { return _Abstract; }
    TyStrings getIncludeHRefs() override { return _IncludeHRefs; }
    TyStrings getVariableNames() override { return _VariableNames; }
    QString getQueryBinding() override { return _QueryBinding; }
    QString getSchematronEdition() override { return _SchematronEdition; }

private:
    bool _Abstract = false;
    TyStrings _IncludeHRefs = NewStrings(), _VariableNames = NewStrings();
    QString _QueryBinding, _SchematronEdition;
};

// ---------------------------------------------------------------------------

class CyXMLFootprintAsXProcScript : public CyObject, public virtual IyXMLFootprintAsXProcScript {
public:
    CyXMLFootprintAsXProcScript(CyXMLFootprint *Footprint, TyXMLFootprintOptionsType Options,
                                const Ref<IyXMLIterator> &Iterator) {
        if (!IsRoot(Iterator))
            return;
        // A reference into the current node, used only before ReadPastRoot moves the iterator on.
        // Code that needs the root's name after the scan has to copy it.
        const QString &local = Iterator->getCurrentNode()->Name.LocalName;
        // Any other root leaves _Version empty, which getVersionForced turns into "1.0".
        if ((local == u"declare-step" || local == u"library") &&
            Iterator->FindAttribute(QString(), QStringLiteral("version")))
            _Version = NonEmpty(Iterator, u"version");
        if (Options != TyXMLFootprintOptionsType::foRootOnly) {
            ReadPastRoot(Iterator, QString::fromUtf16(cNamespaceXProc), [&](const TyNode &Node) {
                // Import references are merged with the document's URL here, while the names of
                // variables are stored as written.
                if (Node.Name.LocalName == u"import" &&
                    Iterator->FindAttributeWithValue(QString(), QStringLiteral("href")))
                    AddReference(Footprint, _ImportHRefs, NonEmpty(Iterator, u"href"));
                else if (Node.Name.LocalName == u"variable" &&
                         Iterator->FindAttributeWithValue(QString(), QStringLiteral("name")))
                    _VariableNames->Insert(NonEmpty(Iterator, u"name"));
                return true;
            });
        }
        _ImportHRefs = Resolved(_ImportHRefs);
    }
    TyStrings getImportHRefs() override { return _ImportHRefs; }
    TyStrings getVariableNames() override { return _VariableNames; }
    QString getVersion() override { return _Version; }
    // The comparison is exact: "3.0" stays, and an empty version, "1.0" and "3.1" all give "1.0".
    // Use getVersion for the text the document holds.
    QString getVersionForced() override { return _Version == u"3.0" ? QStringLiteral("3.0") : QStringLiteral("1.0"); }

private:
    TyStrings _ImportHRefs = NewStrings(), _VariableNames = NewStrings();
    QString _Version;
};
// An empty view of a kind without setters is the same for every footprint,
// and nobody changes what it hands out: one serves them all, so a cache of
// stylesheets does not keep five empty views per file.
template <class C, class I> Ref<I> SharedEmptyFootprintView() {
    static const Ref<I> view = New<C>(nullptr, TyXMLFootprintOptionsType::foRootOnly, Ref<IyXMLIterator>());
    return view;
}
} // namespace

Ref<IyXMLFootprintAsRelaxNCSchema> CreateXMLFootprintAsRelaxNCSchema(CyXMLFootprint *, TyXMLFootprintOptionsType,
                                                                     const Ref<IyXMLIterator> &) {
    // Ignores its arguments, so a document that is a compact schema gets the same object as one
    // that is not. Having a view therefore says nothing about the document's language.
    static const Ref<IyXMLFootprintAsRelaxNCSchema> view = New<CyXMLFootprintAsRelaxNCSchema>();
    return view;
}
Ref<IyXMLFootprintAsRelaxNGSchema> CreateXMLFootprintAsRelaxNGSchema(CyXMLFootprint *XMLFootprint,
                                                                     TyXMLFootprintOptionsType Options,
                                                                     const Ref<IyXMLIterator> &XMLIterator) {
    // Only a null iterator selects the shared view. One that is done but not null still gets an
    // object of its own, which stays just as empty.
    if (!XMLIterator)
        return SharedEmptyFootprintView<CyXMLFootprintAsRelaxNGSchema, IyXMLFootprintAsRelaxNGSchema>();
    return New<CyXMLFootprintAsRelaxNGSchema>(XMLFootprint, Options, XMLIterator);
}
Ref<IyXMLFootprintAsSchematronSchema> CreateXMLFootprintAsSchematronSchema(CyXMLFootprint *XMLFootprint,
                                                                           TyXMLFootprintOptionsType Options,
                                                                           const Ref<IyXMLIterator> &XMLIterator) {
    if (!XMLIterator)
        return SharedEmptyFootprintView<CyXMLFootprintAsSchematronSchema, IyXMLFootprintAsSchematronSchema>();
    return New<CyXMLFootprintAsSchematronSchema>(XMLFootprint, Options, XMLIterator);
}
Ref<IyXMLFootprintAsXMLSchema> CreateXMLFootprintAsXMLSchema(CyXMLFootprint *XMLFootprint,
                                                             TyXMLFootprintOptionsType Options,
                                                             const Ref<IyXMLIterator> &XMLIterator) {
    if (!XMLIterator)
        return SharedEmptyFootprintView<CyXMLFootprintAsXMLSchema, IyXMLFootprintAsXMLSchema>();
    return New<CyXMLFootprintAsXMLSchema>(XMLFootprint, Options, XMLIterator);
}
Ref<IyXMLFootprintAsXProcScript> CreateXMLFootprintAsXProcScript(CyXMLFootprint *XMLFootprint,
                                                                 TyXMLFootprintOptionsType Options,
                                                                 const Ref<IyXMLIterator> &XMLIterator) {
    if (!XMLIterator)
        return SharedEmptyFootprintView<CyXMLFootprintAsXProcScript, IyXMLFootprintAsXProcScript>();
    return New<CyXMLFootprintAsXProcScript>(XMLFootprint, Options, XMLIterator);
}
Ref<IyXMLFootprintAsXSLTStylesheet> CreateXMLFootprintAsXSLTStylesheet(CyXMLFootprint *XMLFootprint,
                                                                       TyXMLFootprintOptionsType Options,
                                                                       const Ref<IyXMLIterator> &XMLIterator) {
    // Passes a null iterator on to the constructor, which then leaves the footprint alone and
    // binds no prefixes.
    return New<CyXMLFootprintAsXSLTStylesheet>(XMLFootprint, Options, XMLIterator);
}
