// The launcher write list "FR77" against hand-built bytes, both forms.
#include "protocol/launcher_write_list.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::protocol;

namespace {

// AM: count 2, 0; {6, 16, 11, 0, 100.0f, 0x65000000}; {6, 16, 12, 0, 50.0f, 0x65000000}
const Bytes kAmList = {
    0x02, 0, 0, 0, 0, 0, 0, 0,                                                   //
    0x06, 0, 0x10, 0, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0xC8, 0x42, 0, 0, 0, 0x65, //
    0x06, 0, 0x10, 0, 0x0C, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x48, 0x42, 0, 0, 0, 0x65,
};
// DM: 0, count 1; {7, 14, 70000, 0, -2, 1}
const Bytes kDmList = {
    0, 0, 0, 0, 0x01, 0, 0, 0, //
    0x07, 0, 0x0E, 0, 0x70, 0x11, 0x01, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0x01, 0, 0, 0,
};

} // namespace

TEST(LauncherWriteList, BothFormsEncodeAndDecodeAsBuiltByHand)
{
    // Both entries name the same kind as the form. An AM entry takes 20 bytes, but its size field
    // says 16 because kind and size are not counted, so the list is 8 + 2 * 20 = 48 bytes.
    const LauncherWriteList am{WriteListForm::AM,
                               {{kWriteKindAM, 11, 100.0f, 0, 0x65000000}, {kWriteKindAM, 12, 50.0f, 0, 0x65000000}}};
    EXPECT_EQ(encodeLauncherWriteList(am), kAmList);
    EXPECT_EQ(kAmList.size(), 48u);
    ASSERT_TRUE(decodeLauncherWriteList(kAmList));
    EXPECT_EQ(*decodeLauncherWriteList(kAmList), am);

    // 70000 needs more than 16 bits and so proves the 32-bit number, while -2 proves the sign of
    // the 16-bit value. This entry takes 18 bytes, 14 by its size field.
    const LauncherWriteList dm{WriteListForm::DM, {{kWriteKindDM, 70000, 0.0f, -2, 1}}};
    EXPECT_EQ(encodeLauncherWriteList(dm), kDmList);
    ASSERT_TRUE(decodeLauncherWriteList(kDmList));
    EXPECT_EQ(*decodeLauncherWriteList(kDmList), dm);

    // With no entries both counts are zero, and the eight-byte head is a complete list.
    const Bytes empty(8, 0);
    EXPECT_EQ(encodeLauncherWriteList({}), empty);
    ASSERT_TRUE(decodeLauncherWriteList(empty));
    EXPECT_TRUE(decodeLauncherWriteList(empty)->entries.empty());
}

TEST(LauncherWriteList, DamagedListsAreRefused)
{
    struct Case {
        const char* what;
        Bytes bytes;
        DecodeErrorKind kind;
    };
    auto with = [](Bytes b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    Bytes longer = kAmList;
    longer.push_back(0);
    // The counts are at 0 and 4, and the first entry's kind and size at 8 and 10. Only one count
    // may be nonzero. A count of 3 over two entries, or 0x007F00FF, is positive and fails for lack
    // of bytes, whereas byte 3 = 0x80 makes the count negative and the field itself bad.
    const std::vector<Case> cases = {
        {"short head", Bytes(7, 0), DecodeErrorKind::Truncated},
        {"both counts", with(kAmList, 4, 1), DecodeErrorKind::BadField},
        {"negative count", with(kAmList, 3, 0x80), DecodeErrorKind::BadField},
        {"count beyond the bytes", with(kAmList, 0, 3), DecodeErrorKind::Truncated},
        {"huge count", with(with(kAmList, 0, 0xFF), 2, 0x7F), DecodeErrorKind::Truncated},
        {"DM entry in the AM form", with(kAmList, 8, 7), DecodeErrorKind::BadField},
        {"wrong entry size", with(kDmList, 10, 16), DecodeErrorKind::BadField},
        {"bytes behind", longer, DecodeErrorKind::Oversized},
    };
    for (const Case& c : cases) {
        const auto r = decodeLauncherWriteList(c.bytes);
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(r.error().kind, c.kind) << c.what;
    }
}
