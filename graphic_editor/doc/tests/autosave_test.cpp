// The autosave file: the setting, the private folder of mode 0700 by default (refused when open
// to others), and the picture written whole without touching the modified flag.
#include "graphic_editor/doc/autosave.h"

#include "graphic_editor/testing/graphic_project.h"
#include "graphics/model/solid_rect.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace dcs::graphics {
namespace {

struct EnvVar {
    std::string name;
    EnvVar(std::string n, const char* value) : name(std::move(n))
    {
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }
    ~EnvVar() { ::unsetenv(name.c_str()); }
};

unsigned ModeOf(const std::filesystem::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(Autosave, ThePrivateFolderByDefaultOrTheSetting)
{
    test::GraphicProject project;
    const auto state = project.home() / "state";
    EnvVar unset("DCS_GRAPHIC_AUTOSAVE", nullptr);
    EnvVar xdg("XDG_STATE_HOME", state.c_str());
    EXPECT_EQ(AutosaveFile(), state / "dcs" / "KR7700.grap");
    EXPECT_EQ(ModeOf(state / "dcs"), 0700u);

    // A folder that others may enter is refused.
    std::filesystem::permissions(state / "dcs", std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec);
    EXPECT_THROW(AutosaveFile(), FileError);

    CGraphicDoc doc;
    doc.m_objects.push_back(std::make_shared<CSolidRect>(CRect{5, 5, 60, 40}, 0, 0xFF, 1));
    doc.SetModifiedFlag();
    EXPECT_FALSE(WriteAutosave(doc).empty());

    const auto chosen = project.home() / "copy.grap";
    EnvVar set("DCS_GRAPHIC_AUTOSAVE", chosen.c_str());
    EXPECT_EQ(AutosaveFile(), chosen);
    doc.m_backColor = 0x00FF00;
    EXPECT_EQ(WriteAutosave(doc), "");
    EXPECT_EQ(doc.m_backColor, 0x00FF00u) << "the picture's own background";
    EXPECT_EQ(readFile(chosen), doc.StoreBytes());
    EXPECT_EQ(doc.m_width, 60);
    EXPECT_EQ(ModeOf(chosen), 0600u);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
} // namespace dcs::graphics
