#pragma once
// A sub-model: the node at XPath below the data of another model. The base
// of the components that drive menus, toolbars, colour boxes and the editor
// from a model; they do their work in Synchronize while Synchronizing.

#include "ModelView/Model_y.h"

class TyModelM : public TyModel {
    Q_OBJECT
public:
    explicit TyModelM(QObject *Owner = nullptr);
    ~TyModelM() override;

    TyModel *getModel() const { return _Model; }
    void setModel(TyModel *Model);
    Ref<IyDOMNode> getXMLData() override;
    Ref<IyMV> SourceMV() override { return _Model ? _Model->GetAsMV() : nullptr; }
    uint64_t getStamp() override { return _Model ? _Model->getStamp() : 0; }

    // Pairs nest; the outermost end synchronises this model with Reset true.
    void BeginNoSynchronize() { ++_Synchronize; }
    void EndNoSynchronize();
    bool getSynchronizing() const { return _Synchronize == 0; }

private:
    QPointer<TyModel> _Model;
    QMetaObject::Connection _ModelWatch;
    int32_t _Synchronize = 0;
};
