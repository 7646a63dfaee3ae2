// Headers most test units include, compiled once per build.
#pragma once

#include "Precompiled.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
