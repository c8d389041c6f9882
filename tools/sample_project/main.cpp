// sample_project <program folder>: writes the sample project into the program folder - point
// database, station databases, both diagrams compiled, pictures and picture library, controller
// addresses, users, history definitions, Nexlo's export template, the report program's template and
// ready report, and Gateway's exchange lists.
#include "sample_plant/project/sample_project.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: sample_project <program folder>\n";
        return 2;
    }
    try {
        return dcs::sample::WriteSampleProject(argv[1]) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "sample_project: " << e.what() << "\n";
        return 1;
    }
}
