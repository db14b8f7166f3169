// Feeds arbitrary bytes to the XML parser and writes back whatever tree it
// returns; the writer's output must parse again.
#include "core/CharInputStream.h"
#include "core/CharOutputStream.h"
#include "xml/XmlParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StringXCharInputStream in(std::string_view(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<XmlElement> root = parseXml(in);
    if (!root)
        return 0;
    StringX text;
    StringXCharOutputStream out(text);
    out.Open();
    root->write(out);
    out.Close();
    StringXCharInputStream again(text.view());
    if (!parseXml(again))
        std::abort();
    return 0;
}
