// The files and filters of a Visual Studio C++ project (.vcproj), an XML
// document written by the IDE (read with the tolerant XML syntax):
//
//   <VisualStudioProject ...>
//     <Files>
//       <Filter Name="Source Files" Filter="cpp;c">
//         <File RelativePath=".\src\a.cpp"/>
//         <Filter Name="Modules"> ... </Filter>
//       </Filter>
//       <File RelativePath="ReadMe.txt"/>
//     </Files>
//   </VisualStudioProject>
#pragma once

#include "core/FileInfo.h"
#include "database/loaders/ListedFolder.h"

class XmlElement;

// Reads a Files or Filter element into `out`: first its File children, then
// its Filter children as subfolders. A RelativePath is taken relative to the
// project file `vcproj` (one that is fully qualified as it stands). A File
// without RelativePath or a Filter without Name is logged and skipped.
void readVcprojFiles(const XmlElement& element, const FileInfo& vcproj, ListedFolder& out,
                     ListingLimit& limit);
