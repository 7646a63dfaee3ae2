#pragma once
// A single string kept in a DOM node of a settings document: the escaped text
// of the node's first child. Reads and writes go to the DOM at once.

#include "Collections/StringAtom_y.h"
#include "DOM/MSXML/DOM.h"

class CyXMLDOMNodeAtom : public CyCustomStringAtom {
public:
    explicit CyXMLDOMNodeAtom(const Ref<IyDOMNode> &XMLDOMNode);
    QString getValue() override;
    void setValue(const QString &Value) override;

private:
    Ref<IyDOMNode> _XMLDOMNode;
};
