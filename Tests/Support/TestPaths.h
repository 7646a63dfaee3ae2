#pragma once
// Where the tests find their data (Tests/Data) and the built programs and
// data folders (the build's bin folder). Only TestPaths.cpp is told these
// absolute paths, so every other test unit compiles the same in any checkout
// and is found in the compiler cache.

#include <QString>

// The data folder followed by Relative ("/Sync/note.xsd"); the folder
// itself for "".
QString TestDataPath(const char *Relative = "");
// The bin folder followed by Relative ("/tarnwick"); the folder itself for "".
QString TestBinPath(const char *Relative = "");
