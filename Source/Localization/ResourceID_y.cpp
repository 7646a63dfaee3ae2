/*
 * Gives an identifier's text form and compares two identifiers; the number 5 never equals the name
 * "5".
 */
#include "Localization/ResourceID_y.h"

QString CyResourceID::getName() { return _IsNumber ? QString::number(_Number) : _Text; }

bool CyResourceID::IsSameAs(const Ref<IyResourceID> &ResourceID) {
    if (ResourceID->getIsNumber() != _IsNumber)
        return false;
    return _IsNumber ? ResourceID->getNumber() == _Number : ResourceID->getName() == _Text;
}
