// What the compiler and connector tests share: a temporary program folder, a message sink and a
// view hook that record what the compiler shows.
#pragma once

#include "diagram/compiler/compiler.h"
#include "diagram/compiler/diagram_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace dcs::diagram::test {

// Owns a randomly named folder for as long as it lives. The destructor deletes the whole tree, so
// whatever a test needs from it must be read before then.
struct TempProject {
    std::filesystem::path root;
    TempProject()
    {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("dcs_compile_" + std::to_string(rd()));
        std::filesystem::create_directories(root / "Project" / "Fbd");
    }
    ~TempProject() { std::filesystem::remove_all(root); }
    std::filesystem::path fbd(const std::string& name) const { return root / "Project" / "Fbd" / name; }
};

struct RecordingSink : Log {
    std::vector<Message> shown;
    void Show(const Message& m) override { shown.push_back(m); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto& m : shown)
            t.push_back(m.text);
        return t;
    }
};

// Stands in for the editor window: each request to show a block is kept as the block's
// `rectCount`, stored as `sequence`, with the page and title, in the order of the calls.
struct RecordingView : ICompileView {
    struct Shown {
        int sequence, page;
        std::string title;
    };
    std::vector<Shown> shown;
    void BringIntoView(const CQvObj& block, int page, const std::string& title) override
    {
        shown.push_back({block.rectCount, page, title});
    }
};

// Compiles with the test project as the program folder.
struct Compiler {
    // Declared before `options`, whose program folder the constructor takes from it. Sink and view
    // are not cleared between calls, so a second compile with the same object adds to what the
    // first one recorded.
    TempProject project;
    RecordingSink sink;
    RecordingView view;
    CompileOptions options;
    Compiler() { options.programFolder = project.root; }
    CompileResult operator()(CDovoDoc& doc) { return Compile(doc, options, sink, &view); }
    bool wroteFiles(int station) const
    {
        // Either file is enough for true; false therefore proves that neither was written for the
        // station.
        return std::filesystem::exists(project.fbd("ps_" + std::to_string(station) + ".fbd")) ||
               std::filesystem::exists(project.fbd("graph_" + std::to_string(station) + ".fbd"));
    }
};

} // namespace dcs::diagram::test
