// The history of the pictures a view has shown: page back after a switch, at the first entry,
// after a full history, and a switch after stepping back.
#include "station/pelmonb/navigation/picture_history.h"

#include <gtest/gtest.h>

using namespace dcs::station::pelmonb;

namespace {

HistoryPicture P(const std::string& name) { return {"/p/Graph/" + name, name}; }

TEST(PictureHistory, PageBackShowsThePreviousPictureAndStopsAtTheFirst)
{
    PictureHistory h;
    EXPECT_FALSE(h.PageBack()) << "nothing shown yet";
    h.Record(P("a.grap"));
    EXPECT_FALSE(h.PageBack()) << "one picture: nothing before it";
    h.Record(P("b.grap"));
    EXPECT_EQ(h.PageBack(), P("a.grap"));
    EXPECT_EQ(h.position(), 0);
    EXPECT_FALSE(h.PageBack());
    EXPECT_EQ(h.position(), 0);
}

TEST(PictureHistory, ASwitchAfterPageBackDropsWhatLayBeyond)
{
    PictureHistory h;
    for (const char* p : {"a", "b", "c"})
        h.Record(P(p));
    ASSERT_EQ(h.PageBack(), P("b"));
    h.Record(P("d"));
    EXPECT_EQ(h.entries(), (std::vector<HistoryPicture>{P("a"), P("b"), P("d")}));
    EXPECT_EQ(h.PageBack(), P("b"));
    EXPECT_EQ(h.PageBack(), P("a"));
}

TEST(PictureHistory, AFullHistoryDropsItsOldestEntry)
{
    PictureHistory h;
    for (int i = 1; i <= 11; ++i)
        h.Record(P("p" + std::to_string(i)));
    ASSERT_EQ(h.entries().size(), PictureHistory::kEntries);
    EXPECT_EQ(h.entries().front(), P("p2"));
    EXPECT_EQ(h.entries().back(), P("p11"));
    for (int i = 10; i >= 2; --i)
        EXPECT_EQ(h.PageBack(), P("p" + std::to_string(i)));
    EXPECT_FALSE(h.PageBack()) << "p1 dropped out";
}

} // namespace
