// Parameter signatures: what a declaration and its definition must share.
#include "symbols/index/FunctionSignature.h"
#include "symbols/model/LocalSymbol_FuncBase.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs an encoded parameter list with the signature appendParameterSignature must give.
// Const or volatile on the parameter itself is dropped ("char* const" gives "char*", "const
// std::map<...>" gives "std::map<...>"). Const reached through a pointer, reference or template
// argument stays ("const T* const*", "const Table&"). So do the array and function-pointer forms.
struct SignatureCase {
    const char* encoded; // a parameter list as the C++ parser stores it
    const char* signature;
};

// Markers: 83 name 82, 85 default value, 84 between parameters, 81 type 80.
const SignatureCase kCases[] = {
    {"", ""},
    {"int\x83"
     "a\x82\x84"
     "const char*\x83"
     "s\x82\x85\"x\"",
     "int,const char*"},
    {"const int\x83"
     "i\x82",
     "int"},
    {"int const\x83"
     "j\x82",
     "int"},
    {"volatile int\x83"
     "v\x82",
     "int"},
    {"const unsigned long long\x83"
     "n\x82",
     "unsigned long long"},
    {"char* const\x83"
     "p\x82",
     "char*"},
    {"const \x81T\x80* const*\x83pp\x82", "const T* const*"},
    {"const \x81Table\x80&\x83t\x82\x85Table()", "const Table&"},
    {"\x81T\x80 const&\x83r\x82", "T const&"},
    {"const std::\x81vector\x80<const char*>&\x83v\x82", "const std::vector<const char*>&"},
    {"const std::\x81map\x80<int,const char*>\x83m\x82", "std::map<int,const char*>"},
    {"constant_t\x83"
     "c\x82\x84"
     "int\x83"
     "constness\x82",
     "constant_t,int"},
    {"const int\x83"
     "arr\x82[ 3]",
     "const int[ 3]"},
    {"int(* const\x83"
     "f\x82)(const int)",
     "int(* const)(const int)"},
    {"const char*\x83"
     "fmt\x82\x84\x86\x86\x86",
     "const char*,..."},
};

// Each case starts from an empty StringX, so the expected text is the whole output. The failure
// message names the signature because encoded lists hold unprintable marker bytes.
TEST(FunctionSignature, DropsNamesDefaultsAndTheParametersOwnQualifiers) {
    for (const SignatureCase& c : kCases) {
        StringX out;
        appendParameterSignature(out, c.encoded);
        EXPECT_EQ(out.str(), c.signature) << "for " << c.signature;
    }
}

// The key joins scope, name, a const mark and the parameter signature with '&'. A declaration and
// a definition that differ only in parameter names, or in const on a parameter itself, get the
// same key.
TEST(FunctionSignature, KeyCarriesScopeNameAndConstness) {
    LocalSymbol_FuncSpec declaration("N\x86"
                                     "C",
                                     "get", nullptr, "int", "int\x83index\x82", "", 1, 1,
                                     SymbolAccess::Public);
    LocalSymbol_FuncBody definition("N\x86"
                                    "C",
                                    "get", nullptr, "int", "const int\x83i\x82", "", 9, 9,
                                    SymbolAccess::Public);
    // Both are made const so that the 'c' part shows in the expected key.
    declaration.isConst = definition.isConst = true;
    StringX a, b;
    EXPECT_EQ(functionSignatureKey(declaration, a).str(), "N\x86"
                                                          "C&get&c&int");
    // The definition's "const int i" reduces to "int", so its key equals the declaration's.
    EXPECT_EQ(functionSignatureKey(definition, b), a);
    definition.isConst = false;
    // With isConst cleared, the key drops its 'c' part, which keeps const and non-const member
    // functions apart.
    EXPECT_NE(functionSignatureKey(definition, b), a);
}

} // namespace
