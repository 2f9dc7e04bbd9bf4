# The game under Xvfb against what a user's machine can do to it: no audio device, the window
# closed in a tune or a pause, resized or made fullscreen mid-flight, a key held on auto-repeat,
# Ctrl+S in a burst. The pictures they expect come from zubs-replay.
if(TARGET zubs AND TARGET zubs-replay AND TARGET zubs-xclose)
  foreach(name no_audio close window_flight record)
    add_test(NAME stress.${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/stress/${name}_test.sh)
  endforeach()
  set(ZUBS_STRESS_ENV ZUBS_GAME=$<TARGET_FILE:zubs> ZUBS_REPLAY=$<TARGET_FILE:zubs-replay>
      ZUBS_XCLOSE=$<TARGET_FILE:zubs-xclose>)
  set_tests_properties(stress.no_audio stress.close stress.window_flight stress.record PROPERTIES
                       ENVIRONMENT "${ZUBS_STRESS_ENV}" SKIP_RETURN_CODE 77 TIMEOUT 240 LABELS stress)
endif()
# Headless: an hour of generated play through zubs-replay in both modes (labelled soak: it needs
# no display).
if(TARGET zubs-replay)
  add_test(NAME stress.replay_hour COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/stress/replay_hour_test.sh)
  set_tests_properties(stress.replay_hour PROPERTIES ENVIRONMENT "ZUBS_REPLAY=$<TARGET_FILE:zubs-replay>"
                       SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS soak)
endif()
