// Vorbel, the help viewer of the database program.
//
//   Vorbel
//
// Runs hidden without a task-bar entry; whenever it is activated (a second start activates the
// running copy and ends) it opens the page of "KR7700系统数据库组态软件帮助/" in the program folder
// that the registry value "HelpID" (software\Local KR7700 DCS\DateBase\Initialization\) names.
// SIGTERM, SIGINT or SIGHUP end it.
#include "reports/help_viewers/app/help_viewer_main.h"
#include "reports/help_viewers/app/help_viewer_texts.h"
#include "reports/help_viewers/app/vorbel_frame.h"

int main(int argc, char** argv)
{
    using namespace dcs::help_viewers;
    return RunHelpViewer<vorbel::CVorbelApp>(argc, argv, std::string(kVorbelApp));
}
