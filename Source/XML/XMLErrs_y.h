#pragma once
// The error values every processor reports through, as this layer holds and
// returns them. The general classes (CyXMLErr, CyXMLErrs) live with the
// processors above; this layer makes errors through CreateXMLErr, whose
// factory the processor layer installs at start-up.

#include "Text/MarkupError_y.h"
#include "XML/XMLLocation_y.h"

#include <functional>

// The identity of a processor.
class IyProcessorInfo : public virtual IyObject {
public:
    virtual QString getName() = 0;
    virtual QString getNameWithVersion() = 0;
};

// The name a person reads for a processor's stored name: the processors on
// libxml2 and libxslt keep the name they are stored and looked up by
// ("MSXML"), and are shown by their library's.
QString ProcessorShownName(const QString &Name);

// The reason, its documentation and the severity come from IyMarkupError.
class IyXMLErr : public virtual IyMarkupError {
public:
    virtual Ref<IyProcessorInfo> getProcessorInfo() = 0;
    virtual Ref<IyXMLLocation> getLocation() = 0;
    virtual QString getReasonID() = 0;
    // Null when the error has none.
    virtual Ref<IyFastStringList> getReasonParameters() = 0;
    // The location's URL and range; an error without a location has none.
    TyMarkupErrorRange getRange() override;
};

class IyXMLErrs : public virtual IyObject {
public:
    virtual QString getDescription() = 0;
    virtual void setDescription(const QString &Description) = 0;
    virtual int32_t getCount() = 0;
    // Index from 0 to getCount() - 1; another index raises.
    virtual Ref<IyXMLErr> getXMLErr(int32_t Index) = 0;
};

// The two say the same at the same place: severity, reason and its
// documentation and ID, processor, and every number and text of the
// location. Two nulls are alike.
bool XMLErrsAreAlike(const Ref<IyXMLErr> &A, const Ref<IyXMLErr> &B);

// The period rule of reasons: "." appended unless the text is empty or ends
// in ".", "!" or "?".
QString EndWithPeriod(const QString &Reason);

// Makes one error (no processor, no reason parameters). Until the processor
// layer installs its factory, a plain value of this layer stands in.
using TyXMLErrFactory =
    std::function<Ref<IyXMLErr>(const Ref<IyXMLLocation> &Location, const QString &Reason, const QString &ReasonDoc,
                                const QString &ReasonID, TyXMLErrSeverity Severity)>;
void SetXMLErrFactory(TyXMLErrFactory Factory);
Ref<IyXMLErr> CreateXMLErr(const Ref<IyXMLLocation> &Location, const QString &Reason, const QString &ReasonDoc,
                           const QString &ReasonID, TyXMLErrSeverity Severity);
