#pragma once
// The one-line path bar above an editor: the node at the caret and its
// ancestors, outermost first, each "/" and its name; picking one reports
// where that node starts so that the editor can select it.

#include "Windows/Controls/WinControlW_y.h"

#include <functional>

class IxXMLNode;

struct TyXMLElementNavigatorElementType {
    int32_t LineHead = 1;
    int32_t LineposHead = 1;
};

class TyXMLElementNavigator;
using TyXMLElementNavigatorSelectElementEvent =
    std::function<void(TyXMLElementNavigator *Sender, int32_t LineHead, int32_t LineposHead)>;

class TyXMLElementNavigator : public TWinControlW {
    Q_OBJECT
public:
    explicit TyXMLElementNavigator(QWidget *Owner = nullptr);
    ~TyXMLElementNavigator() override;

    virtual void Open(const Ref<IxXMLNode> &XMLNode);
    virtual void Close();
    virtual void UpdateLayout();
    virtual bool MouseIsWithinElementRect(int32_t &Index);
    virtual TyXMLElementNavigatorElementType getActive();
    virtual int32_t getActiveElement() { return _ActiveElement; }
    virtual void setActiveElement(int32_t Index);
    virtual TyXMLElementNavigatorSelectElementEvent getOnSelectElement() { return _OnSelectElement; }
    virtual void setOnSelectElement(const TyXMLElementNavigatorSelectElementEvent &Value) { _OnSelectElement = Value; }

private:
    int32_t _ActiveElement = -1;
    TyXMLElementNavigatorSelectElementEvent _OnSelectElement;
};
