#pragma once
// Helpers shared by the localization tests.

#include "Collections/Exception_y.h"

#include <QString>

#include <exception>
#include <functional>

// The message of what Action raises; empty when it raises nothing.
inline QString MessageOf(const std::function<void()> &Action) {
    try {
        Action();
    } catch (const std::exception &e) {
        return GetExceptionMessage(e);
    }
    return QString();
}
