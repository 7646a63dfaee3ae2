#include "XMLProcessor/XSLTElement_y.h"

#include "Collections/Assert_y.h"
#include "XML/ClarkName_y.h"

#include <typeinfo>

QString TrimXSLTElementValue(const QString &V) {
    if (V.isEmpty() || (!yChar::IsWhitespace(V.front()) && !yChar::IsWhitespace(V.back())))
        return V;
    return yString::Trim(V);
}

namespace {

class CyXSLTElementCopy : public CyXSLTElementRecord {
public:
    CyXSLTElementCopy(const QString &Annotation, int32_t Line, int32_t Linepos, const Ref<IyURL> &URL,
                      const QString &ID, const TyXSLTElementValues &Values)
        : CyXSLTElementRecord(Annotation, Line, Linepos, URL, ID, Values) {}
};

} // namespace

CyXSLTElementRecord::CyXSLTElementRecord(const QString &Annotation, int32_t Line, int32_t Linepos,
                                         const Ref<IyURL> &URL, const QString &ID, TyXSLTElementValues Values)
    : _Annotation(Annotation), _ID(ID), _Line(Line), _Linepos(Linepos), _URL(URL), _Values(std::move(Values)) {
    // Every maker passes the naming attribute first.
    yAssert(!_Values.isEmpty() && _Values.constFirst().first == _ID, "XSLTElement_y", __LINE__);
}

void CyXSLTElementRecord::Put(const QString &Name, const QString &Value) {
    for (qsizetype i = 0; i < _Values.size(); ++i)
        if (_Values.at(i).first == Name) {
            _Values[i].second = Value;
            return;
        }
    _Values.emplaceBack(Name, Value);
}

Ref<IyXSLTElement> CyXSLTElementRecord::Copy() const {
    return New<CyXSLTElementCopy>(_Annotation, _Line, _Linepos, _URL, _ID, _Values);
}

CyXSLTElementFixed::CyXSLTElementFixed(int32_t Line, int32_t Linepos, const Ref<IyURL> &URL,
                                       const TyArrayOfString &Names, const TyArrayOfString &Values,
                                       const QString &Annotation)
    : CyXSLTElementRecord(Annotation, Line, Linepos, URL, Names.empty() ? QString() : Names[0],
                          TyXSLTElementValues{{Names.empty() ? QString() : Names[0], QString()}}) {
    // Every caller passes a name for the ID and one value per name.
    yAssert(!Names.empty() && Names.size() == Values.size(), "XSLTElement_y", __LINE__);
    _Values.reserve(qsizetype(Names.size()));
    for (size_t i = 0; i < Names.size(); ++i)
        Put(Names[i], TrimXSLTElementValue(Values[i]));
}

CyXSLTElementFixed::CyXSLTElementFixed(const TyArrayOfString &Names, const TyArrayOfString &Values,
                                       const QString &Annotation)
    : CyXSLTElementFixed(-1, -1, nullptr, Names, Values, Annotation) {}

CyXSLTElementFixed::CyXSLTElementFixed(int32_t Line, int32_t Linepos, const Ref<IyURL> &URL, TyXSLTElementValues Values,
                                       const QString &Annotation)
    // Shared, not moved: the ID is read from Values among the same arguments.
    : CyXSLTElementRecord(Annotation, Line, Linepos, URL, Values.isEmpty() ? QString() : Values.constFirst().first,
                          Values) {}

CyXSLTElement::CyXSLTElement(const QString &ID, const Ref<IyDOMNode> &XMLDOMElement,
                             const Ref<IyXMLMoodyPint> &XMLMoodyPint, const Ref<IyURL> &URL,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, const QString &Annotation)
    : CyXSLTElementRecord(Annotation, XMLMoodyPint->getLine(), XMLMoodyPint->getLinepos(), URL, ID,
                          TyXSLTElementValues{{ID, QString()}}) {
    const Ref<IyDOMNamedNodeMap> attributes = XMLDOMElement->getAttributes();
    const int32_t count = attributes->getLength();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<IyDOMNode> attribute = attributes->getItem(i);
        Put(attribute->getNodeName(), TrimXSLTElementValue(attribute->getNodeValue()));
    }
    // An element without the naming attribute gets the empty name, which
    // the collectors drop.
    _Values[0].second = ToClarkName(_Values.constFirst().second, XMLPrefixMappings, false);
}

QString CyXSLTElementRecord::getValues(const QString &Name) {
    for (const auto &[name, value] : std::as_const(_Values))
        if (name == Name)
            return value;
    _Values.emplaceBack(Name, QString());
    return QString();
}

void CyXSLTElementRecord::setValues(const QString &Name, const QString &Value) {
    for (qsizetype i = 0; i < _Values.size(); ++i)
        if (_Values.at(i).first == Name) {
            _Values[i].second = Value;
            return;
        }
}

QString CyXSLTElementRecord::getValueSelectOrShadowSelect() {
    const QString shadow = getValues(QStringLiteral("_select"));
    return shadow.isEmpty() ? getValues(QStringLiteral("select")) : shadow;
}

bool CyXSLTElementRecord::getValuesAsBoolean(const QString &Name) {
    const QString value = getValues(Name);
    return value == u"true" || value == u"yes" || value == u"1";
}

namespace {

// The record behind an object, or null when it is none of ours. Dictionaries
// of records compare records many times per insert, and the cast through
// the virtual bases cost more than the comparison itself: an object of one
// of the three classes is found from its most derived type, which its
// vtable names, and only a class derived further takes the cast.
const CyXSLTElementRecord *RecordOf(const IyObject *O) {
    if (!O)
        return nullptr;
    const std::type_info &type = typeid(*O);
    if (type == typeid(CyXSLTElementFixed))
        return static_cast<const CyXSLTElementFixed *>(dynamic_cast<const void *>(O));
    if (type == typeid(CyXSLTElementCopy))
        return static_cast<const CyXSLTElementCopy *>(dynamic_cast<const void *>(O));
    if (type == typeid(CyXSLTElement))
        return static_cast<const CyXSLTElement *>(dynamic_cast<const void *>(O));
    return dynamic_cast<const CyXSLTElementRecord *>(O);
}

} // namespace

Int64 CyXSLTElementRecord::CompareToObject(const Ref<IyObject> &O) {
    // One of ours is compared without taking a reference, copying a name or
    // going through the interface.
    if (const CyXSLTElementRecord *record = RecordOf(O.get()))
        return yString::CompareTo(_Values.constFirst().second, record->_Values.constFirst().second);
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
