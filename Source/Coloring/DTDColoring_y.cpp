/*
 * Fills a DTD colour set from the scheme's "DTD" category and keeps it in one process-wide holder,
 * which DTDColoring fills when needed and InvalidateDTDColoring empties.
 */
#include "Coloring/DTDColoring_y.h"

#include "Coloring/ColorSetHolder_y.h"

namespace {

TyColorSetHolder<IyDTDColoring> &Holder() {
    static TyColorSetHolder<IyDTDColoring> holder;
    return holder;
}

} // namespace

CyDTDColoring::CyDTDColoring() {
    const Ref<IyColoringManagerItemMarkups> items = ColoringCategoryItems(QStringLiteral("DTD"));
    // The names have to match the scheme's item names; a misspelt one raises nothing and shows as
    // green on red.
    const auto item = [&](const char *Name) { return items->getItemMarkups(QString::fromLatin1(Name)); };
    _ATTLISTMarker = item("ATTLIST marker");
    _ATTLISTDefinition = item("ATTLIST definition");
    _CommentMarker = item("Comment marker");
    _CommentText = item("Comment text");
    _ConditionalMarker = item("Conditional marker");
    _ConditionalText = item("Conditional text");
    _ELEMENTMarker = item("ELEMENT marker");
    _ELEMENTDefinition = item("ELEMENT definition");
    _Entity = item("Entity");
    _ENTITYMarker = item("ENTITY marker");
    _ENTITYDefinition = item("ENTITY definition");
    _NOTATIONMarker = item("NOTATION marker");
    _NOTATIONDefinition = item("NOTATION definition");
    _Text = item("Text");
}

// The factory passed to Get builds the set, so the scheme's items are not looked up before the
// first request.
Ref<IyDTDColoring> DTDColoring() {
    return Holder().Get([] { return Ref<IyDTDColoring>(New<CyDTDColoring>()); });
}

void InvalidateDTDColoring() { Holder().Reset(); }
