/*
 * Builds a container holding one symbol from each kind family, lists it with appendSymbolListing,
 * and compares the whole text. Each symbol line is tab-separated: container index, line, kind
 * code, access, parent index (or -1), scope and name, then that kind's own fields. The text opens
 * with an "=" line naming the file. It closes with a "#" line carrying the last two arguments,
 * here 20 and 15.
 */
#include "symbols/model/SymbolListing.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolListing, EveryKindFamilyWithItsFields) {
    LocalSymbolContainer c;
    auto* ns = c.add(std::make_unique<LocalSymbol_Namespace>("", "N", nullptr, 1));
    auto cls = std::make_unique<LocalSymbol_ClassBase>(LocalSymbolKind::Class, "N", "C", ns, 2,
                                                       SymbolAccess::Public, "sealed", "x\ty");
    cls->bases = {"B1", "N\x86"
                        "B2"};
    auto* klass = c.add(std::move(cls));
    auto f = std::make_unique<LocalSymbol_FuncSpec>("N\x86"
                                                    "C",
                                                    "f", klass, "int", "int\x83x\x82", "", 3, 4,
                                                    SymbolAccess::Private);
    // Set function flags are listed by name, comma-separated, just before the end line; a function
    // with no flags set, like g, lists "-" in that field.
    f->isVirtual = true;
    f->isConst = true;
    c.add(std::move(f));
    c.add(std::make_unique<LocalSymbol_FuncBody>("", "g", nullptr, "void", "", "", 5, 7,
                                                 SymbolAccess::Public));
    c.add(std::make_unique<LocalSymbol_Var>("N\x86"
                                            "C",
                                            "v", klass, "char*", 8, SymbolAccess::Protected));
    c.add(std::make_unique<LocalSymbol_Typedef>("", "T", nullptr, "unsigned", 9, 0));
    // Macros list "object" in the parameter field when object-like and the comma-joined parameters
    // otherwise, then the body; F has neither, so both fields stay empty.
    auto object = std::make_unique<LocalSymbol_Macro>("ONE", nullptr, 10);
    object->objectLike = true;
    object->body = "1";
    c.add(std::move(object));
    auto fn = std::make_unique<LocalSymbol_Macro>("MAX", nullptr, 11);
    fn->params = {"a", "b"};
    fn->body = "%0>%1?%0:%1";
    c.add(std::move(fn));
    c.add(std::make_unique<LocalSymbol_Macro>("F", nullptr, 12)); // F()
    c.add(std::make_unique<LocalSymbol_FileInclude>("a\\b.h", 13));
    // A parent outside the container lists as -1.
    LocalSymbol_Enum outside("", "E", nullptr, 1, 0);
    c.add(std::make_unique<LocalSymbol_EnumConst>("E", "A", &outside, 14, 0));

    std::string out;
    appendSymbolListing(out, "dir/x.h", c, 20, 15);
    // Bytes outside printable ASCII are listed as \xNN escapes and backslashes are doubled, so the
    // tab in "x\ty" lists as \x09 and the include path "a\b.h" shows two backslashes.
    EXPECT_EQ(out, "=\tdir/x.h\n"
                   "0\t1\t1\t0\t-1\t\tN\n"
                   "1\t2\t3\t0\t0\tN\tC\tB1,N\\x86B2\tsealed\tx\\x09y\n"
                   "2\t3\t13\t2\t1\tN\\x86C\tf\tint\tint\\x83x\\x82\tisVirtual,isConst\t4\n"
                   "3\t5\t12\t0\t-1\t\tg\tvoid\t\t-\t7\n"
                   "4\t8\t18\t1\t1\tN\\x86C\tv\tchar*\n"
                   "5\t9\t7\t0\t-1\t\tT\tunsigned\n"
                   "6\t10\t10\t0\t-1\t\tONE\tobject\t1\n"
                   "7\t11\t10\t0\t-1\t\tMAX\ta,b\t%0>%1?%0:%1\n"
                   "8\t12\t10\t0\t-1\t\tF\t\t\n"
                   "9\t13\t2\t0\t-1\t\ta\\\\b.h\n"
                   "10\t14\t9\t0\t-1\tE\tA\n"
                   "#\t20\t15\n");
}

} // namespace
