# After sdl.cmake, which builds the window helpers.
# The Progress view of the parents' page, in a real window under Xvfb.
if(TARGET zubs AND TARGET zubs-replay AND TARGET zubs-xclose)
  add_test(NAME progress.page COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/progress/page_test.sh)
  set_tests_properties(progress.page PROPERTIES
                       ENVIRONMENT "ZUBS_GAME=$<TARGET_FILE:zubs>;ZUBS_REPLAY=$<TARGET_FILE:zubs-replay>;ZUBS_XCLOSE=$<TARGET_FILE:zubs-xclose>"
                       SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS sdl)
endif()
