#pragma once
// The kind of schema a URL names, read from a root-only footprint of the
// local file or of the program's shipped copy of a remote document.

#include <QString>

#include <cstdint>

// 1 DTD, 2 RELAX NG compact, 3 RELAX NG, 4 Schematron, 5 XML Schema, 0 other
// or unreadable. A remote URL without a shipped copy answers 0 without any
// fetch.
int32_t GetSchemaKindOfURL(const QString &URL);

// Makes the footprint's schema resolution ask GetSchemaKindOfURL.
void InstallSchemaKindOfURLHook();
void UninstallSchemaKindOfURLHook();

// Gives the footprint's built-in schema rules the program's "Settings" and
// "Syntax" folders and the per-user "Syntax" folder, read once here.
void InstallFootprintFoldersHook();
void UninstallFootprintFoldersHook();
