// The lines of the communication message list (dialog "通信信息显示"): what the main thread does
// with each posted slot, and the showing and hiding of the list.
#pragma once

#include "simulator/messages/comm_message_ring.h"

#include <cstdint>
#include <deque>
#include <string>

namespace dcs::simulator {

class CommInfoList {
public:
    static constexpr std::size_t kMaxLines = 500;
    static constexpr const char* kCaption = "通信信息显示";
    static constexpr const char* kToggleCommandText = "显示\\隐藏通信信息";
    static constexpr int kToggleCommand = 32795;

    // The handler of a posted slot index: an index outside the ring is ignored; the dialog is
    // created and shown when it does not exist yet; a hidden dialog drops the line; the oldest
    // line goes when the list is full; the new line is appended and selected.
    void OnCommMessage(int slot, const CommMessageRing& ring);

    // The show/hide command: shows the list when it is hidden and hides it when it is shown.
    // Enabled only while the exchange runs.
    void OnToggleCommand();
    static bool toggleCommandEnabled(bool exchangeRunning) { return exchangeRunning; }
    // Closing the dialog hides it, whether the exchange runs or not.
    void OnClose() { m_visible = false; }
    // Every start of the exchange shows the list.
    void ShowAtExchangeStart();

    bool exists() const { return m_exists; }
    bool visible() const { return m_visible; }
    const std::deque<std::string>& lines() const { return m_lines; }
    // The selected line (the last appended), or -1.
    int selected() const { return m_selected; }
    // The lines appended since the list was made (a window showing the list appends what came
    // since it last looked).
    std::uint64_t appended() const { return m_appended; }

private:
    bool m_exists = false;
    bool m_visible = false;
    std::deque<std::string> m_lines;
    int m_selected = -1;
    std::uint64_t m_appended = 0;
};

} // namespace dcs::simulator
