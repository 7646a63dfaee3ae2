#pragma once
// The character classes of XML 1.0 (fourth edition), Appendix B, with Char
// and S, as range lists whose blocks follow the productions item for item
// (never sorted or merged). \i and \c of patterns are built from Letter and
// NameChar; the rest of the program uses the fifth-edition name rules.

#include "XML/XMLCharacterSet_y.h"

class IyXML104thCharacterSets : public virtual IyObject {
public:
    // Production [2] without its supplementary range: 5 blocks.
    virtual Ref<IyXMLCharacterSet> Char() = 0;
    // #x20, #x9, #xD, #xA: 4 blocks.
    virtual Ref<IyXMLCharacterSet> WhitespaceChar() = 0;
    // Letter, Digit, '.', '-', '_', ':', CombiningChar, Extender: 330 blocks.
    virtual Ref<IyXMLCharacterSet> NameChar() = 0;
    // BaseChar, then Ideographic: 205 blocks.
    virtual Ref<IyXMLCharacterSet> Letter() = 0;
    virtual Ref<IyXMLCharacterSet> BaseChar() = 0;
    virtual Ref<IyXMLCharacterSet> Ideographic() = 0;
    virtual Ref<IyXMLCharacterSet> CombiningChar() = 0;
    virtual Ref<IyXMLCharacterSet> Digit() = 0;
    virtual Ref<IyXMLCharacterSet> Extender() = 0;
};

// All nine sets are built together by the constructor, so that the one-time
// creation of the process-wide instance publishes them finished; afterwards
// they never change and any thread may read them.
class CyXML104thCharacterSets : public CyObject, public virtual IyXML104thCharacterSets {
public:
    CyXML104thCharacterSets();
    Ref<IyXMLCharacterSet> Char() override { return _Char; }
    Ref<IyXMLCharacterSet> WhitespaceChar() override { return _WhitespaceChar; }
    Ref<IyXMLCharacterSet> NameChar() override { return _NameChar; }
    Ref<IyXMLCharacterSet> Letter() override { return _Letter; }
    Ref<IyXMLCharacterSet> BaseChar() override { return _BaseChar; }
    Ref<IyXMLCharacterSet> Ideographic() override { return _Ideographic; }
    Ref<IyXMLCharacterSet> CombiningChar() override { return _CombiningChar; }
    Ref<IyXMLCharacterSet> Digit() override { return _Digit; }
    Ref<IyXMLCharacterSet> Extender() override { return _Extender; }

private:
    Ref<IyXMLCharacterSet> _Char;
    Ref<IyXMLCharacterSet> _WhitespaceChar;
    Ref<IyXMLCharacterSet> _NameChar;
    Ref<IyXMLCharacterSet> _Letter;
    Ref<IyXMLCharacterSet> _BaseChar;
    Ref<IyXMLCharacterSet> _Ideographic;
    Ref<IyXMLCharacterSet> _CombiningChar;
    Ref<IyXMLCharacterSet> _Digit;
    Ref<IyXMLCharacterSet> _Extender;
};

// The process-wide instance, made once on first use from any thread.
Ref<IyXML104thCharacterSets> XML104thCharacterSets();
