// The records of the project's point database: process stations, engineering and operator
// stations, I/O cards and the nine point kinds. Each record stores its fields in the order in which
// they are declared here; `forEachField` visits them in that order with their stored names, and
// `Serialize` is that visit over an archive. Constructors give every field its default.
#pragma once

#include "platform/archive/archive.h"

#include <cstdint>
#include <string>

namespace dcs {

// 2000-01-01 01:01:00 local time, the default of the time fields.
CTime defaultPointTime();

// Visits the stored fields of a record and exchanges each with the archive.
template <class Record>
void exchangeFields(Record& r, CArchive& ar)
{
    // The names are not passed on, so the archive tells the values apart by order and type alone;
    // inserting, dropping or reordering a visited field makes existing files read wrongly from
    // that field on. Taking the field by reference lets one visit serve both directions, filling
    // the record on loading and storing it on saving.
    r.forEachField([&ar](const char*, auto& field) { ar.Exchange(field); });
}

// Process station (first list).
class CNodeProp : public CObject {
    DCS_DECLARE_SERIAL(CNodeProp)
public:
    // Here *this has the type of the class that defines the function, so the template calls that
    // class's forEachField. That is why each record class repeats this line instead of inheriting
    // it from a common base.
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    // Not const, because the visitor must be able to write the fields when loading. The order that
    // counts for the file is the one in this body: a member that is declared but not visited here
    // is never stored and keeps its default after a load.
    template <class F>
    void forEachField(F&& f)
    {
        f("m_station", m_station);
        f("m_word1", m_word1);
        f("m_address", m_address);
        f("m_word2", m_word2);
        f("m_word3", m_word3);
        f("m_text", m_text);
        f("m_word4", m_word4);
        f("m_word5", m_word5);
    }

    // PointDatabase::findStation searches by this number and returns the first match, so a second
    // record with the same number is stored but not found. Two records left at the default both
    // say station 1.
    std::int32_t m_station = 1;
    std::int32_t m_word1 = 2;
    // The default is the same text as in COSNodeProp, so records whose address was not set cannot
    // be told apart by it.
    std::string m_address = "192.168.1.1";
    std::int32_t m_word2 = 10;
    std::int32_t m_word3 = 20;
    std::string m_text;
    std::int32_t m_word4 = 0;
    std::int32_t m_word5 = 0;
};

// Engineering (kind 0) or operator (kind 1) station (second list).
class COSNodeProp : public CObject {
    DCS_DECLARE_SERIAL(COSNodeProp)
public:
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        f("m_number", m_number);
        f("m_stationKind", m_stationKind);
        f("m_address", m_address);
        f("m_word1", m_word1);
        f("m_text", m_text);
    }

    std::int32_t m_number = 1;
    // A fresh record is an engineering station; an operator station needs this set to 1.
    std::int32_t m_stationKind = 0;
    std::string m_address = "192.168.1.1";
    std::int32_t m_word1 = 10;
    std::string m_text;
};

// I/O card of a process station (third list). m_cardKind: 1 AI, 2 RT, 3 TC, 4 AO, 5 DI, 6 DO.
class CCardProp : public CObject {
    DCS_DECLARE_SERIAL(CCardProp)
public:
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        // The card number comes before the station here, while the point records that have both
        // store the station first. Both are int32, so swapping them would compile and still read
        // the file to its end, with the two numbers exchanged.
        f("m_cardNumber", m_cardNumber);
        f("m_station", m_station);
        f("m_cardKind", m_cardKind);
        f("m_word1", m_word1);
        f("m_word2", m_word2);
        f("m_text", m_text);
        f("m_word3", m_word3);
    }

    // A fresh card is card 4 of station 1, but a fresh analog input names card 0 of station 0. The
    // defaults do not fit together, so code that creates a point for a card has to set both
    // numbers on the point.
    std::int32_t m_cardNumber = 4;
    std::int32_t m_station = 1;
    // The codes follow the order of the I/O point lists in the file: code plus 3 gives the list's
    // position. Code 5 (DI), for example, belongs to the eighth list. The calculated and time
    // values have no card and so no code.
    std::int32_t m_cardKind = 1;
    std::int32_t m_word1 = 1;
    std::int32_t m_word2 = 0;
    std::string m_text;
    std::int32_t m_word3 = 0;
};

