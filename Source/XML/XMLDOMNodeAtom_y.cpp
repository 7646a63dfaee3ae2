/*
 * Reads the string by hex-decoding the node's first child and writes it hex-encoded, holding no
 * copy of its own.
 */
#include "XML/XMLDOMNodeAtom_y.h"

#include "XML/MSXMLHexDecoder_y.h"
#include "XML/MSXMLHexEncoder_y.h"

CyXMLDOMNodeAtom::CyXMLDOMNodeAtom(const Ref<IyDOMNode> &XMLDOMNode) : _XMLDOMNode(XMLDOMNode) {}

QString CyXMLDOMNodeAtom::getValue() {
    if (!_XMLDOMNode)
        return QString();
    const Ref<IyDOMNode> child = _XMLDOMNode->getFirstChild();
    // A node without children reads as a null string; setValue gives such a node its first text
    // child.
    return child ? CyMSXMLHexDecoder::Decode(child->getNodeValue()) : QString();
}

void CyXMLDOMNodeAtom::setValue(const QString &Value) {
    const QString encoded = CyMSXMLHexEncoder::Encode(Value);
    if (const Ref<IyDOMNode> child = _XMLDOMNode->getFirstChild())
        child->setNodeValue(encoded);
    else
        _XMLDOMNode->appendChild(_XMLDOMNode->getOwnerDocument()->createTextNode(encoded));
    DoChange();
}
