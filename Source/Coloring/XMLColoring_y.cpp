/*
 * Takes the colours of the XML and JSON categories out of the active scheme by item name and keeps
 * them as snapshots. Three holders, one for each kind of snapshot, build their object through the
 * callback passed to Get and drop it on Reset. The constructors copy the markups in one go, so a
 * colour change shows only after the matching invalidation. The JSON wrapper mixes both
 * categories: its slots are filled at construction, while colours by data type are fetched through
 * the JSON holder at each call.
 */
#include "Coloring/XMLColoring_y.h"

#include "Coloring/ColorSetHolder_y.h"

// Indexed by TyXMLColoringItem, so the order must match the enum exactly; a swapped pair would
// silently swap two colours. A missing entry still compiles and leaves a null pointer at the end.
// The texts are lookup keys into the scheme, so they must match its item names.
const char *const cXMLColoringItemNames[xciCount] = {"CDATA marker",
                                                     "CDATA text",
                                                     "Comment marker",
                                                     "Comment text",
                                                     "DOCTYPE marker",
                                                     "DOCTYPE external id",
                                                     "DOCTYPE declaration marker",
                                                     "End-tag marker",
                                                     "End-tag name with prefix",
                                                     "End-tag name without prefix",
                                                     "Entity",
                                                     "PI marker",
                                                     "PI tag",
                                                     "PI definition",
                                                     "Start-tag marker",
                                                     "Start-tag name with prefix",
                                                     "Start-tag name without prefix",
                                                     "Start-tag attribute name",
                                                     "Start-tag attribute equals",
                                                     "Start-tag attribute quote",
                                                     "Start-tag attribute value",
                                                     "Text",
                                                     "XML marker",
                                                     "XML tag",
                                                     "XML attribute name",
                                                     "XML attribute equals",
                                                     "XML attribute quote",
                                                     "XML attribute value"};

namespace {

// A function-local static is constructed on first use, and that construction is thread-safe.
TyColorSetHolder<IyXMLColoring> &XMLHolder() {
    static TyColorSetHolder<IyXMLColoring> holder;
    return holder;
}

// Has the same type as XMLHolder but its own static, so the plain and the wrapper snapshots never
// replace each other.
TyColorSetHolder<IyXMLColoring> &XMLJSONHolder() {
    static TyColorSetHolder<IyXMLColoring> holder;
    return holder;
}

TyColorSetHolder<IyJSONColoring> &JSONHolder() {
    static TyColorSetHolder<IyJSONColoring> holder;
    return holder;
}

TyItemMarkup Item(const Ref<IyColoringManagerItemMarkups> &Items, const char *Name) {
    return Items->getItemMarkups(QString::fromLatin1(Name));
}

} // namespace

// Goes through the manager at every call and caches nothing; the snapshots above it do the
// caching.
Ref<IyColoringManagerItemMarkups> ColoringCategoryItems(const QString &Category) {
    return ColoringManager()->getCategories()->getCategories(Category)->getItemMarkups();
}

CyXMLColoring::CyXMLColoring() {
    const Ref<IyColoringManagerItemMarkups> items = ColoringCategoryItems(QStringLiteral("XML"));
    for (int i = 0; i < xciCount; ++i)
        _Items[i] = Item(items, cXMLColoringItemNames[i]);
}

TyItemMarkup CyXMLColoring::getJSONColor(int32_t) { throw CyShouldNeverHappenException(); }

CyXMLColoringJSONWrapper::CyXMLColoringJSONWrapper() {
    const Ref<IyColoringManagerItemMarkups> items = ColoringCategoryItems(QStringLiteral("XML"));
    // JSON shown as XML gets no end-tag colours here: these three slots stay null, and so do the
    // results of their getters.
    for (int i = 0; i < xciCount; ++i)
        if (i != xciEndTagMarker && i != xciEndTagNameWithPrefix && i != xciEndTagNameWithoutPrefix)
            _Items[i] = Item(items, cXMLColoringItemNames[i]);
    // Must follow the loop, which has just put the XML colour in this slot. The copy belongs to
    // the wrapper, so it is renewed by InvalidateXMLColorings, not by InvalidateJSONColoring.
    _Items[xciStartTagNameWithoutPrefix] = Item(ColoringCategoryItems(QStringLiteral("JSON")), "String");
}

TyItemMarkup CyXMLColoringJSONWrapper::getJSONColor(int32_t DataType) {
    const Ref<IyJSONColoring> json = JSONColoring();
    // Bits above the low byte are ignored: 0x104 is treated as 4 and gives the string colour,
    // while 0 and 5 both reach the default.
    switch (DataType & 0xFF) {
    case 1:
        return json->getLiteral();
    case 2:
        return json->getNumber();
    case 3:
        return json->getObject_();
    case 4:
        return json->getString_();
    default:
        return json->getArray_();
    }
}

// Each member is bound to its item by the literal name here, so the order of these lines is free,
// unlike in the XML table.
CyJSONColoring::CyJSONColoring() {
    const Ref<IyColoringManagerItemMarkups> items = ColoringCategoryItems(QStringLiteral("JSON"));
    _Array_ = Item(items, "Array");
    _Comment = Item(items, "Comment");
    _Literal = Item(items, "Literal");
    _Number = Item(items, "Number");
    _Object_ = Item(items, "Object");
    _String_ = Item(items, "String");
    _Symbol = Item(items, "Symbol");
}

// The lambda names the interface type explicitly because the holder stores Ref<IyXMLColoring>, not
// the concrete class.
Ref<IyXMLColoring> XMLColoring() {
    return XMLHolder().Get([] { return Ref<IyXMLColoring>(New<CyXMLColoring>()); });
}

Ref<IyXMLColoring> XMLColoringJSONWrapper() {
    return XMLJSONHolder().Get([] { return Ref<IyXMLColoring>(New<CyXMLColoringJSONWrapper>()); });
}

Ref<IyJSONColoring> JSONColoring() {
    return JSONHolder().Get([] { return Ref<IyJSONColoring>(New<CyJSONColoring>()); });
}

// Both holders are reset because both snapshots copy items of the category "XML".
void InvalidateXMLColorings() {
    XMLHolder().Reset();
    XMLJSONHolder().Reset();
}

void InvalidateJSONColoring() { JSONHolder().Reset(); }
