// The history of browsed pictures: page back after browsing, at the first entry, after a full
// history, and a browse after stepping back.
#include "station/pelmonb/navigation/picture_history.h"

#include <gtest/gtest.h>

using namespace dcs::station::pelmonb;

namespace {

using Paths = std::vector<std::string>;

TEST(PictureHistory, PageBackShowsThePreviousPictureAndStopsAtTheFirst)
{
    PictureHistory h;
    EXPECT_FALSE(h.PageBack()) << "nothing browsed yet";
    h.Record("/p/Graph/a.grap");
    EXPECT_FALSE(h.PageBack()) << "one picture: nothing before it";
    h.Record("/p/Graph/b.grap");
    EXPECT_EQ(h.PageBack(), "/p/Graph/a.grap");
    EXPECT_EQ(h.position(), 0);
    EXPECT_FALSE(h.PageBack());
    EXPECT_EQ(h.position(), 0);
}

TEST(PictureHistory, BrowsingAfterPageBackDropsWhatLayBeyond)
{
    PictureHistory h;
    for (const char* p : {"a", "b", "c"})
        h.Record(p);
    ASSERT_EQ(h.PageBack(), "b");
    h.Record("d");
    EXPECT_EQ(h.entries(), (Paths{"a", "b", "d"}));
    EXPECT_EQ(h.PageBack(), "b");
    EXPECT_EQ(h.PageBack(), "a");
}

TEST(PictureHistory, AFullHistoryDropsItsOldestEntry)
{
    PictureHistory h;
    for (int i = 1; i <= 11; ++i)
        h.Record("p" + std::to_string(i));
    ASSERT_EQ(h.entries().size(), PictureHistory::kEntries);
    EXPECT_EQ(h.entries().front(), "p2");
    EXPECT_EQ(h.entries().back(), "p11");
    for (int i = 10; i >= 2; --i)
        EXPECT_EQ(h.PageBack(), "p" + std::to_string(i));
    EXPECT_FALSE(h.PageBack()) << "p1 dropped out";
}

} // namespace
