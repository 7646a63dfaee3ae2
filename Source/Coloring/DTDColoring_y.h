/*
 * Gives DTD painting code a read-only set of markups behind an interface. The constructor copies
 * the references out of the colouring manager once, and the getters then return them without any
 * lookup by name. Callers fetch the current set through DTDColoring, and a scheme change drops it
 * through InvalidateDTDColoring.
 */
#pragma once
// The DTD colour categories: the 14 items of category "DTD" of the active
// scheme, for DTD files and the internal subset of XML documents.

#include "Coloring/XMLColoring_y.h"

class IyDTDColoring : public virtual IyObject {
public:
    virtual TyItemMarkup getATTLISTMarker() = 0;
    virtual TyItemMarkup getATTLISTDefinition() = 0;
    virtual TyItemMarkup getCommentMarker() = 0;
    virtual TyItemMarkup getCommentText() = 0;
    virtual TyItemMarkup getConditionalMarker() = 0;
    virtual TyItemMarkup getConditionalText() = 0;
    virtual TyItemMarkup getELEMENTMarker() = 0;
    virtual TyItemMarkup getELEMENTDefinition() = 0;
    // Belongs to the item "Entity", a different one from "ENTITY marker" and "ENTITY definition"
    // behind the two getters that follow.
    virtual TyItemMarkup getEntity() = 0;
    virtual TyItemMarkup getENTITYMarker() = 0;
    virtual TyItemMarkup getENTITYDefinition() = 0;
    virtual TyItemMarkup getNOTATIONMarker() = 0;
    virtual TyItemMarkup getNOTATIONDefinition() = 0;
    virtual TyItemMarkup getText() = 0;
};

// There are no setters: a set keeps the colours of the scheme it was built from, and new colours
// need a new object.
class CyDTDColoring : public CyObject, public virtual IyDTDColoring {
public:
    CyDTDColoring();
    TyItemMarkup getATTLISTMarker() override { return _ATTLISTMarker; }
    TyItemMarkup getATTLISTDefinition() override { return _ATTLISTDefinition; }
    TyItemMarkup getCommentMarker() override { return _CommentMarker; }
    TyItemMarkup getCommentText() override { return _CommentText; }
    TyItemMarkup getConditionalMarker() override { return _ConditionalMarker; }
    TyItemMarkup getConditionalText() override { return _ConditionalText; }
    TyItemMarkup getELEMENTMarker() override { return _ELEMENTMarker; }
    TyItemMarkup getELEMENTDefinition() override { return _ELEMENTDefinition; }
    TyItemMarkup getEntity() override { return _Entity; }
    TyItemMarkup getENTITYMarker() override { return _ENTITYMarker; }
    TyItemMarkup getENTITYDefinition() override { return _ENTITYDefinition; }
    TyItemMarkup getNOTATIONMarker() override { return _NOTATIONMarker; }
    TyItemMarkup getNOTATIONDefinition() override { return _NOTATIONDefinition; }
    TyItemMarkup getText() override { return _Text; }

private:
    // A new item needs a field here, a getter in both classes and a lookup in the constructor;
    // without the lookup its getter returns a null reference.
    TyItemMarkup _ATTLISTMarker, _ATTLISTDefinition, _CommentMarker, _CommentText, _ConditionalMarker, _ConditionalText,
        _ELEMENTMarker, _ELEMENTDefinition, _Entity, _ENTITYMarker, _ENTITYDefinition, _NOTATIONMarker,
        _NOTATIONDefinition, _Text;
};

Ref<IyDTDColoring> DTDColoring();
// A caller that still holds the old set goes on painting with the old colours until it calls
// DTDColoring again.
void InvalidateDTDColoring();
