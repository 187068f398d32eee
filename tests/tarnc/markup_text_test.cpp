#include "tools/tarnc/markup_text.h"

#include <gtest/gtest.h>

namespace tarnc {
namespace {

TEST(MarkupText, QuotingOfXmlJsonAndCsv) {
    struct Case {
        std::string bytes, xml, json, csv;
    } cases[] = {
        {"plain", "plain", "\"plain\"", "plain"},
        {"a<b & \"c\" 'd'>", "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;",
         "\"a<b & \\\"c\\\" 'd'>\"", "\"a<b & \"\"c\"\" 'd'>\""},
        {"x\r\n\ty\\", "x&#13;&#10;&#9;y\\", "\"x\\r\\n\\ty\\\\\"", "\"x\r\n\ty\\\""},
        {"1,2", "1,2", "\"1,2\"", "\"1,2\""},
        // A control character XML does not allow becomes U+FFFD there.
        {std::string("a\x01") + "b",
         "a\xEF\xBF\xBD"
         "b",
         "\"a\\u0001b\"",
         "a\x01"
         "b"},
        // UTF-8 stays; bytes that are no UTF-8 are Latin-1.
        {"\xC3\xA4", "\xC3\xA4", "\"\xC3\xA4\"", "\xC3\xA4"},
        {"\xE4", "\xC3\xA4", "\"\xC3\xA4\"", "\xC3\xA4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlText(c.bytes), c.xml) << c.bytes;
        EXPECT_EQ(JsonString(c.bytes), c.json) << c.bytes;
        EXPECT_EQ(CsvField(c.bytes), c.csv) << c.bytes;
    }
}

}  // namespace
}  // namespace tarnc
