#include "XMLProcessor/XSLTElement_y.h"

#include "Collections/Assert_y.h"

CyXSLTElementFixed::CyXSLTElementFixed(int32_t Line, int32_t Linepos, const Ref<IyURL> &URL,
                                       const TyArrayOfString &Names, const TyArrayOfString &Values,
                                       const QString &Annotation)
    : _Annotation(Annotation), _Line(Line), _Linepos(Linepos), _URL(URL), _Values(New<CyFastStringAssoc>()) {
    // Every caller passes a name for the ID and one value per name.
    yAssert(!Names.empty() && Names.size() == Values.size(), "XSLTElement_y", __LINE__);
    _ID = Names[0];
    for (size_t i = 0; i < Names.size(); ++i)
        _Values->setValuesByID(Names[i], yString::Trim(Values[i]));
}

CyXSLTElementFixed::CyXSLTElementFixed(const TyArrayOfString &Names, const TyArrayOfString &Values,
                                       const QString &Annotation)
    : CyXSLTElementFixed(-1, -1, nullptr, Names, Values, Annotation) {}

QString CyXSLTElementFixed::getName() {
    int32_t where;
    return _Values->Find(_ID, where) ? _Values->getValuesByIndex(where) : QString();
}

QString CyXSLTElementFixed::getValues(const QString &Name) {
    int32_t where;
    if (_Values->Find(Name, where))
        return _Values->getValuesByIndex(where);
    _Values->setValuesByID(Name, QString());
    return QString();
}

void CyXSLTElementFixed::setValues(const QString &Name, const QString &Value) {
    int32_t where;
    if (_Values->Find(Name, where))
        _Values->setValuesByIndex(where, Value);
}

QString CyXSLTElementFixed::getValueSelectOrShadowSelect() {
    const QString shadow = getValues(QStringLiteral("_select"));
    return shadow.isEmpty() ? getValues(QStringLiteral("select")) : shadow;
}

bool CyXSLTElementFixed::getValuesAsBoolean(const QString &Name) {
    const QString value = getValues(Name);
    return value == u"true" || value == u"yes" || value == u"1";
}

Int64 CyXSLTElementFixed::CompareToObject(const Ref<IyObject> &O) {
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
