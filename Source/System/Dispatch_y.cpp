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

bool WalkIsDone(IyDispatchIterator &Walk) {
    bool done = true;
    if (Walk.getIsDone(done) != DISP_S_OK)
        throw QuintleException(SDispatchWalkFailed.get());
    return done;
}

Ref<IyDispatch> WalkStep(IyDispatchIterator &Walk) {
    Ref<IyDispatch> current;
    if (Walk.getCurrent(current) != DISP_S_OK || Walk.Next() != DISP_S_OK)
        throw QuintleException(SDispatchWalkFailed.get());
    return current;
}

void CyDispatch::FillTable(IyFastObjectMap<IyDispatchItem> &Table) {
    const QMetaObject *meta = metaObject();
    // The object's own class only: what its bases declare is not reachable.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot)
            continue;
        const QString name = QString::fromLatin1(m.name());
        if (name.startsWith(QLatin1String("Get_")) || name.startsWith(QLatin1String("Set_")))
            Table.setValuesByID(name.mid(4).toLower(), CyDispatchProperty::Create(name.mid(4)));
        else
            Table.setValuesByID(name.toLower(), CyDispatchMethod::Create(name));
    }
}

bool CyDispatch::IsProperty(TyDispID DispID) {
    return IsMember(DispID) && Table()->getValuesByIndex(DispID).supports<CyDispatchProperty>();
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
    if (DispID == DISPID_NEWENUM)
        return InvokeEnumeration(Result);
    if (!IsMember(DispID))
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
