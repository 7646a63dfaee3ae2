#pragma once
// The context item an XSLT expression is evaluated with, as an XPath prefix
// over the stylesheet's XML document: the match patterns and select
// expressions of the instructions that enclose the caret, outermost first.
// Read from the stylesheet's text; nothing is evaluated.

#include "Collections/Fast/FastAssoc_y.h"

#include <QHash>

class TxEditor;

class IyXSLTContext : public virtual IyObject {
public:
    // Empty: no usable context (the caret lies inside an XSLT element this
    // does not know); else "//" and one "(value)/" per enclosing instruction
    // that sets the context. Line: the editor's line index; Linepos: the
    // caret's 1-based position in it.
    virtual QString GetXSLTContext(TxEditor *Editor, int32_t Line, int32_t Linepos) = 0;
};

class CyXSLTContext : public CyObject, public virtual IyXSLTContext {
public:
    CyXSLTContext();
    QString GetXSLTContext(TxEditor *Editor, int32_t Line, int32_t Linepos) override;

private:
    // The XSLT elements by local name, each with the attribute that sets the
    // context of its content (empty: none).
    QHash<QString, QString> _XSLTElements;
};

// The process-wide instance; read-only after it is made.
IyXSLTContext *XSLTContext();
