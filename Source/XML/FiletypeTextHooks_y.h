#pragma once
// Gives the text model, which sits below this layer, what it needs of it:
// markup documents hold this layer's file-type records.

void InstallFiletypeTextHooks();
void UninstallFiletypeTextHooks();
