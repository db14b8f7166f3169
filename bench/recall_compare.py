#!/usr/bin/env python3
"""Recall of `qortool symbols` against Universal Ctags on one tree.

    recall_compare.py TREE CTAGS.json QORTOOL.txt [--macro-file FILE] [--misses FILE]
                      [--extras FILE]

CTAGS.json is ctags' JSON output (one tag a line) and QORTOOL.txt the
`qortool symbols` listing of the same files. A ctags declaration is found when
we report a symbol in the same file, at the same line, with the same name once
blanks are removed (of any kind). ctags' anonymous names (`__anon...`) are not
counted, nor the declarations we leave out on purpose:

  else branch    in an #elif/#else branch (only the first branch is read)
  anon namespace inside an anonymous namespace
  function body  inside a function body
  shipped macro  named after a macro of the shipped macro file, which we
                 expand (ctags names "NCURSES_SP_NAME(flash) (SCREEN*)" after
                 the macro where we record flash_sp); given with --macro-file

Prints recall per declaration group, then the declarations we report that
ctags does not, with how many of their names are C++ keywords or ALL-CAPS
words (macro invocations taken as names). --misses and --extras write those
lists, one "file:line group name" a line.
"""
import json
import re
import sys
from collections import Counter, defaultdict

CTAGS_GROUP = {
    "class": "types", "struct": "types", "union": "types", "enum": "types",
    "typedef": "types", "namespace": "types",
    "function": "function definitions",
    "prototype": "prototypes",
    "member": "members and variables", "variable": "members and variables",
    "enumerator": "enumerators",
    "macro": "macros",
}
# Our symbol kinds (the listing's third field) by group; using directives and
# includes have no ctags counterpart.
OUR_GROUP = {
    1: "types", 3: "types", 4: "types", 5: "types", 6: "types", 7: "types", 8: "types",
    12: "function definitions",
    11: "prototypes", 13: "prototypes", 15: "prototypes", 17: "prototypes",
    14: "members and variables", 16: "members and variables",
    18: "members and variables", 19: "members and variables",
    9: "enumerators",
    10: "macros",
}
GROUPS = ["types", "function definitions", "prototypes", "members and variables",
          "enumerators", "macros"]
LEFT_OUT = ["else branch", "anon namespace", "function body", "shipped macro"]

KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char class compl concept const consteval constexpr constinit const_cast
continue co_await co_return co_yield decltype default delete do double dynamic_cast
else enum explicit export extern false final float for friend goto if inline int long
mutable namespace new noexcept not not_eq nullptr operator or or_eq override private
protected public register reinterpret_cast requires return short signed sizeof static
static_assert static_cast struct switch template this thread_local throw true try
typedef typeid typename union unsigned using virtual void volatile wchar_t while xor
xor_eq _Alignas _Alignof _Atomic _Bool _Complex _Generic _Noreturn _Static_assert
_Thread_local __attribute__ __declspec __extension__ __restrict __restrict__ restrict
""".split())
# char8_t, char16_t and char32_t are left out: C headers define them as
# typedefs (uchar.h), which are real declarations there.
ALL_CAPS = re.compile(r"^[A-Z][A-Z0-9_]*[A-Z][A-Z0-9_]*$")
DIRECTIVE = re.compile(r"^\s*#\s*(\w+)")


def unescape(text):
    """The listing writes bytes below 0x20, from 0x7F and "\\" as \\xNN."""
    if "\\" not in text:
        return text
    return re.sub(r"\\x([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), text)


def key_name(name):
    return re.sub(r"\s+", "", name)


def skipped_lines(path):
    """Lines of #elif/#else branches as our lexer skips them: the first
    branch of every conditional is read, the others are skipped up to the
    matching #endif, conditionals nested in them counted."""
    skipped = set()
    try:
        with open(path, "rb") as f:
            lines = f.read().decode("latin-1").split("\n")
    except OSError:
        return skipped
    depth_in_skip = 0  # conditionals opened inside the skipped region
    skipping = False
    in_comment = False
    continued = False
    for number, line in enumerate(lines, 1):
        if skipping:
            skipped.add(number)
        was_continued = continued
        continued = line.endswith("\\")
        if in_comment:
            if "*/" in line:
                in_comment = False
                line = line[line.index("*/") + 2:]
            else:
                continue
        if was_continued:
            continue
        m = DIRECTIVE.match(line)
        if not m:
            if "/*" in line and "*/" not in line[line.index("/*"):]:
                in_comment = True
            continue
        word = m.group(1)
        if skipping:
            if word.startswith("if"):
                depth_in_skip += 1
            elif word == "endif":
                if depth_in_skip == 0:
                    skipping = False
                else:
                    depth_in_skip -= 1
        elif word in ("elif", "else"):
            skipping = True
            depth_in_skip = 0
            skipped.add(number)
        if "/*" in line and "*/" not in line[line.index("/*"):]:
            in_comment = True
    return skipped


def read_ctags(path):
    tags = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line.startswith("{"):
                continue
            tag = json.loads(line)
            if tag.get("_type") != "tag" or tag.get("kind") not in CTAGS_GROUP:
                continue
            tags.append(tag)
    return tags


def read_ours(path):
    symbols = []  # (file, line, kind, name)
    current = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "=":
                current = unescape(fields[1])
                continue
            if fields[0] == "#" or len(fields) < 7 or current is None:
                continue
            symbols.append((current, int(fields[1]), int(fields[2]), unescape(fields[6])))
    return symbols