// The 36 stored fields shared by the analog inputs CDataAI, CDataRT and CDataTC.
struct AnalogInputFields {
    // Takes the two defaults that differ between the three classes. There is no default
    // constructor, so each derived class has to choose them. The texts are copied into strings, so
    // the pointers need to last only for the call, but they must not be null.
    AnalogInputFields(const char* tag, const char* unit) : m_tag(tag), m_unit(unit) {}

    // CDataAI uses this visit as it stands; CDataRT and CDataTC run it first and append their own
    // fields. A change here therefore alters the stored layout of three lists at once. The 36
    // fields are 17 int32, 15 doubles, 3 strings and one time.
    template <class F>
    void forEachField(F&& f)
    {
        f("m_pointNumber", m_pointNumber);
        f("m_station", m_station);
        f("m_cardNumber", m_cardNumber);
        f("m_tag", m_tag);
        f("m_description", m_description);
        f("m_unit", m_unit);
        f("m_alarmGroup", m_alarmGroup);
        f("m_word1", m_word1);
        f("m_word2", m_word2);
        f("m_word3", m_word3);
        f("m_word4", m_word4);
        f("m_word5", m_word5);
        f("m_word6", m_word6);
        f("m_real1", m_real1);
        f("m_real2", m_real2);
        f("m_real3", m_real3);
        f("m_real4", m_real4);
        f("m_real5", m_real5);
        f("m_real6", m_real6);
        f("m_real7", m_real7);
        f("m_real8", m_real8);
        f("m_word7", m_word7);
        f("m_word8", m_word8);
        f("m_real9", m_real9);
        // The limits are stored as high, low, high-high, low-low, not in order of size. All four
        // are doubles, so a mix-up would not show as a type error or a wrong file length.
        f("m_highLimit", m_highLimit);
        f("m_lowLimit", m_lowLimit);
        f("m_highHighLimit", m_highHighLimit);
        f("m_lowLowLimit", m_lowLowLimit);
        f("m_real10", m_real10);
        f("m_alarmLevel", m_alarmLevel);
        f("m_word9", m_word9);
        f("m_word10", m_word10);
        f("m_real11", m_real11);
        f("m_time", m_time);
        f("m_word11", m_word11);
        f("m_word12", m_word12);
    }

    // findPoint compares this member by name, so every point kind it is used with must have it. It
    // searches one list and returns the first match: point 5 of one kind does not hide point 5 of
    // another, but a repeated number within a list leaves the later record unreachable that way.
    std::int32_t m_pointNumber = 0;
    std::int32_t m_station = 0;
    std::int32_t m_cardNumber = 0;
    std::string m_tag;
    std::string m_description;
    std::string m_unit;
    std::int32_t m_alarmGroup = 0;
    std::int32_t m_word1 = 1;
    std::int32_t m_word2 = 1;
    std::int32_t m_word3 = 1;
    std::int32_t m_word4 = 1;
    std::int32_t m_word5 = 0;
    std::int32_t m_word6 = 0;
    double m_real1 = 0.0;
    double m_real2 = 0.0;
    double m_real3 = 0.0;
    double m_real4 = 1.0;
    double m_real5 = 0.0;
    double m_real6 = 1.0;
    double m_real7 = 0.0;
    double m_real8 = 0.0;
    // The m_word numbers count within one class and do not line up between kinds. The neighbouring
    // defaults 10 and 1 found here in m_word7 and m_word8 sit in m_word9 and m_word10 of CDataDI,
    // and in m_word3 and m_word4 of CDataAM. Copying between kinds by member name would mix up
    // fields.
    std::int32_t m_word7 = 10;
    std::int32_t m_word8 = 1;
    double m_real9 = 0.0;
    double m_highLimit = 1.0;
    double m_lowLimit = 0.0;
    double m_highHighLimit = 1.0;
    double m_lowLowLimit = 0.0;
    double m_real10 = 0.0;
    std::int32_t m_alarmLevel = 1;
    std::int32_t m_word9 = 1;
    std::int32_t m_word10 = 0;
    double m_real11 = 0.0;
    // A fixed start value rather than the present time, so records with no time set store the same
    // value however far apart they are created in a run.
    CTime m_time = defaultPointTime();
    std::int32_t m_word11 = 0;
    std::int32_t m_word12 = 0;
};

// Analog input (fourth list).
class CDataAI : public CObject, public AnalogInputFields {
    DCS_DECLARE_SERIAL(CDataAI)
public:
    // The only point kind whose tag does not start empty. Every fresh record gets the same tag, so
    // it identifies nothing until it is set.
    CDataAI() : AnalogInputFields("AI-1", "无") {}
    // This class has no visit of its own, so the call finds the one inherited from
    // AnalogInputFields. A field added to this class alone would need its own forEachField, as in
    // CDataRT.
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }
};

