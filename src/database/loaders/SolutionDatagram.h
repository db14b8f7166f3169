// Applying a solution datagram: the XML message in which an IDE adapter
// describes projects, folders and files added, removed or renamed in the
// IDE's solution. It changes the workspace view's folders and queues the
// files it adds.
//
//   <VsnetDatagram>
//      <Solution name="/w/App.sln" fullPath="/w/App.sln"/>
//      <Project action="add" name="App" uniqueKey="/w/App.vcproj" projectType="C++">
//         <Folder action="add" name="Source Files">
//            <File action="add" name="a.cpp" fullPath="/w/a.cpp"/>
//         </Folder>
//      </Project>
//   </VsnetDatagram>
//
// An element without an attribute its action needs is skipped with its
// children; unknown actions, and removing or renaming what does not exist,
// do nothing.
#pragma once

#include "database/MasterDatabase.h"

// The master database's datagram reader, for a root named "VsnetDatagram".
void applyDatagram(MasterDatabase& master, const XmlElement& root, ItemQueue& items);
