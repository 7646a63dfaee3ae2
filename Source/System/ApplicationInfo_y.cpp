#include "System/ApplicationInfo_y.h"

#include "System/BuildEnvironment_y.h"
#include "System/WindowsVersion_y.h"

#include <QStringList>

CyApplicationInfo::CyApplicationInfo(const QString &Name, const QString &VersionMajor)
    : _Name(Name), _VersionMajor(VersionMajor) {
    const TySystemTime built = BuildEnvironment()->GetBuiltUTCDateTime()->getAsSystemTime();
    _VersionBuild = yString::Format(QStringLiteral("%d%.2d%.2d"), {int(built.Year), int(built.Month), int(built.Day)});
}

CyApplicationInfo::CyApplicationInfo(const QString &Name, const QString &VersionMajor, const QString &VersionBuild)
    : _Name(Name), _VersionMajor(VersionMajor), _VersionBuild(VersionBuild) {}

QString CyApplicationInfo::getExe() { return _Name.toLower(); }

QString CyApplicationInfo::getNameWinXX() { return Is32BitBuild() ? _Name + QStringLiteral(" (32-bit)") : _Name; }

QString CyApplicationInfo::getVersion(TyVersionInfos Infos) {
    QStringList parts;
    if (Infos.contains(TyVersionInfo::viMajor))
        parts << _VersionMajor;
    if (Infos.contains(TyVersionInfo::viBuild))
        parts << _VersionBuild;
    QStringList words;
    const QString joined = parts.join(QLatin1Char('.'));
    if (!joined.isEmpty())
        words << joined;
    if (Infos.contains(TyVersionInfo::viWinXX) && Is32BitBuild())
        words << QStringLiteral("(32-bit)");
    return words.join(QLatin1Char(' '));
}

int32_t CyApplicationInfo::getVersionAsInteger(TyVersionInfos Infos) {
    try {
        return yString::ToInteger(getVersion(Infos));
    } catch (const std::exception &) {
        return 0;
    }
}

QString CyApplicationInfo::getRegistryPathApplication() {
    return yString::Format(Is32BitBuild() ? QStringLiteral("Software\\%s %s (32-bit)")
                                          : QStringLiteral("Software\\%s %s"),
                           {_Name, getVersion({TyVersionInfo::viMajor})});
}

QString CyApplicationInfo::getRegistryPathApplicationID() {
    return yString::Format(QStringLiteral("Applications\\%s.exe\\%s ID"), {_Name, _Name});
}

QString CyApplicationInfo::getRegistryPathApplicationLocalization() {
    return yString::Format(Is32BitBuild() ? QStringLiteral("Software\\%s %s (32-bit)\\Localization")
                                          : QStringLiteral("Software\\%s %s\\Localization"),
                           {_Name, getVersion({TyVersionInfo::viMajor})});
}

QString CyApplicationInfo::getRegistryPathVersionID() {
    return yString::Format(QStringLiteral("Applications\\%s.exe\\Version ID"), {_Name});
}

Ref<IyApplicationInfo> ApplicationInfo() {
    static Ref<IyApplicationInfo> info = New<CyApplicationInfo>(QStringLiteral("Tarnwick"), QStringLiteral("22"));
    return info;
}
