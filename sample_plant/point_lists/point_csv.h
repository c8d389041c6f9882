// The point list as text: one record per line, first the record kind, then the stored fields in
// stored order (UTF-8; trailing fields may be left out and take their defaults).
//
//   header,leadWord,networkAddress,secondWord,N,string1..stringN,recordCount1..12,reservedWord1..9
//   CNodeProp,m_station,m_word1,m_address,...      (one line per record, in list order)
//   null,CDataAI                                    (an empty element of a list)
//
// Numbers: whole numbers in decimal; reals in decimal or, for values that have no decimal form
// (infinities, NaN), "0x" and the 16 hex digits of the IEEE bits; an empty number field takes the
// default. Times: seconds since 1970 or "YYYY-MM-DD HH:MM:SS" local time. Without recordCounts in the
// header (or with an empty one) a count is the number of records of its list. Errors count fields as the record
// tables do: the first field after the kind is field 1.
#pragma once

#include "pointdb/point_database.h"
#include "sample_plant/point_lists/csv_text.h"

#include <string>
#include <string_view>

namespace dcs {

// Builds a point database from the text. Throws CsvError naming the line and the field.
PointDatabase parsePointCsv(std::string_view text);

// Writes every field of every record, so that parsing the text gives back the same database.
// Throws std::runtime_error for a database that the text cannot express (one record in two places).
std::string writePointCsv(const PointDatabase& db);

} // namespace dcs
