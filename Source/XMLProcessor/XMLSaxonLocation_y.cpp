/*
 * Line outranks column and column outranks attribute name: a later field is compared only when the
 * earlier ones tie, so 0 needs all three equal.
 */
#include "XMLProcessor/XMLSaxonLocation_y.h"

Int64 CyXMLSaxonLocation::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyXMLSaxonLocation> other = O.as<IyXMLSaxonLocation>();
    if (!other)
        return CyObject::CompareToObject(O);
    if (const Int64 c = yInteger::CompareTo(_Line, other->getLine()))
        return c;
    if (const Int64 c = yInteger::CompareTo(_Linepos, other->getLinepos()))
        return c;
    return yString::CompareTo(_AttributeName, other->getAttributeName());
}
