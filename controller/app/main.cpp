// The controller process of one process station: "test  <station>".
#include "controller/log.h"
#include "controller/settings.h"
#include "controller/startup.h"
#include "platform/paths.h"

#include <iostream>

int main(int argc, char** argv)
{
    dcs::controller::Log log;
    const std::string commandLine = dcs::controller::commandLineText(argc, argv);
    return dcs::controller::runStartup(dcs::programFolder(), commandLine, log, std::cout);
}
