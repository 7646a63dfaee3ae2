#pragma once
// Schema inference and conversion with Trang: sample documents of one kind
// ("xml") into one schema of another ("dtd", "rng", "xsd"), written to a
// path or a stream. Trang reads private copies of the inputs
// (CyTrangInputWrapper), deleted when the call ends; whatever it reports
// makes the call false with the list of reports, described by the output's
// file name when there is an output path.

#include "IO/Path_y.h"
#include "IO/Streams_y.h"
#include "IO/URLs_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/JavaObject_y.h"

class IyTrangProcessor : public virtual IyObject {
public:
    // OutputPath or OutputStream may be null (not both). Failures to copy an
    // input raise before Trang runs.
    virtual bool Convert(const QString &InputType, const Ref<IyURLs> &InputURLs, const QString &OutputType,
                         const Ref<IyPath> &OutputPath, const Ref<IyOutputStream> &OutputStream,
                         Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual Ref<IyProcessorInfo> getProcessorInfo() = 0;
};

class CyTrangProcessor : public CyObject, public virtual IyTrangProcessor {
public:
    CyTrangProcessor();
    bool Convert(const QString &InputType, const Ref<IyURLs> &InputURLs, const QString &OutputType,
                 const Ref<IyPath> &OutputPath, const Ref<IyOutputStream> &OutputStream,
                 Ref<IyXMLErrs> &XMLErrs) override;
    // "Trang" and the name with the version of Trang's jar.
    Ref<IyProcessorInfo> getProcessorInfo() override;

private:
    Ref<IyJavaObject> _JavaTrangProcessor;
    QString _NameWithVersion;
};

// The process-wide Trang processor, made on first use and released with the
// Java host.
Ref<IyTrangProcessor> TrangProcessor();
