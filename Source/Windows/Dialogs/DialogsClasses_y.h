#pragma once
// Registers the file views, crumbs and servers box of this library by name
// (Windows/Controls/ClassRegistry_y.h).

void RegisterDialogsClasses();
