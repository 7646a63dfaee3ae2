#include "App/Modules_y.h"
#include "Support/TestPaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The libraries in the order the top CMakeLists.txt declares them, lowest floor first.
QStringList DeclaredLibraries() {
    QFile file(TestDataPath("/../../CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    static const QRegularExpression declaration(QStringLiteral(R"(^\s*tarnwick_library\(\s*(\w+))"),
                                                QRegularExpression::MultilineOption);
    for (auto it = declaration.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

} // namespace

TEST(ProgramModules, AreNamedByLibraryAndFollowTheFloors) {
    const QStringList libraries = DeclaredLibraries();
    ASSERT_GT(libraries.size(), 10);
    qsizetype previous = -1;
    QString previousName;
    for (const TyModule &module : ProgramModules()) {
        const QString name = QString::fromLatin1(module.Name);
        const qsizetype floor = libraries.indexOf(name);
        ASSERT_GE(floor, 0) << "not a library: " << module.Name;
        EXPECT_GE(floor, previous) << module.Name << " is set up after the higher " << previousName.toStdString();
        previous = floor;
        previousName = name;
    }
}
