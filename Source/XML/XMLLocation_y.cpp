/*
 * Builds location records and puts them in order. The shorter constructors all delegate to the one
 * with eight arguments, passing -1 for numbers they do not take, null for the address and an empty
 * XPath. Those that take a URL object turn it into text first, so a record holds no reference to
 * that object. The comparison reads the other record through its interface, so it works with other
 * implementations too.
 */
#include "XML/XMLLocation_y.h"

namespace {

// A null URL becomes the empty text, so a location without a document can be built and compared
// like the rest.
QString URLText(const Ref<IyURL> &URL) { return URL ? URL->getToStr() : QString(); }

} // namespace

CyXMLLocation::CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2,
                             int32_t Offset, const Ref<IyXMLAddress> &XMLAddressWithText, const QString &XPath)
    : _URL(URL), _Line(Line), _Linepos(Linepos), _Line2(Line2), _Linepos2(Linepos2), _Offset(Offset),
      _XMLAddressWithText(XMLAddressWithText), _XPath(XPath) {}

CyXMLLocation::CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2,
                             const Ref<IyXMLAddress> &XMLAddressWithText, const QString &XPath)
    : CyXMLLocation(URL, Line, Linepos, Line2, Linepos2, -1, XMLAddressWithText, XPath) {}

CyXMLLocation::CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2,
                             int32_t Offset)
    : CyXMLLocation(URL, Line, Linepos, Line2, Linepos2, Offset, nullptr, QString()) {}

CyXMLLocation::CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2)
    : CyXMLLocation(URL, Line, Linepos, Line2, Linepos2, -1, nullptr, QString()) {}

CyXMLLocation::CyXMLLocation(const QString &URL, int32_t Line, int32_t Linepos)
    : CyXMLLocation(URL, Line, Linepos, -1, -1, -1, nullptr, QString()) {}

CyXMLLocation::CyXMLLocation(const QString &URL) : CyXMLLocation(URL, -1, -1, -1, -1, -1, nullptr, QString()) {}

CyXMLLocation::CyXMLLocation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2,
                             const Ref<IyXMLAddress> &XMLAddressWithText, const QString &XPath)
    : CyXMLLocation(URLText(URL), Line, Linepos, Line2, Linepos2, -1, XMLAddressWithText, XPath) {}

CyXMLLocation::CyXMLLocation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2)
    : CyXMLLocation(URLText(URL), Line, Linepos, Line2, Linepos2, -1, nullptr, QString()) {}

CyXMLLocation::CyXMLLocation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos)
    : CyXMLLocation(URLText(URL), Line, Linepos, -1, -1, -1, nullptr, QString()) {}

CyXMLLocation::CyXMLLocation(const Ref<IyURL> &URL, const Ref<IyXMLAddress> &XMLAddressWithText)
    : CyXMLLocation(URLText(URL), -1, -1, -1, -1, -1, XMLAddressWithText, QString()) {}

CyXMLLocation::CyXMLLocation(const Ref<IyURL> &URL)
    : CyXMLLocation(URLText(URL), -1, -1, -1, -1, -1, nullptr, QString()) {}

// The first difference that is not 0 decides. An unknown line or position, being -1, sorts before
// the known ones of the same URL.
Int64 CyXMLLocation::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyXMLLocation> other = O.as<IyXMLLocation>();
    if (!other)
        return CyObject::CompareToObject(O);
    Int64 r = yString::CompareTo(_URL, other->getURL());
    // Widened before subtracting, because 2147483647 - (-1) does not fit in 32 bits and would
    // spoil the sign.
    if (r == 0)
        r = Int64(_Line) - Int64(other->getLine());
    if (r == 0)
        r = Int64(_Linepos) - Int64(other->getLinepos());
    return r;
}
