#include "Windows/Editor/EditorHyperlinkLocation_y.h"

CyEditorHyperlinkLocation::CyEditorHyperlinkLocation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                                     int32_t Line2, int32_t Linepos2)
    : _URL(URL), _Line(Line), _Linepos(Linepos), _Line2(Line2), _Linepos2(Linepos2) {}
