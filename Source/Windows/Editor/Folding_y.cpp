/*
 * Defines the fold mark painter's Paint, which ignores its arguments and draws nothing.
 */
#include "Windows/Editor/Folding_y.h"

void CyFoldingPainter::Paint(int32_t, int32_t, int32_t, int32_t) {}
