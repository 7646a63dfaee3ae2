#include "XML/XMLDOM_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XMLDOMNodes_y.h"

#include <mutex>

static const ResourceString SServicesUnavailable("XMLDOM_y",
                                                 "The node services %s are not available for this kind of tree.");

namespace {

// Being noreturn, it lets the overrides below consist of this call alone, although they have a
// result type.
[[noreturn]] void RaiseUnavailable(const char *Operation) {
    throw EOleException(cE_NOTIMPL, yString::Format(SServicesUnavailable.get(), {QString::fromLatin1(Operation)}));
}

QString ValueOf(const Ref<IyDOMNode> &Node) { return Node ? Node->getNodeValue() : QString(); }

// The services of MSXML trees until the processor layer installs its own:
// the kind's fixed answers, and a showable failure for the rest.
class CyMSXMLDOMStandIn : public CyObject, public virtual IyXMLDOM {
public:
    bool AreSame(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &) override { RaiseUnavailable("AreSame"); }
    bool Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyLocationNoText> &, int32_t &) override {
        RaiseUnavailable("Find");
    }
    bool Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyPint> &, int32_t &) override { RaiseUnavailable("Find"); }
    Ref<IXMLDOMXPathList> SelectNodes(const Ref<IyDOMNode> &, const QString &,
                                      const Ref<IyXMLPrefixMappings> &) override {
        RaiseUnavailable("SelectNodes");
    }
    int32_t GetElementSiblingIndex(const Ref<IyDOMNode> &) override { RaiseUnavailable("GetElementSiblingIndex"); }
    int32_t GetIndex(const Ref<IyDOMNode> &) override { return -1; }
    // The two value calls need nothing beyond the DOM interface, so they work before any services
    // are installed. No node gives an empty string.
    QString GetNodeValue(const Ref<IyDOMNode> &Node) override { return ValueOf(Node); }
    QString GetNodeValueSHORT(const Ref<IyDOMNode> &Node) override { return yString::Trim(ValueOf(Node)); }
    Ref<IyDOMNode> GetOwnerNode(const Ref<IyDOMNode> &) override { RaiseUnavailable("GetOwnerNode"); }
    Ref<IyXMLMoodyLocationNoText> GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &) override { return nullptr; }
    Ref<IyXMLMoodyPint> GetXMLMoodyPint(const Ref<IyDOMNode> &) override { return nullptr; }
    bool IsWhitespaceOnly(const Ref<IyDOMNode> &) override { RaiseUnavailable("IsWhitespaceOnly"); }
    bool SupportsXMLMoodyLocationNoText(const Ref<IyDOMNode> &) override { return false; }
    bool SupportsXMLMoodyPint(const Ref<IyDOMNode> &) override { return false; }
    Ref<IyXMLDOM> GetXMLDOM(const Ref<IyDOMNode> &) override { return MSXMLDOM(); }
};

// A mutex can be neither copied nor moved, so a slot is built in place and passed by reference.
// The initialisers below depend on this member order.
struct TyXMLDOMSlot {
    std::mutex Lock;
    Ref<IyXMLDOM> Installed;
    Ref<IyXMLDOM> StandIn;
};

TyXMLDOMSlot &MSXMLSlot() {
    static TyXMLDOMSlot slot{{}, nullptr, New<CyMSXMLDOMStandIn>()};
    return slot;
}

// The JSON support installs its services from the module list; until then
// the own DOM's nodes are served as MSXML nodes.
TyXMLDOMSlot &JSONSlot() {
    static TyXMLDOMSlot slot{{}, nullptr, nullptr};
    return slot;
}

// The Ref is copied under the lock, so the caller's services stay alive even if another thread
// installs others right after. With nothing installed the result is StandIn, which is null for the
// JSON slot.
Ref<IyXMLDOM> Get(TyXMLDOMSlot &Slot) {
    std::lock_guard guard(Slot.Lock);
    return Slot.Installed ? Slot.Installed : Slot.StandIn;
}

void Set(TyXMLDOMSlot &Slot, const Ref<IyXMLDOM> &XMLDOM) {
    std::lock_guard guard(Slot.Lock);
    Slot.Installed = XMLDOM;
}

