#include "XML/XMLDOMNodes_y.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SUnsupported("XMLDOMNodes_y", "This document does not support the operation %s.");
static const ResourceString SNoTextSpan("XMLDOMNodes_y", "The node has no place in the document text.");

void RaiseXMLDOMUnsupported(const char *Operation) {
    throw EOleException(cE_NOTIMPL, yString::Format(SUnsupported.get(), {QString::fromLatin1(Operation)}));
}

namespace {

[[noreturn]] void RaiseNoTextSpan() { throw EOleException(cE_UNEXPECTED, SNoTextSpan.get()); }

} // namespace

#define XMLDOM_UNSUPPORTED(Operation) RaiseXMLDOMUnsupported(Operation)

// --- nodes -----------------------------------------------------------------------------

void CyXMLDOMNode::find() { XMLDOM_UNSUPPORTED("find"); }
int32_t CyXMLDOMNode::Get_headLine() { RaiseNoTextSpan(); }
int32_t CyXMLDOMNode::Get_headLinepos() { RaiseNoTextSpan(); }
int32_t CyXMLDOMNode::Get_index() { XMLDOM_UNSUPPORTED("index"); }
int32_t CyXMLDOMNode::Get_tailLine() { RaiseNoTextSpan(); }
int32_t CyXMLDOMNode::Get_tailLinepos() { RaiseNoTextSpan(); }
Ref<IyXMLDOM> CyXMLDOMNode::Get_xmldom() { XMLDOM_UNSUPPORTED("xmldom"); }

TyDOMNodeType CyXMLDOMNode::getNodeType() { XMLDOM_UNSUPPORTED("nodeType"); }
QString CyXMLDOMNode::getNodeName() { XMLDOM_UNSUPPORTED("nodeName"); }
QString CyXMLDOMNode::getBaseName() { XMLDOM_UNSUPPORTED("baseName"); }
QString CyXMLDOMNode::getPrefix() { XMLDOM_UNSUPPORTED("prefix"); }
QString CyXMLDOMNode::getNamespaceURI() { XMLDOM_UNSUPPORTED("namespaceURI"); }
QString CyXMLDOMNode::getNodeValue() { XMLDOM_UNSUPPORTED("nodeValue"); }
void CyXMLDOMNode::setNodeValue(const QString &) { XMLDOM_UNSUPPORTED("nodeValue"); }
QString CyXMLDOMNode::getText() { XMLDOM_UNSUPPORTED("text"); }
void CyXMLDOMNode::setText(const QString &) { XMLDOM_UNSUPPORTED("text"); }
QString CyXMLDOMNode::getXML() { XMLDOM_UNSUPPORTED("xml"); }
Ref<IyDOMNode> CyXMLDOMNode::getParentNode() { XMLDOM_UNSUPPORTED("parentNode"); }
Ref<IyDOMDocument> CyXMLDOMNode::getOwnerDocument() { XMLDOM_UNSUPPORTED("ownerDocument"); }
Ref<IyDOMNodeList> CyXMLDOMNode::getChildNodes() { return New<CyXMLDOMNodeListNIL>(); }
Ref<IyDOMNode> CyXMLDOMNode::getFirstChild() { XMLDOM_UNSUPPORTED("firstChild"); }
Ref<IyDOMNode> CyXMLDOMNode::getLastChild() { XMLDOM_UNSUPPORTED("lastChild"); }
Ref<IyDOMNode> CyXMLDOMNode::getPreviousSibling() { XMLDOM_UNSUPPORTED("previousSibling"); }
Ref<IyDOMNode> CyXMLDOMNode::getNextSibling() { XMLDOM_UNSUPPORTED("nextSibling"); }
bool CyXMLDOMNode::hasChildNodes() { XMLDOM_UNSUPPORTED("hasChildNodes"); }
Ref<IyDOMNamedNodeMap> CyXMLDOMNode::getAttributes() { return New<CyXMLDOMNamedNodeMapNIL>(); }
Ref<IyDOMNode> CyXMLDOMNode::appendChild(const Ref<IyDOMNode> &) { XMLDOM_UNSUPPORTED("appendChild"); }
Ref<IyDOMNode> CyXMLDOMNode::insertBefore(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &) {
    XMLDOM_UNSUPPORTED("insertBefore");
}
Ref<IyDOMNode> CyXMLDOMNode::removeChild(const Ref<IyDOMNode> &) { XMLDOM_UNSUPPORTED("removeChild"); }
Ref<IyDOMNode> CyXMLDOMNode::replaceChild(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &) {
    XMLDOM_UNSUPPORTED("replaceChild");
}
Ref<IyDOMNode> CyXMLDOMNode::cloneNode(bool) { XMLDOM_UNSUPPORTED("cloneNode"); }
Ref<IyDOMNodeList> CyXMLDOMNode::selectNodes(const QString &) { XMLDOM_UNSUPPORTED("selectNodes"); }
Ref<IyDOMNode> CyXMLDOMNode::selectSingleNode(const QString &) { XMLDOM_UNSUPPORTED("selectSingleNode"); }

