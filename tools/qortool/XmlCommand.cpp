// qortool xml FILE: reads an XML file with the system's parser and prints the
// tree as the system's writer writes it.
#include "Command.h"

#include "core/CharInputStream.h"
#include "core/CharOutputStream.h"
#include "xml/XmlParser.h"

#include <cstdio>

namespace {

int runXml(std::span<char*> args) {
    if (args.size() != 1)
        return usageError("xml", "expected one FILE");
    StringX path(args[0]);
    FileCharInputStream in(path);
    if (!in.isOpen())
        return cannotRead(path.view(), in.error());
    XmlParseError error;
    std::unique_ptr<XmlElement> root = parseXml(in, &error);
    if (!root) {
        std::fprintf(stderr, "qortool: %s: %s\n", path.c_str(), error.text().c_str());
        return 1;
    }
    StringX text;
    StringXCharOutputStream out(text);
    out.Open();
    root->write(out);
    out.Close();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

const CommandRegistration xml{"xml", "FILE", "parse an XML file and write the tree back", runXml};

} // namespace
