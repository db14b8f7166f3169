// The cache file entry of one ProjectFile: its line counts, type, parse
// time, class offsets, symbol tables and scope set (layout in
// SymbolCacheFormat.h).
//
//   saveProjectFileEntry(out, file);        // at the archive's position
//   ProjectFile back(path, ProjectFileType::Unknown);
//   loadProjectFileEntry(in, back);          // throws StreamException if damaged
#pragma once

class BinArchive;
class ProjectFile;

// A file whose stored entry was never read writes that entry's bytes.
void saveProjectFileEntry(BinArchive& out, const ProjectFile& file);

// Reads an entry into `file` and marks it needsSave (it holds parsed data
// now). Throws StreamBadFormatException for a wrong section version or values
// that cannot be right (negative counts, scope offsets outside the pool),
// StreamOverrunException for a short read. `file` is left partly filled then
// and must be discarded.
void loadProjectFileEntry(BinArchive& in, ProjectFile& file);
