/*
 * Stores a model's XPath and then synchronises the model's subtree.
 */
#include "ModelView/Model_y.h"

void TyModel::setXPath(const QString &XPath) {
    _XPath = XPath.isEmpty() ? QStringLiteral(".") : XPath;
    if (_MV)
        _MV->Update(true);
}
