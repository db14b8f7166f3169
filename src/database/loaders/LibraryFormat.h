// Library files ("*.qorlib"): header libraries described in the system's own
// XML, grouped into folders of the library view.
//
//   <QorLibrary ver="0.1">
//      <MasterFolder name="C Runtime">
//         <Folder name="Standard">
//            <SearchPath path="$VcInclude;/usr/local/include">
//               <File relativePath="stdio.h"/>
//            </SearchPath>
//         </Folder>
//         <Directory path="/opt/lib/include" language="Cpp"/>
//      </MasterFolder>
//   </QorLibrary>
//
// "$VcInclude", a whole part of a SearchPath, stands for the compiler's
// include folders; a part beginning with "$VcRoot" for the compiler's folder
// followed by the rest of the part from its first backslash on.
#pragma once

#include "core/StringX.h"
#include "database/loaders/ListedFolder.h"
#include "xml/XmlElement.h"

#include <memory>

// The folders a library's placeholders stand for (the IDE adapter's
// compiler folder and ";"-separated include folders); empty ones yield none.
struct LibraryPlaceholders {
    StringX compilerFolder; // $VcRoot
    StringX includeFolders; // $VcInclude
};

// Reads a library file: its document when it parses and its root is a
// QorLibrary whose "ver" begins with "0."; null otherwise.
std::unique_ptr<XmlElement> readLibraryFile(const StringX& path);

// Reads a MasterFolder or Folder element into `out`: Folder children as
// subfolders ("Unnamed" without a name), then the files of each Directory
// (every file of its folders, in name order), then those of each SearchPath
// (each File taken from the first folder of the path's parts that has it).
void readLibraryFolder(const XmlElement& element, const LibraryPlaceholders& placeholders,
                       ListedFolder& out, ListingLimit& limit);

// The folders one part of a SearchPath path stands for, ";"-separated.
StringX searchPathFolders(std::string_view part, const LibraryPlaceholders& placeholders);
