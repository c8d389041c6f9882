// Test support of Turvel's windows.
#include "station/turvel/tests/turvel_fixture.h"

#include "platform/registry/registry.h"
#include "platform/text/text.h"
#include "platform/users/testing/user_table_bytes.h"
#include "pointdb/point_database.h"
#include "sample_plant/point_lists/point_csv.h"

#include <cstdlib>
#include <string>

namespace dcs::station::test {

// Lays out a small project under home: user table, point database, configuration and start
// picture. The configuration also names second.grap, which is not written here, so a test that
// opens it must supply it.
void WriteTurvelProject(const std::filesystem::path& home, const graphics::DrawObjectList& start, Color background,
                        int displayMode)
{
    std::filesystem::create_directories(home / "Project" / "DataBase");
    std::filesystem::create_directories(home / "Project" / "Graph");
    auto op = userstest::User("op", 1);
    op.rights[5] = 3;
    writeFileAtomic(home / "Project" / "PassWord.psd", userstest::UserTableBytes({op}));
    savePointDatabase(parsePointCsv("header,-1,10.20.3.0,0,0\n"
                                    "CNodeProp,1,2,10.20.3.1,10,20,一号站\n"
                                    "CNodeProp,2,2,10.20.3.2,10,20,二号站\n"
                                    "CDataAI,3,1,4,A3,a\n"
                                    "CDataRT,5,1,5,R5,r\n"
                                    "CDataDI,1,1,6,D1,d\n"
                                    "CDataDI,2,1,7,D2,d\n"),
                      home / "Project" / "DataBase" / "Rdb_e.rdb");
    const std::string conf = "0\r\n" + std::to_string(displayMode) +
                             "\r\n2\r\n3\r\n4\r\nProject\\Graph\r\n6\r\n7\r\n8\r\nstart.grap\r\nsecond.grap\r\n";
    writeFileAtomic(home / "conf.txt", utf8ToGbk(conf));
    WritePicture(home / "Project" / "Graph" / "start.grap", start, background);
    // The name must match the user "op" written to the user table above. If the key cannot be
    // created, it stays unset without an error.
    auto key = registry::Key::create(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS");
    if (key)
        key->set("UserName", std::string("op"));
}

ScratchFolder::ScratchFolder()
{
    // mkdtemp replaces the X's in place, so it needs a writable string. On failure m_path stays
    // empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "turvel-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        m_path = made;
}

ScratchFolder::~ScratchFolder()
{
    // The error_code form reports failures without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace dcs::station::test
