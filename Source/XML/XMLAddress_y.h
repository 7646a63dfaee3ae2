#pragma once
// An XML address names one node of a document by the path of child positions
// from the document node, with flags for character data. It survives the
// tree it was taken from.

#include "Collections/Fast/FastList_y.h"

// The place of a Schematron report (the Java side implements it): line,
// column and the attribute name the location expression ends in.
class IyXMLSaxonLocation : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
    virtual QString getAttributeName() = 0;
};

class IyXMLAddress : public virtual IyObject {
public:
    virtual Ref<IyFastIntegerList> getAddress() = 0;
    // True: an address without text (made from a text position); false: with
    // text (made from a DOM node).
    virtual bool getIgnoreSiblingText() = 0;
    virtual bool getIsTextNode() = 0;
    virtual bool getIsTextNodeWhitespaceOnly() = 0;
    virtual Ref<IyXMLSaxonLocation> getXMLSaxonLocation() = 0;
};

class CyXMLAddress : public CyObject, public virtual IyXMLAddress {
public:
    // With IsTextNodeWhitespaceOnly the last entry is one higher. The address
    // works on its own copy, so the caller's list is never changed; an empty
    // list has no last entry and stays empty.
    CyXMLAddress(const Ref<IyFastIntegerList> &Address, bool IgnoreSiblingText, bool IsTextNode,
                 bool IsTextNodeWhitespaceOnly);
    explicit CyXMLAddress(const Ref<IyXMLSaxonLocation> &XMLSaxonLocation);

    Ref<IyFastIntegerList> getAddress() override { return _Address; }
    bool getIgnoreSiblingText() override { return _IgnoreSiblingText; }
    bool getIsTextNode() override { return _IsTextNode; }
    bool getIsTextNodeWhitespaceOnly() override { return _IsTextNodeWhitespaceOnly; }
    Ref<IyXMLSaxonLocation> getXMLSaxonLocation() override { return _XMLSaxonLocation; }
    // "1, 3, 2 (no text)", " (text whitespace only)", " (text)".
    QString getToStr() override;

private:
    Ref<IyFastIntegerList> _Address;
    bool _IgnoreSiblingText = false;
    bool _IsTextNode = false;
    bool _IsTextNodeWhitespaceOnly = false;
    Ref<IyXMLSaxonLocation> _XMLSaxonLocation;
};
