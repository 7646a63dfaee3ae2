#pragma once
// Registers the views of this library by name (Controls/ClassRegistry_y.h).

void RegisterBoundViewsClasses();
