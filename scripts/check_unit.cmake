# Puts a standard unit beside portel and checks it: a program that uses it
# must convert with the default library, without one and for the large model
# (which has none), with status 0 and nothing on standard error but the
# unit's own warning (WARNING, a line, when set). A unit that fails is removed again, so that the
# build does not take it for up to date.
# cmake -DPORTEL=portel -DSOURCE=crt.pas -DOUTPUT=build/crt.pas -DUNIT=crt [-DWARNING=text] -P check_unit.cmake
foreach(var PORTEL SOURCE OUTPUT UNIT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_unit.cmake: ${var} is not set")
  endif()
endforeach()

set(expected_err "")
if(DEFINED WARNING AND NOT WARNING STREQUAL "")
  set(expected_err "(check.pas)2: ${WARNING}\n")
endif()

file(COPY_FILE "${SOURCE}" "${OUTPUT}")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
set(work "${folder}/unit-check-${UNIT}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(WRITE "${work}/check.pas" "program check;\nuses ${UNIT};\nbegin\nend.\n")

foreach(options "" "l=" "+L")
  execute_process(
    COMMAND "${PORTEL}" +s ${options} check.pas
    WORKING_DIRECTORY "${work}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status STREQUAL "0" OR NOT err STREQUAL expected_err)
    file(REMOVE "${OUTPUT}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${err}")
    message(FATAL_ERROR "a program using ${SOURCE} (portel +s ${options}) did not convert cleanly: status ${status}, diagnostics above")
  endif()
endforeach()
file(REMOVE_RECURSE "${work}")
