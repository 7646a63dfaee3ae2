#include "Windows/Views/XMLErrorBar_y.h"

TyXMLErrorBar::TyXMLErrorBar(QWidget *Owner) : TWinControlW(Owner) {}

TyXMLErrorBar::~TyXMLErrorBar() = default;

void TyXMLErrorBar::Open(TxEditor *) {}

void TyXMLErrorBar::Close() {}

void TyXMLErrorBar::UpdateLayout() {}

bool TyXMLErrorBar::MouseIsWithinMarkupMarkerReason() { return false; }

void TyXMLErrorBar::setSeverityImages(TySVGImageList *Value) {
    _SeverityImages = Value;
    UpdateLayout();
}
