#pragma once
// The kind of schema a URL names, read from a root-only footprint of the
// local file or of the program's shipped copy of a remote document.

#include "XML/XMLFootprintRootSchema_y.h"

#include <QString>

// A remote URL without a shipped copy answers skOther without any fetch.
TySchemaKind GetSchemaKindOfURL(const QString &URL);

// The target namespace of the RELAX NG (compact) or XML Schema at a path or
// URL, read as far as its root element; empty for other documents, for
// unreadable ones and for text that is neither a path nor a URL.
QString GetSchemaTargetNamespace(const QString &PathOrURL);

// Makes the footprint's schema resolution ask GetSchemaKindOfURL.
void InstallSchemaKindOfURLHook();
void UninstallSchemaKindOfURLHook();

// Gives the footprint's built-in schema rules the program's "Settings" and
// "Syntax" folders and the per-user "Syntax" folder, read once here.
void InstallFootprintFoldersHook();
void UninstallFootprintFoldersHook();
