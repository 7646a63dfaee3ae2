#pragma once
// Installs the file-type record into the text model's markup-document hooks,
// so a markup document (which sits below this layer) holds real records.

void InstallFiletypeTextHooks();
void UninstallFiletypeTextHooks();
