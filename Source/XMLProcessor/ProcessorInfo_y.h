#pragma once
// The identity of a processor: its name and its name with version.

#include "XML/XMLErrs_y.h"

class CyProcessorInfo : public CyObject, public virtual IyProcessorInfo {
public:
    CyProcessorInfo(const QString &Name, const QString &NameWithVersion)
        : _Name(Name), _NameWithVersion(NameWithVersion) {}
    QString getName() override { return _Name; }
    QString getNameWithVersion() override { return _NameWithVersion; }

private:
    const QString _Name;
    const QString _NameWithVersion;
};
