// sample_pictures <program folder>: writes the sample project's picture folder (Project/Graph with
// main.grap, pop.wnd and tips.txt, and Project/tesklight.txt).
#include "platform/file/file.h"
#include "tools/sample_pictures/sample_pictures.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_pictures <program folder>\n");
        return 2;
    }
    try {
        dcs::tools::WriteSamplePictures(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sample_pictures: %s\n", e.what());
        return 1;
    }
    std::printf("sample_pictures: pictures written to %s/Project/Graph\n", argv[1]);
    return 0;
}