// The services that serve a node: those of a Java-backed tree, of the own DOM
// or of MSXML (also for no node, and for an own node whose services are not
// installed).
Ref<IyXMLDOM> ServicesOf(const Ref<IyDOMNode> &Node) {
    if (const Ref<IyJavaXMLDOMNode> java = Node.as<IyJavaXMLDOMNode>())
        return java->getJavaXMLDOM();
    // JSONXMLDOM is not asked here: an own node names its services itself, and null from it leads
    // on to the MSXML line.
    if (const Ref<IXMLDOMNodeExtra> own = Node.as<IXMLDOMNodeExtra>())
        if (const Ref<IyXMLDOM> services = own->Get_xmldom())
            return services;
    return MSXMLDOM();
}

} // namespace

Ref<IyXMLDOM> MSXMLDOM() { return Get(MSXMLSlot()); }
void SetMSXMLDOM(const Ref<IyXMLDOM> &XMLDOM) { Set(MSXMLSlot(), XMLDOM); }
Ref<IyXMLDOM> JSONXMLDOM() { return Get(JSONSlot()); }
void SetJSONXMLDOM(const Ref<IyXMLDOM> &XMLDOM) { Set(JSONSlot(), XMLDOM); }

Ref<IyXMLDOM> XMLDOM() {
    static const Ref<IyXMLDOM> facade = New<CyXMLDOM>();
    return facade;
}

// --- the facade ------------------------------------------------------------------------

bool CyXMLDOM::AreSame(const Ref<IyDOMNode> &XMLDOMNode1, const Ref<IyDOMNode> &XMLDOMNode2) {
    const Ref<IyJavaXMLDOMNode> java1 = XMLDOMNode1.as<IyJavaXMLDOMNode>();
    // Both nodes have to be Java-backed before Java services are asked to compare them. The first
    // node's tree answers, even when the second belongs to another tree.
    if (java1 && XMLDOMNode2.supports<IyJavaXMLDOMNode>())
        return java1->getJavaXMLDOM()->AreSame(XMLDOMNode1, XMLDOMNode2);
    const Ref<IXMLDOMNodeExtra> own1 = XMLDOMNode1.as<IXMLDOMNodeExtra>();
    if (own1 && XMLDOMNode2.supports<IXMLDOMNodeExtra>())
        return ServicesOf(XMLDOMNode1)->AreSame(XMLDOMNode1, XMLDOMNode2);
    // Takes what is left: MSXML nodes, no node, and mixed pairs such as a Java-backed node against
    // an own one.
    return MSXMLDOM()->AreSame(XMLDOMNode1, XMLDOMNode2);
}

bool CyXMLDOM::Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText,
                    int32_t &Index) {
    return ServicesOf(XMLDOMNode)->Find(XMLDOMNode, XMLMoodyLocationNoText, Index);
}

bool CyXMLDOM::Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyPint> &XMLMoodyPint, int32_t &Index) {
    return ServicesOf(XMLDOMNode)->Find(XMLDOMNode, XMLMoodyPint, Index);
}

Ref<IXMLDOMXPathList> CyXMLDOM::SelectNodes(const Ref<IyDOMNode> &XMLDOMNode, const QString &XPath,
                                            const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    return ServicesOf(XMLDOMNode)->SelectNodes(XMLDOMNode, XPath, XMLPrefixMappings);
}

int32_t CyXMLDOM::GetElementSiblingIndex(const Ref<IyDOMNode> &XMLDOMNode) {
    // A Java-backed node answers this itself, as it does for its index, owner and white space. The
    // GetElementSiblingIndex of its tree's services is bypassed, so a change there does not show
    // through the facade.
    if (const Ref<IyJavaXMLDOMNode> java = XMLDOMNode.as<IyJavaXMLDOMNode>())
        return java->getElementSiblingIndex();
    return ServicesOf(XMLDOMNode)->GetElementSiblingIndex(XMLDOMNode);
}

int32_t CyXMLDOM::GetIndex(const Ref<IyDOMNode> &XMLDOMNode) {
    if (const Ref<IyJavaXMLDOMNode> java = XMLDOMNode.as<IyJavaXMLDOMNode>())
        return java->getIndex();
    return ServicesOf(XMLDOMNode)->GetIndex(XMLDOMNode);
}

QString CyXMLDOM::GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) {
    return ServicesOf(XMLDOMNode)->GetNodeValue(XMLDOMNode);
}

QString CyXMLDOM::GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) {
    // Here a Java-backed node goes through its tree's services, although it has a
    // getNodeValueSHORT of its own.
    return ServicesOf(XMLDOMNode)->GetNodeValueSHORT(XMLDOMNode);
}

