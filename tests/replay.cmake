# End-to-end replays of the whole game: every tests/replay/NAME.script runs through
# zubs-replay, and its event log and snapshots are compared with tests/replay/NAME/.
# Scripts in tests/replay/bad/ hold faults and must be refused with the messages given.
add_executable(zubs-replay-check ${CMAKE_CURRENT_SOURCE_DIR}/replay/replay_check.cpp)
target_link_libraries(zubs-replay-check PRIVATE zubs_png)

file(GLOB ZUBS_REPLAY_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/replay/*.script)
foreach(script ${ZUBS_REPLAY_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME replay.${name}
           COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:zubs-replay> -DCHECK=$<TARGET_FILE:zubs-replay-check>
                   -DSCRIPT=${script} -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/replay/${name}
                   -DOUT=${CMAKE_CURRENT_BINARY_DIR}/replay/${name} -P ${CMAKE_CURRENT_SOURCE_DIR}/replay/run_replay.cmake)
endforeach()

# The voice changes nothing the game does: every script the voice is not already on in plays
# again with --voice, and its log without the "say" lines and its snapshots are the same.
foreach(script ${ZUBS_REPLAY_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  file(STRINGS ${script} voice_args REGEX "^# replay-args:.*--voice")
  if(voice_args)
    continue()
  endif()
  add_test(NAME replay.voice_on.${name}
           COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:zubs-replay> -DCHECK=$<TARGET_FILE:zubs-replay-check>
                   -DSCRIPT=${script} -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/replay/${name} -DEXTRA=--voice
                   "-DDROP=^[0-9]+\\.[0-9]+ say \"" -DOUT=${CMAKE_CURRENT_BINARY_DIR}/replay/voice_on/${name}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/replay/run_replay.cmake)
endforeach()

file(GLOB ZUBS_BAD_REPLAY_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/replay/bad/*.script)
foreach(script ${ZUBS_BAD_REPLAY_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME replay.bad.${name}
           COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:zubs-replay> -DSCRIPT=${script}
                   -DOUT=${CMAKE_CURRENT_BINARY_DIR}/replay/bad/${name}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/replay/run_bad_replay.cmake)
endforeach()

# zubs-replay's own failures: outputs it cannot write, scripts it cannot read or will not hold.
add_test(NAME replay.faults COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/replay/faults_test.sh)
set_tests_properties(replay.faults PROPERTIES ENVIRONMENT "ZUBS_REPLAY=$<TARGET_FILE:zubs-replay>" TIMEOUT 120)
