// A program folder PelmonB starts in.
#include "station/pelmonb/app/testing/pelmonb_program_folder.h"

#include "graphics/model/picture_file.h"
#include "platform/file/file.h"
#include "platform/text/text.h"

namespace dcs::station::pelmonb::test {

void WriteProgramFolder(const std::filesystem::path& home)
{
    const std::filesystem::path graph = home / "Project" / "Graph";
    // Makes the whole chain, home and "Project" included, so the layout file below has a folder to
    // go into.
    std::filesystem::create_directories(graph);
    for (const char* name : {"start.grap", "b.grap"}) {
        graphics::PictureHeader header;
        header.marker = 1;
        writeFileAtomic(graph / name, graphics::StorePicture(header, {}));
    }
    // Picture names count only after a marker line such as "Total=", so they come last. The menu
    // row ends at 700 + 100 = 800, the picture height.
    writeFileAtomic(home / "Project" / "InitShow.txt",
                    utf8ToGbk("RANGE1=0,0,1000,800\r\nRANGE2=0,0,1000,100\r\nTotal=6\r\n辅助菜单坐标=0,700\r\n"
                              "start.grap\r\nb.grap\r\nEND\r\n"));
}

} // namespace dcs::station::pelmonb::test
