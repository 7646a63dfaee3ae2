#pragma once
// The entities grid of one editor: Name and Value of the five entities XML
// predefines and of the general entities the document's grammar declares,
// sorted by name (ordinal, so capitals first), read-only. A double click
// lets the view synchronisation insert a reference to the selected entity.
//
// Close forgets the grammar as well: a later font change then shows an
// empty grid rather than the entities of a grammar no longer current.

#include "Controls/VirtualStringTreeEx_y.h"
#include "XMLSyntax/XMLSyntax_y.h"

#include <QWidget>

#include <functional>
#include <map>

class TyXMLEntitiesInspectorModel;

class TyXMLEntitiesInspector : public QWidget {
    Q_OBJECT
public:
    explicit TyXMLEntitiesInspector(QWidget *Owner = nullptr);
    ~TyXMLEntitiesInspector() override;

    // No grammar: two columns and no rows.
    virtual void Open(const Ref<IyXMLSyntax> &XMLSyntax);
    virtual void Close();
    // Of the selected row; empty without one.
    QString getSelectedName() const;
    QString getSelectedValue() const;
    TVirtualStringTreeEx *getTreeView() const { return _Tree; }

    std::function<void(QObject *Sender)> OnLeftButtonDoubleClick;

protected:
    void changeEvent(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    Ref<IyXMLSyntax> _XMLSyntax;
    TVirtualStringTreeEx *_Tree;
    TyXMLEntitiesInspectorModel *_Model;
};
