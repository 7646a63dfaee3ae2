#pragma once
// The crumbs of a folder URL: one name and URL per level, from the root down
// to the folder. Local and shell folders take the desktop's names of their
// levels; every other URL is split by its own folders. A crumb's name never
// shows the user name or password; its URL keeps them, to reopen the level.

#include "IO/PIDL_y.h"
#include "IO/URL_y.h"

#include <QStringList>

struct CyURLBreadCrumbs {
    static void GetNamesAndURLs(const Ref<IyURL> &URL, QStringList &Names, QStringList &URLs);
    static void GetNamesAndURLs(const Ref<IyPIDL> &PIDL, QStringList &Names, QStringList &URLs);
};
