#pragma once
// The program's own class registry: objects are created by class identifier
// from class objects that the program publishes at start-up, without any
// system registration.

#include "Collections/Quintle_y.h"

#include <QUuid>

#include <functional>

// Result codes of the registry, as the callers of the original expect them.
constexpr int32_t COM_S_OK = 0;
constexpr int32_t COM_REGDB_E_CLASSNOTREG = int32_t(0x80040154);
constexpr int32_t COM_E_NOINTERFACE = int32_t(0x80004002);
constexpr int32_t COM_E_FAIL = int32_t(0x80004005);

// A class object: makes new instances of one class.
class IyClassFactory : public virtual IyObject {
public:
    virtual Ref<IyObject> CreateInstance() = 0;
};

using TyCreateObject = std::function<Ref<IyObject>()>;

class CyClassFactory : public CyObject, public virtual IyClassFactory {
public:
    CyClassFactory(const QString &ClassName, const TyCreateObject &Create) : _ClassName(ClassName), _Create(Create) {}
    Ref<IyObject> CreateInstance() override { return _Create ? _Create() : Ref<IyObject>(); }
    QString getClassName() const { return _ClassName; }

private:
    QString _ClassName;
    TyCreateObject _Create;
};

class IyComRedirector : public virtual IyObject {
public:
    // Publishes the class object of a class; a second publication of the same
    // class replaces the first.
    virtual void RegisterClassObject(const QUuid &ClassID, const Ref<IyClassFactory> &Factory) = 0;
    virtual void RevokeClassObject(const QUuid &ClassID) = 0;
    // The class object, or none.
    virtual Ref<IyClassFactory> GetClassObject(const QUuid &ClassID) = 0;
    // Creates an instance: COM_S_OK with the object in Object, COM_REGDB_E_CLASSNOTREG
    // for an unknown class, COM_E_FAIL when the class object made nothing.
    virtual int32_t CreateInstance(const QUuid &ClassID, Ref<IyObject> &Object) = 0;
    // Brackets of the system file dialogs; nothing to do here.
    virtual void BeginAvoidCrashDuringFileDialog() = 0;
    virtual void EndAvoidCrashDuringFileDialog() = 0;
};

// The process-wide registry, made on first use.
Ref<IyComRedirector> ComRedirector();

// Creates an instance and asks it for interface I: COM_S_OK, or the failure code
// (COM_E_NOINTERFACE when the object lacks I).
template <class I> int32_t CreateInstanceAs(const QUuid &ClassID, Ref<I> &Object) {
    Ref<IyObject> created;
    const int32_t hr = ComRedirector()->CreateInstance(ClassID, created);
    Object = nullptr;
    if (hr != COM_S_OK)
        return hr;
    Object = created.template as<I>();
    return Object ? COM_S_OK : COM_E_NOINTERFACE;
}

// The class object must be there: a missing one is an impossible state that
// ends the process with the crash report.
void RequireClassObject(const QUuid &ClassID);
