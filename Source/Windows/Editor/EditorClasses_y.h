#pragma once
// Registers the editor and the controls built on it of this library by name (Controls/ClassRegistry_y.h).

void RegisterEditorClasses();
