// TabuloHelp, the report program's help viewer.
//
//   TabuloHelp
//
// Runs hidden; the registered message "GetHTMLHelp" (broadcast by the report program, the topic in
// lParam) opens that topic's page of "TabuloHelp.chm/" beside the executable in its help window. A
// second start leaves the running copy hidden and ends. SIGTERM, SIGINT or SIGHUP end it.
#include "reports/help_viewers/app/help_viewer_main.h"
#include "reports/help_viewers/app/help_viewer_texts.h"
#include "reports/help_viewers/app/tabulo_help_frame.h"

int main(int argc, char** argv)
{
    using namespace dcs::help_viewers;
    return RunHelpViewer<tabulo_help::CTabuloHelpApp>(argc, argv, std::string(kTabuloHelpApp));
}
