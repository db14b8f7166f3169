// The empty body of one declared function, as the user pastes it into a
// source file, laid out by the code-generation settings.
//
//   // int Find(int key, int start = 0) const;   in class Table of namespace Db
//   StringX text;
//   GenerateFunctionBody(find, &table, options.GetCodeGen(), text);
//   // text: pre-separator, "int Db::Table::Find( int key, int start ) const\n"
//   //       "{\n\t// TODO\n}\n", post-separator
//
// The declaration may be a parser's symbol or one read back from a symbol
// table; so may the class, whose members are then read from its table.
#pragma once

class LocalSymbol_ClassBase;
class LocalSymbol_FuncBase;
class StringX;
struct CodeGenOptions;

// Appends the body of `declaration` to `out`. `owner` is the class the
// declaration belongs to, or null for a function outside any class.
void GenerateFunctionBody(const LocalSymbol_FuncBase& declaration,
                          const LocalSymbol_ClassBase* owner, const CodeGenOptions& options,
                          StringX& out);
