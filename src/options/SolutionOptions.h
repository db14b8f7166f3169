// The libraries a solution (or workspace) adds to the global ones, kept in a
// small XML file beside it with the extension "qorsln":
//
//   <QorWorkspace ver="0.01">
//      <Libs>
//         <GlobalExternalLib filename="Boost.qorlib"/>
//      </Libs>
//   </QorWorkspace>
//
//   SolutionOptions& options = props.GetSolutionOptions();
//   if (options.loadForSolution("/work/App.sln"))   // reads /work/App.qorsln
//       ... load the global libraries, then options.GetLibraries()
//   options.Save();                                 // when the symbols are saved
#pragma once

#include "core/StringX.h"

#include <vector>

class GlobalOptions;

class SolutionOptions {
public:
    explicit SolutionOptions(GlobalOptions& globalOptions) : globalOptions_(globalOptions) {}

    // The options file of a solution: its path with the extension replaced
    // by "qorsln" ("/w/App.sln" -> "/w/App.qorsln").
    static StringX OptionsPathFor(const StringX& solutionPath);

    // Remembers `path`, then reads the library list from it. False, with an
    // empty list, when the file is not a document or has no Libs element.
    bool loadFromFile(const StringX& path);
    // What opening a solution does: reads the solution's options file when
    // it exists; otherwise starts an empty list bound to that file so that
    // the next Save creates it. False when an existing file could not be
    // read, in which case no library should be loaded for this opening.
    bool loadForSolution(const StringX& solutionPath);

    // False when the file could not be written (the old one is unchanged).
    bool SaveTo(const StringX& path) const;
    // SaveTo the remembered path; true without writing while there is none.
    bool Save() const;
    // Forgets the path and the libraries.
    void Clear();

    const StringX& GetPath() const { return path_; }
    void SetPath(const StringX& path) { path_ = path; }
    const std::vector<StringX>& GetLibraries() const { return libraries_; }
    void SetLibraries(std::vector<StringX> libraries) { libraries_ = std::move(libraries); }
    GlobalOptions& GetGlobalOptions() const { return globalOptions_; }

private:
    StringX path_;
    GlobalOptions& globalOptions_;
    std::vector<StringX> libraries_;
};
