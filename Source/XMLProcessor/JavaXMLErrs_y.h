#pragma once
// The error text of the Java error writer, read lazily. Records are closed
// by U+FFFF U+FFFF; fields are closed by U+FFFF and begin with a label of
// fixed length (4, 5, 8, 7, 7, 10, 9, 9, then 16 for each reason
// parameter): URL, line, linepos, offset, reason, reason document, reason
// ID, severity letter (E F M O T W), parameters. Text after the last closed
// record is ignored. A record with fewer than eight fields or another
// severity letter is an error (errError) whose reason is the record's raw
// text: the writer's text comes from outside the program.

#include "XMLProcessor/XMLErr_y.h"

class CyJavaXMLErrs : public CyObject, public virtual IyXMLErrs {
public:
    CyJavaXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &Errors, bool ReasonRaw);
    QString getDescription() override { return _Description; }
    void setDescription(const QString &Description) override { _Description = Description; }
    int32_t getCount() override { return int32_t(_Errors.size()); }
    // A new error on every call; an index outside the list raises.
    Ref<IyXMLErr> getXMLErr(int32_t Index) override;

private:
    QString _Description;
    std::vector<QString> _Errors;
    Ref<IyProcessorInfo> _ProcessorInfo;
    bool _ReasonRaw;
};

class CyJavaXMLErr : public CyObject, public virtual IyXMLErr {
public:
    // Error: one record with its closing pair (or a whole text, whose first
    // record gives the fields).
    CyJavaXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &Error, bool ReasonRaw);
    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }
    // Raises EConvertError when line, linepos or offset is no integer.
    Ref<IyXMLLocation> getLocation() override;
    QString getReason() override;
    QString getReasonDoc() override;
    QString getReasonID() override;
    Ref<IyFastStringList> getReasonParameters() override;
    TyXMLErrSeverity getSeverity() override;
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    QString Field(int Index, int LabelLength) const;
    bool IsMalformed() const;

    Ref<IyProcessorInfo> _ProcessorInfo;
    QString _Error;
    QStringList _ErrorParts;
    Ref<IyXMLLocation> _Location;
    QString _Reason;
    QString _ReasonDoc;
    QString _ReasonID;
    Ref<IyFastStringList> _ReasonParameters;
    bool _ReasonRaw;
    TyXMLErrSeverity _Severity = TyXMLErrSeverity::errOk;
};
