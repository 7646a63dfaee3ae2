#pragma once
// Fixed sets behind \p{P}, \p{Z} and \w (and all numbers): each call gives a
// new positive set that the caller owns. The contents are tables of the
// program (XMLPatternTables_y), never a Unicode library's.

#include "XMLSyntax/XMLPatternCharacterSet_y.h"

class IyXercesCharacterSets : public virtual IyObject {
public:
    // Nd, Nl and No of Unicode 6.0 but U+3248..U+324F: 697 code units.
    virtual Ref<IyXMLPatternCharacterSet> CreateAllNumberCharacterSet() = 0;
    // Pc to Po of Unicode 6.0 but "&" and U+1360: 556 code units.
    virtual Ref<IyXMLPatternCharacterSet> CreateAllPunctuationCharacterSet() = 0;
    // Zs, Zl and Zp of Unicode 6.0: 20 code units.
    virtual Ref<IyXMLPatternCharacterSet> CreateAllSeparatorCharacterSet() = 0;
    // Letter and Digit of XML 1.0 (fourth edition): 34,663 code units.
    virtual Ref<IyXMLPatternCharacterSet> CreateWordCharactersCharacterSet() = 0;
};

class CyXercesCharacterSets : public CyObject, public virtual IyXercesCharacterSets {
public:
    Ref<IyXMLPatternCharacterSet> CreateAllNumberCharacterSet() override;
    Ref<IyXMLPatternCharacterSet> CreateAllPunctuationCharacterSet() override;
    Ref<IyXMLPatternCharacterSet> CreateAllSeparatorCharacterSet() override;
    Ref<IyXMLPatternCharacterSet> CreateWordCharactersCharacterSet() override;
};

// The process-wide factory, made once on first use from any thread.
Ref<IyXercesCharacterSets> XercesCharacterSets();
