#pragma once
// The one-error list with which a processor run reports that it cannot go on
// (or, with errOk, a success message). The severity is the caller's.

#include "XMLProcessor/XMLErr_y.h"

// The general error value with the processor and the severity always given
// and an empty (never null) list of reason parameters.
class CyFatalXMLErr : public CyXMLErr {
public:
    CyFatalXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location, const QString &Reason,
                  const QString &ReasonDoc, const QString &ReasonID,
                  TyXMLErrSeverity Severity); // 1
    CyFatalXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location, const QString &Reason,
                  TyXMLErrSeverity Severity); // 2
    // The location is the URL alone.
    CyFatalXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &Reason,
                  const QString &ReasonDoc, const QString &ReasonID, TyXMLErrSeverity Severity); // 3
    CyFatalXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &Reason,
                  TyXMLErrSeverity Severity); // 4
};

// getCount is 1; getXMLErr gives the one error whatever the index. Where a
// format and arguments are given, the reason is the formatted text.
class CyFatalXMLErrs : public CyObject, public virtual IyXMLErrs {
public:
    CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
                   const QString &FormatStr, const TyArgs &Args, const QString &ReasonDoc, const QString &ReasonID,
                   TyXMLErrSeverity Severity); // 1
    CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
                   const QString &FormatStr, const TyArgs &Args, TyXMLErrSeverity Severity); // 2
    CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location, const QString &Reason,
                   const QString &ReasonDoc, const QString &ReasonID,
                   TyXMLErrSeverity Severity); // 3
    CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location, const QString &Reason,
                   TyXMLErrSeverity Severity); // 4
    CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &FormatStr,
                   const TyArgs &Args, const QString &ReasonDoc, const QString &ReasonID,
                   TyXMLErrSeverity Severity); // 5
    CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &FormatStr,
                   const TyArgs &Args, TyXMLErrSeverity Severity); // 6
    CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &Reason,
                   const QString &ReasonDoc, const QString &ReasonID, TyXMLErrSeverity Severity); // 7
    CyFatalXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &Reason,
                   TyXMLErrSeverity Severity); // 8

    QString getDescription() override { return _Description; }
    void setDescription(const QString &Description) override { _Description = Description; }
    int32_t getCount() override { return 1; }
    Ref<IyXMLErr> getXMLErr(int32_t) override { return _XMLErr; }

private:
    QString _Description;
    Ref<IyXMLErr> _XMLErr;
};
