/*
 * Declares the colour sets that highlighting code asks for, as interfaces with one getter per
 * scheme item. The XML side stores its markups in an array indexed by an enum, shared by a plain
 * class and a JSON wrapper that differ in how they fill it and in how they answer for JSON data
 * types. The JSON side uses plain members. Callers obtain the sets through the free functions at
 * the end, and call the invalidating ones when the scheme's colours change.
 */
#pragma once
// The XML and JSON colour categories: snapshots of the categories "XML" and
// "JSON" of the active scheme, taken on first request and kept until reset.
// The JSON wrapper shows JSON documents as XML: member names take the JSON
// "String" colour and node values a colour by their JSON data type.

#include "Coloring/ColoringManager_y.h"

using TyItemMarkup = Ref<IyColoringManagerItemMarkup>;

// One interface for both XML and JSON shown as XML, so a caller can colour either without knowing
// which it has. Only getJSONColor and the end-tag getters need care, as their results depend on
// the implementation.
class IyXMLColoring : public virtual IyObject {
public:
    virtual TyItemMarkup getCDATAMarker() = 0;
    virtual TyItemMarkup getCDATAText() = 0;
    virtual TyItemMarkup getCommentMarker() = 0;
    virtual TyItemMarkup getCommentText() = 0;
    virtual TyItemMarkup getDOCTYPEMarker() = 0;
    virtual TyItemMarkup getDOCTYPEExternalID() = 0;
    virtual TyItemMarkup getDOCTYPEDeclarationMarker() = 0;
    virtual TyItemMarkup getEndTagMarker() = 0;
    virtual TyItemMarkup getEndTagNameWithPrefix() = 0;
    virtual TyItemMarkup getEndTagNameWithoutPrefix() = 0;
    virtual TyItemMarkup getEntity() = 0;
    virtual TyItemMarkup getPIMarker() = 0;
    virtual TyItemMarkup getPITag() = 0;
    virtual TyItemMarkup getPIDefinition() = 0;
    virtual TyItemMarkup getStartTagMarker() = 0;
    virtual TyItemMarkup getStartTagNameWithPrefix() = 0;
    virtual TyItemMarkup getStartTagNameWithoutPrefix() = 0;
    virtual TyItemMarkup getStartTagAttributeName() = 0;
    virtual TyItemMarkup getStartTagAttributeEquals() = 0;
    virtual TyItemMarkup getStartTagAttributeQuote() = 0;
    virtual TyItemMarkup getStartTagAttributeValue() = 0;
    virtual TyItemMarkup getText() = 0;
    virtual TyItemMarkup getXMLMarker() = 0;
    virtual TyItemMarkup getXMLTag() = 0;
    virtual TyItemMarkup getXMLAttributeName() = 0;
    virtual TyItemMarkup getXMLAttributeEquals() = 0;
    virtual TyItemMarkup getXMLAttributeQuote() = 0;
    virtual TyItemMarkup getXMLAttributeValue() = 0;
    // Meant for the JSON wrapper only; the plain XML set raises. DataType may carry further bits
    // above its low byte.
    virtual TyItemMarkup getJSONColor(int32_t DataType) = 0;
};

// The 28 item names of category "XML", in the order of the getters.
enum TyXMLColoringItem : int {
    // Starts at 0 and the rest follow without gaps, since the values serve as array indexes.
    xciCDATAMarker,
    xciCDATAText,
    xciCommentMarker,
    xciCommentText,
    xciDOCTYPEMarker,
    xciDOCTYPEExternalID,
    xciDOCTYPEDeclarationMarker,
    // This and the next two slots are left null by the JSON wrapper.
    xciEndTagMarker,
    xciEndTagNameWithPrefix,
    xciEndTagNameWithoutPrefix,
    xciEntity,
    xciPIMarker,
    xciPITag,
    xciPIDefinition,
    xciStartTagMarker,
    xciStartTagNameWithPrefix,
    // In the JSON wrapper this slot holds the "String" item of the category "JSON" instead of the
    // XML colour.
    xciStartTagNameWithoutPrefix,
    xciStartTagAttributeName,
    xciStartTagAttributeEquals,
    xciStartTagAttributeQuote,
    xciStartTagAttributeValue,
    xciText,
    xciXMLMarker,
    xciXMLTag,
    xciXMLAttributeName,
    xciXMLAttributeEquals,
    xciXMLAttributeQuote,
    xciXMLAttributeValue,
    // Must stay last: its value, 28, sizes both the name table and _Items and bounds the loops
    // that fill them. A new item goes before it, with its name at the same position in the table.
    xciCount
};
// The scheme's item name for each enum value, at the same index.
extern const char *const cXMLColoringItemNames[xciCount];

