// Building the folder trees of the views from what project and library files
// list: the step every loader shares.
//
//   ProjectFolder* project = findOrCreateProjectFolder(master, view, dspFile,
//                                                      FolderKind::Vc6Project,
//                                                      SortPrefix::Project);
//   int queued = applyListedFolder(master, view, *project, listed, items);
//
// Every folder made here has the view as owner key, owns its subfolders,
// keeps them in the order met and its files sorted. Reading a file again
// rebuilds its folder in place: files are removed and added again,
// subfolders still listed are kept (found by name), the others deleted.
#pragma once

#include "core/FileInfo.h"
#include "database/ItemToParse.h"
#include "database/loaders/ListedFolder.h"

#include <functional>
#include <string_view>
#include <vector>

class MasterDatabase;
class ProjectFile;
class ProjectFolder;
class ProjectView;

// Adds one listed file to `folder` (the view's root when null) and appends a
// FileToParse for it to `items`. A file the database does not know is taken
// from the cached files of a symbol cache (indexed from its stored symbols,
// not parsed) or created with `fileType` (ProjectFileType::Unknown: by its
// extension and the global options). A file indexed before this view
// listed it is queued to be indexed again, for the view's index. Returns the
// file.
ProjectFile* addListedFile(MasterDatabase& master, ProjectFolder* folder, const FileInfo& info,
                           ItemQueue& items, ProjectView& view, int fileType);

// A new folder under `parent` (the view's root when null).
ProjectFolder* createFolder(MasterDatabase& master, ProjectView& view, ProjectFolder* parent,
                            std::string_view name, int kind, std::string_view sortPrefix);

// The subfolder of the view's root whose path is the project file's
// (compared without case), with the project file among its extra files;
// created, named after the file's title, when there is none.
ProjectFolder* findOrCreateProjectFolder(MasterDatabase& master, ProjectView& view,
                                         ProjectFile& projectFile, int kind,
                                         std::string_view sortPrefix);

// The subfolders of the view's root that list `file` among their extra
// files: the folders a workspace or solution file made.
std::vector<ProjectFolder*> foldersNamedBy(ProjectView& view, const ProjectFile& file);

// Makes `folder` list what `listed` lists; returns the number of files queued.
// A file listed twice in one folder is listed and queued once.
int applyListedFolder(MasterDatabase& master, ProjectView& view, ProjectFolder& folder,
                      const ListedFolder& listed, ItemQueue& items);

// Reads what the project or library file `file` lists with `read` (a format
// reader filling a listing within a limit) and makes `folder` list it;
// returns the number of files queued. Logs when the file lists more than the
// limit allows.
int applyListing(MasterDatabase& master, ProjectView& view, ProjectFolder& folder,
                 const FileInfo& file, ItemQueue& items,
                 const std::function<void(ListedFolder&, ListingLimit&)>& read);

// Logs, when the limit was reached, that `file` lists more than it allows.
void logListingLimit(const ListingLimit& limit, const FileInfo& file);

// The end of every loader: the project file's modification time is recorded
// (so that only a later change reads it again) and the view's folder lists
// are rebuilt.
void finishLoading(MasterDatabase& master, ProjectFile& file, ProjectView& view);
