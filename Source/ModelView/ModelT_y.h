#pragma once
// The model of a modal dialog: like a sub-model, but between StartLock and
// EndLock its data is a private deep copy, which EndLock(true) puts in the
// document in place of the node.

#include "ModelView/Model_y.h"

class TyModelT : public TyModel {
public:
    explicit TyModelT(QObject *Owner = nullptr);
    ~TyModelT() override;

    TyModel *getModel() const { return _Model; }
    void setModel(TyModel *Model);
    // The copy while locked, else the document's node.
    Ref<IyDOMNode> getXMLData() override;
    Ref<IyDOMNode> getXMLDataNeverLocked();
    Ref<IyMV> SourceMV() override { return _Model ? _Model->GetAsMV() : nullptr; }
    uint64_t getStamp() override { return _Model ? _Model->getStamp() : 0; }

    void StartLock();
    // OK: the copy replaces the document's node. When that fails the failure
    // is shown once and the model stays locked with the edited copy, so that
    // nothing the user did is lost; the answer is then false.
    bool EndLock(bool OK);
    bool getLocked() const { return bool(_XMLDataLocked); }

private:
    QPointer<TyModel> _Model;
    QMetaObject::Connection _ModelWatch;
    Ref<IyDOMNode> _XMLDataLocked;
};
