/*
 * Replaces folder macros by the current folder texts and back again, by plain text replacement,
 * one folder after the other.
 */
#include "System/Macros_y.h"

#include "Collections/Quintle_y.h"
#include "System/Folders_y.h"

namespace {

const QString cAppPathHome = QStringLiteral("$(App.Path.Home)");
const QString cAppURLHome = QStringLiteral("$(App.URL.Home)");
const QString cUserPathHome = QStringLiteral("$(User.Path.Home)");
const QString cUserURLHome = QStringLiteral("$(User.URL.Home)");

} // namespace

QString ExpandMacros(const QString &Text) {
    // Text without "$(" holds no macro and returns before a folder is looked up.
    if (!Text.contains(QLatin1String("$(")))
        return Text;
    using enum TyTrailingDelimiter;
    QString r = yString::Replace(Text, cAppPathHome, AppPathHome(tdExclude), false);
    r = yString::Replace(r, cAppURLHome, AppURLHome(tdExclude), false);
    r = yString::Replace(r, cUserPathHome, UserPathHome(tdExclude), false);
    return yString::Replace(r, cUserURLHome, UserURLHome(tdExclude), false);
}

QString CollapseMacros(const QString &Text) {
    using enum TyTrailingDelimiter;
    QString r = yString::Replace(Text, AppURLHome(tdExclude), cAppURLHome, true);
    r = yString::Replace(r, UserURLHome(tdExclude), cUserURLHome, true);
    r = yString::Replace(r, AppPathHome(tdExclude), cAppPathHome, true);
    return yString::Replace(r, UserPathHome(tdExclude), cUserPathHome, true);
}
