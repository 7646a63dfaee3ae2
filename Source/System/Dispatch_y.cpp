#include "System/Dispatch_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"

#include <QMetaMethod>

int32_t CyDispatchMethod::Invoke(QObject *Instance, const QVariantList &Args, QVariant &Result, QString &Error) {
    try {
        Result = InvokeScriptMethod(Instance, CyDispatch::staticMetaObject, _Name, Args);
        return DISP_S_OK;
    } catch (const std::exception &e) {
        Error = GetExceptionMessage(e);
        return DISP_E_FAIL;
    }
}

int32_t CyDispatchProperty::Invoke(QObject *Instance, const QVariantList &Args, QVariant &Result, QString &Error) {
    try {
        Result = AccessScriptProperty(Instance, CyDispatch::staticMetaObject, _Name, Args);
        return DISP_S_OK;
    } catch (const std::exception &e) {
        Error = GetExceptionMessage(e);
        return DISP_E_FAIL;
    }
}

static const ResourceString SDispatchWalkFailed("Dispatch_y", "The collection could not be walked.");

int32_t CyDispatchEnumerator::Next(uint32_t Wanted, QVariantList &Items, uint32_t *Fetched) {
    Items.clear();
    if (Fetched)
        *Fetched = 0;
    bool done = true;
    if (_Iterator->getIsDone(done) != DISP_S_OK)
        throw QuintleException(SDispatchWalkFailed.get());
    if (Wanted == 0 || done)
        return DISP_S_FALSE;
    Ref<IyDispatch> current;
    if (_Iterator->getCurrent(current) != DISP_S_OK || _Iterator->Next() != DISP_S_OK)
        throw QuintleException(SDispatchWalkFailed.get());
    Items.append(QVariant::fromValue(current));
    if (Fetched)
        *Fetched = 1;
    return DISP_S_OK;
}

int32_t CyDispatch::GetTypeInfoCount(uint32_t &Count) {
    Count = 0;
    return DISP_E_NOTIMPL;
}

int32_t CyDispatch::GetTypeInfo(uint32_t, Ref<IyObject> &TypeInfo) {
    TypeInfo = nullptr;
    return DISP_E_NOTIMPL;
}

const Ref<IyFastObjectMap<IyDispatchItem>> &CyDispatch::Table() {
    if (_MethodsAndProperties)
        return _MethodsAndProperties;
    _MethodsAndProperties = New<CyFastObjectMap<IyDispatchItem>>();
    const QMetaObject *meta = metaObject();
    // The object's own class only: what its bases declare is not reachable.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot)
            continue;
        const QString name = QString::fromLatin1(m.name());
        if (name.startsWith(QLatin1String("Get_")) || name.startsWith(QLatin1String("Set_")))
            _MethodsAndProperties->setValuesByID(name.mid(4).toLower(), CyDispatchProperty::Create(name.mid(4)));
        else
            _MethodsAndProperties->setValuesByID(name.toLower(), CyDispatchMethod::Create(name));
    }
    return _MethodsAndProperties;
}

QStringList CyDispatch::getMemberNames() {
    QStringList names;
    for (int32_t i = 0; i < Table()->getCount(); ++i)
        names.append(Table()->getIDs(i));
    return names;
}

bool CyDispatch::IsProperty(TyDispID DispID) {
    return DispID >= 0 && DispID < Table()->getCount() &&
           Table()->getValuesByIndex(DispID).supports<CyDispatchProperty>();
}

int32_t CyDispatch::GetIDsOfNames(const QStringList &Names, std::vector<TyDispID> &DispIDs) {
    DispIDs.assign(Names.size(), DISPID_UNKNOWN);
    bool all = true;
    for (int i = 0; i < Names.size(); ++i) {
        int32_t where = -1;
        if (Table()->Find(Names[i].toLower(), where))
            DispIDs[i] = where;
        else
            all = false;
    }
    return all ? DISP_S_OK : DISP_E_UNKNOWNNAME;
}

int32_t CyDispatch::Invoke(TyDispID DispID, const QVariantList &Args, QVariant *Result, TyExcepInfo *ExcepInfo) {
    if (Result)
        *Result = QVariant();
    if (DispID == DISPID_NEWENUM) {
        const Ref<IyDispatchIterator> iterator = CreateIterator();
        if (!iterator)
            return DISP_E_MEMBERNOTFOUND;
        if (Result)
            *Result = QVariant::fromValue(CyDispatchEnumerator::Create(iterator));
        return DISP_S_OK;
    }
    if (DispID < 0 || DispID >= Table()->getCount())
        return DISP_E_MEMBERNOTFOUND;
    QVariant value;
    QString error;
    if (Table()->getValuesByIndex(DispID)->Invoke(this, Args, value, error) != DISP_S_OK) {
        if (ExcepInfo) {
            ExcepInfo->Source = ProductName();
            ExcepInfo->Description = error;
            ExcepInfo->SCode = DISP_E_FAIL;
        }
        return DISP_E_EXCEPTION;
    }
    if (Result)
        *Result = value;
    return DISP_S_OK;
}
