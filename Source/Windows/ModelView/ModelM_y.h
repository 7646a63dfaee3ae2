#pragma once
// The binding component that ties a node of a model's settings document (its
// XPath) to a component, and brings the component in step through the
// virtual Synchronize. Only the frame the editors need: the binding itself
// stays empty until the model-view binding is built.

#include "Windows/ModelView/ModelD_y.h"

#include <QObject>
#include <QPointer>

class TyModelM : public QObject {
    Q_OBJECT
public:
    explicit TyModelM(QObject *Owner = nullptr) : QObject(Owner) {}

    QString getXPath() const { return _XPath; }
    void setXPath(const QString &XPath) { _XPath = XPath; }
    TyModelD *getModel() const { return _Model; }
    void setModel(TyModelD *Model) { _Model = Model; }

    // Pairs nest; the outermost end synchronises with Reset true.
    void BeginNoSynchronize() { ++_NoSynchronize; }
    void EndNoSynchronize();
    bool getSynchronizing() const { return _NoSynchronize == 0; }
    virtual void Synchronize(bool Reset);
    // The node that the XPath selects below the model's node; the null view
    // (empty table, null object) without a model.
    Ref<IyModelViewNode> GetAsMV();

private:
    QString _XPath = QStringLiteral(".");
    QPointer<TyModelD> _Model;
    int32_t _NoSynchronize = 0;
};
