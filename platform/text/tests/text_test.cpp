/*
 * Checks that GBK to UTF-8 and back gives the same bytes, valid GBK or not, and that a character
 * without a GBK form costs one question mark.
 */
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <random>

using namespace dcs;

TEST(Text, DecodesAndEncodesGbk)
{
    // "请先运行" in GBK, and the unit "℃".
    const std::string gbk = "\xC7\xEB\xCF\xC8\xD4\xCB\xD0\xD0";
    EXPECT_EQ(gbkToUtf8(gbk), "请先运行");
    EXPECT_EQ(utf8ToGbk("请先运行"), gbk);
    EXPECT_EQ(utf8ToGbk("℃"), "\xA1\xE6");
    EXPECT_EQ(utf8ToGbk("无"), "\xCE\xDE");
    EXPECT_EQ(gbkLength("AI-1无"), 6u);
}

TEST(Text, EveryByteStringRoundTrips)
{
    const std::string cases[] = {
        std::string("\x80\xFF\x81", 3),           // invalid bytes and a lone lead byte at the end
        std::string("\x81\x7F\xC7\xEB", 4),       // invalid trail then a valid pair
        std::string("abc\0def", 7),               // embedded NUL
        std::string("\xA1", 1),
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToGbk(gbkToUtf8(c)), c);
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        // Lengths run from 0 to 39, below the 85 bytes (256 / 3) up to which gbkToUtf8 converts on
        // the stack.
        std::string s(rng() % 40, '\0');
        for (auto& ch : s)
            ch = static_cast<char>(rng());
        ASSERT_EQ(utf8ToGbk(gbkToUtf8(s)), s);
    }
}

TEST(Text, EveryTwoByteCodeRoundTrips)
{
    // 0x80 and 0xFF lie outside the table's leads 0x81..0xFE, so 80 41 comes back through U+F780
    // and a plain A.
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (int trail = 0; trail <= 0xFF; ++trail) {
            std::string s{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(utf8ToGbk(gbkToUtf8(s)), s) << lead << " " << trail;
        }
}

TEST(Text, UnencodableCharacterBecomesQuestionMark)
{
    // The four bytes are one character above U+FFFF, hence one mark.
    EXPECT_EQ(utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b");
    EXPECT_EQ(utf8ToGbk("\xC3"), "?"); // cut UTF-8 sequence
}
