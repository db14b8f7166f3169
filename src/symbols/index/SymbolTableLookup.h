// How the index reaches a symbol from one of its entries: the file id names
// a file's LocalSymbolDatabase, the record offset a record in it.
//
// The project file database answers in production; tests answer from a few
// databases of their own.
#pragma once

#include <cstdint>

class LocalSymbolDatabase;

class SymbolTableLookup {
public:
    virtual ~SymbolTableLookup() = default;
    // The symbols of file `fileId`, or null when no such file is known.
    virtual const LocalSymbolDatabase* symbolTableOf(int32_t fileId) const = 0;
};