QString CyXMLDOMAttribute::getName() { XMLDOM_UNSUPPORTED("name"); }
QString CyXMLDOMAttribute::getValue() { XMLDOM_UNSUPPORTED("value"); }
void CyXMLDOMAttribute::setValue(const QString &) { XMLDOM_UNSUPPORTED("value"); }
Ref<IyDOMNode> CyXMLDOMAttribute::getOwnerElement() { XMLDOM_UNSUPPORTED("ownerElement"); }

QString CyXMLDOMCharacterData::getData() { XMLDOM_UNSUPPORTED("data"); }
void CyXMLDOMCharacterData::setData(const QString &) { XMLDOM_UNSUPPORTED("data"); }
int32_t CyXMLDOMCharacterData::getLength() { XMLDOM_UNSUPPORTED("length"); }

QString CyXMLDOMElement::getTagName() { XMLDOM_UNSUPPORTED("tagName"); }
QString CyXMLDOMElement::getAttribute(const QString &) { XMLDOM_UNSUPPORTED("getAttribute"); }
bool CyXMLDOMElement::hasAttribute(const QString &) { XMLDOM_UNSUPPORTED("hasAttribute"); }
void CyXMLDOMElement::setAttribute(const QString &, const QString &) { XMLDOM_UNSUPPORTED("setAttribute"); }
void CyXMLDOMElement::removeAttribute(const QString &) { XMLDOM_UNSUPPORTED("removeAttribute"); }
Ref<IyDOMAttribute> CyXMLDOMElement::getAttributeNode(const QString &) { XMLDOM_UNSUPPORTED("getAttributeNode"); }

// --- documents -------------------------------------------------------------------------

Ref<IyDOMElement> CyXMLDOMDocument::getDocumentElement() { XMLDOM_UNSUPPORTED("documentElement"); }
void CyXMLDOMDocument::setDocumentElement(const Ref<IyDOMElement> &) { XMLDOM_UNSUPPORTED("documentElement"); }
Ref<IyDOMElement> CyXMLDOMDocument::createElement(const QString &) { XMLDOM_UNSUPPORTED("createElement"); }
Ref<IyDOMNode> CyXMLDOMDocument::createNode(TyDOMNodeType, const QString &, const QString &) {
    XMLDOM_UNSUPPORTED("createNode");
}
Ref<IyDOMAttribute> CyXMLDOMDocument::createAttribute(const QString &) { XMLDOM_UNSUPPORTED("createAttribute"); }
Ref<IyDOMText> CyXMLDOMDocument::createTextNode(const QString &) { XMLDOM_UNSUPPORTED("createTextNode"); }
Ref<IyDOMComment> CyXMLDOMDocument::createComment(const QString &) { XMLDOM_UNSUPPORTED("createComment"); }
Ref<IyDOMCDATASection> CyXMLDOMDocument::createCDATASection(const QString &) {
    XMLDOM_UNSUPPORTED("createCDATASection");
}
Ref<IyDOMProcessingInstruction> CyXMLDOMDocument::createProcessingInstruction(const QString &, const QString &) {
    XMLDOM_UNSUPPORTED("createProcessingInstruction");
}
bool CyXMLDOMDocument::getAsync() { XMLDOM_UNSUPPORTED("async"); }
void CyXMLDOMDocument::setAsync(bool) { XMLDOM_UNSUPPORTED("async"); }
bool CyXMLDOMDocument::getPreserveWhiteSpace() { XMLDOM_UNSUPPORTED("preserveWhiteSpace"); }
void CyXMLDOMDocument::setPreserveWhiteSpace(bool) { XMLDOM_UNSUPPORTED("preserveWhiteSpace"); }
bool CyXMLDOMDocument::getResolveExternals() { XMLDOM_UNSUPPORTED("resolveExternals"); }
void CyXMLDOMDocument::setResolveExternals(bool) { XMLDOM_UNSUPPORTED("resolveExternals"); }
bool CyXMLDOMDocument::getValidateOnParse() { XMLDOM_UNSUPPORTED("validateOnParse"); }
void CyXMLDOMDocument::setValidateOnParse(bool) { XMLDOM_UNSUPPORTED("validateOnParse"); }
QVariant CyXMLDOMDocument::getProperty(const QString &) { XMLDOM_UNSUPPORTED("getProperty"); }
void CyXMLDOMDocument::setProperty(const QString &, const QVariant &) { XMLDOM_UNSUPPORTED("setProperty"); }
Ref<IySchemaCollection> CyXMLDOMDocument::getSchemas() { XMLDOM_UNSUPPORTED("schemas"); }
void CyXMLDOMDocument::setSchemas(const Ref<IySchemaCollection> &) { XMLDOM_UNSUPPORTED("schemas"); }
bool CyXMLDOMDocument::Load(const Ref<IyInputStream> &, const QString &) { XMLDOM_UNSUPPORTED("load"); }
bool CyXMLDOMDocument::loadXML(const QString &) { XMLDOM_UNSUPPORTED("loadXML"); }
bool CyXMLDOMDocument::load(const QString &) { XMLDOM_UNSUPPORTED("load"); }
Ref<IyDOMParseError> CyXMLDOMDocument::getParseError() { XMLDOM_UNSUPPORTED("parseError"); }
QString CyXMLDOMDocument::getURL() { XMLDOM_UNSUPPORTED("url"); }
Ref<IyDOMParseError> CyXMLDOMDocument::validate() { XMLDOM_UNSUPPORTED("validate"); }
void CyXMLDOMDocument::save(const Ref<IyOutputStream> &) { XMLDOM_UNSUPPORTED("save"); }
TyArrayOfString CyXMLDOMDocument::getNamespaces() { XMLDOM_UNSUPPORTED("namespaces"); }
bool CyXMLDOMDocument::getIsFreeThreaded() { XMLDOM_UNSUPPORTED("isFreeThreaded"); }

