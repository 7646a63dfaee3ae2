#pragma once
// Splits the text of a processing instruction (target and data, without
// "<?" and "?>") into its target and pseudo-attributes, read with the rules
// of an element start tag, with the document range of every value.

#include "Collections/Fast/FastAssoc_y.h"
#include "Collections/Fast/FastMap_y.h"
#include "XML/XMLIterator_y.h"
#include "XML/XMLLocation_y.h"

class CyXMLFootprint;

struct CyXMLFootprintPIParser {
    // Location is that of the "<?" that opens the instruction. False (and no
    // pseudo-attributes) when the text is not a target followed by
    // pseudo-attributes with quoted values.
    static bool Parse(const TyLocation &Location, const QString &PI, QString &TagName,
                      Ref<IyFastStringAssoc> &PseudoAttributes,
                      Ref<IyFastObjectMap<IyXMLLocation>> &PseudoAttributesXMLLocations);

    // The footprint's rules for the instructions of the prolog that name
    // schemas ("tarnwick", "oxygen", "xml-model") and the stylesheet
    // ("xml-stylesheet"); they raise the footprint's located errors.
    static void HandlePI(CyXMLFootprint &XMLFootprint, const TyNode &Node);
    static void HandleXMLModel(CyXMLFootprint &XMLFootprint, const TyNode &Node);
    static void HandleXMLStylesheet(CyXMLFootprint &XMLFootprint, const TyNode &Node);
};
