#pragma once
// The editor's tooltips: under the mouse, the message of an error marker, the
// name and documentation of an element or attribute from the document's
// grammar, or the help of an XPath token (in an XPath value of a stylesheet
// or in an XPath file). The answer is the text and the client rectangle it
// belongs to; an empty text means no tooltip. Lines are separated by "\r\n".

#include "Text/MarkupPoint_xI.h"
#include "Windows/Editor/EditorTooltipFactory_y.h"

class CyEditorTooltip {
public:
    CyEditorTooltip() = delete;
    // Rect is set only with a text, and holds the mouse: a mouse outside the
    // range its text position is about (in the gutter, past a line's end)
    // gets none. A last line that is a help URL gets " (press F1)".
    static QString GetAnnotationByMouse(TxEditor *Editor, QRect &Rect);
    // The same for a client point of the editor.
    static QString GetAnnotationByPoint(TxEditor *Editor, const QPoint &Client, QRect &Rect);
    // Each source answers empty when it has nothing; with a text, the head
    // and tail of the range the text is about.
    static QString GetAnnotationFromXMLErrByPosition(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                     Ref<IxMarkupPoint> &MarkupPointMin,
                                                     Ref<IxMarkupPoint> &MarkupPointMax);
    static QString GetAnnotationFromXMLSyntaxByPosition(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                        Ref<IxMarkupPoint> &MarkupPointMin,
                                                        Ref<IxMarkupPoint> &MarkupPointMax);
    static QString GetAnnotationFromXPathByPosition(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                    Ref<IxMarkupPoint> &MarkupPointMin,
                                                    Ref<IxMarkupPoint> &MarkupPointMax);
};

// The module list installs the tooltips into the editors.
void InstallEditorTooltip();
void UninstallEditorTooltip();
