# The SDL backend's tests: key pairing as unit tests, and the real
# window, real audio, idle CPU and start-up figures as scripts, each under its own Xvfb.
if(TARGET zubs_sdl)
  find_package(SDL2 REQUIRED CONFIG)
  find_package(X11)

  add_executable(zubs-sdl-tests ${CMAKE_CURRENT_SOURCE_DIR}/sdl/sdl_keys_test.cpp)
  target_link_libraries(zubs-sdl-tests PRIVATE zubs_sdl SDL2::SDL2 GTest::gtest GTest::gtest_main)
  gtest_discover_tests(zubs-sdl-tests DISCOVERY_TIMEOUT 60)

  add_executable(sdl_probe ${CMAKE_CURRENT_SOURCE_DIR}/sdl/sdl_probe.cpp)
  target_link_libraries(sdl_probe PRIVATE zubs_sdl zubs_display)
  add_executable(zubs-pcm-check ${CMAKE_CURRENT_SOURCE_DIR}/sdl/pcm_check.cpp)
  if(X11_FOUND)
    # Closes a window the way a window manager's close button does (WM_DELETE_WINDOW).
    add_executable(zubs-xclose ${CMAKE_CURRENT_SOURCE_DIR}/sdl/xclose.c)
    target_link_libraries(zubs-xclose PRIVATE X11::X11)
    set(ZUBS_XCLOSE_EXE $<TARGET_FILE:zubs-xclose>)
    # Key to screen, for scripts/benchmarks.sh: an XTest press to the first changed pixel.
    add_executable(zubs-key-latency ${CMAKE_CURRENT_SOURCE_DIR}/sdl/key_latency.c)
    target_link_libraries(zubs-key-latency PRIVATE X11::X11 ${CMAKE_DL_LIBS})
    # Launch to the first lit pixel of any program's window, for the same.
    add_executable(zubs-first-frame ${CMAKE_CURRENT_SOURCE_DIR}/sdl/first_frame.c)
    target_link_libraries(zubs-first-frame PRIVATE X11::X11)
  else()
    message(STATUS "zubs: no X11 headers (libx11-dev); the real-window test is not registered")
  endif()

  set(ZUBS_SDL_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/sdl)
  set(ZUBS_GAME_EXE "")
  if(TARGET zubs)
    set(ZUBS_GAME_EXE $<TARGET_FILE:zubs>)
  endif()
  # Environment every script gets: the helpers it drives.
  set(ZUBS_SDL_ENV
      ZUBS_PROBE=$<TARGET_FILE:sdl_probe> ZUBS_XCLOSE=${ZUBS_XCLOSE_EXE}
      ZUBS_PCM_CHECK=$<TARGET_FILE:zubs-pcm-check> ZUBS_GAME=${ZUBS_GAME_EXE})

  set(ZUBS_SDL_TESTS sdl.keys sdl.mouse sdl.audio sdl.no_display sdl.idle_cpu sdl.idle_cpu_game sdl.startup
                     sdl.idle_wake)
  if(X11_FOUND)
    add_test(NAME sdl.window COMMAND bash ${ZUBS_SDL_SCRIPTS}/window_test.sh)
    add_test(NAME sdl.window_edges COMMAND bash ${ZUBS_SDL_SCRIPTS}/window_edges_test.sh)
    list(APPEND ZUBS_SDL_TESTS sdl.window sdl.window_edges)
  endif()
  add_test(NAME sdl.keys COMMAND bash ${ZUBS_SDL_SCRIPTS}/keys_test.sh)
  add_test(NAME sdl.mouse COMMAND bash ${ZUBS_SDL_SCRIPTS}/mouse_test.sh)
  add_test(NAME sdl.audio COMMAND bash ${ZUBS_SDL_SCRIPTS}/audio_test.sh)
  add_test(NAME sdl.no_display COMMAND bash ${ZUBS_SDL_SCRIPTS}/no_display_test.sh)
  add_test(NAME sdl.idle_wake COMMAND bash ${ZUBS_SDL_SCRIPTS}/idle_wake_test.sh)
  add_test(NAME sdl.idle_cpu COMMAND bash ${ZUBS_SDL_SCRIPTS}/idle_cpu.sh --limit 0.5 --which backend)
  # The game's own waiting goes through the machine's ReadKey loop.
  add_test(NAME sdl.idle_cpu_game COMMAND bash ${ZUBS_SDL_SCRIPTS}/idle_cpu.sh --limit 0.5 --which machine,game)
  add_test(NAME sdl.startup COMMAND bash ${ZUBS_SDL_SCRIPTS}/startup.sh --max-ms 3000 --max-rss-mb 400)
  set_tests_properties(${ZUBS_SDL_TESTS} PROPERTIES
                       ENVIRONMENT "${ZUBS_SDL_ENV}" SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS sdl)
  # Figures of time and CPU are taken with nothing else running.
  set_tests_properties(sdl.idle_cpu sdl.idle_cpu_game sdl.startup PROPERTIES RUN_SERIAL TRUE)
endif()
