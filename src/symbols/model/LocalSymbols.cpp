/*
 * Maps record kind codes to symbol classes and frames single records. readSymbol enters a record,
 * builds the matching class from the stream, discards the symbol if decoding failed, and leaves
 * the record before returning. writeSymbolRecord wraps one symbol's write between beginRecord and
 * endRecord.
 */
#include "symbols/model/LocalSymbols.h"

#include "symbols/model/SymbolTableReadStream.h"
#include "symbols/model/SymbolTableWriteStream.h"

namespace {

// Class, Interface, Struct and Union share LocalSymbol_ClassBase; a kind not listed yields null
// without reading from the stream.
std::unique_ptr<LocalSymbol> construct(int kind, SymbolTableReadStream& in) {
    using namespace LocalSymbolKind;
    switch (kind) {
    case UsingNamespace:
        return std::make_unique<LocalSymbol_UsingNamespace>(in);
    case Namespace:
        return std::make_unique<LocalSymbol_Namespace>(in);
    case FileInclude:
        return std::make_unique<LocalSymbol_FileInclude>(in);
    case Class:
    case Interface:
    case Struct:
    case Union:
        return std::make_unique<LocalSymbol_ClassBase>(in);
    case Typedef:
        return std::make_unique<LocalSymbol_Typedef>(in);
    case Enum:
        return std::make_unique<LocalSymbol_Enum>(in);
    case EnumConst:
        return std::make_unique<LocalSymbol_EnumConst>(in);
    case Macro:
        return std::make_unique<LocalSymbol_Macro>(in);
    case Delegate:
        return std::make_unique<LocalSymbol_Delegate>(in);
    case FuncBody:
        return std::make_unique<LocalSymbol_FuncBody>(in);
    case FuncSpec:
        return std::make_unique<LocalSymbol_FuncSpec>(in);
    case Property:
        return std::make_unique<LocalSymbol_Property>(in);
    case Indexer:
        return std::make_unique<LocalSymbol_Indexer>(in);
    case Event:
        return std::make_unique<LocalSymbol_Event>(in);
    case OverloadedOperator:
        return std::make_unique<LocalSymbol_OverloadedOperator>(in);
    case Var:
        return std::make_unique<LocalSymbol_Var>(in);
    case Const:
        return std::make_unique<LocalSymbol_Const>(in);
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<LocalSymbol> readSymbol(SymbolTableReadStream& in, bool advance) {
    if (!in.enterRecord())
        return nullptr;
    std::unique_ptr<LocalSymbol> symbol = construct(in.recordKind(), in);
    // A partly decoded symbol is dropped, so the caller never sees fields read past a failure.
    if (!in.recordOk())
        symbol.reset();
    // Runs whether or not a symbol was built, so the stream is placed for the next call as
    // `advance` asks.
    in.leaveRecord(advance);
    return symbol;
}

bool writeSymbolRecord(SymbolTableWriteStream& out, const LocalSymbol& symbol) {
    out.beginRecord();
    symbol.write(out);
    return out.endRecord();
}