Ref<IyDOMNode> CyXMLDOM::GetOwnerNode(const Ref<IyDOMNode> &XMLDOMNode) {
    if (const Ref<IyJavaXMLDOMNode> java = XMLDOMNode.as<IyJavaXMLDOMNode>())
        return java->getOwnerNode();
    return ServicesOf(XMLDOMNode)->GetOwnerNode(XMLDOMNode);
}

Ref<IyXMLMoodyLocationNoText> CyXMLDOM::GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &XMLDOMNode) {
    if (const Ref<IyJavaXMLDOMNode> java = XMLDOMNode.as<IyJavaXMLDOMNode>()) {
        // Asked only where the tree tells such positions.
        if (!java->getJavaXMLDOM()->SupportsXMLMoodyLocationNoText(XMLDOMNode))
            return nullptr;
        return java->getXMLMoodyLocationNoText();
    }
    return ServicesOf(XMLDOMNode)->GetXMLMoodyLocationNoText(XMLDOMNode);
}

Ref<IyXMLMoodyPint> CyXMLDOM::GetXMLMoodyPint(const Ref<IyDOMNode> &XMLDOMNode) {
    if (const Ref<IyJavaXMLDOMNode> java = XMLDOMNode.as<IyJavaXMLDOMNode>())
        return java->getXMLMoodyPint();
    return ServicesOf(XMLDOMNode)->GetXMLMoodyPint(XMLDOMNode);
}

bool CyXMLDOM::IsWhitespaceOnly(const Ref<IyDOMNode> &XMLDOMNode) {
    if (const Ref<IyJavaXMLDOMNode> java = XMLDOMNode.as<IyJavaXMLDOMNode>())
        return java->getIsWhitespaceOnly();
    return ServicesOf(XMLDOMNode)->IsWhitespaceOnly(XMLDOMNode);
}

bool CyXMLDOM::SupportsXMLMoodyLocationNoText(const Ref<IyDOMNode> &XMLDOMNode) {
    return ServicesOf(XMLDOMNode)->SupportsXMLMoodyLocationNoText(XMLDOMNode);
}

bool CyXMLDOM::SupportsXMLMoodyPint(const Ref<IyDOMNode> &XMLDOMNode) {
    return ServicesOf(XMLDOMNode)->SupportsXMLMoodyPint(XMLDOMNode);
}

Ref<IyXMLDOM> CyXMLDOM::GetXMLDOM(const Ref<IyDOMNode> &XMLDOMNode) { return ServicesOf(XMLDOMNode); }

// --- helpers ----------------------------------------------------------------------------

bool IsDOMWhitespaceOnlyText(const QString &Value) {
    // An empty text passes, since the loop never runs. Testing single UTF-16 units is enough: the
    // whole set lies below U+10000, and a surrogate half falls in none of the ranges.
    for (const QChar c : Value) {
        const char16_t u = c.unicode();
        // Narrower than QChar::isSpace, so the two cannot be swapped. U+00A0 lies outside every
        // range here, and U+2007 falls in the gap between U+2006 and U+2008, so a blank followed
        // by U+00A0 gives false.
        const bool blank = (u >= 9 && u <= 13) || (u >= 28 && u <= 32) || u == 0x1680 || u == 0x180E ||
                           (u >= 0x2000 && u <= 0x2006) || (u >= 0x2008 && u <= 0x200A) || u == 0x2028 || u == 0x2029 ||
                           u == 0x205F || u == 0x3000;
        if (!blank)
            return false;
    }
    return true;
}

QString XPathStringLiteral(const QString &Text) {
    // XPath 1.0 has no escape for a quote inside a literal, so the enclosing quote must be one the
    // text lacks. The text it's becomes "it's", and an empty text becomes "".
    if (!Text.contains(u'"'))
        return QLatin1Char('"') + Text + QLatin1Char('"');
    if (!Text.contains(u'\''))
        return QLatin1Char('\'') + Text + QLatin1Char('\'');
    // Both kinds of quote: double-quoted runs joined with '"'.
    QStringList parts;
    // The split drops the double quotes, and the loop puts one back before every run but the
    // first. The text a"b'c gives the runs a and b'c, and the result is concat("a",'"',"b'c").
    const QStringList runs = Text.split(u'"');
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (i > 0)
            parts << QStringLiteral("'\"'");
        // An empty run would only add an empty literal. The text "'x starts with one, so the
        // result is concat('"',"'x").
        if (!runs[i].isEmpty())
            parts << QLatin1Char('"') + runs[i] + QLatin1Char('"');
    }
    if (parts.size() == 1)
        return parts[0];
    return QLatin1String("concat(") + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}
