#pragma once
// Registers the file views, crumbs and servers box of this library by name
// (Controls/ClassRegistry_y.h).

void RegisterDialogsClasses();
