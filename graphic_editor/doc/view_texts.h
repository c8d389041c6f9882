// The texts of the editing view's remaining commands: the pop-up menu, the picture properties and
// prompt text dialogs, the faceplate sheet, saving and reading pictures, and the autosave.
#pragma once

namespace dcs::graphics {

inline constexpr const char* kPopupMenuTitle = "弹出菜单";
inline constexpr const char* kPictureSetTitle = "设置：";
inline constexpr const char* kNoWorkingFolder = "没有设置工作路径，请检察";
inline constexpr const char* kTooltipTitle = "提示框设置";
inline constexpr const char* kTooltipLabel = "请输入提示信息：";
inline constexpr const char* kSaveObjectsTitle = "保存图元";
inline constexpr const char* kReadObjectsTitle = "读入图元";
inline constexpr const char* kObjectsFilter =
    "KR7700底图文件(*.grap)|*.grap|KR7700窗口文件(*.wnd)|*.wnd|All Files(*.*)|*.*||";
inline constexpr const char* kBaseMapOpenFailed = "打开导航图文件错误，返回!";
inline constexpr const char* kAutosaveFileName = "KR7700.grap";
// Told once in the status line while the autosave keeps failing.
inline constexpr const char* kAutosaveFailed = "自动保存失败：%s";

} // namespace dcs::graphics
