// Fuzzes the C# front end: any bytes must lex, parse (in every reporting
// mode) and convert into symbols without a crash, a sanitizer report or a
// hang. A parse that stops making progress is allowed to raise
// RepeatedTokenParserException, which parseCSharpFile turns into false.
#include "core/CharInputStream.h"
#include "csharp/CsFileParse.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int mode = size > 0 ? data[0] % 3 : 0;
    LocalSymbolContainer symbols;
    StringX errors;
    parseCSharpFile(std::make_unique<StringXCharInputStream>(text), symbols, mode, &errors);
    return 0;
}
