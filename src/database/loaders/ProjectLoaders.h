// The loaders of the files a user opens: Visual C++ 6 workspaces (.dsw) and
// projects (.dsp), Visual Studio solutions (.sln) and C++ projects (.vcproj),
// and library files (.qorlib). Each has the master database's loader
// signature: the project file (already in the database, type 0), its path
// parts and the item queue to which it appends a FileToParse for each file
// it lists; it returns how many it queued.
//
// Workspaces and solutions read their symbol cache first (the file's path
// with the extension "qordb"), make a folder per project they name, read
// each new project at once, and delete the folders of projects they no
// longer name. Projects rebuild their folder in place. Each loader records
// the project file's modification time (so that only a later change brings
// it back) and rebuilds the views' folder lists.
#pragma once

#include "database/MasterDatabase.h"

int loadDsw(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items);
int loadDsp(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items);
int loadSln(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items);
int loadVcproj(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items);
int loadLibrary(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items);

// Plugs the five loaders and the solution datagram reader into `master`.
void installStandardLoaders(MasterDatabase& master);
