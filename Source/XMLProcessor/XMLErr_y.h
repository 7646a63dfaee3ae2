#pragma once
// The general error value and error list of every processor.

#include "XML/MSXMLError_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/ProcessorInfo_y.h"

// An immutable error. Without a processor the info has empty names; without
// a location the location has the URL alone (empty where none is given).
// The reason is stored as given and read through EndWithPeriod.
class CyXMLErr : public CyObject, public virtual IyXMLErr {
public:
    CyXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location, const QString &Reason,
             const QString &ReasonDoc, const QString &ReasonID, const Ref<IyFastStringList> &ReasonParameters,
             TyXMLErrSeverity Severity); // 1
    CyXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLLocation> &Location,
             const QString &Reason); // 2
    // Reads the MSXML error once; its line and position are not taken.
    CyXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyMSXMLError> &MSXMLError); // 3
    CyXMLErr(const Ref<IyXMLLocation> &Location, const QString &Reason, const QString &ReasonDoc,
             const QString &ReasonID, TyXMLErrSeverity Severity);                                   // 4
    CyXMLErr(const Ref<IyXMLLocation> &Location, const QString &Reason, TyXMLErrSeverity Severity); // 5
    CyXMLErr(const Ref<IyXMLLocation> &Location, const QString &Reason);                            // 6
    explicit CyXMLErr(const Ref<IyXMLLocation> &Location);                                          // 7
    CyXMLErr(const QString &URL, const QString &Reason, const QString &ReasonDoc, const QString &ReasonID,
             TyXMLErrSeverity Severity);                                            // 8
    CyXMLErr(const QString &URL, const QString &Reason, TyXMLErrSeverity Severity); // 9
    CyXMLErr(const QString &Reason, const QString &ReasonDoc, const QString &ReasonID,
             TyXMLErrSeverity Severity);                        // 10
    CyXMLErr(const QString &Reason, TyXMLErrSeverity Severity); // 11
    explicit CyXMLErr(const QString &Reason);                   // 12

    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }
    Ref<IyXMLLocation> getLocation() override { return _Location; }
    QString getReason() override { return EndWithPeriod(_Reason); }
    QString getReasonDoc() override { return _ReasonDoc; }
    QString getReasonID() override { return _ReasonID; }
    Ref<IyFastStringList> getReasonParameters() override { return _ReasonParameters; }
    TyXMLErrSeverity getSeverity() override { return _Severity; }
    // By location (URL, line, position); anything else: the identity order.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    Ref<IyProcessorInfo> _ProcessorInfo;
    Ref<IyXMLLocation> _Location;
    QString _Reason;
    QString _ReasonDoc;
    QString _ReasonID;
    Ref<IyFastStringList> _ReasonParameters;
    TyXMLErrSeverity _Severity = TyXMLErrSeverity::errOk;
};

// A described list of errors. getXMLErr of an index outside the list raises
// an exception the caller can show.
class CyXMLErrs : public CyObject, public virtual IyXMLErrs {
public:
    explicit CyXMLErrs(const std::vector<Ref<IyXMLErr>> &XMLErrs);  // 1
    explicit CyXMLErrs(const std::vector<Ref<IyXMLErrs>> &XMLErrs); // 2
    // The given list itself, shared: later changes show through.
    explicit CyXMLErrs(const Ref<IyFastObjectList<IyXMLErr>> &XMLErrs);                    // 3
    CyXMLErrs(const Ref<IyFastObjectList<IyXMLErr>> &XMLErrs, const QString &Description); // 4
    explicit CyXMLErrs(const Ref<IyXMLErr> &XMLErr);                                       // 5
    CyXMLErrs();                                                                           // 6

    QString getDescription() override { return _Description; }
    void setDescription(const QString &Description) override { _Description = Description; }
    int32_t getCount() override { return _XMLErrs->getCount(); }
    Ref<IyXMLErr> getXMLErr(int32_t Index) override;

private:
    QString _Description;
    Ref<IyFastObjectList<IyXMLErr>> _XMLErrs;
};

// The MSXML severities as error severities; another value is an internal error.
TyXMLErrSeverity XMLErrSeverityFromMSXML(TyMSXMLErrorSeverity Severity);

// Whether the list holds an error or a fatal error: warnings and notes alone
// fail no run.
bool XMLErrsHoldAnError(const Ref<IyXMLErrs> &XMLErrs);
// The order of errors: by location (URL, line, position); an error without a
// location, or another kind of object, by identity.
Int64 CompareXMLErrByLocation(CyObject &Self, const Ref<IyXMLLocation> &Location, const Ref<IyObject> &O);

// Installs CyXMLErr as the error factory of the XML layer (start-up), and
// takes it out again.
void InitializeXMLErr();
void FinalizeXMLErr();
