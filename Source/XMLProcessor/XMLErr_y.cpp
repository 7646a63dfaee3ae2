/*
 * Builds errors and error lists. The constructors of an error delegate to the one that takes every
 * field, filling gaps with an empty processor, an empty location or errOk; only the one for an
 * MSXML error sets its fields itself. Errors are ordered by their locations, and lists keep the
 * order they are given. InitializeXMLErr must run before errors are made through the factory, and
 * FinalizeXMLErr removes that factory.
 */
#include "XMLProcessor/XMLErr_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

// The placeholders take the index first, then the count.
static const ResourceString SErrorIndexOutOfRange("XMLErr_y", "The error index %d is outside the list (%d errors).");

namespace {

// Gives an object with empty strings instead of null, so that an error made without a processor
// still has one to ask.
Ref<IyProcessorInfo> NoProcessor() { return New<CyProcessorInfo>(QString(), QString()); }

} // namespace

bool XMLErrsHoldAnError(const Ref<IyXMLErrs> &XMLErrs) {
    // A null list holds no error. Warnings, infos and errOk entries do not count either.
    for (int32_t i = 0; XMLErrs && i < XMLErrs->getCount(); ++i) {
        const TyXMLErrSeverity severity = XMLErrs->getXMLErr(i)->getSeverity();
        if (severity == TyXMLErrSeverity::errError || severity == TyXMLErrSeverity::errFatal)
            return true;
    }
    return false;
}

TyXMLErrSeverity XMLErrSeverityFromMSXML(TyMSXMLErrorSeverity Severity) {
    // The switch has no default, so a compiler can warn when an enumerator is added; a value
    // outside the enumeration reaches the exception below.
    switch (Severity) {
    case TyMSXMLErrorSeverity::sevError:
        return TyXMLErrSeverity::errError;
    case TyMSXMLErrorSeverity::sevInfo:
        return TyXMLErrSeverity::errInfo;
    case TyMSXMLErrorSeverity::sevSuccess:
        return TyXMLErrSeverity::errOk;
    case TyMSXMLErrorSeverity::sevWarning:
        return TyXMLErrSeverity::errWarning;
    }
    CyShouldNeverHappenException();
}

Int64 CompareXMLErrByLocation(CyObject &Self, const Ref<IyXMLLocation> &Location, const Ref<IyObject> &O) {
    // An object that is not an error leaves other null and takes the same path as an error without
    // a location.
    const Ref<IyXMLErr> other = O.as<IyXMLErr>();
    const Ref<IyXMLLocation> otherLocation = other ? other->getLocation() : nullptr;
    // The qualified call reaches the base class directly. A plain virtual call would come back
    // through CyXMLErr::CompareToObject into this function without end.
    if (!Location || !otherLocation)
        return Self.CyObject::CompareToObject(O);
    return Location->CompareToObject(otherLocation);
}

// ReasonParameters may be null, and most constructors pass null, so readers have to test it.
CyXMLErr::CyXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location, const QString &Reason,
                   const QString &ReasonDoc, const QString &ReasonID, const Ref<IyFastStringList> &ReasonParameters,
                   TyXMLErrSeverity Severity)
    : _ProcessorInfo(ProcessorInfo), _Location(Location), _Reason(Reason), _ReasonDoc(ReasonDoc), _ReasonID(ReasonID),
      _ReasonParameters(ReasonParameters), _Severity(Severity) {}

// Without a stated severity an error is errOk, which XMLErrsHoldAnError does not count as an
// error.
CyXMLErr::CyXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location, const QString &Reason)
    : CyXMLErr(ProcessorInfo, Location, Reason, QString(), QString(), nullptr, TyXMLErrSeverity::errOk) {}

CyXMLErr::CyXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyMSXMLError> &MSXMLError)
    : _ProcessorInfo(ProcessorInfo) {
    // An MSXML error is given no line or column here, hence the four -1: only its address and
    // XPath can lead to a place in the text.
    _Location = New<CyXMLLocation>(MSXMLError->getURL(), -1, -1, -1, -1, MSXMLError->getXMLAddressWithText(),
                                   MSXMLError->getXPath());
    _Reason = MSXMLError->getReason();
    _ReasonDoc = MSXMLError->getReasonDoc();
    _ReasonID = MSXMLError->getReasonID();
    _ReasonParameters = MSXMLError->getReasonParameters();
    // A severity that cannot be translated throws, so no error object comes into being.
    _Severity = XMLErrSeverityFromMSXML(MSXMLError->getSeverity());
}

CyXMLErr::CyXMLErr(const Ref<IyXMLLocation> &Location, const QString &Reason, const QString &ReasonDoc,
                   const QString &ReasonID, TyXMLErrSeverity Severity)
    : CyXMLErr(NoProcessor(), Location, Reason, ReasonDoc, ReasonID, nullptr, Severity) {}

CyXMLErr::CyXMLErr(const Ref<IyXMLLocation> &Location, const QString &Reason, TyXMLErrSeverity Severity)
    : CyXMLErr(NoProcessor(), Location, Reason, QString(), QString(), nullptr, Severity) {}

