#include "Windows/Views/XMLElementNavigator_y.h"

#include "XML/XMLDOM_xI.h"

TyXMLElementNavigator::TyXMLElementNavigator(QWidget *Owner) : TWinControlW(Owner) {}

TyXMLElementNavigator::~TyXMLElementNavigator() = default;

void TyXMLElementNavigator::Open(const Ref<IxXMLNode> &) {}

void TyXMLElementNavigator::Close() { Open(nullptr); }

void TyXMLElementNavigator::UpdateLayout() {}

bool TyXMLElementNavigator::MouseIsWithinElementRect(int32_t &Index) {
    Index = -1;
    return false;
}

TyXMLElementNavigatorElementType TyXMLElementNavigator::getActive() { return {}; }

void TyXMLElementNavigator::setActiveElement(int32_t Index) { _ActiveElement = Index; }
