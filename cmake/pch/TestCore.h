// Headers most test units include, compiled once per build for the tests of
// the libraries below the GUI floors.
#pragma once

#include "Core.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
