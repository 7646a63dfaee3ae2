#pragma once
// A model over a computed document: Synchronize(true) makes a new document
// whose root element the OnCreateXMLDataEvent fills (one element per row,
// one child element per column, texts escaped as the settings files escape
// them). The rows are read once per synchronisation and kept as a table, so
// that the views bound to it read no document between two rebuilds.

#include "Collections/StringList_y.h"
#include "DOM/MSXML/DOM.h"
#include "Windows/ModelView/ModelD_y.h"

#include <functional>

class TyModelA : public TyModel {
public:
    explicit TyModelA(QObject *Owner = nullptr) : TyModel(Owner) {}

    // Fills the root element of the new document.
    std::function<void(TyModelA *Sender, const Ref<IyDOMElement> &XMLData)> OnCreateXMLDataEvent;

    // Rebuilds the document and its rows; the change count grows only when
    // the rows differ from those before.
    void Synchronize(bool Reset);
    Ref<IyModelViewNode> GetAsMV() override;
    // The rows of the last synchronisation (unescaped).
    const QList<QStringList> &getRows() const { return _Rows; }
    int64_t getChangeCount() const { return _ChangeCount; }

private:
    QList<QStringList> _Rows;
    int64_t _ChangeCount = 0;
};
