#pragma once
// The XML 1.0 (fifth edition) productions Char, S, NameStartChar and NameChar
// as character sets over single UTF-16 code units (their supplementary ranges
// are pairs of surrogates, which no set holds; the name tests handle pairs).

#include "XML/XMLCharacterSet_y.h"

class IyXML105thCharacterSets : public virtual IyObject {
public:
    virtual Ref<IyXMLCharacterSet> Char() = 0;
    virtual Ref<IyXMLCharacterSet> WhitespaceChar() = 0;
    virtual Ref<IyXMLCharacterSet> NameStartChar() = 0;
    virtual Ref<IyXMLCharacterSet> NameChar() = 0;
};

// Each set is built on its first request and kept.
class CyXML105thCharacterSets : public CyObject, public virtual IyXML105thCharacterSets {
public:
    Ref<IyXMLCharacterSet> Char() override;
    Ref<IyXMLCharacterSet> WhitespaceChar() override;
    Ref<IyXMLCharacterSet> NameStartChar() override;
    Ref<IyXMLCharacterSet> NameChar() override;

private:
    Ref<IyXMLCharacterSet> _Char;
    Ref<IyXMLCharacterSet> _WhitespaceChar;
    Ref<IyXMLCharacterSet> _NameStartChar;
    Ref<IyXMLCharacterSet> _NameChar;
};

// The process-wide instance, made on first call.
Ref<IyXML105thCharacterSets> XML105thCharacterSets();
