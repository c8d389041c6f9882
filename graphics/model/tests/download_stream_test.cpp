// The download stream against hand-built bytes: two pictures and a window sharing class tags
// across records, empty batches, negative counts, and streams that end early or promise more
// than they hold.
#include "graphics/model/download_stream.h"
#include "graphics/model/graphic_classes.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/tests/download_fixture.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

using test::Fixture;
using test::hollowRect;
constexpr auto properties = test::pictureProperties;

// Pictures a.grap (two rectangles) and b.grap (none), window w.wnd (one rectangle): the class is
// written in full once (index 1), then referred to; objects take indices 2, 3 and 4.
Bytes twoPicturesOneWindow()
{
    Fixture f;
    f.i({2});
    f.s("a.grap").count(2).cls("CHollowRect");
    hollowRect(f, 0, {10, 10, 50, 40});
    f.classRef(1);
    hollowRect(f, 1, {60, 10, 90, 40});
    properties(f, 1, "top.grap", 7, "\xd6\xf7"); // 主
    f.s("A File Complete");
    f.s("b.grap").count(0);
    properties(f, 2, "a.grap", 15, " ");
    f.s("A File Complete");
    f.i({1});
    f.s("w.wnd").count(1).classRef(1);
    hollowRect(f, 0, {5, 5, 25, 25});
    properties(f, 8, " ", 15, " ");
    f.s("A File Complete");
    return f.b;
}

TEST(DownloadStream, DecodesAndEncodesAHandBuiltStream)
{
    const Bytes bytes = twoPicturesOneWindow();
    const DownloadStream s = DecodeDownloadStream(bytes, graphicClassRegistry(), "stream");
    ASSERT_EQ(s.pictures.size(), 2u);
    ASSERT_EQ(s.windows.size(), 1u);
    EXPECT_EQ(s.pictures[0].fileName, "a.grap");
    ASSERT_EQ(s.pictures[0].objects.size(), 2u);
    EXPECT_EQ(s.pictures[0].objects[1]->position, (CRect{60, 10, 90, 40}));
    EXPECT_NE(dynamic_cast<const CHollowRect*>(s.windows[0].objects[0].get()), nullptr);
    EXPECT_EQ(s.pictures[0].properties.level, 1);
    EXPECT_EQ(s.pictures[0].properties.parentName, "top.grap");
    EXPECT_EQ(s.pictures[0].properties.backColourIndex, 7);
    EXPECT_EQ(s.pictures[0].properties.pictureName, "主");
    EXPECT_EQ(s.pictures[1].properties.parentName, "a.grap");
    EXPECT_EQ(s.windows[0].fileName, "w.wnd");
    EXPECT_EQ(s.windows[0].endMarker, kFileComplete);
    EXPECT_EQ(EncodeDownloadStream(s), bytes);
}

TEST(DownloadStream, EmptyAndNegativeCountsAreEmptyBatches)
{
    const Bytes empty = Fixture().i({0, 0}).b;
    EXPECT_EQ(EncodeDownloadStream({}), empty);
    const DownloadStream s = DecodeDownloadStream(Fixture().i({-3, -1}).b, graphicClassRegistry(), "s");
    EXPECT_TRUE(s.pictures.empty());
    EXPECT_TRUE(s.windows.empty());
}

TEST(DownloadStream, KeepsARecordWithAnotherEndMarker)
{
    Fixture f;
    f.i({1}).s("x.grap").count(0);
    properties(f, 8, " ", 15, " ");
    f.s("broken").i({0});
    const DownloadStream s = DecodeDownloadStream(f.b, graphicClassRegistry(), "s");
    ASSERT_EQ(s.pictures.size(), 1u);
    EXPECT_EQ(s.pictures[0].endMarker, "broken");
}

TEST(DownloadStream, RefusesTruncatedAndLyingStreams)
{
    const Bytes good = twoPicturesOneWindow();
    // Every cut of the stream fails cleanly.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(DecodeDownloadStream(cut, graphicClassRegistry(), "cut"), ArchiveError) << n;
    }
    // A count promising far more records than the bytes can hold fails before reading them.
    try {
        DecodeDownloadStream(Fixture().i({0x7FFFFFFF, 0}).b, graphicClassRegistry(), "lying");
        ADD_FAILURE() << "no error";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::BadCount);
        EXPECT_EQ(e.file(), "lying");
    }
    // Records promised by the window count that do not follow; bytes after the last record.
    Fixture promised;
    promised.i({0, 2}).s("w.wnd").count(0);
    properties(promised, 8, " ", 15, " ");
    promised.s("A File Complete");
    EXPECT_THROW(DecodeDownloadStream(promised.b, graphicClassRegistry(), "promised"), ArchiveError);
    Bytes more = good;
    more.push_back(0);
    EXPECT_THROW(DecodeDownloadStream(more, graphicClassRegistry(), "more"), ArchiveError);
    // A class the receiver does not know.
    Fixture unknown;
    unknown.i({1}).s("x.grap").count(1).cls("CNoSuchClass").zeros(64);
    EXPECT_THROW(DecodeDownloadStream(unknown.b, graphicClassRegistry(), "u"), ArchiveError);
}

} // namespace
} // namespace dcs::graphics
