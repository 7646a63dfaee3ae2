#pragma once
// Who the program is: product name, major version, the build text (the UTC
// date the program file was built), the version texts made of them and the
// registry paths of this product and version.

#include "Collections/Quintle_y.h"
#include "Collections/Set_y.h"

enum class TyVersionInfo : uint8_t { viMajor, viBuild, viWinXX };

using TyVersionInfos = TySet<TyVersionInfo>;

class IyApplicationInfo : public virtual IyObject {
public:
    // The program file's name: "tarnwick" (the Linux build's executable).
    virtual QString getExe() = 0;
    virtual QString getName() = 0;
    // The name, with " (32-bit)" in a 32-bit build.
    virtual QString getNameWinXX() = 0;
    virtual QString getVersion(TyVersionInfos Infos) = 0;
    // getVersion read as an integer; 0 when it is none.
    virtual int32_t getVersionAsInteger(TyVersionInfos Infos) = 0;
    virtual QString getRegistryPathApplication() = 0;
    virtual QString getRegistryPathApplicationID() = 0;
    virtual QString getRegistryPathApplicationLocalization() = 0;
    virtual QString getRegistryPathVersionID() = 0;
};

class CyApplicationInfo : public CyObject, public virtual IyApplicationInfo {
public:
    // The build text comes from the build environment's program-file time.
    CyApplicationInfo(const QString &Name, const QString &VersionMajor);
    // With a given build text (eight digits).
    CyApplicationInfo(const QString &Name, const QString &VersionMajor, const QString &VersionBuild);

    QString getExe() override;
    QString getName() override { return _Name; }
    QString getNameWinXX() override;
    QString getVersion(TyVersionInfos Infos) override;
    int32_t getVersionAsInteger(TyVersionInfos Infos) override;
    QString getRegistryPathApplication() override;
    QString getRegistryPathApplicationID() override;
    QString getRegistryPathApplicationLocalization() override;
    QString getRegistryPathVersionID() override;

private:
    QString _Name;
    QString _VersionMajor;
    QString _VersionBuild;
};

// The process-wide instance ("Tarnwick", "22"), made on first call.
Ref<IyApplicationInfo> ApplicationInfo();
