# The web page's tests. The key translation is a unit test built for this machine. The page
# itself is built once by scripts/build-web.sh (a fixture, with this build's zubs-fontgen) and
# played in a real browser by Playwright (playwright-core from npm, installed into tests/web by
# another fixture) driving the chromium on PATH: against zubs-replay's pictures, against
# RightTune's schedule, and for the figures of size, start-up and idle CPU.
add_executable(zubs-web-keys-tests ${CMAKE_CURRENT_SOURCE_DIR}/web/web_keys_test.cpp
                                   ${PROJECT_SOURCE_DIR}/src/platform/web/web_keys.cpp)
target_link_libraries(zubs-web-keys-tests PRIVATE zubs_display zubs_pc_keys GTest::gtest GTest::gtest_main)
gtest_discover_tests(zubs-web-keys-tests DISCOVERY_TIMEOUT 60)

if(TARGET zubs-fontgen)
  set(ZUBS_WEB_FONTGEN $<TARGET_FILE:zubs-fontgen>)
else()
  set(ZUBS_WEB_FONTGEN ${ZUBS_HOST_FONTGEN})
endif()
set(ZUBS_WEB_DIR ${CMAKE_CURRENT_BINARY_DIR}/web)
set(ZUBS_WEB_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/web)

add_test(NAME web.build
         COMMAND ${CMAKE_COMMAND} -E env ZUBS_HOST_FONTGEN=${ZUBS_WEB_FONTGEN} ZUBS_HOST_ICON=$<TARGET_FILE:zubs-icon> ZUBS_WEB_WORK=${ZUBS_WEB_DIR}/work
                 bash ${PROJECT_SOURCE_DIR}/scripts/build-web.sh ${ZUBS_WEB_DIR}/site)
set_tests_properties(web.build PROPERTIES FIXTURES_SETUP zubs_web_site TIMEOUT 1800 LABELS web)
add_test(NAME web.npm COMMAND npm ci --no-audit --no-fund --loglevel=error WORKING_DIRECTORY ${ZUBS_WEB_TESTS})
set_tests_properties(web.npm PROPERTIES FIXTURES_SETUP zubs_web_npm TIMEOUT 600 LABELS web)

add_test(NAME web.shapes
         COMMAND node ${ZUBS_WEB_TESTS}/shapes_test.mjs ${ZUBS_WEB_DIR}/site $<TARGET_FILE:zubs-replay>
                 ${ZUBS_WEB_DIR}/shapes ${CMAKE_CURRENT_SOURCE_DIR}/replay/shapes.script)
add_test(NAME web.key_chase
         COMMAND node ${ZUBS_WEB_TESTS}/key_chase_test.mjs ${ZUBS_WEB_DIR}/site $<TARGET_FILE:zubs-render>
                 ${ZUBS_WEB_DIR}/key_chase)
add_test(NAME web.touch
         COMMAND node ${ZUBS_WEB_TESTS}/touch_test.mjs ${ZUBS_WEB_DIR}/site $<TARGET_FILE:zubs-replay> ${ZUBS_WEB_DIR}/touch)
add_test(NAME web.install
         COMMAND node ${ZUBS_WEB_TESTS}/install_test.mjs ${ZUBS_WEB_DIR}/site $<TARGET_FILE:zubs-replay>
                 ${ZUBS_WEB_DIR}/install)
add_test(NAME web.comforts
         COMMAND node ${ZUBS_WEB_TESTS}/comforts_test.mjs ${ZUBS_WEB_DIR}/site $<TARGET_FILE:zubs-replay>
                 ${ZUBS_WEB_DIR}/comforts)
add_test(NAME web.page
         COMMAND node ${ZUBS_WEB_TESTS}/page_test.mjs ${ZUBS_WEB_DIR}/site $<TARGET_FILE:zubs-replay> ${ZUBS_WEB_DIR}/page)
add_test(NAME web.update COMMAND node ${ZUBS_WEB_TESTS}/update_test.mjs ${ZUBS_WEB_DIR}/site ${ZUBS_WEB_DIR}/update)
add_test(NAME web.voice COMMAND node ${ZUBS_WEB_TESTS}/voice_test.mjs ${ZUBS_WEB_DIR}/site)
add_test(NAME web.figures COMMAND node ${ZUBS_WEB_TESTS}/figures_test.mjs ${ZUBS_WEB_DIR}/site --goal 0.5 --own-limit 0.35)
set_tests_properties(web.shapes web.key_chase web.touch web.install web.comforts web.page web.update web.voice web.figures PROPERTIES
                     FIXTURES_REQUIRED "zubs_web_site;zubs_web_npm" TIMEOUT 300 LABELS web)
# They run in real time, and the figures of CPU time are taken with nothing else running.
set_tests_properties(web.shapes web.key_chase web.touch web.install web.comforts web.page web.update web.voice web.figures PROPERTIES RUN_SERIAL TRUE)
