# Writes OUTPUT, a C++ source that holds the bytes of the sample project's data files: the point
# list POINTS, Nexlo's export template TEMPLATE and the instant report's template REPORT_TEMPLATE
# (run with cmake -P at build time).
function(byte_array variable file)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  set(${variable} "${bytes}" PARENT_SCOPE)
endfunction()
byte_array(points "${POINTS}")
byte_array(template "${TEMPLATE}")
byte_array(report_template "${REPORT_TEMPLATE}")
file(WRITE "${OUTPUT}.part" "// Generated from the sample project's data files; do not edit.
#include \"sample_plant/project/sample_files.h\"

namespace dcs::sample {

namespace {

const unsigned char kPointList[] = {
${points}};

const unsigned char kNexloExportTemplate[] = {
${template}};

const unsigned char kInstantReportTemplate[] = {
${report_template}};

} // namespace

std::string_view SamplePointList()
{
    return {reinterpret_cast<const char*>(kPointList), sizeof kPointList};
}

ByteView NexloExportTemplate()
{
    return {kNexloExportTemplate, sizeof kNexloExportTemplate};
}

ByteView InstantReportTemplate()
{
    return {kInstantReportTemplate, sizeof kInstantReportTemplate};
}

} // namespace dcs::sample
")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
