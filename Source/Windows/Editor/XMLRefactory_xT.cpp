#include "Windows/Editor/XMLRefactory_xT.h"

TxXMLRefactory::TxXMLRefactory(TxEditor *Editor, const Ref<IxMarkupDocument> &MarkupDocument,
                               const Ref<IxMarkupSelection> &MarkupSelection)
    : _Editor(Editor), _MarkupDocument(MarkupDocument), _MarkupSelection(MarkupSelection) {}
