#pragma once
// Late binding for the program's own objects handed to script engines (the
// output object of script evaluation). Unlike the automation classes, only
// the members the object's own class declares are published, names are
// matched without regard to case, and a Get_X/Set_X method pair stands for
// the property X, which the class must declare.

#include "System/ScriptObject_y.h"

class IyDispatchItem : public virtual IyObject {
public:
    // DISP_S_OK with the result, or a failure code with the message in Error.
    virtual int32_t Invoke(QObject *Instance, const QVariantList &Args, QVariant &Result, QString &Error) = 0;
};

class CyDispatchMethod : public CyObject, public virtual IyDispatchItem {
public:
    explicit CyDispatchMethod(const QString &Name) : _Name(Name) {}
    static Ref<IyDispatchItem> Create(const QString &Name) { return New<CyDispatchMethod>(Name); }
    int32_t Invoke(QObject *Instance, const QVariantList &Args, QVariant &Result, QString &Error) override;

private:
    QString _Name;
};

class CyDispatchProperty : public CyObject, public virtual IyDispatchItem {
public:
    explicit CyDispatchProperty(const QString &Name) : _Name(Name) {}
    static Ref<IyDispatchItem> Create(const QString &Name) { return New<CyDispatchProperty>(Name); }
    int32_t Invoke(QObject *Instance, const QVariantList &Args, QVariant &Result, QString &Error) override;

private:
    QString _Name;
};

class IyDispatchIterator : public virtual IyObject {
public:
    virtual int32_t Next() = 0;
    virtual int32_t getCurrent(Ref<IyDispatch> &Current) = 0;
    virtual int32_t getIsDone(bool &IsDone) = 0;
};

// Both raise when the iterator reports a failure.
bool WalkIsDone(IyDispatchIterator &Walk);
Ref<IyDispatch> WalkStep(IyDispatchIterator &Walk);

using CyDispatchEnumerator = TyWalkEnumerator<IyDispatchIterator>;

class CyDispatch : public TyLateBoundObject<IyDispatchItem, IyDispatchIterator> {
    Q_OBJECT
public:
    // Every name is looked up; -1 for each that is not there.
    int32_t GetIDsOfNames(const QStringList &Names, std::vector<TyDispID> &DispIDs) override;
    int32_t Invoke(TyDispID DispID, const QVariantList &Args, QVariant *Result, TyExcepInfo *ExcepInfo) override;

    // Whether the member at a position is a property (the table's keys are
    // in lower case).
    bool IsProperty(TyDispID DispID);

protected:
    void FillTable(IyFastObjectMap<IyDispatchItem> &Table) override;
};
