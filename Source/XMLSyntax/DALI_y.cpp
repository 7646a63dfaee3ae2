#include "XMLSyntax/DALI_y.h"

#include <mutex>

namespace {

const QString XSLTNamespace = QStringLiteral("http://www.w3.org/1999/XSL/Transform");
const QString SchematronNamespace = QStringLiteral("http://purl.oclc.org/dsdl/schematron");
const QString XProcNamespace = QStringLiteral("http://www.w3.org/ns/xproc");

QString LocalName(const QString &QName) { return QName.mid(QName.indexOf(u':') + 1); }

QString Prefix(const QString &QName) {
    const qsizetype colon = QName.indexOf(u':');
    return colon < 0 ? QString() : QName.left(colon);
}

} // namespace

CyDALI::CyDALI() {
    // XSLT 3.0: the attributes its schema types as value templates,
    // expressions, item types, patterns and sequence types.
    Add(kAVT, XSLTNamespace,
        {"analyze-string/@flags", "attribute/@name", "attribute/@namespace", "attribute/@separator",
         "element/@name", "element/@namespace", "evaluate/@base-uri", "evaluate/@schema-aware",
         "for-each-group/@collation", "merge-key/@collation", "merge-key/@data-type", "merge-key/@lang",
         "merge-key/@order", "message/@error-code", "message/@terminate", "namespace/@name",
         "number/@format", "number/@grouping-separator", "number/@grouping-size", "number/@lang",
         "number/@letter-value", "number/@ordinal", "number/@start-at", "processing-instruction/@name",
         "result-document/@format", "result-document/@href", "result-document/@method",
         "result-document/@encoding", "result-document/@indent", "result-document/@omit-xml-declaration",
         "result-document/@standalone", "result-document/@doctype-public", "result-document/@doctype-system",
         "result-document/@media-type", "result-document/@output-version", "result-document/@item-separator",
         "sort/@case-order", "sort/@collation", "sort/@data-type", "sort/@lang", "sort/@order", "sort/@stable",
         "source-document/@href", "value-of/@separator"});
    Add(kExpr, XSLTNamespace,
        {"accumulator/@initial-value", "accumulator-rule/@select", "analyze-string/@select",
         "apply-templates/@select", "assert/@select", "assert/@test", "attribute/@select", "break/@select",
         "catch/@select", "comment/@select", "copy/@select", "copy-of/@select", "evaluate/@context-item",
         "evaluate/@namespace-context", "evaluate/@with-params", "evaluate/@xpath", "for-each/@select",
         "for-each-group/@group-adjacent", "for-each-group/@group-by", "for-each-group/@select", "if/@test",
         "iterate/@select", "key/@use", "map-entry/@key", "map-entry/@select", "merge-key/@select",
         "merge-source/@for-each-item", "merge-source/@for-each-source", "merge-source/@select",
         "message/@select", "namespace/@select", "number/@select", "number/@value", "on-completion/@select",
         "on-empty/@select", "on-non-empty/@select", "param/@select", "perform-sort/@select",
         "processing-instruction/@select", "sequence/@select", "sort/@select", "try/@select",
         "value-of/@select", "variable/@select", "when/@test", "with-param/@select"});
    Add(kItemType, XSLTNamespace, {"context-item/@as", "global-context-item/@as"});
    Add(kPattern30, XSLTNamespace,
        {"accumulator-rule/@match", "for-each-group/@group-ending-with", "for-each-group/@group-starting-with",
         "key/@match", "number/@count", "number/@from", "template/@match"});
    Add(kSequenceType, XSLTNamespace,
        {"accumulator/@as", "evaluate/@as", "function/@as", "param/@as", "template/@as", "variable/@as",
         "with-param/@as"});
    // Schematron.
    Add(kExpr, SchematronNamespace,
        {"assert/@test", "let/@value", "name/@path", "pattern/@subject", "report/@test", "rule/@subject",
         "rule/@visit-each", "value-of/@select"});
    Add(kPattern30, SchematronNamespace, {"rule/@context"});
    Add(kSequenceType, SchematronNamespace, {"let/@as", "param/@as"});
    // XProc 3.0.
    Add(kExpr, XProcNamespace,
        {"if/@test", "input/@select", "option/@select", "variable/@select", "when/@test", "with-input/@select",
         "with-option/@select"});
    Add(kSequenceType, XProcNamespace, {"option/@as", "variable/@as", "with-option/@as"});
    Add(kUnionExprP, XProcNamespace, {"viewport/@match"});
}

void CyDALI::Add(TyKind Kind, const QString &Namespace, std::initializer_list<const char *> Keys) {
    QSet<QString> &keys = _Keys[Kind][Namespace];
    for (const char *key : Keys)
        keys.insert(QString::fromLatin1(key));
}

TyXPath31ParserRule CyDALI::GetXPath31ParserRule(const QString &ElementQName, const QString &AttributeQName,
                                                 const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    using R = TyXPath31ParserRule;
    static constexpr R rules[kCount] = {R::xprAVT,       R::xprExpr,         R::xprItemType,
                                        R::xprPattern30, R::xprSequenceType, R::xprUnionExprP};
    if (!XMLPrefixMappings)
        return R::xprERROR;
    const QString ns = XMLPrefixMappings->getNamespaceURIByPrefix(Prefix(ElementQName));
    const QString key = LocalName(ElementQName) + QStringLiteral("/@") + LocalName(AttributeQName);
    for (int kind = 0; kind < kCount; ++kind) {
        const auto keys = _Keys[kind].constFind(ns);
        if (keys != _Keys[kind].cend() && keys->contains(key))
            return rules[kind];
    }
    return R::xprERROR;
}

bool CyDALI::SupportsFiletype(const Ref<IyFiletype> &Filetype) {
    using N = TyFiletypeIDNamespace;
    if (!Filetype || Filetype->getID() != TyFiletypeID::idXML)
        return false;
    switch (Filetype->getIDNamespace()) {
    case N::idnSchematronSchema:
    case N::idnXMLSchema:
    case N::idnXProcScript:
    case N::idnXSLTStylesheet: return true;
    default: return false;
    }
}

Ref<IyDALI> DALI() {
    static std::once_flag once;
    static Ref<IyDALI> instance;
    std::call_once(once, [] { instance = New<CyDALI>(); });
    return instance;
}
