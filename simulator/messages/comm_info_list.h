// The lines of the communication message list (dialog "通信信息显示"): what the main thread does
// with the lines handed to it, and the showing and hiding of the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace dcs::simulator {

class CommInfoList {
public:
    static constexpr std::size_t kMaxLines = 500;
    static constexpr const char* kCaption = "通信信息显示";
    static constexpr const char* kToggleCommandText = "显示\\隐藏通信信息";
    static constexpr int kToggleCommand = 32795;

    // The handler of the lines that came since its last call, oldest first (each line's text as
    // it was when it was posted): the dialog is created and shown when it does not exist yet; a
    // hidden dialog drops the lines; they are appended, the oldest going so that 500 stay, and
    // the last is selected. No lines: nothing happens.
    void OnCommMessages(const std::vector<std::string>& lines);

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
