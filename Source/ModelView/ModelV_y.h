#pragma once
// A model over the current item of a view (master-detail): the node at
// XPath below the view's XMLCurrent; no data without a current item.

#include "ModelView/Model_y.h"
#include "ModelView/View_y.h"

#include <QPointer>

class TyModelV : public TyModel {
public:
    explicit TyModelV(QObject *Owner = nullptr);
    ~TyModelV() override;

    TyView *getView() const { return _View; }
    void setView(TyView *View);
    Ref<IyDOMNode> getXMLData() override;
    Ref<IyMV> SourceMV() override;

private:
    QPointer<TyView> _View;
    QMetaObject::Connection _ViewWatch;
};
