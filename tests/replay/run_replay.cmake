# Runs one replay script through zubs-replay and compares its log and snapshots with the
# expected ones. Lines "# replay-args: ..." and "# replay-exit: N" in the script give the
# options and the exit status wanted (default 0). With ZUBS_UPDATE_REPLAYS=1 in the
# environment the outputs become the new expected files instead (look at them first!).
file(STRINGS ${SCRIPT} arg_lines REGEX "^# replay-args:")
file(STRINGS ${SCRIPT} exit_lines REGEX "^# replay-exit:")
set(args "")
foreach(l ${arg_lines})
  string(REGEX REPLACE "^# replay-args:[ ]*" "" a "${l}")
  separate_arguments(a UNIX_COMMAND "${a}")
  list(APPEND args ${a})
endforeach()
set(want_exit 0)
if(exit_lines)
  list(GET exit_lines 0 l)
  string(REGEX REPLACE "^# replay-exit:[ ]*" "" want_exit "${l}")
endif()

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${REPLAY} ${args} ${SCRIPT} ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc STREQUAL want_exit)
  message(FATAL_ERROR "zubs-replay exited with ${rc}, expected ${want_exit}\n${err}")
endif()

if("$ENV{ZUBS_UPDATE_REPLAYS}" STREQUAL "1")
  file(REMOVE_RECURSE ${EXPECTED})
  file(MAKE_DIRECTORY ${EXPECTED})
  file(GLOB pngs ${OUT}/*.png)
  file(COPY ${OUT}/log.txt ${pngs} DESTINATION ${EXPECTED})
  message(STATUS "updated ${EXPECTED}")
  return()
endif()

execute_process(COMMAND ${CHECK} ${EXPECTED} ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay differs from ${EXPECTED}:\n${err}")
endif()
