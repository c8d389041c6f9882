// A stand-in program for the software-switch test: writes its argv, one argument a line, to
// "<its own path>.argv" and ends.
#include <fstream>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 1;
    std::ofstream out(std::string(self, static_cast<std::size_t>(n)) + ".argv");
    for (int i = 0; i < argc; ++i)
        out << argv[i] << '\n';
    return 0;
}
