#pragma once
// The refactoring commands object of an editor, as far as the editor needs
// it now: it is made over the editor, its document and its selection; the
// commands come with the completion subsystem.

#include "Text/MarkupDocument_xI.h"
#include "Text/MarkupSelection_xI.h"

class TxEditor;

class IxXMLRefactory : public virtual IxObject {};

class TxXMLRefactory : public TxObject, public virtual IxXMLRefactory {
public:
    TxXMLRefactory(TxEditor *Editor, const Ref<IxMarkupDocument> &MarkupDocument,
                   const Ref<IxMarkupSelection> &MarkupSelection);

protected:
    TxEditor *_Editor;
    Ref<IxMarkupDocument> _MarkupDocument;
    Ref<IxMarkupSelection> _MarkupSelection;
};
