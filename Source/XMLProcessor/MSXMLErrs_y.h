#pragma once
// The MSXML layer's error values read as error lists and errors, without
// copying: every getter asks the wrapped object again.

#include "XML/XMLError_y.h"
#include "XMLProcessor/XMLErr_y.h"

class CyMSXMLErrByMSXMLError : public CyObject, public virtual IyXMLErr {
public:
    CyMSXMLErrByMSXMLError(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyMSXMLError> &MSXMLError)
        : _ProcessorInfo(ProcessorInfo), _MSXMLError(MSXMLError) {}

    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }
    // A new location on every call, line and position as the error has them.
    Ref<IyXMLLocation> getLocation() override;
    QString getReason() override { return EndWithPeriod(_MSXMLError->getReason()); }
    QString getReasonDoc() override { return QString(); }
    QString getReasonID() override { return _MSXMLError->getReasonID(); }
    Ref<IyFastStringList> getReasonParameters() override { return _MSXMLError->getReasonParameters(); }
    TyXMLErrSeverity getSeverity() override;
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    Ref<IyProcessorInfo> _ProcessorInfo;
    Ref<IyMSXMLError> _MSXMLError;
};

class CyMSXMLErrByXMLError : public CyObject, public virtual IyXMLErr {
public:
    CyMSXMLErrByXMLError(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLError> &XMLError)
        : _ProcessorInfo(ProcessorInfo), _XMLError(XMLError) {}

    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }
    Ref<IyXMLLocation> getLocation() override;
    QString getReason() override { return EndWithPeriod(_XMLError->getReason()); }
    QString getReasonDoc() override { return QString(); }
    // "0x" and eight upper-case hexadecimal digits; empty for the code -1.
    QString getReasonID() override;
    Ref<IyFastStringList> getReasonParameters() override { return New<CyFastStringList>(); }
    TyXMLErrSeverity getSeverity() override { return TyXMLErrSeverity::errError; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    Ref<IyProcessorInfo> _ProcessorInfo;
    Ref<IyXMLError> _XMLError;
};

// One entry per MSXML error of the error's list; without a list, the error
// itself at every index. A new adapter on every getXMLErr.
class CyMSXMLErrs : public CyObject, public virtual IyXMLErrs {
public:
    CyMSXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLError> &XMLError)
        : _ProcessorInfo(ProcessorInfo), _XMLError(XMLError) {}

    QString getDescription() override { return _Description; }
    void setDescription(const QString &Description) override { _Description = Description; }
    int32_t getCount() override;
    Ref<IyXMLErr> getXMLErr(int32_t Index) override;

private:
    QString _Description;
    Ref<IyProcessorInfo> _ProcessorInfo;
    Ref<IyXMLError> _XMLError;
};
