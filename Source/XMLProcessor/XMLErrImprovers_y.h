#pragma once
// The error improver table: by an error's reason ID, the improver that moves
// the error onto the token of the editor text it is about, with two general
// improvers as the fallback chain.

#include "Collections/Fast/FastMap_y.h"
#include "Text/TextItems_xI.h"
#include "XML/Filetype_y.h"
#include "XML/XMLParser_xI.h"
#include "XMLProcessor/XMLErrImprover_y.h"

#include <array>
#include <span>

class IyXMLErrImprovers : public virtual IyObject {
public:
    // The improved error at its final range (RangeXMLErr below), or XMLErr
    // itself when nothing moves it. Errors of documents other than DTDs and
    // XML are only given their range. A failing improver never escapes.
    virtual Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                  const Ref<IyXMLErr> &XMLErr) = 0;
};

class CyXMLErrImprovers : public CyObject, public virtual IyXMLErrImprovers {
public:
    // Names every key of the table, each entered key with an improver of its
    // own.
    CyXMLErrImprovers();

    // Enters the improver under the key (replacing one there).
    void Add(const QString &ReasonID, const Ref<IyXMLErrImprover> &XMLErrImprover);
    // Names a key whose errors take the fallback chain: enters nothing.
    void Add(const QString &ReasonID);
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                          const Ref<IyXMLErr> &XMLErr) override;

    // The improver entered under the key (exact match), null for none.
    Ref<IyXMLErrImprover> Find(const QString &ReasonID);
    int32_t getCount() { return _Improvers->getCount(); }

private:
    // The table's and the fallbacks' part, before the range is settled.
    Ref<IyXMLErr> ImproveToken(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                               const Ref<IyXMLErr> &XMLErr);

    Ref<IyFastObjectMap<IyXMLErrImprover>> _Improvers;
    Ref<IxXMLParser> _XMLParser;
};

// The process-wide table, made on first use (UI thread only).
Ref<IyXMLErrImprovers> XMLErrImprovers();

// The range an error is marked at in the text, settled here once so that a
// marker only places it: a non-empty range stays; a line without a range,
// or an empty range, becomes that line without its leading and trailing
// blanks (a line of blanks whole, an empty line or one the text lacks
// column 1); no line but the place Saxon reports after a start tag becomes
// the value of the attribute it names, else the element's name; an address
// alone becomes the name of the element it names. Otherwise the location
// stays as it is (a marker then places it at the start). Location itself is
// never changed: it comes back, or a new one. Null stays null.
Ref<IyXMLLocation> RangeXMLLocation(const Ref<IxTextItems> &TextItems, const Ref<IyXMLLocation> &Location);
// XMLErr at that range: itself when the range stays, else a copy (without
// address and XPath).
Ref<IyXMLErr> RangeXMLErr(const Ref<IxTextItems> &TextItems, const Ref<IyXMLErr> &XMLErr);

// --- What the table is made from.

// The improver classes the table makes, one member of a recipe each.
enum class TyXMLErrImproverKind : uint8_t {
    ikNone,
    ikElementStartTagName,
    ikElementStartTagNameByLocation,
    ikElementEndTagName,
    ikElementValue,
    ikTextOnLine,
    ikAttributeNameByIndexForName,
    ikAttributeNameByLocation,
    ikAttributeNameByName,
    ikAttributeNameByPNA,
    ikAttributeValueByIndexForName,
    ikAttributeValueByIndexForValue,
    ikAttributeValueByName,
    ikEntity,
    ikLiteral,
    ikNextChar,
    ikPreviousChar,
    ikReference,
    ikTextByLocation,
    ikURL,
    ikXMLDeclarationVersion,
    ikXSLTStylesheetVersion,
    ikAttributeValueXPathByIndexForName,
    ikAttributeValueXPathSaxonByIndexForName,
};

// One improver with its constructor arguments: AttributeIndex for the index
// kinds; Text for the attribute name, the fixed text or the prefix;
// Namespace for the prefix-and-namespace kind.
struct TyXMLErrImproverMember {
    TyXMLErrImproverKind Kind = TyXMLErrImproverKind::ikNone;
    int32_t AttributeIndex = -1;
    const char16_t *Text = nullptr;
    const char16_t *Namespace = nullptr;
};

// A key with its members in order of preference: none for a key named
// without an improver, one for a single improver, more for alternatives.
struct TyXMLErrImproverKey {
    const char16_t *ReasonID;
    std::array<TyXMLErrImproverMember, 8> Members;
};

// Every key the table names, without the keys of the XML layer.
std::span<const TyXMLErrImproverKey> XMLErrImproverKeys();

// The XML layer's errors (reason ID 0xC00C0000 plus libxml2's error number)
// that mean what an MSXML result code means: each is named like that code.
struct TyXMLErrImproverLayerKey {
    int32_t LibXMLCode;
    const char16_t *MSXMLReasonID;
};
std::span<const TyXMLErrImproverLayerKey> XMLErrImproverLayerKeys();
// The XML layer's errors whose words are libxml2's own, with the improvers
// they get; they go before the layer keys.
struct TyXMLErrImproverLibXMLKey {
    int32_t LibXMLCode;
    std::array<TyXMLErrImproverMember, 8> Members;
};
std::span<const TyXMLErrImproverLibXMLKey> XMLErrImproverLibXMLKeys();
// "0x" and the eight upper-case hexadecimal digits of 0xC00C0000 | Code.
QString XMLErrImproverLayerReasonID(int32_t LibXMLCode);

// A new improver made from the members (alternatives over several); null
// for none.
Ref<IyXMLErrImprover> MakeXMLErrImprover(const std::array<TyXMLErrImproverMember, 8> &Members);
