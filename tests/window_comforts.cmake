# (Named to come after sdl.cmake, which makes the xclose helper.)
# The comforts in a real window under Xvfb: the parents' page, the sound sign, the settings
# file's failures and the volume in the samples.
if(TARGET zubs AND TARGET zubs-replay AND TARGET zubs-xclose)
  add_test(NAME comforts.desktop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/comforts/desktop_test.sh)
  set_tests_properties(comforts.desktop PROPERTIES
                       ENVIRONMENT "ZUBS_GAME=$<TARGET_FILE:zubs>;ZUBS_REPLAY=$<TARGET_FILE:zubs-replay>;ZUBS_XCLOSE=$<TARGET_FILE:zubs-xclose>"
                       SKIP_RETURN_CODE 77 TIMEOUT 240 LABELS sdl)
endif()
