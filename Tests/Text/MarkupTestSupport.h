#pragma once
// Documents and positions of the markup tests, read at a glance.

#include "Text/MarkupDocument_xT.h"
#include "Text/MarkupPoint_xT.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <utility>

namespace markuptest {

inline Ref<TxMarkupDocument> Doc(const QString &Text) {
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    EXPECT_TRUE(doc->LoadText__PARALLEL__(nullptr, false, Text));
    return doc;
}
// A position as (column, line).
inline std::pair<int64_t, int64_t> CL(const Ref<IxMarkupPoint> &Point) { return {Point->getC(), Point->getL()}; }
inline std::pair<int64_t, int64_t> CL(int64_t C, int64_t L) { return {C, L}; }
// A position outside any document.
inline Ref<IxMarkupPoint> P(int64_t C, int64_t L) { return TxMarkupPoint::Create(nullptr, C, L); }

} // namespace markuptest
