// The user table: the rights word of the logged-on user from hand-built tables.
#include "diagram/ui/core/user_rights.h"
#include "diagram/ui/testing/dovo_project.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;
using dovotest::User;
using dovotest::UserTableBytes;

namespace {

// Looks users up in hand-built table bytes, then in a table file of a scratch project, and checks
// both the rights word and where the result came from. The source matters because rights 0 is
// ambiguous: a user found with 0, a missing user, a damaged table and a missing file all give it.
// The last test also maps rights words to what they permit.
TEST(UserRights, TableOfCases)
{
    std::vector<dovotest::UserEntry> many;
    // Only u120 has rights 2, so getting 2 proves that the entry past the first hundred was
    // reached and not confused with another.
    for (int i = 0; i < 130; ++i)
        many.push_back(User("u" + std::to_string(i), i == 120 ? 2 : 1));
    const std::string longName(300, 'n'); // a name with the three-byte length prefix
    struct Case {
        const char* what;
        Bytes table;
        std::string user;
        UserRights::Source source;
        std::int32_t rights;
    };
    // Damage counts only if reading gets that far: with a count of 3 over one entry, "engineer" in
    // that entry is still Found, while a search that has to go on past it ends as Damaged.
    const Case cases[] = {
        {"editing", UserTableBytes({User("viewer", 1), User("engineer", 2)}), "engineer", UserRights::Source::Found, 2},
        {"viewing", UserTableBytes({User("engineer", 3)}), "engineer", UserRights::Source::Found, 3},
        {"refused", UserTableBytes({User("engineer", 0)}), "engineer", UserRights::Source::Found, 0},
        {"missing user", UserTableBytes({User("viewer", 2)}), "engineer", UserRights::Source::NotFound, 0},
        {"case counts", UserTableBytes({User("Engineer", 2)}), "engineer", UserRights::Source::NotFound, 0},
        {"the first of a name counts", UserTableBytes({User("engineer", 1), User("engineer", 2)}), "engineer",
         UserRights::Source::Found, 1},
        {"a password is no name", UserTableBytes({User("x", 2, "engineer"), User("engineer", 1)}), "engineer",
         UserRights::Source::Found, 1},
        {"Chinese name (GBK)", UserTableBytes({User("工程师", 2, "口令")}), "工程师", UserRights::Source::Found, 2},
        {"long name", UserTableBytes({User(longName, 1), User("engineer", 2)}), "engineer", UserRights::Source::Found, 2},
        {"beyond 100 users", UserTableBytes(many), "u120", UserRights::Source::Found, 2},
        {"count 0", UserTableBytes({User("engineer", 2)}, 0), "engineer", UserRights::Source::NotFound, 0},
        {"negative count", UserTableBytes({User("engineer", 2)}, -5), "engineer", UserRights::Source::NotFound, 0},
        {"count beyond the data", UserTableBytes({User("viewer", 2)}, 3), "engineer", UserRights::Source::Damaged, 0},
        {"user found before the damage", UserTableBytes({User("engineer", 2)}, 3), "engineer",
         UserRights::Source::Found, 2},
        {"empty file", Bytes{}, "engineer", UserRights::Source::Damaged, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UserRights r = LookUpUserRights(c.table, c.user, "PassWord.psd");
        EXPECT_EQ(r.source, c.source);
        EXPECT_EQ(r.rights, c.rights);
        // The error text has to name the file that was passed in, so that a message built from it
        // tells which table is damaged.
        if (c.source == UserRights::Source::Damaged) {
            EXPECT_NE(r.error.find("PassWord.psd"), std::string::npos) << r.error;
        }
    }
}

TEST(UserRights, TruncatedRightsWordsAreDamage)
{
    Bytes b = UserTableBytes({User("engineer", 2)});
    // The name is still complete after losing three bytes at the end, yet a matching name alone
    // must not yield Found.
    b.resize(b.size() - 3);
    EXPECT_EQ(LookUpUserRights(b, "engineer").source, UserRights::Source::Damaged);
}

TEST(UserRights, FileAndLoggedOnUser)
{
    dovotest::DovoProject project;
    EXPECT_EQ(LoggedOnUserName(), "engineer");
    EXPECT_EQ(ReadUserRights(UserTablePath(), "engineer").rights, 2);
    EXPECT_EQ(ReadUserRights(UserTablePath(), "viewer").rights, 1);
    // Without a user name the lookup gives nothing at all, not an empty name.
    project.setUserName(std::nullopt);
    EXPECT_FALSE(LoggedOnUserName());
    // A removed file must give NoTable, distinct from the Damaged that an empty one gives.
    std::filesystem::remove(project.home() / "Project" / "PassWord.psd");
    const UserRights none = ReadUserRights(UserTablePath(), "engineer");
    EXPECT_EQ(none.source, UserRights::Source::NoTable);
    EXPECT_EQ(none.rights, 0);

    EXPECT_EQ(UseOfRights(0), RightsUse::Refused);
    EXPECT_EQ(UseOfRights(2), RightsUse::Edit);
    EXPECT_EQ(UseOfRights(1), RightsUse::View);
    // Negative words are neither 0 nor 2, so they fall to viewing.
    EXPECT_EQ(UseOfRights(-1), RightsUse::View);
}

} // namespace