// Resistance-thermometer input (fifth list): the analog input fields and two reals.
class CDataRT : public CObject, public AnalogInputFields {
    DCS_DECLARE_SERIAL(CDataRT)
public:
    CDataRT() : AnalogInputFields("", "") {}
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        // The qualifier is needed: a plain forEachField would call this function again without
        // end. The visitor is passed as an lvalue, not forwarded, because it is used again for the
        // fields below.
        AnalogInputFields::forEachField(f);
        // These two follow the 36 shared fields as the 37th and 38th, so a shared field added
        // later would move them too.
        f("m_real12", m_real12);
        f("m_real13", m_real13);
    }

    double m_real12 = 0.0;
    double m_real13 = 0.0;
};

// Thermocouple input (sixth list): the analog input fields and one text.
class CDataTC : public CObject, public AnalogInputFields {
    DCS_DECLARE_SERIAL(CDataTC)
public:
    CDataTC() : AnalogInputFields("", "℃") {}
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        AnalogInputFields::forEachField(f);
        // Stored last, as the 37th field. The m_text1 of CDataDI and CDataDO is the sixth field
        // there, so the equal names say nothing about the place in the record.
        f("m_text1", m_text1);
    }

    std::string m_text1;
};

// Analog output (seventh list).
class CDataAO : public CObject {
    DCS_DECLARE_SERIAL(CDataAO)
public:
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        f("m_pointNumber", m_pointNumber);
        f("m_station", m_station);
        f("m_cardNumber", m_cardNumber);
        f("m_tag", m_tag);
        f("m_description", m_description);
        f("m_unit", m_unit);
        // The words follow the unit directly, with no alarm group between them as in the analog
        // inputs. Code written against m_alarmGroup, the limits or m_time does not compile for
        // this class.
        f("m_word1", m_word1);
        f("m_word2", m_word2);
        f("m_word3", m_word3);
        f("m_word4", m_word4);
        f("m_word5", m_word5);
        f("m_word6", m_word6);
        f("m_real1", m_real1);
        f("m_real2", m_real2);
        f("m_real3", m_real3);
        f("m_real4", m_real4);
        f("m_real5", m_real5);
        f("m_word7", m_word7);
        f("m_word8", m_word8);
        // Last of the 20 fields, and the one LoadOptions::resetAoWord9 refers to. A database
        // loaded with that option and then stored carries 0 here, whatever the file held before.
        // The m_word9 of the analog inputs is another field, the 31st, and starts at 1.
        f("m_word9", m_word9);
    }

    std::int32_t m_pointNumber = 0;
    std::int32_t m_station = 0;
    std::int32_t m_cardNumber = 0;
    std::string m_tag;
    std::string m_description;
    std::string m_unit = "无";
    std::int32_t m_word1 = 0;
    std::int32_t m_word2 = 1;
    std::int32_t m_word3 = 1;
    std::int32_t m_word4 = 1;
    std::int32_t m_word5 = 0;
    std::int32_t m_word6 = 0;
    double m_real1 = 0.0;
    double m_real2 = 0.0;
    double m_real3 = 10.0;
    double m_real4 = 0.0;
    double m_real5 = 0.0;
    std::int32_t m_word7 = 10;
    std::int32_t m_word8 = 1;
    std::int32_t m_word9 = 0; // some programs reset it to 0 after loading (LoadOptions)
};

