#pragma once
// Sample values per built-in datatype: one generator per datatype in a
// process-wide table keyed by local name, honouring bound, length, digits
// and pattern facets. A value that cannot be made is a text in capitals that
// says why, standing in the sample in place of the value.
//
// Lengthening to meet length facets stops at MaxSampleValueLength code
// units: a longer sample says so instead of growing without end.

#include "Collections/Fast/FastList_y.h"
#include "XML/BigFloat_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"

constexpr int32_t MaxSampleValueLength = 10000;

class IyXMLValueGenerator : public virtual IyObject {
public:
    // LocalName names the element or attribute that takes the value; IDs are
    // the ID values of the run so far (ID appends, IDREF reads).
    virtual QString GenerateValue(const QString &LocalName, const Ref<IySimpleTypeDatatypeRef> &SimpleTypeDatatypeRef,
                                  const Ref<IyFastStringList> &IDs) = 0;
    virtual QString GetDefaultValue(const QString &LocalName, const Ref<IyFastStringList> &IDs) = 0;
};

using TGenerateValueByPatterns = bool (*)(const Ref<IySimpleTypeDatatypeRef> &SimpleTypeDatatypeRef, QString &Value);
using TBigFloat2WS = QString (*)(const Ref<IyBigFloat> &BigFloat);
using TWS2BigFloat = Ref<IyBigFloat> (*)(const QString &S);
using TGenerateDecimalValueByDigits = bool (*)(bool FractionDigitsAllowed,
                                               const Ref<IySimpleTypeDatatypeRef> &SimpleTypeDatatypeRef,
                                               QString &DecimalValue);

// The generator of a built-in datatype's local name. A name outside the
// table (NOTATION, anyType) gets a generator that answers
// "DATATYPE %s IS UNKNOWN". The table is made once, from any thread.
Ref<IyXMLValueGenerator> GetXMLValueGenerator(const QString &LocalName);

// The general pattern hook: false without pattern facets, else true with a
// matching value or a "CANNOT GENERATE SAMPLE VALUE: " text.
bool GenerateValueByPatterns(const Ref<IySimpleTypeDatatypeRef> &SimpleTypeDatatypeRef, QString &Value);
bool GenerateDecimalValueByDigits(bool FractionDigitsAllowed, const Ref<IySimpleTypeDatatypeRef> &SimpleTypeDatatypeRef,
                                  QString &DecimalValue);
// Negative: too short for the length facets; 0: fits; positive: too long.
int32_t CompareLength(const QString &Value, int32_t Factor, const Ref<IySimpleTypeDatatypeRef> &SimpleTypeDatatypeRef);
