// ParserCPPDeclarator and its family: what one declarator of a declaration
// statement declares, and the symbol it becomes.
//
// The parser reads the declared name, picks the declarator by what follows
// (a parameter list makes a function, "typedef" a typedef, the managed words
// an event or property, anything else a variable) and calls run(), which
// reads the rest of the declarator; when it succeeds outside any block the
// parser calls emit(), which adds the symbol to the container:
//
//   "virtual int f(char* p) const = 0;"  ->  ParserCPPDeclaratorFunction:
//       FuncSpec f, return type "int", params "char*" 0x83 "p" 0x82,
//       isVirtual, isConst, isAbstract
//
// Declarators read through their parser's token access, so the parser's line
// figures and progress guard see every token. A declarator lives on the
// stack for one declarator; it borrows the parser and the declaration state.
#pragma once

#include "core/StringX.h"
#include "cpp/parser/ParserCPP.h"

#include <cstdint>

class LocalSymbol_FuncBase;

class ParserCPPDeclarator {
public:
    ParserCPPDeclarator(ParserCPP& parser, DeclarationCPP& decl, StringX name, StringX scope,
                        int32_t line, int32_t column);
    virtual ~ParserCPPDeclarator();
    ParserCPPDeclarator(const ParserCPPDeclarator&) = delete;
    ParserCPPDeclarator& operator=(const ParserCPPDeclarator&) = delete;

    // Reads what follows the name: parseAfterName(), then array bounds and
    // closing brackets (opened brackets counted from `parenDepth`), then
    // parseTrailer() when the walk ends where a trailer may start. Sets
    // endLine to the line of the token it stops at. True when the declarator
    // declares something.
    bool run(int parenDepth);

    // Creates the symbol and adds it to the parser's container.
    virtual void emit() {}

protected:
    virtual bool parseAfterName() { return true; }
    virtual bool parseTrailer() { return true; }

    ParserCPP& parser;
    DeclarationCPP& decl; // specifiers and the type text, shared by the statement
    StringX name;
    StringX scope; // qualified unless a friend function
    int32_t line;
    int32_t column;
    int32_t endLine = 0;
};

class ParserCPPDeclaratorVariable : public ParserCPPDeclarator {
public:
    using ParserCPPDeclarator::ParserCPPDeclarator;
    void emit() override;

protected:
    bool parseAfterName() override;
    bool parseTrailer() override;

private:
    bool isConst = false; // initialised and declared "const"
};

class ParserCPPDeclaratorTypedef : public ParserCPPDeclarator {
public:
    using ParserCPPDeclarator::ParserCPPDeclarator;
    void emit() override;
};

class ParserCPPDeclaratorEvent : public ParserCPPDeclarator {
public:
    using ParserCPPDeclarator::ParserCPPDeclarator;
    void emit() override;
};

class ParserCPPDeclaratorProperty : public ParserCPPDeclarator {
public:
    using ParserCPPDeclarator::ParserCPPDeclarator;
    void emit() override;
};

class ParserCPPDeclaratorFunction : public ParserCPPDeclarator {
public:
    ParserCPPDeclaratorFunction(ParserCPP& parser, DeclarationCPP& decl, StringX name,
                                StringX scope, int32_t line, int32_t column);
    void emit() override;
    bool hasBody() const { return bodyFound; }

    // Reads a parameter list at "(" into its encoded text (names 0x83..0x82,
    // defaults after 0x85, separators 0x84, the first type identifier of a
    // parameter in 0x81..0x80). A nested list (a function pointer's) drops
    // names and separates with ",". Exposed for the parser's tests.
    static void parseParameterList(ParserCPP& parser, StringX& out, bool nested, int nesting);

protected:
    bool parseAfterName() override;
    bool parseTrailer() override;

private:
    void applyFlags(LocalSymbol_FuncBase& symbol) const;
    bool readTrailerWord();
    void readTrailingReturnType();

    StringX params;
    StringX trailerText; // always empty here
    bool bodyFound = false;
    // "= default" or "= delete": a definition, as in C++, without a body.
    bool definedInPlace = false;
    bool isConst = false;
    bool isVolatile = false;
    bool isPure = false;
    bool isOperator = false;
    bool isDelegate = false;
    bool acceptsAccessWords;
};
