# Converts the library source with portel (no library; the small model, or
# the model that OPTIONS gives) and fails unless the conversion ends with
# status 0 and prints nothing on standard error.
# cmake -DPORTEL=portel -DSOURCE=turbolib.pas -DOUTPUT=turbolib.zq [-DOPTIONS=+L] -P build_library.cmake
foreach(var PORTEL SOURCE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_library.cmake: ${var} is not set")
  endif()
endforeach()

# A failed conversion must not leave a file that looks up to date, so the save
# file is written under a scratch name and renamed only when all is well.
set(scratch "${OUTPUT}.new")
file(REMOVE "${scratch}")
execute_process(
  COMMAND "${PORTEL}" +s l= ${OPTIONS} "${SOURCE}" "${scratch}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)

if(NOT status STREQUAL "0" OR NOT err STREQUAL "")
  file(REMOVE "${scratch}")
  # The diagnostics as portel printed them, not reflowed by message().
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${err}")
  message(FATAL_ERROR "converting ${SOURCE} failed: status ${status}, diagnostics above")
endif()
if(NOT EXISTS "${scratch}")
  message(FATAL_ERROR "converting ${SOURCE} wrote no ${scratch}")
endif()
file(RENAME "${scratch}" "${OUTPUT}")