// Digital input (eighth list).
class CDataDI : public CObject {
    DCS_DECLARE_SERIAL(CDataDI)
public:
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        f("m_pointNumber", m_pointNumber);
        f("m_station", m_station);
        f("m_cardNumber", m_cardNumber);
        f("m_tag", m_tag);
        f("m_description", m_description);
        // Takes the sixth place, where the analog inputs and outputs store m_unit.
        f("m_text1", m_text1);
        f("m_alarmGroup", m_alarmGroup);
        f("m_word1", m_word1);
        f("m_word2", m_word2);
        f("m_word3", m_word3);
        f("m_word4", m_word4);
        f("m_word5", m_word5);
        f("m_word6", m_word6);
        f("m_word7", m_word7);
        f("m_word8", m_word8);
        f("m_text2", m_text2);
        f("m_text3", m_text3);
        f("m_word9", m_word9);
        f("m_word10", m_word10);
        f("m_alarmLevel", m_alarmLevel);
        f("m_word11", m_word11);
        f("m_word12", m_word12);
        // The time is not the end of the record: two more int32 follow it here, one in CDataDM and
        // none in CDataAM.
        f("m_time", m_time);
        f("m_alarmValue", m_alarmValue);
        f("m_word13", m_word13);
    }

    std::int32_t m_pointNumber = 0;
    std::int32_t m_station = 0;
    std::int32_t m_cardNumber = 0;
    std::string m_tag;
    std::string m_description;
    std::string m_text1;
    std::int32_t m_alarmGroup = 0;
    std::int32_t m_word1 = 1;
    std::int32_t m_word2 = 1;
    std::int32_t m_word3 = 1;
    std::int32_t m_word4 = 0;
    std::int32_t m_word5 = 0;
    std::int32_t m_word6 = 0;
    std::int32_t m_word7 = 1;
    std::int32_t m_word8 = 1;
    std::string m_text2;
    std::string m_text3;
    std::int32_t m_word9 = 10;
    std::int32_t m_word10 = 1;
    std::int32_t m_alarmLevel = 1;
    std::int32_t m_word11 = 1;
    std::int32_t m_word12 = 0;
    CTime m_time = defaultPointTime();
    std::int32_t m_alarmValue = 1;
    std::int32_t m_word13 = 0;
};

// Digital output (ninth list).
class CDataDO : public CObject {
    DCS_DECLARE_SERIAL(CDataDO)
public:
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        f("m_pointNumber", m_pointNumber);
        f("m_station", m_station);
        f("m_cardNumber", m_cardNumber);
        f("m_tag", m_tag);
        f("m_description", m_description);
        f("m_text1", m_text1);
        f("m_alarmGroup", m_alarmGroup);
        f("m_word1", m_word1);
        f("m_word2", m_word2);
        f("m_word3", m_word3);
        f("m_word4", m_word4);
        f("m_word5", m_word5);
        // The twelve fields before this one match CDataDI in name, type and default. From here
        // they part: m_word6 starts at 1 here and at 0 there, and m_text2 comes after seven words
        // here but after eight there.
        f("m_word6", m_word6);
        f("m_word7", m_word7);
        f("m_text2", m_text2);
        f("m_text3", m_text3);
        f("m_word8", m_word8);
        // The record ends here after 18 fields, without the alarm level, time and alarm value that
        // CDataDI goes on to store.
        f("m_word9", m_word9);
    }

    std::int32_t m_pointNumber = 0;
    std::int32_t m_station = 0;
    std::int32_t m_cardNumber = 0;
    std::string m_tag;
    std::string m_description;
    std::string m_text1;
    std::int32_t m_alarmGroup = 0;
    std::int32_t m_word1 = 1;
    std::int32_t m_word2 = 1;
    std::int32_t m_word3 = 1;
    std::int32_t m_word4 = 0;
    std::int32_t m_word5 = 0;
    std::int32_t m_word6 = 1;
    std::int32_t m_word7 = 1;
    std::string m_text2;
    std::string m_text3;
    std::int32_t m_word8 = 10;
    std::int32_t m_word9 = 1;
};

