#pragma once
// Named strings kept in a DOM node of a settings document: each child element
// is one property, its name the property name, its escaped text the value.

#include "Collections/StringObject_y.h"
#include "DOM/MSXML/DOM.h"

class CyXMLDOMNodeObject : public CyCustomStringObject {
public:
    explicit CyXMLDOMNodeObject(const Ref<IyDOMNode> &XMLDOMNode);
    bool Find(const QString &Name, int32_t &Where) override;
    int32_t getCount() override;
    QString getNames(int32_t Index) override;
    QString getValues(int32_t Index) override;
    void setValues(int32_t Index, const QString &Value) override;

private:
    Ref<IyDOMNode> Child(int32_t Index);
    Ref<IyDOMNode> _XMLDOMNode;
};
