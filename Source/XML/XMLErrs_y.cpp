/*
 * Provides the plain error value, the comparison of errors, the period rule and the replaceable
 * factory behind CreateXMLErr. CreateXMLErr copies the installed factory under a lock and calls
 * the copy, or builds the plain value while none is installed. The lock and the factory are shared
 * by all threads, so both functions that touch the factory take the lock first.
 */
#include "XML/XMLErrs_y.h"

#include "Collections/ResourceStrings_y.h"

#include <mutex>

static const ResourceString SLibxml2("XMLErrs_y", "libxml2");

QString ProcessorShownName(const QString &Name) { return Name == QLatin1String("MSXML") ? SLibxml2.get() : Name; }

namespace {

// Gives empty names, so that a caller of getProcessorInfo() on a plain error gets an object and
// not null.
class CyProcessorInfoNone : public CyObject, public virtual IyProcessorInfo {
public:
    QString getName() override { return QString(); }
    QString getNameWithVersion() override { return QString(); }
};

// The stand-in before the processor layer installs its factory.
class CyXMLErrPlain : public CyObject, public virtual IyXMLErr {
public:
    CyXMLErrPlain(const Ref<IyXMLLocation> &Location, const QString &Reason, const QString &ReasonDoc,
                  const QString &ReasonID, TyXMLErrSeverity Severity)
        : _Location(Location), _Reason(Reason), _ReasonDoc(ReasonDoc), _ReasonID(ReasonID), _Severity(Severity) {}
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfoNone>(); }
    Ref<IyXMLLocation> getLocation() override { return _Location; }
    // The period is added on reading and the stored text stays as given. XMLErrsAreAlike reads
    // through this getter, so plain errors with "Bad" and "Bad." count as having the same reason.
    QString getReason() override { return EndWithPeriod(_Reason); }
    QString getReasonDoc() override { return _ReasonDoc; }
    QString getReasonID() override { return _ReasonID; }
    Ref<IyFastStringList> getReasonParameters() override { return nullptr; }
    TyXMLErrSeverity getSeverity() override { return _Severity; }
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        const Ref<IyXMLErr> other = O.as<IyXMLErr>();
        const Ref<IyXMLLocation> otherLocation = other ? other->getLocation() : nullptr;
        // Errors are ordered by place only when both have a location; an object that is no error
        // also ends up in the base comparison.
        if (!_Location || !otherLocation)
            return CyObject::CompareToObject(O);
        return _Location->CompareToObject(otherLocation);
    }

private:
    const Ref<IyXMLLocation> _Location;
    const QString _Reason, _ReasonDoc, _ReasonID;
    const TyXMLErrSeverity _Severity;
};

std::mutex &FactoryLock() {
    // A static inside a function is created once, on the first call, so the lock also works when
    // another file's static initializer is the first to use it.
    static std::mutex lock;
    return lock;
}

TyXMLErrFactory &Factory() {
    static TyXMLErrFactory factory;
    return factory;
}

} // namespace

TyMarkupErrorRange IyXMLErr::getRange() {
    const Ref<IyXMLLocation> location = getLocation();
    if (!location)
        return {};
    return {location->getURL(), location->getLine(), location->getLinepos(), location->getLine2(),
            location->getLinepos2()};
}

namespace {

bool LocationsAreAlike(const Ref<IyXMLLocation> &A, const Ref<IyXMLLocation> &B) {
    // Past this test both locations are set. One missing location makes the two differ; two
    // missing ones are alike.
    if (!A || !B)
        return !A && !B;
    return A->getURL() == B->getURL() && A->getLine() == B->getLine() && A->getLinepos() == B->getLinepos() &&
           A->getLine2() == B->getLine2() && A->getLinepos2() == B->getLinepos2() && A->getOffset() == B->getOffset() &&
           A->getXPath() == B->getXPath();
}

QString ProcessorOf(const Ref<IyXMLErr> &XMLErr) {
    const Ref<IyProcessorInfo> info = XMLErr->getProcessorInfo();
    // An error without processor information compares like one whose processor has an empty name.
    return info ? info->getNameWithVersion() : QString();
}

} // namespace

bool XMLErrsAreAlike(const Ref<IyXMLErr> &A, const Ref<IyXMLErr> &B) {
    if (!A || !B)
        return !A && !B;
    return A->getSeverity() == B->getSeverity() && A->getReason() == B->getReason() &&
           A->getReasonDoc() == B->getReasonDoc() && A->getReasonID() == B->getReasonID() &&
           ProcessorOf(A) == ProcessorOf(B) && LocationsAreAlike(A->getLocation(), B->getLocation());
}

QString EndWithPeriod(const QString &Reason) {
    if (Reason.isEmpty())
        return Reason;
    const QChar last = Reason.back();
    if (last == u'.' || last == u'!' || last == u'?')
        return Reason;
    return Reason + QLatin1Char('.');
}

// The parameter's underscore keeps it from hiding the function Factory(). Passing an empty
// function brings the plain value back.
void SetXMLErrFactory(TyXMLErrFactory Factory_) {
    std::lock_guard guard(FactoryLock());
    Factory() = std::move(Factory_);
}

Ref<IyXMLErr> CreateXMLErr(const Ref<IyXMLLocation> &Location, const QString &Reason, const QString &ReasonDoc,
                           const QString &ReasonID, TyXMLErrSeverity Severity) {
    TyXMLErrFactory factory;
    {
        // Only the copy is made under the lock. The mutex is not recursive, so a factory that
        // itself called CreateXMLErr or SetXMLErrFactory would lock it twice on one thread if it
        // ran in here.
        std::lock_guard guard(FactoryLock());
        factory = Factory();
    }
    if (factory)
        return factory(Location, Reason, ReasonDoc, ReasonID, Severity);
    return New<CyXMLErrPlain>(Location, Reason, ReasonDoc, ReasonID, Severity);
}
