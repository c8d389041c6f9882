// Hand-written settings files: GBK, UTF-8 after its mark, UTF-16 refused whole.
#include "platform/text/settings_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace dcs;

TEST(SettingsText, ReadsGbkAndMarkedUtf8AndRefusesUtf16)
{
    using namespace std::string_literals;
    // Each UTF-16 row needs the s suffix: without it the string would end before its first NUL.
    // Literals are split before the 7, as \07 would be one octal escape. The last row holds zero
    // bytes only in its line end; 85 8F is U+8F85, low byte first.
    const struct {
        const char* what;
        std::string bytes;
        const char* utf8;
        const char* encoding;
    } cases[] = {
        {"GBK", "Slave=7\r\n\xB8\xA8\xD6\xFA", "Slave=7\r\n辅助", ""},
        {"UTF-8 after its mark", "\xEF\xBB\xBFSlave=7\r\n辅助", "Slave=7\r\n辅助", ""},
        {"GBK after a stray mark", "\xEF\xBB\xBF\xB8\xA8", "辅", ""},
        {"empty", "", "", ""},
        {"UTF-16LE with its mark", "\xFF\xFES\0=\0" "7\0"s, "", "UTF-16LE"},
        {"UTF-16BE with its mark", "\xFE\xFF\0S\0=\0" "7"s, "", "UTF-16BE"},
        {"UTF-16LE without a mark", "S\0=\0" "7\0\r\0\n\0"s, "", "UTF-16LE"},
        {"UTF-16BE without a mark", "\0S\0=\0" "7\0\r\0\n"s, "", "UTF-16BE"},
        {"UTF-16LE, Chinese and a line end", "\x85\x8F\xA9\x52\r\0\n\0"s, "", "UTF-16LE"},
    };
    for (const auto& c : cases) {
        const SettingsText text = DecodeSettingsText(c.bytes);
        EXPECT_EQ(text.utf8, c.utf8) << c.what;
        EXPECT_EQ(text.encoding, c.encoding) << c.what;
        // An empty encoding marks text that is taken, so the two must agree.
        EXPECT_EQ(text.refused(), *c.encoding != '\0') << c.what;
    }
    // The suffix keeps the NUL, making this the two bytes 41 00.
    EXPECT_EQ(SettingsTextRefusal("DEHI.txt", DecodeSettingsText("A\0"s)),
              "DEHI.txt is UTF-16LE text, not GBK or UTF-8; nothing is taken from it");
}
