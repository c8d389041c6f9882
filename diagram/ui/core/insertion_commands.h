// The block insertion commands: each command of the palettes (and the text command of the main
// tool bar) selects the drawing tool of one shape; choosing it again returns to the selection
// tool. Its button shows pressed exactly while its shape is the current one.
#pragma once

#include <string_view>

namespace dcs::diagram {

struct InsertionCommand {
    int id;
    int shape;
    std::string_view text; // status bar prompt, a line break, the tool tip
};

// The shape a command selects; 0 when the command is no insertion command.
int ShapeOfCommand(int id);
const InsertionCommand* FindInsertionCommand(int id);
// The status bar prompt of an insertion command (the text before the line break); empty for other
// commands.
std::string_view PromptOf(int id);
// The command handler: the shape becomes current, or the selection tool when it already was.
int ToggledShape(int current, int shape);

} // namespace dcs::diagram