// Holds the storage and the getters common to both XML sets. It leaves getJSONColor unimplemented
// and so stays abstract; a derived constructor must fill the slots, as none are filled here.
class CyXMLColoringBase : public CyObject, public virtual IyXMLColoring {
public:
    // The getters just read their slot, with no lookup in the scheme, so they are cheap enough to
    // call per token but show the colours as they were at construction.
    TyItemMarkup getCDATAMarker() override { return _Items[xciCDATAMarker]; }
    TyItemMarkup getCDATAText() override { return _Items[xciCDATAText]; }
    TyItemMarkup getCommentMarker() override { return _Items[xciCommentMarker]; }
    TyItemMarkup getCommentText() override { return _Items[xciCommentText]; }
    TyItemMarkup getDOCTYPEMarker() override { return _Items[xciDOCTYPEMarker]; }
    TyItemMarkup getDOCTYPEExternalID() override { return _Items[xciDOCTYPEExternalID]; }
    TyItemMarkup getDOCTYPEDeclarationMarker() override { return _Items[xciDOCTYPEDeclarationMarker]; }
    TyItemMarkup getEndTagMarker() override { return _Items[xciEndTagMarker]; }
    TyItemMarkup getEndTagNameWithPrefix() override { return _Items[xciEndTagNameWithPrefix]; }
    TyItemMarkup getEndTagNameWithoutPrefix() override { return _Items[xciEndTagNameWithoutPrefix]; }
    TyItemMarkup getEntity() override { return _Items[xciEntity]; }
    TyItemMarkup getPIMarker() override { return _Items[xciPIMarker]; }
    TyItemMarkup getPITag() override { return _Items[xciPITag]; }
    TyItemMarkup getPIDefinition() override { return _Items[xciPIDefinition]; }
    TyItemMarkup getStartTagMarker() override { return _Items[xciStartTagMarker]; }
    TyItemMarkup getStartTagNameWithPrefix() override { return _Items[xciStartTagNameWithPrefix]; }
    TyItemMarkup getStartTagNameWithoutPrefix() override { return _Items[xciStartTagNameWithoutPrefix]; }
    TyItemMarkup getStartTagAttributeName() override { return _Items[xciStartTagAttributeName]; }
    TyItemMarkup getStartTagAttributeEquals() override { return _Items[xciStartTagAttributeEquals]; }
    TyItemMarkup getStartTagAttributeQuote() override { return _Items[xciStartTagAttributeQuote]; }
    TyItemMarkup getStartTagAttributeValue() override { return _Items[xciStartTagAttributeValue]; }
    TyItemMarkup getText() override { return _Items[xciText]; }
    TyItemMarkup getXMLMarker() override { return _Items[xciXMLMarker]; }
    TyItemMarkup getXMLTag() override { return _Items[xciXMLTag]; }
    TyItemMarkup getXMLAttributeName() override { return _Items[xciXMLAttributeName]; }
    TyItemMarkup getXMLAttributeEquals() override { return _Items[xciXMLAttributeEquals]; }
    TyItemMarkup getXMLAttributeQuote() override { return _Items[xciXMLAttributeQuote]; }
    TyItemMarkup getXMLAttributeValue() override { return _Items[xciXMLAttributeValue]; }

protected:
    // Protected so that the derived constructors can fill it. Slots they do not assign stay null.
    // After construction no code here writes to it, so a set does not change while it is in use.
    TyItemMarkup _Items[xciCount];
};

// The set for real XML documents, with all 28 slots taken from the category "XML".
class CyXMLColoring : public CyXMLColoringBase {
public:
    CyXMLColoring();
    // XML documents carry no JSON data types: raises CyShouldNeverHappenException.
    TyItemMarkup getJSONColor(int32_t DataType) override;
};

// The set for JSON shown as XML. It takes 25 slots from the category "XML", then replaces the one
// for unprefixed start-tag names by a JSON colour.
class CyXMLColoringJSONWrapper : public CyXMLColoringBase {
public:
    // Reads two categories, so the active scheme is asked for both "XML" and "JSON".
    CyXMLColoringJSONWrapper();
    // By the low byte: 0 array, 1 literal, 2 number, 3 object, 4 string,
    // anything else array.
    TyItemMarkup getJSONColor(int32_t DataType) override;
};

// Serves JSON in its own right and also supplies the wrapper's colours by data type, so a change
// here can affect both displays.
class IyJSONColoring : public virtual IyObject {
public:
    virtual TyItemMarkup getArray_() = 0;
    virtual TyItemMarkup getComment() = 0;
    virtual TyItemMarkup getLiteral() = 0;
    virtual TyItemMarkup getNumber() = 0;
    virtual TyItemMarkup getObject_() = 0;
    virtual TyItemMarkup getString_() = 0;
    virtual TyItemMarkup getSymbol() = 0;
};

// A snapshot like the XML sets, but with named members in place of an indexed array, so adding an
// item means a new member, a getter and a line in the constructor.
class CyJSONColoring : public CyObject, public virtual IyJSONColoring {
public:
    CyJSONColoring();
    TyItemMarkup getArray_() override { return _Array_; }
    TyItemMarkup getComment() override { return _Comment; }
    TyItemMarkup getLiteral() override { return _Literal; }
    TyItemMarkup getNumber() override { return _Number; }
    TyItemMarkup getObject_() override { return _Object_; }
    TyItemMarkup getString_() override { return _String_; }
    TyItemMarkup getSymbol() override { return _Symbol; }

private:
    // Assigned once in the constructor, and only read afterwards.
    TyItemMarkup _Array_, _Comment, _Literal, _Number, _Object_, _String_, _Symbol;
};

// The item markups of one category of the active scheme.
Ref<IyColoringManagerItemMarkups> ColoringCategoryItems(const QString &Category);

// The set in force at the time of the call. A caller that stores the result keeps the old colours
// after an invalidation, so ask again instead of holding on to it.
Ref<IyXMLColoring> XMLColoring();
Ref<IyXMLColoring> XMLColoringJSONWrapper();
Ref<IyJSONColoring> JSONColoring();
// Covers the plain set and the JSON wrapper together.
void InvalidateXMLColorings();
// Leaves the wrapper's own slots alone, but its getJSONColor follows at once, since it asks
// JSONColoring at each call.
void InvalidateJSONColoring();
