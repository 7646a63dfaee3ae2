#pragma once
// Puts the typing reactions of XML, keyword-grammar and JSON documents into
// the editor's factory (module list); Uninstall puts the null objects back.

void InstallEditorAutoCompletion();
void UninstallEditorAutoCompletion();
