#pragma once
// The four macros that settings store in place of the program and per-user
// folders, so stored file locations survive a move of those folders:
// "$(App.Path.Home)", "$(App.URL.Home)", "$(User.Path.Home)" and
// "$(User.URL.Home)", each standing for its folder without the trailing "/".

#include <QString>

// Every macro (in any letter case) replaced by its folder.
QString ExpandMacros(const QString &Text);
// Every occurrence of a folder replaced by its macro. Folder texts match with
// their exact case (file names are case-sensitive), and the URL forms are
// collapsed before the paths, because a folder's path is part of its URL.
QString CollapseMacros(const QString &Text);
