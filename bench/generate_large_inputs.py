#!/usr/bin/env python3
"""Writes the generated large inputs of bench/large_inputs.sh.

    generate_large_inputs.py KIND SIZE OUT

KIND is one of
  cpp-header   a header of SIZE bytes: namespaces of classes with methods,
               fields, enums, typedefs, macros and inline bodies, the shape of a
               generated SDK header
  cs-file      the same shape in C#: namespaces of classes with methods and
               bodies, properties, fields, events, enums, delegates
  cpp-members  one struct with SIZE members (fields and methods alternating)
  cs-members   one class with SIZE members
  cpp-classes  SIZE class bodies nested in each other
  cpp-namespaces  SIZE namespaces nested in each other
  cs-classes   SIZE class bodies nested in each other
  cs-namespaces   SIZE namespaces nested in each other
"""
import sys

CPP_BLOCK = """namespace gen{n} {{
// Widget {n}: generated to measure how the parser scales.
#define GEN_CHECK_{n}(x) ((x) > {n} ? (x) : {n})
typedef unsigned long gen_handle_{n};
enum GenState{n} {{ GEN_IDLE_{n}, GEN_BUSY_{n} = 4, GEN_DONE_{n} }};
class Widget{n} : {base}protected IObserver {{
public:
    Widget{n}();
    explicit Widget{n}(const Widget{n}& other);
    virtual ~Widget{n}();
    virtual int measure(int width, const char* label = nullptr) const;
    static Widget{n}* create(gen_handle_{n} handle, GenState{n} state);
    template <class T> T convert(const T& value) {{ return value + T({n}); }}
    int operator[](int index) const {{ return values_[index & 7]; }}
protected:
    void onNotify(int code) override;
private:
    int values_[8];
    const char* name_;
    GenState{n} state_;
    static int count_;
}};
inline int Widget{n}::measure(int width, const char* label) const {{
    if (label) {{ return width * 2 + {n}; }}
    for (int i = 0; i < 8; ++i) {{ width += values_[i]; }}
    return width;
}}
int gen_free_function_{n}(int a, int b);
}} // namespace gen{n}
"""

CS_BLOCK = """namespace Gen{n}
{{
    /// <summary>Widget {n}: generated to measure how the parser scales.</summary>
    public delegate void Changed{n}(object sender, int code);
    public enum State{n} {{ Idle, Busy = 4, Done }}
    [Serializable]
    public class Widget{n} : {base}IObserver
    {{
        private int[] values = new int[8];
        private string name;
        public event Changed{n} OnChanged;
        public Widget{n}() {{ name = "widget{n}"; }}
        public Widget{n}(Widget{n} other) : base(other) {{ values = other.values; }}
        public virtual int Measure(int width, string label = null)
        {{
            if (label != null) {{ return width * 2 + {n}; }}
            foreach (int v in values) {{ width += v; }}
            return width;
        }}
        public static Widget{n} Create(long handle, State{n} state) => new Widget{n}();
        public T Convert<T>(T value) where T : struct {{ return value; }}
        public int this[int index] {{ get {{ return values[index & 7]; }} }}
        public string Name {{ get {{ return name; }} set {{ name = value; }} }}
        protected override void OnNotify(int code) {{ OnChanged?.Invoke(this, code); }}
    }}
}}
"""


def repeated(block, size, out, base):
    # Each class derives from one of the hundred before it: inheritance
    # chains stay at most a hundred deep, as in real code.
    n = 0
    written = 0
    while written < size:
        p = (n - 1) % 100 if n > 0 else None
        text = block.format(n=n, base=base.format(p=p) if p is not None else "")
        out.write(text)
        written += len(text)
        n += 1


def members(count, out, cpp):
    out.write("struct Big {\n" if cpp else "class Big\n{\n")
    for i in range(count):
        if i % 2:
            out.write("    int method%d(int a);\n" % i if cpp else "    int Method%d(int a) { return a; }\n" % i)
        else:
            out.write("    int field%d;\n" % i)
    out.write("};\n" if cpp else "}\n")


def nested(count, opening, closing, out):
    out.write(opening * count)
    out.write("\n")
    out.write(closing * count)
    out.write("\n")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    kind, size, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(path, "w") as out:
        if kind == "cpp-header":
            repeated(CPP_BLOCK, size, out, "public gen{p}::Widget{p}, ")
        elif kind == "cs-file":
            repeated(CS_BLOCK, size, out, "Gen{p}.Widget{p}, ")
        elif kind == "cpp-members":
            members(size, out, True)
        elif kind == "cs-members":
            members(size, out, False)
        elif kind == "cpp-classes":
            nested(size, "struct a { ", "}; ", out)
        elif kind == "cpp-namespaces":
            nested(size, "namespace a { ", "} ", out)
        elif kind == "cs-classes":
            nested(size, "class a { ", "} ", out)
        elif kind == "cs-namespaces":
            nested(size, "namespace a { ", "} ", out)
        else:
            sys.exit(__doc__)


if __name__ == "__main__":
    main()
