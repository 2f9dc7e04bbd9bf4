# The tools (and the game's start) against closed standard streams, full disks and hostile
# script bytes: failures must be reported as failures, in one line naming the file.
if(TARGET zubs-render AND TARGET zubs-replay AND TARGET zubs-picture-probe)
  set(ZUBS_FAULTS_ENV ZUBS_RENDER=$<TARGET_FILE:zubs-render> ZUBS_REPLAY=$<TARGET_FILE:zubs-replay>
      ZUBS_PROBE_TOOL=$<TARGET_FILE:zubs-picture-probe>)
  if(TARGET zubs)
    list(APPEND ZUBS_FAULTS_ENV ZUBS_GAME=$<TARGET_FILE:zubs>)
  endif()
  add_test(NAME tools.faults COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/faults_test.sh)
  set_tests_properties(tools.faults PROPERTIES ENVIRONMENT "${ZUBS_FAULTS_ENV}" TIMEOUT 120)
endif()
