// Parameter groups that two control block kinds share: the fifteen station parameters of the
// analog manual/auto stations and the nine drive parameters of the device drives, each with its
// one stored and written order.
#pragma once

#include "platform/archive/archive.h"

#include <cstdint>

namespace dcs::diagram {

// The analog manual/auto stations (CControlAnms, CControlAnmsEx): ten doubles and five words.
struct StationParams {
    double outputGain = 1.0;    // "输出增益"
    double outputBias = 0.0;    // "输出偏置"
    double outputHigh = 100.0;  // "输出上限"
    double outputLow = 0.0;     // "输出下限"
    double setpointHigh = 100.0; // "设定值上限"
    double setpointLow = 0.0;   // "设定值下限"
    std::int32_t outputReverse = 0; // "输出反向": 0 "0%-100%", 1 "100%-0%"
    std::int32_t initMode = 0;      // "初始化方式": 0 "手动", 1 "自动"
    std::int32_t manualInhibit = 0; // "手动禁止": 0 "允许手动", 1 "只能自动"
    double switchRate = 0.0;        // "切换变化率"
    std::int32_t workMode = 0;      // "工作方式": 0 "NORMAL", 1 "ELECTRIC"
    double deadBand = 0.0;          // "死区"
    std::int32_t electricMode = 1;  // "ELECTRIC输出方式": 0 "长信号", 1 "脉冲"
    double highWidth = 1.0;         // "高电平宽度"
    double lowWidth = 1.0;          // "低电平宽度"

    // 100 bytes, in this order, in every record of the stations.
    void Exchange(CArchive& ar)
    {
        ar.ExchangeAll(outputGain, outputBias, outputHigh, outputLow, setpointHigh, setpointLow, outputReverse,
                       initMode, manualInhibit, switchRate, workMode, deadBand, electricMode, highWidth, lowWidth);
    }
    friend bool operator==(const StationParams&, const StationParams&) = default;
};

// The device drives (CControlDevice, CControlDeviceEx): nine int32, stored as chosen or typed.
struct DriveParams {
    std::int32_t OutM = 0;  // output command mode 0..11
    std::int32_t SetT = 0;  // command pulse length, seconds
    std::int32_t ResT = 0;  // pause between pulses, seconds
    std::int32_t Mod0 = 0;  // default mode: 0 manual, 1 automatic
    std::int32_t STP = 0;   // stop command handling 0..5
    std::int32_t MP = 0;    // manual commands: 0, 1, 2 (other)
    std::int32_t FLB = 0;   // 0 any signal locks the commands, 1 none does
    std::int32_t Tout = 0;  // trip: 0..2
    std::int32_t Tover = 0; // operation time before OpFL, seconds

    void Exchange(CArchive& ar) { ar.ExchangeAll(OutM, SetT, ResT, Mod0, STP, MP, FLB, Tout, Tover); }
    friend bool operator==(const DriveParams&, const DriveParams&) = default;
};

} // namespace dcs::diagram
