// The document's commands that go through windows: the station switch (the new-document command),
// saving, rereading the station's diagram file and saving for another station. They ask and tell
// through the program's log and keep the frame's title and view up to date.
#pragma once

#include "platform/bytes/bytes.h"

#include <filesystem>
#include <optional>

namespace dcs::diagram {

class CDovoApp;
class OnlineCommands;

class DocumentCommands {
public:
    explicit DocumentCommands(CDovoApp& app);

    // The station switch; true when the document was reset to an empty diagram, false otherwise
    // (opened from the chosen station's file, or the switch ended). Debugging on at its start is
    // stopped for the station shown before the choice; the station shown at its end is debugged
    // (its pages asked for, the timer running) when its flag is on.
    bool OnNewDocument();
    // Writes the diagram file; false (message shown, nothing changed) when it cannot be written.
    bool Save();
    // The diagram holds changes that can be saved: it is changed, and not opened read-only (its
    // file is another instance's to write).
    bool HasChangesToSave() const;
    // The save command is enabled: changes to save and the user's editing rights.
    bool SaveEnabled() const;
    // Reads the station's diagram file again (the changed flag keeps its value).
    void Open();
    void SaveForOtherStation();

    // The diagram file of a station exists in "\Project\Fbd" (found without regard to case).
    static bool DiagramExists(int station);
    // "\Project\Fbd" is there.
    static bool FolderExists();
    // The bytes of a station's diagram file, checked to load; nothing (message shown) when the file
    // cannot be read or is damaged.
    std::optional<Bytes> ReadDiagram(int station);
    // Loads checked bytes into the document and shows them.
    void LoadDiagram(const Bytes& data, int station);
    // The empty diagram of the current station: page 1 without a description; title-block texts
    // stay.
    void ResetToEmpty();
    // Empties the document as the window shows it: the station title in the frame, the view's
    // selection emptied and its modeless windows (page list, find, statistics) closed, then every
    // object deleted.
    void DeleteContents();
    // The station title in the frame and the view shown anew.
    void ShowStation();

private:
    // The view's online functions (none before the frame has its view).
    OnlineCommands* Online();

    CDovoApp& m_app;
};

} // namespace dcs::diagram
