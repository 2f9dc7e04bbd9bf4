# The voice: its words for each moment (game side), espeak-ng's markup, loading and mixing (the
# desktop's side), and the voice in a real window under Xvfb with SDL's disk audio.
if(TARGET zubs_sdl)
  find_package(SDL2 REQUIRED CONFIG)
  file(GLOB ZUBS_VOICE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/voice/*.cpp)
  add_executable(zubs-voice-tests ${ZUBS_VOICE_TEST_SOURCES})
  target_link_libraries(zubs-voice-tests PRIVATE zubs_voice zubs_sdl SDL2::SDL2 GTest::gtest GTest::gtest_main)
  gtest_discover_tests(zubs-voice-tests DISCOVERY_TIMEOUT 60)
endif()
if(TARGET zubs)
  add_test(NAME voice.desktop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/voice/desktop_voice_test.sh)
  set_tests_properties(voice.desktop PROPERTIES ENVIRONMENT "ZUBS_GAME=$<TARGET_FILE:zubs>"
                       SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS sdl)
endif()
