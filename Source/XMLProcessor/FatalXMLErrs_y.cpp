/*
 * Builds the one-error list from what the caller has at hand: a location or a bare URL, and a
 * finished reason or a format with arguments. The CyFatalXMLErrs constructors differ only in how
 * they fill their single CyFatalXMLErr, which is made once and then kept. The CyFatalXMLErr
 * constructors lead to the first of them, which alone calls the base class.
 */
#include "XMLProcessor/FatalXMLErrs_y.h"

// The other three constructors end here, so what the base class receives is settled in this one
// place.
CyFatalXMLErr::CyFatalXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
                             const QString &Reason, const QString &ReasonDoc, const QString &ReasonID,
                             TyXMLErrSeverity Severity)
    : CyXMLErr(ProcessorInfo, Location, Reason, ReasonDoc, ReasonID, New<CyFastStringList>(), Severity) {}

CyFatalXMLErr::CyFatalXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
                             const QString &Reason, TyXMLErrSeverity Severity)
    : CyFatalXMLErr(ProcessorInfo, Location, Reason, QString(), QString(), Severity) {}

// Wraps the URL in a CyXMLLocation first, so an error given by URL reaches the base class in the
// same form as one given by location.
CyFatalXMLErr::CyFatalXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &Reason,
                             const QString &ReasonDoc, const QString &ReasonID, TyXMLErrSeverity Severity)
    : CyFatalXMLErr(ProcessorInfo, New<CyXMLLocation>(URL), Reason, ReasonDoc, ReasonID, Severity) {}

CyFatalXMLErr::CyFatalXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &Reason,
                             TyXMLErrSeverity Severity)
    : CyFatalXMLErr(ProcessorInfo, New<CyXMLLocation>(URL), Reason, QString(), QString(), Severity) {}

// The arguments are put into the format before the error is made, so the error receives finished
// text. The type of the fourth argument picks the overload: TyArgs selects formatting, a QString
// is taken as ReasonDoc.
CyFatalXMLErrs::CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
                               const QString &FormatStr, const TyArgs &Args, const QString &ReasonDoc,
                               const QString &ReasonID, TyXMLErrSeverity Severity)
    : _XMLErr(New<CyFatalXMLErr>(ProcessorInfo, Location, yString::Format(FormatStr, Args), ReasonDoc, ReasonID,
                                 Severity)) {}

CyFatalXMLErrs::CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
                               const QString &FormatStr, const TyArgs &Args, TyXMLErrSeverity Severity)
    : _XMLErr(New<CyFatalXMLErr>(ProcessorInfo, Location, yString::Format(FormatStr, Args), Severity)) {}

// Reason does not pass through yString::Format, so a finished message can be given here without
// its characters being read as format marks.
CyFatalXMLErrs::CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
                               const QString &Reason, const QString &ReasonDoc, const QString &ReasonID,
                               TyXMLErrSeverity Severity)
    : _XMLErr(New<CyFatalXMLErr>(ProcessorInfo, Location, Reason, ReasonDoc, ReasonID, Severity)) {}

CyFatalXMLErrs::CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
                               const QString &Reason, TyXMLErrSeverity Severity)
    : _XMLErr(New<CyFatalXMLErr>(ProcessorInfo, Location, Reason, Severity)) {}

CyFatalXMLErrs::CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &FormatStr,
                               const TyArgs &Args, const QString &ReasonDoc, const QString &ReasonID,
                               TyXMLErrSeverity Severity)
    : _XMLErr(New<CyFatalXMLErr>(ProcessorInfo, URL, yString::Format(FormatStr, Args), ReasonDoc, ReasonID, Severity)) {
}

// Leaving out ReasonDoc and ReasonID selects the shorter CyFatalXMLErr constructor, which fills
// both with empty text.
CyFatalXMLErrs::CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &FormatStr,
                               const TyArgs &Args, TyXMLErrSeverity Severity)
    : _XMLErr(New<CyFatalXMLErr>(ProcessorInfo, URL, yString::Format(FormatStr, Args), Severity)) {}

CyFatalXMLErrs::CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &Reason,
                               const QString &ReasonDoc, const QString &ReasonID, TyXMLErrSeverity Severity)
    : _XMLErr(New<CyFatalXMLErr>(ProcessorInfo, URL, Reason, ReasonDoc, ReasonID, Severity)) {}

CyFatalXMLErrs::CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &Reason,
                               TyXMLErrSeverity Severity)
    : _XMLErr(New<CyFatalXMLErr>(ProcessorInfo, URL, Reason, Severity)) {}
