#include "ModelView/ColorBoxWHelper_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ColorBoxW_y.h"

TyColorBoxWHelper::~TyColorBoxWHelper() {
    if (_ColorBoxW)
        _ColorBoxW->setOnSelect(nullptr);
}

void TyColorBoxWHelper::setColorBoxW(TColorBoxW *Value) {
    if (_ColorBoxW && _ColorBoxW != Value)
        _ColorBoxW->setOnSelect(nullptr);
    _ColorBoxW = Value;
    if (Value)
        Value->setOnSelect([this](TComboBoxW *) { SelectEvent(); });
    GetAsMV()->Update(true);
}

void TyColorBoxWHelper::Synchronize(bool) {
    if (!getSynchronizing() || !_ColorBoxW)
        return;
    Ref<IyDOMNode> data;
    try {
        data = GetAsMV()->getXMLData();
    } catch (const std::exception &) {
        // Settings that cannot be reached show as no node.
    }
    if (!data) {
        _ColorBoxW->setEnabled(false);
        _ColorBoxW->setItemIndex(-1);
        return;
    }
    _ColorBoxW->setEnabled(true);
    // Showing the node's colour is no choice of the user's.
    const TComboBoxWSelectEvent select = _ColorBoxW->getOnSelect();
    _ColorBoxW->setOnSelect(nullptr);
    TyScopeGuard restore([&] {
        if (_ColorBoxW)
            _ColorBoxW->setOnSelect(select);
    });
    try {
        _ColorBoxW->setSelectedColorHex(GetAsMV()->getAsAtom()->getValue());
    } catch (const std::exception &) {
        // A text that is no colour leaves the box as it was.
    }
}

void TyColorBoxWHelper::SelectEvent() {
    if (!_ColorBoxW)
        return;
    try {
        GetAsMV()->getAsAtom()->setValue(_ColorBoxW->getSelectedColorHex());
        _WriteFailureShown = false;
    } catch (const CyNilObjectException &) {
        // No node to write into: nothing went wrong.
    } catch (const std::exception &E) {
        // The choice stays on screen; the user hears of the failure once.
        if (!_WriteFailureShown) {
            _WriteFailureShown = true;
            ShowException(E);
        }
    }
}
