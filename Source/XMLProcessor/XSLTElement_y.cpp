#include "XMLProcessor/XSLTElement_y.h"

#include "Collections/Assert_y.h"
#include "XML/ClarkName_y.h"

CyXSLTElementRecord::CyXSLTElementRecord(const QString &Annotation, int32_t Line, int32_t Linepos,
                                         const Ref<IyURL> &URL)
    : _Annotation(Annotation), _Line(Line), _Linepos(Linepos), _URL(URL), _Values(New<CyFastStringAssoc>()) {}

namespace {
class CyXSLTElementCopy : public CyXSLTElementRecord {
public:
    CyXSLTElementCopy(const QString &Annotation, int32_t Line, int32_t Linepos, const Ref<IyURL> &URL,
                      const QString &ID, const Ref<IyFastStringAssoc> &Values)
        : CyXSLTElementRecord(Annotation, Line, Linepos, URL) {
        _ID = ID;
        _Values = Values;
    }
};
} // namespace

Ref<IyXSLTElement> CyXSLTElementRecord::Copy() {
    const Ref<IyFastStringAssoc> values = New<CyFastStringAssoc>();
    for (int32_t i = 0; i < _Values->getCount(); ++i)
        values->setValuesByID(_Values->getIDs(i), _Values->getValuesByIndex(i));
    return New<CyXSLTElementCopy>(_Annotation, _Line, _Linepos, _URL, _ID, values);
}

CyXSLTElementFixed::CyXSLTElementFixed(int32_t Line, int32_t Linepos, const Ref<IyURL> &URL,
                                       const TyArrayOfString &Names, const TyArrayOfString &Values,
                                       const QString &Annotation)
    : CyXSLTElementRecord(Annotation, Line, Linepos, URL) {
    // Every caller passes a name for the ID and one value per name.
    yAssert(!Names.empty() && Names.size() == Values.size(), "XSLTElement_y", __LINE__);
    _ID = Names[0];
    for (size_t i = 0; i < Names.size(); ++i)
        _Values->setValuesByID(Names[i], yString::Trim(Values[i]));
}

CyXSLTElementFixed::CyXSLTElementFixed(const TyArrayOfString &Names, const TyArrayOfString &Values,
                                       const QString &Annotation)
    : CyXSLTElementFixed(-1, -1, nullptr, Names, Values, Annotation) {}

CyXSLTElement::CyXSLTElement(const QString &ID, const Ref<IyDOMNode> &XMLDOMElement,
                             const Ref<IyXMLMoodyPint> &XMLMoodyPint, const Ref<IyURL> &URL,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, const QString &Annotation)
    : CyXSLTElementRecord(Annotation, XMLMoodyPint->getLine(), XMLMoodyPint->getLinepos(), URL) {
    _ID = ID;
    const Ref<IyDOMNamedNodeMap> attributes = XMLDOMElement->getAttributes();
    const int32_t count = attributes->getLength();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<IyDOMNode> attribute = attributes->getItem(i);
        _Values->setValuesByID(attribute->getNodeName(), yString::Trim(attribute->getNodeValue()));
    }
    // An element without the naming attribute gets the empty name, which
    // the collectors drop.
    int32_t where;
    const QString name = _Values->Find(ID, where) ? _Values->getValuesByIndex(where) : QString();
    _Values->setValuesByID(ID, ToClarkName(name, XMLPrefixMappings, false));
}

QString CyXSLTElementRecord::getName() {
    int32_t where;
    return _Values->Find(_ID, where) ? _Values->getValuesByIndex(where) : QString();
}

QString CyXSLTElementRecord::getValues(const QString &Name) {
    int32_t where;
    if (_Values->Find(Name, where))
        return _Values->getValuesByIndex(where);
    _Values->setValuesByID(Name, QString());
    return QString();
}

void CyXSLTElementRecord::setValues(const QString &Name, const QString &Value) {
    int32_t where;
    if (_Values->Find(Name, where))
        _Values->setValuesByIndex(where, Value);
}

QString CyXSLTElementRecord::getValueSelectOrShadowSelect() {
    const QString shadow = getValues(QStringLiteral("_select"));
    return shadow.isEmpty() ? getValues(QStringLiteral("select")) : shadow;
}

bool CyXSLTElementRecord::getValuesAsBoolean(const QString &Name) {
    const QString value = getValues(Name);
    return value == u"true" || value == u"yes" || value == u"1";
}

Int64 CyXSLTElementRecord::CompareToObject(const Ref<IyObject> &O) {
    // Dictionaries of records compare records many times per insert: one of
    // ours is compared without taking a reference or going through the
    // interface.
    if (auto *record = dynamic_cast<CyXSLTElementRecord *>(O.get()))
        return yString::CompareTo(getName(), record->CyXSLTElementRecord::getName());
    if (const Ref<IyXSLTElement> other = O.as<IyXSLTElement>()) {
        try {
            return yString::CompareTo(getName(), other->getName());
        } catch (const std::exception &) {
            // A record that cannot tell its name orders by identity, as the
            // comparison of plain objects does.
        }
    }
    return CyObject::CompareToObject(O);
}
