#pragma once
// The place a shortcut file points to. An internet shortcut (".url", an INI
// text whose [InternetShortcut] section holds "URL=") gives the URL written in
// it; it is read as text, at most 64 KiB, and nothing it names is contacted.
// Windows shell links (".lnk") are a binary format of that system: no target.

#include "IO/URL_y.h"

class IyPIDL;

// By the item's extension, compared with letter case: ".lnk" or ".url".
Ref<IyURL> GetShortcutTarget(const Ref<IyPIDL> &PIDL);
Ref<IyURL> GetShellLinkTarget(const Ref<IyPIDL> &PIDL);
// Null when the file cannot be read, holds no URL or holds a text that is no
// valid URL.
Ref<IyURL> GetInternetShortcutTarget(const Ref<IyPIDL> &PIDL);
