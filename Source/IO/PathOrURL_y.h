#pragma once
// Texts the user may give either as a path or as a URL. None of these raises.

#include "IO/URL_y.h"

bool IsValidPathOrURL(const QString &Text);
bool IsValidFilePathOrFileURL(const QString &Text);
bool IsValidFilePathOrFileURLOrEmpty(const QString &Text);
// A valid path becomes its URL, a valid URL stays; anything else is empty.
QString PathOrURLToURL(const QString &Text);
// The same as a URL value, made by one parse; none for anything else.
Ref<IyURL> PathOrURLToIyURL(const QString &Text);
// A local or shell URL becomes its path, any other valid URL stays; anything else is empty.
QString URLToPathOrURL(const QString &Text);
QString IyURLToPathOrURL(const Ref<IyURL> &URL);
