#pragma once
// Registers the views of this library by name (Windows/Controls/ClassRegistry_y.h).

void RegisterBoundViewsClasses();
