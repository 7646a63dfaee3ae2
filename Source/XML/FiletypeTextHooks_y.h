#pragma once
// Gives the text model, which sits below this layer, what it needs of it:
// markup documents hold this layer's file-type records, and markers order
// themselves by their errors' reasons.

void InstallFiletypeTextHooks();
void UninstallFiletypeTextHooks();
