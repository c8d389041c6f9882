// Scenes of Turvel's navigation: the navigation map of a picture folder with four levels (a
// level-3 picture selected) and the background browse list of the same folder.
#include "tools/render_windows/render.h"

#include "graphics/model/picture_file.h"
#include "platform/file/file.h"
#include "station/turvel/background_browse_dlg.h"
#include "station/turvel/navigation_dlg.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <filesystem>

namespace dcs::render {

namespace {

// A plant's pictures: name, level, title (the parent's file name).
void WritePlantPictures(const std::filesystem::path& folder)
{
    // The rows form a chain of four levels, for example 总貌图 (0), 锅炉 (1), 燃烧系统 (2) and 一次风 (3).
    // Rows of level 0 and 1 carry a single space instead of a parent. 孤立画面.grap names a parent
    // that no row has, so the folder also holds a picture whose parent is missing.
    const struct {
        const char* name;
        int level;
        const char* title;
    } pictures[] = {
        {"总貌图.grap", 0, " "},          {"锅炉.grap", 1, " "},         {"汽机.grap", 1, " "},
        {"电气.grap", 1, " "},            {"给水系统.grap", 2, "锅炉.grap"}, {"燃烧系统.grap", 2, "锅炉.grap"},
        {"一次风.grap", 3, "燃烧系统.grap"}, {"二次风.grap", 3, "燃烧系统.grap"}, {"凝结水.grap", 2, "汽机.grap"},
        {"孤立画面.grap", 2, "无此画面.grap"},
    };
    std::filesystem::create_directories(folder);
    for (const auto& p : pictures) {
        graphics::PictureHeader header;
        header.marker = 1;
        header.properties.level = p.level;
        header.properties.parentName = p.title;
        // The object list stays empty, because the scenes need only the level and parent name in
        // the header.
        writeFileAtomic(folder / p.name, graphics::StorePicture(header, {}));
    }
    // A file with another extension and a default header, so the folder holds more than .grap
    // pictures.
    writeFileAtomic(folder / "泵组.wnd", graphics::StorePicture({}, {}));
}

QImage NavigationMap()
{
    // Declared before the dialog, so the folder is deleted only after the dialog is gone.
    QTemporaryDir dir;
    const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "Graph";
    WritePlantPictures(folder);
    station::CNavigationDlg dialog;
    dialog.pictureFolder = folder;
    dialog.OnInitDialog();
    // 一次风.grap is a level-3 picture, and without MatchRecursive findItems would look at the
    // top-level items only.
    const auto found = dialog.Tree()->findItems("一次风.grap", Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty())
        dialog.Tree()->setCurrentItem(found.front());
    return framed(dialog);
}

QImage BackgroundBrowse()
{
    QTemporaryDir dir;
    const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "Graph";
    WritePlantPictures(folder);
    station::CBackgroundBrowseDlg dialog;
    dialog.pictureFolder = folder;
    dialog.OnInitDialog();
    // Rows count from 0, so this selects the third entry.
    dialog.List()->setCurrentRow(2);
    return framed(dialog);
}

} // namespace

std::vector<Scene> turvelNavigationScenes()
{
    return {
        {"turvel_navigation_map", NavigationMap},
        {"turvel_background_browse", BackgroundBrowse},
    };
}

} // namespace dcs::render
