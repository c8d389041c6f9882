// The left clicks of a PelmonB picture view and of its menu view on the picture's buttons and hot
// spots: which objects are hit and in which order, the pressed and raised faces, the command code
// box of every press, the alarm program's signals and the acknowledgement, the picture switch, the
// program start and the pop-up action windows; every command and keypad value goes over the
// window's command road.
//
// The view walks its objects head to tail, every hit test on the device rectangle refreshed for
// the mapping shown now (a rectangle kept from before a zoom or a resize would hit the wrong place). A press acts on every hit button in list order (a hit
// hot spot acts and ends the walk); a release acts on the first hit button or hot spot only. While
// a box or dialog of the view is open, timer 3 does not repeat the held press.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/log/log.h"
#include "station/pelmonb/clicks/click_targets.h"
#include "station/pelmonb/commands/pelmon_commands.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace dcs::station::pelmonb {

class CQVButton;

inline constexpr const char* kAcknowledgeAllText = "报警确认";

// What the rules ask of the view and the program around it.
class ViewClickHost {
public:
    virtual ~ViewClickHost() = default;
    // Slot 5 and the conversion into the view's device pixels (the device rectangle follows the zoom).
    virtual void RefreshDeviceRect(graphics::CDraw& object) = 0;
    virtual void Invalidate(const CRect& device) = 0;
    // "AlarmManu" (0, kAlarmSilence or kAlarmAcknowledge) to the alarm program when it runs.
    virtual void SignalAlarmProgram(std::int64_t what) = 0;
    // Every alarm of the point lists acknowledged and the blinking objects repainted.
    virtual void AcknowledgeAllPoints() = 0;
    // The menu view's acknowledgement: "报警确认" to every picture view in turn.
    virtual void AcknowledgeInEveryView() = 0;
    // The menu view's picture button: the picture in the last-focused picture window.
    virtual void ShowInLastFocusedView(const std::string& pictureName) = 0;
    // The picture switch of this view; false when the file cannot be opened.
    virtual bool SwitchPicture(const std::filesystem::path& file, const std::string& title) = 0;
    virtual int PopupCount() const = 0;
    // Creates, lists and shows a pop-up action window; false when none was made.
    virtual bool OpenPopup(const PopupOpening& opening) = 0;
    virtual void StartProgram(const ProgramRequest& request) = 0;
    // The text other programs read in "GraphName".
    virtual void WriteGraphName(const std::string& text) = 0;
};

struct ViewClickPlaces {
    std::filesystem::path pictureFolder;
    std::filesystem::path programFolder;
    bool menuView = false;
};

class ViewClicks {
public:
    ViewClicks(PelmonCommands& commands, ViewClickHost& host, ViewClickPlaces places, Log& log);

    void Press(const graphics::DrawObjectList& objects, int x, int y);
    // Timer 3: the whole press again at the stored point, unless a box of the view is open (the
    // held command itself is repeated by the road, which counts the repeats for its ramp).
    void Repeat(const graphics::DrawObjectList& objects, int x, int y);
    void Release(const graphics::DrawObjectList& objects, int x, int y);
    void DoubleClick(const graphics::DrawObjectList& objects, int x, int y);

    // Window B for a button or hot spot of action 1 whose window is not open, unless ten are open
    // ("同时显示的对话框请不要多于10个!"); its window-opened flag is set when the window was made.
    void OpenObjectWindow(graphics::CDraw& object);
    // The picture switch of a button or hot spot of action 0 ("非图形文件，请检察" for a name
    // not ending in "grap"; nothing for a file that cannot be opened).
    void SwitchPicture(const std::string& pictureName);

    void SetPlaces(ViewClickPlaces places) { m_places = std::move(places); }
    const ViewClickPlaces& Places() const { return m_places; }

private:
    // The object as a button whose refreshed device rectangle holds (x, y), or null.
    CQVButton* HitButton(graphics::CDraw& object, int x, int y);
    void MenuPress(const graphics::DrawObjectList& objects, int x, int y);
    void MenuRelease(const graphics::DrawObjectList& objects, int x, int y);
    void PicturePress(const graphics::DrawObjectList& objects, int x, int y, bool repeat);
    void Acknowledge();

    PelmonCommands& m_commands;
    ViewClickHost& m_host;
    ViewClickPlaces m_places;
    Log& m_log;
};

} // namespace dcs::station::pelmonb