def macro_names(path):
    names = set()
    with open(path, encoding="latin-1") as f:
        for line in f:
            m = re.match(r"\s*#\s*define\s+(\w+)", line)
            if m:
                names.add(m.group(1))
    return names


def left_out_reason(tag, functions, anonymous, skipped, shipped):
    if tag["line"] in skipped:
        return "else branch"
    if tag["kind"] != "macro" and tag["name"] in shipped:
        return "shipped macro"
    scope = tag.get("scope")
    if not scope:
        return None
    parts = scope.split("::")
    for i in range(1, len(parts) + 1):
        prefix = "::".join(parts[:i])
        if prefix in anonymous:
            return "anon namespace"
        if prefix in functions:
            return "function body"
    return None


def main(argv):
    tree, ctags_path, ours_path = argv[1:4]
    options = dict(zip(argv[4::2], argv[5::2]))
    shipped = macro_names(options["--macro-file"]) if "--macro-file" in options else set()
    tags = read_ctags(ctags_path)
    ours = read_ours(ours_path)

    by_file = defaultdict(list)
    for tag in tags:
        by_file[tag["path"]].append(tag)
    our_keys = set((f, line, key_name(name)) for f, line, _, name in ours)

    total = Counter()
    left = defaultdict(Counter)
    counted = Counter()
    found = Counter()
    misses = []
    ctags_keys = set()
    per_file = defaultdict(Counter)  # counted and found declarations by file
    for path, file_tags in by_file.items():
        skipped = skipped_lines(path)
        full = lambda t: (t["scope"] + "::" + t["name"]) if t.get("scope") else t["name"]
        functions = set(full(t) for t in file_tags if t["kind"] == "function")
        anonymous = set(full(t) for t in file_tags
                        if t["kind"] == "namespace" and t["name"].startswith("__anon"))
        for tag in file_tags:
            key = (path, tag["line"], key_name(tag["name"]))
            ctags_keys.add(key)
            if tag["name"].startswith("__anon"):
                continue
            group = CTAGS_GROUP[tag["kind"]]
            total[group] += 1
            reason = left_out_reason(tag, functions, anonymous, skipped, shipped)
            if reason:
                left[group][reason] += 1
                continue
            counted[group] += 1
            per_file[path]["counted"] += 1
            if key in our_keys:
                found[group] += 1
                per_file[path]["found"] += 1
            else:
                misses.append(f"{path}:{tag['line']} {group} {tag['name']}")

    extras = Counter()
    keyword_extras = Counter()
    caps_extras = Counter()
    extra_lines = []
    for f, line, kind, name in ours:
        group = OUR_GROUP.get(kind)
        if group is None or name.startswith("__anon_"):
            continue
        if (f, line, key_name(name)) in ctags_keys:
            continue
        extras[group] += 1
        if name in KEYWORDS:
            keyword_extras[group] += 1
        if kind != 10 and ALL_CAPS.match(name):
            caps_extras[group] += 1
        extra_lines.append(f"{f}:{line} {group} {name}")

    print(f"## {tree}: {len(by_file)} files with ctags declarations, "
          f"{len(tags)} ctags declarations, {len(ours)} of our symbols")
    print()
    print("| group | ctags | else branch | anon namespace | function body | shipped macro"
          " | counted | found | recall | ours not in ctags | keywords | ALL-CAPS |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    sums = Counter()
    for group in GROUPS:
        row = [total[group]] + [left[group][r] for r in LEFT_OUT] + [counted[group], found[group]]
        recall = 100.0 * found[group] / counted[group] if counted[group] else 100.0
        print(f"| {group} | " + " | ".join(str(v) for v in row) +
              f" | {recall:.1f} % | {extras[group]} | {keyword_extras[group]}"
              f" | {caps_extras[group]} |")
        for name, value in zip(["total"] + LEFT_OUT + ["counted", "found"], row):
            sums[name] += value
        sums["extras"] += extras[group]
        sums["keywords"] += keyword_extras[group]
        sums["caps"] += caps_extras[group]
    recall = 100.0 * sums["found"] / sums["counted"] if sums["counted"] else 100.0
    print(f"| **all** | {sums['total']} | " +
          " | ".join(str(sums[r]) for r in LEFT_OUT) +
          f" | {sums['counted']} | {sums['found']} | **{recall:.1f} %** | {sums['extras']}"
          f" | {sums['keywords']} | {sums['caps']} |")
    if per_file:
        # One generated header can outweigh a whole sample: say so.
        largest = max(per_file, key=lambda f: per_file[f]["counted"])
        big = per_file[largest]
        rest_counted = sums["counted"] - big["counted"]
        rest_found = sums["found"] - big["found"]
        if big["counted"] * 4 > sums["counted"] and rest_counted:
            print(f"\nThe largest file, {largest}, holds {big['counted']} of the counted"
                  f" declarations (recall {100.0 * big['found'] / big['counted']:.1f} %);"
                  f" without it the recall is {100.0 * rest_found / rest_counted:.1f} %"
                  f" ({rest_found} of {rest_counted}).")
    print()
    if "--misses" in options:
        with open(options["--misses"], "w") as out:
            out.write("\n".join(misses) + "\n")
    if "--extras" in options:
        with open(options["--extras"], "w") as out:
            out.write("\n".join(extra_lines) + "\n")


if __name__ == "__main__":
    main(sys.argv)
