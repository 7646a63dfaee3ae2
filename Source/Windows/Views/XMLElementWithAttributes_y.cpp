#include "Windows/Views/XMLElementWithAttributes_y.h"

#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLUAEditor_y.h"

CyXMLElementWithAttributes::CyXMLElementWithAttributes(TxEditor *Editor) {
    if (!Editor || !Editor->getIsXMLWithoutPanic())
        return;
    CyXMLUAEditorFront front(Editor->getXMLParser(), Editor->getTextItems(), Editor->getCharOffset(),
                             Editor->getLine());
    Ref<IxXMLNode> current;
    front.GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, current);
    if (!current || current->getType_() != TxXMLType::xmlTypeELEMENT)
        return;
    _Name = current->getName();
    _LineHead = current->getLHead();
    _LineposHead = current->getCHead();
    if (const Ref<IxXMLAttributes> attributes = current->getAttributes()) {
        for (int32_t i = 1; i <= attributes->getCount(); ++i) {
            const Ref<IxXMLNode> attribute = attributes->getAttributes(i);
            if (attribute)
                _Attributes.emplace_back(attribute->getName(), attribute->getValue());
        }
    }
}
