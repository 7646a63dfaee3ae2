/*
 * Supplies the text behind the tree's leaves and the constructors of its containers. Literals take
 * their text from shared constants, while other leaves give a pointer and a count that are copied
 * into a QString on request.
 */
#include "json/JSONTree_y.h"

#include "Collections/ResourceStrings_y.h"
#include "json/JSONTokens_y.h"

#include <string>

static const ResourceString SJSONFixedStringNoPlace("JSONTree_y",
                                                    "A JSON string made from a text has no place in a text.");

const char16_t *JSONLiteralText(TyJSONNodeType Type) {
    switch (Type) {
    case jsonNTLiteralFalse:
        return JSONLiteralFalseText;
    case jsonNTLiteralNull:
        return JSONLiteralNullText;
    default:
        return JSONLiteralTrueText;
    }
}

int32_t JSONLiteralCount(TyJSONNodeType Type) {
    return int32_t(std::char_traits<char16_t>::length(JSONLiteralText(Type)));
}

QString JSONLeafText(const Ref<IyJSONLeaf> &Leaf) { return QString::fromUtf16(Leaf->getP(), Leaf->getCount()); }

// Drops one unit at each end: "ab" with its marks counts 4 and gives the 2 units from P + 1. A
// count of 1 would pass -1, which fromUtf16 takes as "read up to a terminator".
QString JSONStringInnerText(const Ref<IyJSONString> &String) {
    const int32_t count = String->getCount();
    return count >= 2 ? QString::fromUtf16(String->getP() + 1, count - 2) : QString();
}

// The location is copied, because the scanner's own record changes with the next token.
CyJSONArray::CyJSONArray(PyJSONLocation HeadLocation) : _HeadLocation(*HeadLocation) {}

CyJSONObject::CyJSONObject(PyJSONLocation HeadLocation) : _HeadLocation(*HeadLocation) {}

Ref<CyJSONArray> NewJSONContainer() {
    // A local is enough, as the constructor copies it.
    TyJSONLocation head{1, nullptr, nullptr};
    return New<CyJSONArray>(&head);
}

// Nothing calls it; were it called, it would be a fault to report, not a
// reason to end the process.
void CyJSONStringFixed::setTailLocation(PyJSONLocation) { throw CyException(SJSONFixedStringNoPlace.get()); }
