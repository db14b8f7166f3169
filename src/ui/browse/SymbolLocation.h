// SymbolLocation: a place a row's action sends the editor to.
#pragma once

class ProjectFile;

struct SymbolLocation {
    const ProjectFile* file = nullptr; // borrowed from the project file database
    int line = 0;                      // from 1; 0 opens the file without a position
    int column = 0;                    // from 1; 0 for none
};
