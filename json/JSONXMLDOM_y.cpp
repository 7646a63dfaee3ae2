/*
 * Passes node value requests on to the node itself and answers position, index and XPath queries
 * by raising an error that names the call. GetXMLDOM and InstallJSONXMLDOM both go through
 * JSONXMLDOMServices, so whichever runs first creates the shared object.
 */
#include "json/JSONXMLDOM_y.h"

#include "Collections/Quintle_y_String.h"
#include "XML/XMLDOMNodes_y.h"

// There is no return statement, so the raise must not come back: control would run off the end of
// a non-void function.
bool CyJSONXMLDOM::AreSame(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &) { RaiseXMLDOMUnsupported("AreSame"); }

bool CyJSONXMLDOM::Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyLocationNoText> &, int32_t &) {
    RaiseXMLDOMUnsupported("Find");
}

bool CyJSONXMLDOM::Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyPint> &, int32_t &) {
    RaiseXMLDOMUnsupported("Find");
}

Ref<IXMLDOMXPathList> CyJSONXMLDOM::SelectNodes(const Ref<IyDOMNode> &, const QString &,
                                                const Ref<IyXMLPrefixMappings> &) {
    RaiseXMLDOMUnsupported("SelectNodes");
}

int32_t CyJSONXMLDOM::GetElementSiblingIndex(const Ref<IyDOMNode> &) {
    RaiseXMLDOMUnsupported("GetElementSiblingIndex");
}

int32_t CyJSONXMLDOM::GetIndex(const Ref<IyDOMNode> &) { RaiseXMLDOMUnsupported("GetIndex"); }

QString CyJSONXMLDOM::GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) {
    if (!XMLDOMNode)
        return QString();
    const QString value = XMLDOMNode->getNodeValue();
    return value.isNull() ? QString() : value;
}

QString CyJSONXMLDOM::GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) {
    // A null node needs no check here, since GetNodeValue turns it into a null string before the
    // trim.
    return yString::Trim(GetNodeValue(XMLDOMNode));
}

Ref<IyXMLDOM> CyJSONXMLDOM::GetXMLDOM(const Ref<IyDOMNode> &) { return JSONXMLDOMServices(); }

Ref<IyXMLDOM> JSONXMLDOMServices() {
    static const Ref<IyXMLDOM> instance = New<CyJSONXMLDOM>();
    return instance;
}

void InstallJSONXMLDOM() { SetJSONXMLDOM(JSONXMLDOMServices()); }
