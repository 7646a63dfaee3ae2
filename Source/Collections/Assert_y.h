#pragma once
// Assertions of the containers and other modules: a failed check is a
// programming error. The report names the failing module's source path and
// line, then ends in the fatal stop (crash report, process ends).

#include <QString>

// The report text: "Assertion failure (<Module>, line <Line>)".
QString AssertionFailureText(const char *Module, int Line);

// Ends the process through FatalStop with the reason "Assertion Failed" and
// the text above on the next line.
[[noreturn]] void AssertionFailure(const char *Module, int Line);

// Checks Condition; a false one is an assertion failure of Module at Line.
inline void yAssert(bool Condition, const char *Module, int Line) {
    if (!Condition) [[unlikely]]
        AssertionFailure(Module, Line);
}
