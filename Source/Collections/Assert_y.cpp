/*
 * Turns the module and line of a failed check into a report and hands it to FatalStop.
 */
#include "Collections/Assert_y.h"

#include "Collections/Quintle_y.h"

QString AssertionFailureText(const char *Module, int Line) {
    return QStringLiteral("Assertion failure (%1, line %2)").arg(QString::fromUtf8(Module)).arg(Line);
}

void AssertionFailure(const char *Module, int Line) {
    FatalStop(QStringLiteral("Assertion Failed\n") + AssertionFailureText(Module, Line), 1);
}
