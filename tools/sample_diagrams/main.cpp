// sample_diagrams <program folder>: writes and compiles the sample project's diagrams.
#include "tools/sample_diagrams/sample_diagrams.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: sample_diagrams <program folder>\n";
        return 2;
    }
    try {
        return dcs::tools::WriteSampleDiagrams(argv[1]) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "sample_diagrams: " << e.what() << "\n";
        return 1;
    }
}
