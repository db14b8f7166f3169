// The front ends a program of this system reads its files with: the C++
// declaration parser for C++ files and the C# parser and conversion for C#
// files. Programs (qortool, the QorCtrl library) and tests that want the
// real parsers pass this table to the project file database:
//
//   ProjectFileDatabase db(standardFrontEnds(), &macros);
#pragma once

#include "symbols/FrontEndTable.h"

// The table, built once; valid for the life of the program.
const FrontEndTable& standardFrontEnds();
