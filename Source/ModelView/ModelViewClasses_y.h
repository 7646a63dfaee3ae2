#pragma once
// Registers the models and model-based helpers of this library by name (Controls/ClassRegistry_y.h).

void RegisterModelViewClasses();
