/*
 * Holds a constant table with one row per block kind and answers lookups by type code from it. A
 * lookup goes from the code through an index of pointers, built from the table on first use, to
 * the matching row; the length query takes the same path and then reads one field of the row. The
 * table and its index are the only state, and neither changes once built, so lookups need no
 * set-up call and can come in any order.
 */
#include "runfile/run_record_table.h"

#include <array>

namespace dcs::runfile {

namespace {

// Layout strings: one letter per field after the common head ('d' float64, 'i' int32).

#define K(code, name, ai, di, ao, dout, len, layout) \
    RunRecordKind{code, name, ai, di, ao, dout, len, layout}

// A row's length is the 192-byte head plus 8 bytes per 'd' and 4 per 'i', with no padding: STEP
// "iddd" gives 192 + 4 + 3 * 8 = 220, and PCM "id" gives 204 although its double then starts at
// byte 196. Change layout and length together. Adjacent string pieces join into one layout, so the
// breaks only group fields. The array takes its size from the number of rows, which works because
// each row is spelled as a RunRecordKind. Codes must be unique and lie in 0 to 119, since each one
// is used unchecked as a subscript when the index is built.
const std::array kKinds = {
    K(0, "STEP", 0, 1, 1, 0, 220, "iddd"),
    K(1, "RAMP", 0, 1, 1, 0, 220, "iddd"),
    K(2, "SINSIG", 0, 1, 1, 0, 228, "idddd"),
    K(3, "SQUEWAVE", 0, 1, 1, 0, 220, "iddd"),
    K(4, "HACKLE", 0, 1, 1, 0, 220, "iddd"),
    K(5, "REFRACT", 0, 1, 1, 0, 356, "idddddddddddddddddddd"),
    K(6, "RECT", 0, 1, 1, 0, 356, "idddddddddddddddddddd"),
    K(7, "RANDOM", 0, 1, 1, 0, 212, "idd"),
    K(8, "ADD", 4, 0, 1, 0, 256, "dddddddd"),
    K(9, "SUB", 2, 0, 1, 0, 224, "dddd"),
    K(10, "MULT", 2, 0, 1, 0, 232, "ddddd"),
    K(11, "DIV", 2, 0, 1, 0, 232, "ddddd"),
    K(12, "SQRT", 1, 0, 1, 0, 224, "dddd"),
    K(13, "ABS", 1, 0, 1, 0, 216, "ddd"),
    K(14, "EXP", 1, 0, 1, 0, 224, "dddd"),
    K(15, "POWER", 1, 0, 1, 0, 224, "dddd"),
    K(16, "NL", 1, 0, 1, 0, 224, "dddd"),
    K(17, "SIN", 1, 0, 1, 0, 220, "didd"),
    K(18, "ASIN", 1, 0, 1, 0, 220, "didd"),
    K(19, "MATHS", 1, 0, 1, 0, 248, "ddddddd"),
    K(20, "ANIN", 0, 0, 1, 0, 200, "ii"),
    K(21, "ANOP", 1, 0, 0, 0, 204, "di"),
    K(22, "DGIN", 0, 0, 0, 1, 196, "i"),
    K(23, "DGOP", 0, 1, 0, 0, 200, "ii"),
    K(24, "IOAM", 1, 0, 0, 0, 204, "di"),
    K(25, "IODM", 0, 1, 0, 0, 200, "ii"),
    K(26, "IOTM", 1, 0, 0, 0, 204, "di"),
    K(27, "NETAI", 0, 0, 1, 0, 200, "ii"),
    K(28, "NETAO", 1, 0, 0, 0, 200, "d"),
    K(29, "NETDI", 0, 0, 0, 1, 200, "ii"),
    K(30, "NETDO", 0, 1, 0, 0, 196, "i"),
    // Page connectors: the common head with the input constants only.
    K(31, "PAGEAI", 0, 0, 1, 0, 192, ""),
    K(32, "PAGEAO", 1, 0, 0, 0, 200, "d"),
    K(33, "PAGEDI", 0, 0, 0, 1, 192, ""),
    K(34, "PAGEDO", 0, 1, 0, 0, 196, "i"),
    K(35, "AND", 0, 4, 0, 1, 208, "iiii"),
    K(36, "OR", 0, 4, 0, 1, 208, "iiii"),
    K(37, "NOT", 0, 1, 0, 1, 196, "i"),
    K(38, "XOR", 0, 2, 0, 1, 200, "ii"),
    K(39, "SIGN", 1, 0, 0, 1, 200, "d"),
    K(40, "RSTRIG", 0, 2, 0, 1, 200, "ii"),
    K(41, "DTRIG", 0, 4, 0, 1, 212, "iiiii"),
    K(42, "COUNT", 0, 2, 1, 1, 212, "iiiii"),
    K(43, "COMP", 2, 0, 0, 1, 220, "ddid"),
    K(44, "ALM", 2, 0, 0, 1, 232, "ddddd"),
    K(45, "INSEL", 2, 1, 1, 0, 228, "ddidd"),
    K(46, "OPSEL", 1, 1, 2, 0, 212, "did"),
    K(47, "DISEL", 0, 3, 0, 1, 204, "iii"),
    K(48, "DOSEL", 0, 2, 0, 2, 200, "ii"),
    K(49, "MED", 3, 0, 1, 0, 216, "ddd"),
    K(50, "MAX", 4, 0, 1, 0, 224, "dddd"),
    K(51, "MIN", 4, 0, 1, 0, 224, "dddd"),
    K(52, "HIALM", 2, 0, 1, 1, 208, "dd"),
    K(53, "LOWSEL", 2, 0, 1, 1, 208, "dd"),
    K(54, "DG2OF3", 0, 3, 0, 1, 204, "iii"),
    K(55, "PID", 8, 1, 1, 1, 396, "ddddddddi" "dddddddddddddd" "iiiiii"),
    K(56, "ANMS", 4, 4, 2, 3, 356, "ddddiiii" "dddddd" "iii" "d" "i" "d" "i" "dd" "iiii"),
    K(57, "DGMS", 0, 2, 0, 2, 224, "iiiiiiii"),
    K(58, "SETPOINT", 0, 1, 1, 0, 208, "idi"),
    K(59, "DSETPOINT", 0, 1, 0, 1, 204, "iii"),
    K(60, "LEADLEG", 1, 0, 1, 0, 216, "ddd"),
    K(61, "STEPCTL", 2, 14, 3, 11, 332, "dd" "iiiiiiiiiiiiii" "i" "iiiiiiii" "iiiiiiii"),
    K(62, "BALANCE", 9, 8, 1, 1, 316, "ddddddddd" "iiiiiiii" "ddi"),
    K(63, "TRANS2", 2, 0, 1, 2, 240, "ddiiddd"),
    K(64, "TRANS3", 3, 0, 1, 2, 248, "dddiiddd"),
    K(65, "TIMEMATH", 2, 0, 1, 0, 212, "ddi"),
    K(66, "TIMECOND", 1, 0, 0, 1, 232, "diiiiiiii"),
    K(67, "TIMER", 0, 2, 1, 1, 208, "iiii"),
    K(68, "CYCLETIMER", 0, 1, 0, 1, 216, "iiiiii"),
    K(69, "TOTAL", 1, 1, 2, 0, 224, "diddi"),
    K(70, "DELAYON", 0, 1, 0, 1, 204, "id"),
    K(71, "DELAYOFF", 0, 1, 0, 1, 204, "id"),
    K(72, "PCM", 0, 1, 0, 1, 204, "id"),
    K(73, "PULSE", 0, 1, 0, 1, 204, "id"),
    K(74, "CONST", 1, 0, 1, 0, 208, "dd"),
    K(75, "DELAY", 1, 0, 1, 0, 216, "ddd"),
    K(76, "INTEG", 1, 0, 1, 0, 216, "ddd"),
    K(77, "DIFF", 1, 0, 1, 0, 224, "dddd"),
    K(78, "CTF1", 1, 0, 1, 0, 876,
      "dd" "dddddddddddddddddddddddddddddddddddddddd" "ddi" "idddddddddddddddddddd" "idddddddddddddddddddd"),
    K(79, "CTF2", 1, 0, 1, 0, 228, "dddid"),
    K(80, "DTF", 1, 0, 1, 0, 888,
      "dddiidd" "dddddddddddddddddddddddddddddddddddddddd" "idddddddddddddddddddd" "idddddddddddddddddddd"),
    K(81, "DGSUM", 0, 4, 1, 0, 240, "iiiidddd"),
    K(82, "RANGE", 3, 0, 1, 0, 216, "ddd"),
    K(83, "RANGEALM", 1, 0, 0, 1, 224, "dddd"),
    K(84, "RATIO", 3, 0, 1, 0, 216, "ddd"),
    K(85, "RATIOALM", 1, 0, 0, 1, 224, "dddd"),
    K(86, "DEAD", 1, 0, 1, 0, 224, "dddd"),
    K(87, "SWITCH", 1, 0, 1, 0, 224, "dddd"),
    K(88, "GEARBL", 1, 0, 1, 0, 216, "ddd"),
    K(89, "HYLOOP", 1, 0, 1, 0, 224, "dddd"),
    K(90, "MAGAMP", 1, 0, 1, 0, 224, "dddd"),
    K(91, "LINE", 1, 0, 1, 0, 360, "d" "dddddddddddddddddddd"),
    K(92, "SNC", 3, 1, 1, 1, 300, "dddi" "ddd" "ddddd" "iiii"),
    K(93, "DEVICE", 0, 13, 0, 9, 356,
      "iiiiiiiiiiiii" "iiiiiiiii" "iiiiiiiiiiiiiiiiiii"),
    K(94, "EDEVICE", 0, 12, 0, 9, 384,
      "iiiiiiiiiiii" "ddiidiiidd" "iiiiiiiiiiiiiiiiiiiii"),
    K(95, "LDI", 0, 0, 0, 1, 204, "iii"),
    K(96, "LDO", 0, 1, 0, 0, 196, "i"),
    K(97, "DFQC", 1, 0, 0, 1, 200, "d"),
    K(98, "IB2", 6, 2, 2, 0, 248, "ddddddii"),
    K(99, "PIDEX", 9, 3, 1, 1, 380, "ddddddddd" "iii" "dddddddddddd" "ii"),
    K(100, "ANMSEX", 5, 5, 2, 3, 352, "dddddiiiii" "dddddd" "iii" "d" "i" "d" "i" "dd"),
    K(101, "TIMEREX", 1, 2, 1, 1, 216, "diiii"),
    K(102, "RETURNAI", 0, 0, 1, 0, 204, "iii"),
    K(103, "RETURNAO", 1, 0, 0, 0, 200, "d"),
    K(104, "SYSTIME", 0, 0, 6, 0, 192, ""),
    K(105, "SYSTIMESEC", 0, 0, 1, 0, 192, ""),
    K(106, "DEVICEEX", 0, 22, 0, 9, 440,
      "iiiiiiiiiiiiiiiiiiiiii" "iiiiiiiii" "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
};

#undef K

// Turns a type code into a direct subscript, so that finding a row needs no search and the order
// of the rows in the table does not matter. Were two rows to share a code, the later one would
// win.
const std::array<const RunRecordKind*, kTypeCodeCount>& kindIndex()
{
    // Built once, on the first call; the language makes concurrent first callers wait until the
    // initialisation is done.
    static const auto index = [] {
        std::array<const RunRecordKind*, kTypeCodeCount> idx{};
        for (const auto& k : kKinds)
            idx[static_cast<std::size_t>(k.typeCode)] = &k;
        // Slots that no row claimed are still null from the value initialisation, here codes 107
        // to 119.
        return idx;
    }();
    // The reference stays valid after the call because the index is static; its entries point into
    // the table itself, not into copies.
    return index;
}

} // namespace

// The caller gets a pointer to a shared, constant row with static storage: it must not be freed,
// and it can be kept and compared by address.
const RunRecordKind* findKind(std::int32_t typeCode)
{
    // The check must come before the cast below, which would turn -1 into a huge subscript; 120 is
    // the first code rejected at the upper end.
    if (typeCode < 0 || typeCode >= kTypeCodeCount)
        return nullptr;
    // A code can be in range and still have no row: 107 passes the check above and yields null
    // here.
    return kindIndex()[static_cast<std::size_t>(typeCode)];
}

// Leaves the range check and the gaps to findKind, so both functions accept exactly the same
// codes.
std::optional<std::int32_t> recordLength(std::int32_t typeCode)
{
    // The value counts the head but not the type code in front of it: code 0 gives 220, so its
    // entry takes 224 bytes in the run file.
    if (const RunRecordKind* k = findKind(typeCode))
        return k->recordLength;
    // Reached for codes out of range and for codes without a row alike; an empty result keeps them
    // apart from a real length, which is at least 192.
    return std::nullopt;
}

} // namespace dcs::runfile
