# Run by ctest: registers one test per GoogleTest suite of a unit test executable, named
# "<executable>.<Suite>.*". A sanitized process is slow to start, so a suite's cases share one.
# Set before including: DCS_SUITE_NAME, DCS_SUITE_BIN, DCS_SUITE_RUN (the command prefix, an env
# call with the test's environment), DCS_SUITE_EXCLUDE (":"-joined cases left to others, may be
# empty), DCS_SUITE_DIR (working folder) and DCS_SUITE_PROPS (test properties).
if(NOT EXISTS "${DCS_SUITE_BIN}")
  add_test("${DCS_SUITE_NAME}_NOT_BUILT" "${DCS_SUITE_NAME}_NOT_BUILT")
  return()
endif()
set(exclude_filter)
if(DCS_SUITE_EXCLUDE)
  set(exclude_filter "-${DCS_SUITE_EXCLUDE}")
endif()
# The suite list is kept beside the executable and made again only when the executable changes.
set(list_file "${DCS_SUITE_BIN}.suites")
if(NOT EXISTS "${list_file}" OR "${DCS_SUITE_BIN}" IS_NEWER_THAN "${list_file}")
  set(list_filter)
  if(exclude_filter)
    set(list_filter "--gtest_filter=${exclude_filter}")
  endif()
  execute_process(COMMAND ${DCS_SUITE_RUN} "${DCS_SUITE_BIN}" --gtest_list_tests ${list_filter}
    WORKING_DIRECTORY "${DCS_SUITE_DIR}" OUTPUT_VARIABLE listed RESULT_VARIABLE listed_status
    ERROR_QUIET TIMEOUT 120)
  if(NOT listed_status EQUAL 0)
    add_test("${DCS_SUITE_NAME}_LIST_FAILED" "${DCS_SUITE_NAME}_LIST_FAILED")
    return()
  endif()
  string(REPLACE "\n" ";" lines "${listed}")
  set(suites)
  foreach(line IN LISTS lines)
    # Suite lines start in the first column and end in "." (a typed suite adds "  # TypeParam").
    if(line MATCHES "^([^ #][^ ]*\\.)")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  string(REPLACE ";" "\n" text "${suites}")
  file(WRITE "${list_file}" "${text}\n")
endif()
file(STRINGS "${list_file}" suites)
foreach(suite IN LISTS suites)
  set(test "${DCS_SUITE_NAME}.${suite}*")
  add_test("${test}" ${DCS_SUITE_RUN} "${DCS_SUITE_BIN}" "--gtest_filter=${suite}*${exclude_filter}")
  set_tests_properties("${test}" PROPERTIES WORKING_DIRECTORY "${DCS_SUITE_DIR}" ${DCS_SUITE_PROPS})
endforeach()
