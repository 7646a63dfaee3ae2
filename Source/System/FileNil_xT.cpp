/*
 * Supplies the null document's caption and the throwing helper behind its refused operations.
 */
#include "System/FileNil_xT.h"

#include "Collections/Quintle_y.h"
#include "Collections/ResourceStrings_y.h"

namespace {
const ResourceString SFiles("FileNil_xT", "Files");
} // namespace

void TxFileNil::Impossible() { throw CyShouldNeverHappenException(); }

QString TxFileNil::getCaptionLong() { return SFiles; }
