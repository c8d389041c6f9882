// The left and right clicks of a PelmonB picture view and of its menu view on the picture's
// buttons and hot spots, data and switch objects: which objects are hit and in which order, the
// pressed and raised faces, the command code box of every press, the alarm program's signals and
// the acknowledgement, the picture switch, the program start, the pop-up action windows and the
// point information; every command and keypad value goes over the window's command road.
//
// The view walks its objects head to tail. A press acts on every hit button in list order (a hit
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
    // Creates, lists and shows a pop-up action window.
    virtual void OpenPopup(const PopupOpening& opening) = 0;
    virtual void StartProgram(const ProgramRequest& request) = 0;
    // The text other programs read in "GraphName".
    virtual void WriteGraphName(const std::string& text) = 0;
    // The point information of a data or switch object, run modally; true when closed with OK.
    virtual bool ShowPointInfo(graphics::CDraw& object) = 0;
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
    // Timer 3 and the start of a release.
    void StopRepeat() { m_commands.ReleaseStarted(); }
    void Release(const graphics::DrawObjectList& objects, int x, int y);
    void DoubleClick(const graphics::DrawObjectList& objects, int x, int y);
    void RightClick(const graphics::DrawObjectList& objects, int x, int y);
    // Timer 3: the whole press again at the stored point, unless a box of the view is open.
    void OnRepeatTimer(const graphics::DrawObjectList& objects);

    // Opens a pop-up action window for an object (a kind-1 button or hot spot, or a conditional
    // pop-up) unless ten are open ("同时显示的对话框请不要多于10个!"); false when refused.
    bool OpenPopupFor(const std::string& windowName, const CRect& rect, int tag);

    void SetPlaces(ViewClickPlaces places) { m_places = std::move(places); }
    const ViewClickPlaces& Places() const { return m_places; }

private:
    void MenuPress(const graphics::DrawObjectList& objects, int x, int y);
    void MenuRelease(const graphics::DrawObjectList& objects, int x, int y);
    void PicturePress(const graphics::DrawObjectList& objects, int x, int y, bool repeat);
    void SwitchPicture(const std::string& pictureName);
    void Acknowledge();

    PelmonCommands& m_commands;
    ViewClickHost& m_host;
    ViewClickPlaces m_places;
    Log& m_log;
    CPoint m_storedPoint;
};

} // namespace dcs::station::pelmonb
