// Every LocalSymbol class, and readSymbol, which turns a record back into the
// class its kind code names.
//
//   SymbolTableReadStream in(table.data(), table.size());
//   while (!in.atEnd()) {
//       std::unique_ptr<LocalSymbol> symbol = readSymbol(in, true);
//       if (!symbol && in.corrupt()) ...   // in.error() says why
//   }
#pragma once

#include "symbols/model/LocalSymbol.h"
#include "symbols/model/LocalSymbol_ClassBase.h"
#include "symbols/model/LocalSymbol_FuncBase.h"
#include "symbols/model/LocalSymbol_Macro.h"
#include "symbols/model/LocalSymbol_Namespace.h"
#include "symbols/model/LocalSymbol_Typedef.h"
#include "symbols/model/SimpleTypeLocalSymbol.h"

#include <memory>

// Reads the record at the stream's position into a new symbol of the class
// its kind code names, then moves the stream to the next record (`advance`)
// or back to the start of this one. Returns null for an unknown kind code
// (not an error: the stream moves on by the record length) and for a record
// that does not decode inside its length (the stream's error() says why).
// A length field that cannot be right leaves the stream at its end.
std::unique_ptr<LocalSymbol> readSymbol(SymbolTableReadStream& in, bool advance);

// Writes one framed record for `symbol`. Returns false, with nothing
// written, when the record would pass the 65535-byte frame limit.
[[nodiscard]] bool writeSymbolRecord(SymbolTableWriteStream& out, const LocalSymbol& symbol);
