#include "XML/XMLDOMNodeObject_y.h"

#include "XML/MSXMLHexDecoder_y.h"
#include "XML/MSXMLHexEncoder_y.h"

CyXMLDOMNodeObject::CyXMLDOMNodeObject(const Ref<IyDOMNode> &XMLDOMNode) : _XMLDOMNode(XMLDOMNode) {}

Ref<IyDOMNode> CyXMLDOMNodeObject::Child(int32_t Index) { return _XMLDOMNode->getChildNodes()->getItem(Index); }

bool CyXMLDOMNodeObject::Find(const QString &Name, int32_t &Where) {
    int32_t index = 0;
    for (Ref<IyDOMNode> n = _XMLDOMNode->getFirstChild(); n; n = n->getNextSibling(), ++index) {
        if (n->getNodeName() == Name) {
            Where = index;
            return true;
        }
    }
    Where = -1;
    return false;
}

int32_t CyXMLDOMNodeObject::getCount() { return _XMLDOMNode->getChildNodes()->getLength(); }

QString CyXMLDOMNodeObject::getNames(int32_t Index) { return Child(Index)->getNodeName(); }

QString CyXMLDOMNodeObject::getValues(int32_t Index) { return CyMSXMLHexDecoder::Decode(Child(Index)->getText()); }

void CyXMLDOMNodeObject::setValues(int32_t Index, const QString &Value) {
    Child(Index)->setText(CyMSXMLHexEncoder::Encode(Value));
}
