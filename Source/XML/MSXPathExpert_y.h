#pragma once
// Places the node that a schema compile error names. The XPath in such an
// error has unprefixed names although they are in the XML Schema namespace
// (/schema/element[1]); the expert binds a prefix of its own to that
// namespace, puts it before the names, selects the node in the schema
// document and answers its XML address.

#include "DOM/MSXML/DOM.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLInputData_y.h"

#include <functional>
#include <vector>

inline constexpr char16_t PrefixForXMLSchema[] = u"prefix-CBB61CFE-C03B-4E62-B132-7E368CF8BB22";

// One token of an XPath as the XPath 3.1 tokenizer cuts it.
enum class TyXPathTokenKind { tkSlash, tkAt, tkBoundary, tkOther };
struct TyXPathToken {
    TyXPathTokenKind Kind = TyXPathTokenKind::tkOther;
    QString Text;
};

// The tokenizer lies above this layer and is installed at start-up. It
// answers the parser's steps of an Expr parse in order (three boundary steps,
// the tokens, four boundary steps), or false when the parser rejects the
// text. Without it no XPath is rewritten and no address is found.
using TyXPathTokenizeHook = std::function<bool(const QString &Expression, std::vector<TyXPathToken> &Steps)>;
void SetXPathTokenizeHook(TyXPathTokenizeHook Hook);

class CyMSXPathExpert {
public:
    // None when the document cannot be loaded; an empty address when the
    // XPath selects nothing.
    static Ref<IyXMLAddress> ConvertXPathToXMLAddressWithTextForXMLDOMSchema(const QString &Expression,
                                                                             const Ref<IyURL> &BaseURL,
                                                                             const Ref<IyInputStream> &InputStream);
    // The document's selection properties read as before afterwards, also
    // when the selection raises.
    static Ref<IyXMLAddress> ConvertXPathToXMLAddressWithTextForXMLDOMSchema(const QString &Expression,
                                                                             const Ref<IyDOMDocument> &XMLDOMDocument);
    static Ref<IyXMLAddress> ConvertXPathToXMLAddressWithTextForXMLDOMSchema(const QString &Expression,
                                                                             const Ref<IyXMLInputData> &XMLInputData);
    // The prefix and ":" after every "/" that is not followed by "@". A null
    // text when the expression does not parse or no tokenizer is installed.
    static QString AddPrefixForXMLSchema(const QString &Prefix, const QString &Expression);
};
