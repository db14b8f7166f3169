#!/usr/bin/env python3
"""Writes a seed corpus for each fuzz target.

    make_seeds.py OUT [QORTOOL]

Makes OUT/<target>/ for every target of tests/fuzz (cpp_lex, cpp_parse,
cs_parse, xml_parse, project_files, cache_load, symbol_table) and fills it
with: the example sources and project files of data/examples, the workspace
and project files of the IDE-project corpus when it is there, inputs nested
thousands of levels deep (classes, namespaces, parentheses, XML elements),
one class of thousands of members, and a generated header of a few hundred
kilobytes. With QORTOOL (a built qortool), symbol caches written from the
examples and from the large header seed cache_load and symbol_table.

Deep and large seeds are kept to what a fuzzer can still mutate quickly; the
full-size inputs are the benchmark's (bench/large_inputs.sh).
"""
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import generate_large_inputs as gen  # noqa: E402

CORPUS = "/work/shared/corpus/ide-projects"
DEPTH = 3000         # levels of nesting in the deep seeds
MEMBERS = 4000       # members of the one large class
LARGE = 300_000      # bytes of the generated header


def text_of(write):
    """What one of the generator's writers produces, as bytes."""
    class Sink:
        def __init__(self):
            self.parts = []

        def write(self, s):
            self.parts.append(s)
    sink = Sink()
    write(sink)
    return "".join(sink.parts).encode()


def examples(*extensions):
    out = []
    for ext in extensions:
        out += sorted(glob.glob(os.path.join(ROOT, "data", "examples", "*." + ext)))
    return [open(p, "rb").read() for p in out]


def corpus_files(*extensions):
    out = []
    for ext in extensions:
        out += sorted(glob.glob(os.path.join(CORPUS, "**", "*." + ext), recursive=True))
    # A few of each kind: the loaders' paths, not the corpus's bulk.
    return [open(p, "rb").read() for p in out[:6 * len(extensions)]]


def cpp_seeds():
    seeds = examples("h", "cpp")
    seeds.append(text_of(lambda o: gen.nested(DEPTH, "struct a { ", "}; ", o)))
    seeds.append(text_of(lambda o: gen.nested(DEPTH, "namespace a { ", "} ", o)))
    seeds.append(b"int x = " + b"(" * DEPTH + b"1" + b")" * DEPTH + b";\n")
    seeds.append(b"#if 1\n" * DEPTH + b"int x;\n" + b"#endif\n" * DEPTH)
    seeds.append(b"template <" * 500 + b"class T" + b">" * 500 + b" struct S;\n")
    seeds.append(text_of(lambda o: gen.members(MEMBERS, o, True)))
    seeds.append(text_of(lambda o: gen.repeated(gen.CPP_BLOCK, LARGE, o,
                                                "public gen{p}::Widget{p}, ")))
    seeds.append(b"#define X(a, b) a ## b X(a, b)\n#define Y X(Y, Y)\nY Y X(1, 2) int f();\n")
    return seeds


def cs_seeds():
    seeds = []
    seeds.append(b"namespace N { public class A : B, I { int x; public A() {} "
                 b"public int P { get; set; } void M<T>(T t) where T : struct { } } }\n")
    seeds.append(text_of(lambda o: gen.nested(DEPTH, "class a { ", "} ", o)))
    seeds.append(text_of(lambda o: gen.nested(DEPTH, "namespace a { ", "} ", o)))
    seeds.append(b"class A { void M() { var x = " + b"(" * DEPTH + b"1" + b")" * DEPTH
                 + b"; } }\n")
    seeds.append(b"class A { int[" + b"," * DEPTH + b"] x; List<" * 300 + b"int"
                 + b">" * 300 + b" y; }\n")
    seeds.append(text_of(lambda o: gen.members(MEMBERS, o, False)))
    seeds.append(text_of(lambda o: gen.repeated(gen.CS_BLOCK, LARGE, o, "Gen{p}.Widget{p}, ")))
    return seeds


def xml_seeds():
    seeds = corpus_files("vcproj", "sln") or examples("dsp")
    seeds.append(b"<?xml version=\"1.0\"?>\n<Root a=\"1\" b='&amp;&lt;'><!-- c --><![CDATA[x]]>"
                 b"<Child/>text</Root>\n")
    seeds.append(b"<a>" * DEPTH + b"x" + b"</a>" * DEPTH)
    seeds.append(b"<Root>" + b"<Item name=\"n\" value=\"v\"/>" * 20000 + b"</Root>")
    return seeds


def project_seeds():
    # The first byte picks the reader: dsw, dsp, sln, vcproj, qorlib, datagram.
    seeds = []
    for choice, ext in enumerate(["dsw", "dsp", "sln", "vcproj", "qorlib"]):
        for text in corpus_files(ext) + examples(ext):
            seeds.append(bytes([choice]) + text)
    seeds.append(bytes([3]) + b"<VisualStudioProject>" + b"<Filter Name=\"f\">" * DEPTH
                 + b"<File RelativePath=\"a.cpp\"/>" + b"</Filter>" * DEPTH
                 + b"</VisualStudioProject>")
    seeds.append(bytes([4]) + b"<Library><Folder Path=\"/usr/include\" Filter=\"*.h\"/>"
                 + b"<Group Name=\"g\">" * DEPTH + b"</Group>" * DEPTH + b"</Library>")
    seeds.append(bytes([5]) + b"<VsnetDatagram>" + b"<Project Name=\"p\"/>" * 2000
                 + b"</VsnetDatagram>")
    return seeds


def cache_seeds(qortool, work):
    if not qortool:
        return [], []
    sources = sorted(glob.glob(os.path.join(ROOT, "data", "examples", "*.[ch]*")))
    large = os.path.join(work, "large.h")
    with open(large, "w") as out:
        gen.repeated(gen.CPP_BLOCK, LARGE, out, "public gen{p}::Widget{p}, ")
    deep = os.path.join(work, "deep.h")
    with open(deep, "w") as out:
        gen.nested(DEPTH, "struct a { ", "}; ", out)
    caches = []
    for name, files in [("examples", sources), ("large", [large]), ("deep", [deep])]:
        path = os.path.join(work, name + ".qordb")
        subprocess.run([qortool, "cache", "write", path] + files, check=True)
        caches.append(open(path, "rb").read())
    # symbol_table: a split byte, then the tables of a real cache.
    tables = [bytes([split]) + c for c in caches for split in (64, 128, 200)]
    return caches, tables


def write(out, target, seeds):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    for i, seed in enumerate(seeds):
        with open(os.path.join(folder, "seed-%03d" % i), "wb") as f:
            f.write(seed)
    print("%-14s %4d seeds, %8d bytes" % (target, len(seeds), sum(map(len, seeds))))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = sys.argv[1]
    qortool = sys.argv[2] if len(sys.argv) == 3 else None
    cpp = cpp_seeds()
    write(out, "cpp_parse", cpp + [b"#define T(x) x\n#define D T(D)\0T(int) v; D"])
    write(out, "cpp_lex", [bytes([c]) + s for s in cpp for c in (0, 7)])
    write(out, "cs_parse", [bytes([m]) + s for s in cs_seeds() for m in (0, 1, 2)])
    write(out, "xml_parse", xml_seeds())
    write(out, "project_files", project_seeds())
    with tempfile.TemporaryDirectory() as work:
        caches, tables = cache_seeds(qortool, work)
    if caches:
        write(out, "cache_load", caches)
        write(out, "symbol_table", tables)


if __name__ == "__main__":
    main()
