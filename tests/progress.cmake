# Progress kept by replays, read back by the game's --progress (no display needed).
if(TARGET zubs AND TARGET zubs-replay)
  add_test(NAME progress.replay_records COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/progress/replay_records_test.sh)
  set_tests_properties(progress.replay_records PROPERTIES
                       ENVIRONMENT "ZUBS_REPLAY=$<TARGET_FILE:zubs-replay>;ZUBS_GAME=$<TARGET_FILE:zubs>" TIMEOUT 120)
endif()