// Numeric (calculated analog) value (tenth list).
class CDataAM : public CObject {
    DCS_DECLARE_SERIAL(CDataAM)
public:
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        f("m_pointNumber", m_pointNumber);
        f("m_station", m_station);
        // The tag follows the station directly, as a calculated value has no card number. CDataDM
        // and CDataTM are laid out the same way at this point.
        f("m_tag", m_tag);
        f("m_description", m_description);
        f("m_unit", m_unit);
        f("m_alarmGroup", m_alarmGroup);
        f("m_word1", m_word1);
        f("m_word2", m_word2);
        f("m_real1", m_real1);
        f("m_real2", m_real2);
        f("m_real3", m_real3);
        f("m_real4", m_real4);
        f("m_real5", m_real5);
        f("m_word3", m_word3);
        f("m_word4", m_word4);
        // The same four limits in the same order as in AnalogInputFields, but stored after m_word4
        // instead of m_real9.
        f("m_highLimit", m_highLimit);
        f("m_lowLimit", m_lowLimit);
        f("m_highHighLimit", m_highHighLimit);
        f("m_lowLowLimit", m_lowLowLimit);
        f("m_real6", m_real6);
        f("m_alarmLevel", m_alarmLevel);
        f("m_word5", m_word5);
        f("m_word6", m_word6);
        f("m_real7", m_real7);
        f("m_time", m_time);
    }

    std::int32_t m_pointNumber = 0;
    std::int32_t m_station = 0;
    std::string m_tag;
    std::string m_description;
    std::string m_unit = "无";
    std::int32_t m_alarmGroup = 0;
    std::int32_t m_word1 = 0;
    std::int32_t m_word2 = 0;
    double m_real1 = 1.0;
    double m_real2 = 0.0;
    double m_real3 = 0.0;
    double m_real4 = 0.0;
    double m_real5 = 0.0;
    std::int32_t m_word3 = 10;
    std::int32_t m_word4 = 1;
    double m_highLimit = 1.0;
    double m_lowLimit = 0.0;
    double m_highHighLimit = 1.0;
    double m_lowLowLimit = 0.0;
    double m_real6 = 0.0;
    std::int32_t m_alarmLevel = 1;
    std::int32_t m_word5 = 1;
    std::int32_t m_word6 = 0;
    double m_real7 = 0.0;
    CTime m_time = defaultPointTime();
};

// Logic (calculated digital) value (eleventh list). The only point kind whose station defaults to 1.
class CDataDM : public CObject {
    DCS_DECLARE_SERIAL(CDataDM)
public:
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        f("m_pointNumber", m_pointNumber);
        f("m_station", m_station);
        f("m_tag", m_tag);
        f("m_description", m_description);
        // No unit or text stands between the description and the alarm group, unlike in CDataAM
        // and CDataDI.
        f("m_alarmGroup", m_alarmGroup);
        f("m_word1", m_word1);
        f("m_word2", m_word2);
        f("m_word3", m_word3);
        f("m_word4", m_word4);
        f("m_text1", m_text1);
        f("m_text2", m_text2);
        f("m_word5", m_word5);
        f("m_word6", m_word6);
        f("m_alarmLevel", m_alarmLevel);
        f("m_word7", m_word7);
        f("m_word8", m_word8);
        f("m_time", m_time);
        f("m_alarmValue", m_alarmValue);
    }

    std::int32_t m_pointNumber = 0;
    // Equals the default of CNodeProp::m_station, so a fresh logic value refers to a fresh process
    // station.
    std::int32_t m_station = 1;
    std::string m_tag;
    std::string m_description;
    std::int32_t m_alarmGroup = 0;
    std::int32_t m_word1 = 0;
    std::int32_t m_word2 = 0;
    std::int32_t m_word3 = 1;
    std::int32_t m_word4 = 1;
    std::string m_text1;
    std::string m_text2;
    std::int32_t m_word5 = 10;
    std::int32_t m_word6 = 1;
    std::int32_t m_alarmLevel = 1;
    std::int32_t m_word7 = 1;
    std::int32_t m_word8 = 0;
    CTime m_time = defaultPointTime();
    std::int32_t m_alarmValue = 1;
};

// Time value (twelfth list).
class CDataTM : public CObject {
    DCS_DECLARE_SERIAL(CDataTM)
public:
    void Serialize(CArchive& ar) override { exchangeFields(*this, ar); }

    template <class F>
    void forEachField(F&& f)
    {
        f("m_pointNumber", m_pointNumber);
        f("m_station", m_station);
        f("m_tag", m_tag);
        f("m_description", m_description);
        f("m_word1", m_word1);
        f("m_word2", m_word2);
        f("m_word3", m_word3);
        f("m_word4", m_word4);
        f("m_word5", m_word5);
        f("m_word6", m_word6);
        // Last of 11 fields. Although this is the time value kind, it holds no CTime, and it has
        // no alarm fields either, so code that works on m_time or m_alarmGroup has to leave this
        // list out.
        f("m_word7", m_word7);
    }

    std::int32_t m_pointNumber = 0;
    std::int32_t m_station = 0;
    std::string m_tag;
    std::string m_description;
    std::int32_t m_word1 = 0;
    std::int32_t m_word2 = 0;
    std::int32_t m_word3 = 0;
    std::int32_t m_word4 = 1;
    std::int32_t m_word5 = 0;
    std::int32_t m_word6 = 10;
    std::int32_t m_word7 = 1;
};

// Registers the twelve record classes (schema 0) so that an archive can create them by name.
void registerPointClasses(ClassRegistry& registry);

} // namespace dcs
