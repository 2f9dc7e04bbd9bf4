# The installed game's papers: the man page against --help.
if(TARGET zubs)
  add_test(NAME install.help_manpage
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/help_manpage_test.sh $<TARGET_FILE:zubs>
                   ${PROJECT_BINARY_DIR}/data/zubs.6)
endif()
# Builds the game once more in a copy of the tree, with all cores: run alone.
add_test(NAME install.play_level COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/play_level_test.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(install.play_level PROPERTIES RUN_SERIAL TRUE TIMEOUT 900 LABELS install)
# Builds the Debian package (scripts/package.sh, all cores) and checks it unpacked: run alone.
add_test(NAME install.package
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/package_test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/package-test $<TARGET_FILE:zubs-render> ${PROJECT_VERSION})
set_tests_properties(install.package PROPERTIES RUN_SERIAL TRUE TIMEOUT 900 LABELS install)
# The window's own icon, under Xvfb.
if(TARGET zubs)
  add_test(NAME install.window_icon
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/window_icon_test.sh $<TARGET_FILE:zubs>
                   ${PROJECT_BINARY_DIR}/data/icons/64x64/apps/io.github.zubs.Zubs.png)
  set_tests_properties(install.window_icon PROPERTIES SKIP_RETURN_CODE 77 LABELS install)
endif()
# The window's class against the desktop entry's StartupWMClass, under Xvfb.
if(TARGET zubs)
  add_test(NAME install.window_class
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/window_class_test.sh $<TARGET_FILE:zubs>
                   ${PROJECT_SOURCE_DIR}/data/io.github.zubs.Zubs.desktop)
  set_tests_properties(install.window_class PROPERTIES SKIP_RETURN_CODE 77 LABELS install)
endif()
# The README's command line, install folder and icon sizes against the game and the build.
if(TARGET zubs)
  add_test(NAME install.readme
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/readme_test.sh $<TARGET_FILE:zubs>
                   ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/data/icons)
endif()