CyXMLErr::CyXMLErr(const Ref<IyXMLLocation> &Location, const QString &Reason)
    : CyXMLErr(NoProcessor(), Location, Reason, QString(), QString(), nullptr, TyXMLErrSeverity::errOk) {}

CyXMLErr::CyXMLErr(const Ref<IyXMLLocation> &Location)
    : CyXMLErr(NoProcessor(), Location, QString(), QString(), QString(), nullptr, TyXMLErrSeverity::errOk) {}

// The number of strings decides what the first one means: with two or four it is the URL, with one
// or three it is the reason. Adding or dropping a string therefore shifts the meaning of the
// others.
CyXMLErr::CyXMLErr(const QString &URL, const QString &Reason, const QString &ReasonDoc, const QString &ReasonID,
                   TyXMLErrSeverity Severity)
    : CyXMLErr(NoProcessor(), New<CyXMLLocation>(URL), Reason, ReasonDoc, ReasonID, nullptr, Severity) {}

CyXMLErr::CyXMLErr(const QString &URL, const QString &Reason, TyXMLErrSeverity Severity)
    : CyXMLErr(NoProcessor(), New<CyXMLLocation>(URL), Reason, QString(), QString(), nullptr, Severity) {}

// The location has an empty URL but is not null, so such an error is still compared by location.
CyXMLErr::CyXMLErr(const QString &Reason, const QString &ReasonDoc, const QString &ReasonID, TyXMLErrSeverity Severity)
    : CyXMLErr(NoProcessor(), New<CyXMLLocation>(QString()), Reason, ReasonDoc, ReasonID, nullptr, Severity) {}

CyXMLErr::CyXMLErr(const QString &Reason, TyXMLErrSeverity Severity)
    : CyXMLErr(NoProcessor(), New<CyXMLLocation>(QString()), Reason, QString(), QString(), nullptr, Severity) {}

CyXMLErr::CyXMLErr(const QString &Reason)
    : CyXMLErr(NoProcessor(), New<CyXMLLocation>(QString()), Reason, QString(), QString(), nullptr,
               TyXMLErrSeverity::errOk) {}

Int64 CyXMLErr::CompareToObject(const Ref<IyObject> &O) { return CompareXMLErrByLocation(*this, _Location, O); }

// --- lists ------------------------------------------------------------------------------

CyXMLErrs::CyXMLErrs(const std::vector<Ref<IyXMLErr>> &XMLErrs) : _XMLErrs(New<CyFastObjectList<IyXMLErr>>(XMLErrs)) {}

// Joins the lists in order into a new one, keeping duplicates and skipping null lists; the lists
// passed in are not changed.
CyXMLErrs::CyXMLErrs(const std::vector<Ref<IyXMLErrs>> &XMLErrs) : _XMLErrs(New<CyFastObjectList<IyXMLErr>>()) {
    for (const Ref<IyXMLErrs> &list : XMLErrs)
        for (int32_t i = 0; list && i < list->getCount(); ++i)
            _XMLErrs->InsertAtEnd(list->getXMLErr(i));
}

// The given list is shared, not copied, so later changes to it show here. Null becomes an empty
// list, which lets the other methods use _XMLErrs without a test.
CyXMLErrs::CyXMLErrs(const Ref<IyFastObjectList<IyXMLErr>> &XMLErrs)
    : _XMLErrs(XMLErrs ? XMLErrs : Ref<IyFastObjectList<IyXMLErr>>(New<CyFastObjectList<IyXMLErr>>())) {}

CyXMLErrs::CyXMLErrs(const Ref<IyFastObjectList<IyXMLErr>> &XMLErrs, const QString &Description) : CyXMLErrs(XMLErrs) {
    _Description = Description;
}

CyXMLErrs::CyXMLErrs(const Ref<IyXMLErr> &XMLErr) : _XMLErrs(New<CyFastObjectList<IyXMLErr>>()) {
    _XMLErrs->InsertAtEnd(XMLErr);
}

CyXMLErrs::CyXMLErrs() : _XMLErrs(New<CyFastObjectList<IyXMLErr>>()) {}

Ref<IyXMLErr> CyXMLErrs::getXMLErr(int32_t Index) {
    // Indexes count from 0. With 3 errors, 0 to 2 are valid, and 3 throws "The error index 3 is
    // outside the list (3 errors)."
    const int32_t count = _XMLErrs->getCount();
    if (Index < 0 || Index >= count)
        throw QuintleException(SErrorIndexOutOfRange.get(), {Index, count});
    return _XMLErrs->getItems(Index);
}

void InitializeXMLErr() {
    // Callers of the factory get the error as an interface and need not know CyXMLErr. The
    // constructor chosen here leaves the processor empty.
    SetXMLErrFactory([](const Ref<IyXMLLocation> &Location, const QString &Reason, const QString &ReasonDoc,
                        const QString &ReasonID, TyXMLErrSeverity Severity) -> Ref<IyXMLErr> {
        return New<CyXMLErr>(Location, Reason, ReasonDoc, ReasonID, Severity);
    });
}

// Takes out the function set by InitializeXMLErr, so the factory makes no more errors after this.
void FinalizeXMLErr() { SetXMLErrFactory(nullptr); }
