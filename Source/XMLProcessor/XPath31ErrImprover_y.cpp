/*
 * Both improvers return the very error object they were given and the location function changes
 * nothing, so a caller keeps the position and message it passed in.
 */
#include "XMLProcessor/XPath31ErrImprover_y.h"

Ref<IyXMLErr> CyXPath31ErrImprover::Improve(const QString &, const QString &, const QString &, TyXPath31ParserRule,
                                            const Ref<IxTextItems> &, const Ref<IyXMLErr> &XPath31Err) {
    return XPath31Err;
}

Ref<IyXMLErr> CyXPath31ErrImproverSaxon::Improve(const QString &, TyXPath31ParserRule,
                                                 const Ref<IyXMLErr> &XPath31Err) {
    return XPath31Err;
}

void ImproveXPathLocationBySaxon(const QString &, const Ref<IyXMLLocation> &) {}
