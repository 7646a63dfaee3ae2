#pragma once
// The steps the error improvers share: reading the reported head, finding
// the element at a position, reading a line's text and a reason parameter,
// and giving up.

#include "XML/XMLUA_y.h"
#include "XMLProcessor/XMLErrImprover_y.h"

// Gives up: QuintleException with an empty text.
[[noreturn]] void GiveUpImproving();
// The error's head; gives up when the line or the column is absent.
void ReportedHead(const Ref<IyXMLErr> &XMLErr, int32_t &Line, int32_t &Linepos);
// The element whose markup holds character offset CharOffset (0-based) of
// line Line; gives up on a line outside the text or on another kind of node.
Ref<IxXMLNode> CurrentElement(const Ref<IxXMLParser> &XMLParser, const Ref<IxTextItems> &TextItems, int32_t CharOffset,
                              int32_t Line, THeadInfo HeadInfo, TTailInfo TailInfo);
// The UTF-16 text of line Line (1-based); gives up on a line outside the text.
QString LineTextOf(const Ref<IxTextItems> &TextItems, int32_t Line);
// Reason parameter Index (0-based); gives up when the error has none there.
QString ReasonParameter(const Ref<IyXMLErr> &XMLErr, int32_t Index);
