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

class CyDispatchEnumerator : public CyObject, public virtual IyEnumVariant {
public:
    explicit CyDispatchEnumerator(const Ref<IyDispatchIterator> &Iterator) : _Iterator(Iterator) {}
    static Ref<IyEnumVariant> Create(const Ref<IyDispatchIterator> &Iterator) {
        return New<CyDispatchEnumerator>(Iterator);
    }
    // Raises when the iterator reports a failure.
    int32_t Next(uint32_t Wanted, QVariantList &Items, uint32_t *Fetched) override;
    int32_t Skip(uint32_t) override { return DISP_E_NOTIMPL; }
    int32_t Reset() override { return DISP_E_NOTIMPL; }
    int32_t Clone(Ref<IyEnumVariant> &Enum) override {
        Enum = nullptr;
        return DISP_E_NOTIMPL;
    }

private:
    Ref<IyDispatchIterator> _Iterator;
};

class CyDispatch : public QObject, public CyObject, public virtual IyDispatch {
    Q_OBJECT
public:
    int32_t GetTypeInfoCount(uint32_t &Count) override;
    int32_t GetTypeInfo(uint32_t Index, Ref<IyObject> &TypeInfo) override;
    // Every name is looked up; -1 for each that is not there.
    int32_t GetIDsOfNames(const QStringList &Names, std::vector<TyDispID> &DispIDs) override;
    int32_t Invoke(TyDispID DispID, const QVariantList &Args, QVariant *Result, TyExcepInfo *ExcepInfo) override;

    virtual Ref<IyDispatchIterator> CreateIterator() { return nullptr; }

    // The table's keys (lower case) in position order, and whether the
    // member at a position is a property.
    QStringList getMemberNames();
    bool IsProperty(TyDispID DispID);

private:
    // Built on first use, when the object's own class is known.
    const Ref<IyFastObjectMap<IyDispatchItem>> &Table();
    Ref<IyFastObjectMap<IyDispatchItem>> _MethodsAndProperties;
};
