// The user table: the whole table with its room, the match rules and rights words of the programs,
// the password compare, and the file.
#include "platform/users/testing/user_table_bytes.h"
#include "platform/users/user_table.h"

#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dcs;
using namespace dcs::users;
using userstest::User;
using userstest::UserTableBytes;

namespace {

// Checks parsing, lookup and password comparison against tables composed in memory, and reading
// from a file in a temporary folder. The tables come from UserTableBytes, so the parser is held
// against bytes it did not write itself. The room test runs with 200 users, which just fit, and
// with 201, where the last is read and counted but not kept. The other tests take duplicate names,
// wrong passwords, and a table that announces more users than it holds.
TEST(UserTable, RoomKeepsTheFirstUsersAndReadsOn)
{
    for (const int count : {200, 201}) {
        std::vector<userstest::UserEntry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(User("u" + std::to_string(i), i));
        entries.back().rights[5] = 77;
        const UserTable t = ParseUserTable(UserTableBytes(entries), "PassWord.psd", 200);
        EXPECT_EQ(t.source, UserTable::Source::Read) << count;
        ASSERT_EQ(t.users.size(), 200u) << count;
        EXPECT_EQ(t.users.back().name(), "u199");
        EXPECT_EQ(t.passedOver, static_cast<std::size_t>(count - 200));
        EXPECT_EQ(t.Last("u200"), nullptr) << "the 201st user is not kept";
    }
}

TEST(UserTable, MatchRulesAndRightsWords)
{
    // Word 1 stays 2 for each of these users while word 5 carries the level, so a lookup in the
    // wrong word gives a different number.
    auto operatorEntry = [](const char* name, std::int32_t level) {
        auto u = User(name, 2);
        u.rights[5] = level;
        return u;
    };
    // "op" stands at positions 0 and 2 with levels 3 and 5, so First and Last give different
    // answers.
    const Bytes table = UserTableBytes(
        {operatorEntry("op", 3), User("engineer", 1), operatorEntry("op", 5), operatorEntry("值长", 4)});
    struct Case {
        const char* user;
        std::size_t word;
        Match match;
        UserRights::Source source;
        std::int32_t rights;
    } cases[] = {
        {"op", 5, Match::Last, UserRights::Source::Found, 5},  // the operator stations: the later entry
        {"op", 5, Match::First, UserRights::Source::Found, 3}, // Dovo's rule
        {"op", 1, Match::First, UserRights::Source::Found, 2},
        {"值长", 5, Match::Last, UserRights::Source::Found, 4},
        {"OP", 5, Match::Last, UserRights::Source::NotFound, 0},
        {"op", 10, Match::Last, UserRights::Source::NotFound, 0}, // no such word
    };
    for (const Case& c : cases) {
        const UserRights r = LookUpUserRights(table, c.user, c.word, c.match);
        EXPECT_EQ(r.source, c.source) << c.user << " " << c.word;
        EXPECT_EQ(r.rights, c.rights) << c.user << " " << c.word;
    }
}

TEST(UserTable, PasswordsAreComparedWhole)
{
    const UserTable t = ParseUserTable(UserTableBytes({User("op", 2, "口令1"), User("empty", 2, "")}));
    ASSERT_EQ(t.users.size(), 2u);
    const UserRecord& op = t.users[0];
    EXPECT_TRUE(op.PasswordMatches("口令1"));
    // In turn: a shorter beginning, one byte too many, the same length with another last byte,
    // nothing, and an unrelated text.
    for (const char* wrong : {"口令", "口令12", "口令2", "", "secret"})
        EXPECT_FALSE(op.PasswordMatches(wrong)) << wrong;
    EXPECT_TRUE(t.users[1].PasswordMatches(""));
    EXPECT_FALSE(t.users[1].PasswordMatches(" "));
    const UserRecord moved = t.users[0];
    EXPECT_TRUE(moved.PasswordMatches("口令1")) << "a copy compares the same";
}

TEST(UserTable, DamageKeepsWhatWasReadAndNoFileIsNoTable)
{
    // The count says 3 but two users follow, so reading a third one runs out of bytes.
    Bytes b = UserTableBytes({User("a", 2), User("b", 1)}, 3);
    const UserTable damaged = ParseUserTable(b, "PassWord.psd");
    EXPECT_EQ(damaged.source, UserTable::Source::Damaged);
    EXPECT_EQ(damaged.users.size(), 2u);
    EXPECT_NE(damaged.error.find("PassWord.psd"), std::string::npos) << damaged.error;
    EXPECT_EQ(LookUpUserRights(b, "b", 1, Match::First).source, UserRights::Source::Found);
    // "c" may stand in the part that could not be read, so the answer is Damaged and not NotFound.
    EXPECT_EQ(LookUpUserRights(b, "c", 1, Match::First).source, UserRights::Source::Damaged);

    const auto dir = std::filesystem::temp_directory_path() / ("users_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_EQ(ReadUserTable(dir / "PassWord.psd").source, UserTable::Source::NoTable);
    writeFileAtomic(dir / "PassWord.psd", b);
    // Room 1 keeps "a" and passes "b" over before the damage is met.
    EXPECT_EQ(ReadUserTable(dir / "PassWord.psd", 1).users.size(), 1u);
    std::filesystem::remove_all(dir);
}

} // namespace
