// The entry point that parses one C# file into local symbols.
//
//   LocalSymbolContainer symbols;
//   FileCharInputStream in(path);
//   bool ok = parseCSharpFile(in, symbols);
//
// The parse runs the C# parser over the stream and, when it completed,
// converts the tree (CsSymbolConverter.h). A parse that stopped making
// progress (RepeatedTokenParserException) returns false and adds nothing: the
// file is skipped as a unit. The C# parse has no line figures; callers that
// keep them record 0.
#pragma once

#include "core/CharInputStream.h"
#include "core/StringX.h"
#include "csharp/CsParser.h"

#include <memory>

class LocalSymbolContainer;

// Parses `stream` (owned) into `out`. With a reporting mode other than
// CsReporting::None, the error text is stored in `errorText` when given.
bool parseCSharpFile(std::unique_ptr<CharInputStream> stream, LocalSymbolContainer& out,
                     int reportingMode = CsReporting::None, StringX* errorText = nullptr);
// The same over a borrowed stream.
bool parseCSharpFile(CharInputStream& stream, LocalSymbolContainer& out,
                     int reportingMode = CsReporting::None, StringX* errorText = nullptr);
