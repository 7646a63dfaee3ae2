#pragma once
// The kind of schema a URL names, read from a root-only footprint of the
// local file or of the program's shipped copy of a remote document.

#include "XML/XMLFootprintRootSchema_y.h"

#include <QString>

// A remote URL without a shipped copy answers skOther without any fetch.
TySchemaKind GetSchemaKindOfURL(const QString &URL);

// Makes the footprint's schema resolution ask GetSchemaKindOfURL.
void InstallSchemaKindOfURLHook();
void UninstallSchemaKindOfURLHook();

// Gives the footprint's built-in schema rules the program's "Settings" and
// "Syntax" folders and the per-user "Syntax" folder, read once here.
void InstallFootprintFoldersHook();
void UninstallFootprintFoldersHook();