Ref<IyFastIntegerList> CyXMLDOMDocument2::select(int32_t, int32_t) { XMLDOM_UNSUPPORTED("select"); }

// --- lists, maps and the parse error ------------------------------------------------------

int32_t XMLDOMNodes::CyXMLDOMNodeList::getLength() { XMLDOM_UNSUPPORTED("length"); }
Ref<IyDOMNode> XMLDOMNodes::CyXMLDOMNodeList::getItem(int32_t) { XMLDOM_UNSUPPORTED("item"); }

int32_t CyXMLDOMNamedNodeMap::getLength() { XMLDOM_UNSUPPORTED("length"); }
Ref<IyDOMNode> CyXMLDOMNamedNodeMap::getItem(int32_t) { XMLDOM_UNSUPPORTED("item"); }
Ref<IyDOMNode> CyXMLDOMNamedNodeMap::getNamedItem(const QString &) { XMLDOM_UNSUPPORTED("getNamedItem"); }
Ref<IyDOMNode> CyXMLDOMNamedNodeMap::setNamedItem(const Ref<IyDOMNode> &) { XMLDOM_UNSUPPORTED("setNamedItem"); }
Ref<IyDOMNode> CyXMLDOMNamedNodeMap::removeNamedItem(const QString &) { XMLDOM_UNSUPPORTED("removeNamedItem"); }
Ref<IyDOMNode> CyXMLDOMNamedNodeMap::getQualifiedItem(const QString &, const QString &) {
    XMLDOM_UNSUPPORTED("getQualifiedItem");
}

Ref<IyDOMNode> CyXMLDOMNamedNodeMapNIL::setNamedItem(const Ref<IyDOMNode> &) { XMLDOM_UNSUPPORTED("setNamedItem"); }
Ref<IyDOMNode> CyXMLDOMNamedNodeMapNIL::removeNamedItem(const QString &) { XMLDOM_UNSUPPORTED("removeNamedItem"); }

QString CyXMLDOMParseError::getURL() { XMLDOM_UNSUPPORTED("url"); }
QString CyXMLDOMParseError::getReason() { XMLDOM_UNSUPPORTED("reason"); }
QString CyXMLDOMParseError::getSrcText() { XMLDOM_UNSUPPORTED("srcText"); }
int32_t CyXMLDOMParseError::getLine() { XMLDOM_UNSUPPORTED("line"); }
int32_t CyXMLDOMParseError::getLinepos() { XMLDOM_UNSUPPORTED("linepos"); }
int32_t CyXMLDOMParseError::getFilepos() { XMLDOM_UNSUPPORTED("filepos"); }
QString CyXMLDOMParseError::getErrorParameters(int32_t) { XMLDOM_UNSUPPORTED("errorParameters"); }
Ref<IyDOMParseError> CyXMLDOMParseError::getAllErrors(int32_t) { XMLDOM_UNSUPPORTED("allErrors"); }
