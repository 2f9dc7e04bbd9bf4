# The settings file's faults tried on the game itself (no display needed).
if(TARGET zubs)
  add_test(NAME settings.file_faults
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/settings/file_faults_test.sh $<TARGET_FILE:zubs>)
endif()
# The parents' page in a real window (Xvfb; sdl.cmake makes the xclose helper).
if(TARGET zubs AND TARGET zubs-replay AND TARGET zubs-xclose)
  add_test(NAME settings.page COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/settings/page_test.sh)
  set_tests_properties(settings.page PROPERTIES
                       ENVIRONMENT "ZUBS_GAME=$<TARGET_FILE:zubs>;ZUBS_REPLAY=$<TARGET_FILE:zubs-replay>;ZUBS_XCLOSE=$<TARGET_FILE:zubs-xclose>"
                       SKIP_RETURN_CODE 77 TIMEOUT 240 LABELS sdl)
endif()
