#pragma once
// The help text for the XPath token at an editor position: parses the
// expression with the rule-recording listener, finds the token under the
// position and asks for its text. A position outside the expression's lines
// answers false. FromXML: the expression is an attribute value as typed (an
// XSLT attribute), not the text of an XPath document.

#include "XPath31/XPath31Tooltip_y.h"

bool GetXPath31TooltipByPosition(const Ref<IyURL> &StylesheetURL, const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                 const Ref<IyXMLPrefixMappings> &NamePrefixMappings, int32_t Line, int32_t Linepos,
                                 int32_t XPath31Line, int32_t XPath31Linepos, int32_t ContextLine,
                                 int32_t ContextLinepos, const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                 bool IsShadowAttribute, int32_t &Head, int32_t &Tail, QString &Tooltip,
                                 bool FromXML = false);
