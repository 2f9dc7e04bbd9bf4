# The installed game's papers: the man page against --help.
if(TARGET zubs)
  add_test(NAME install.help_manpage
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/help_manpage_test.sh $<TARGET_FILE:zubs>
                   ${PROJECT_BINARY_DIR}/data/zubs.6)
endif()
# Builds the game once more in a copy of the tree, with all cores: run alone.
add_test(NAME install.play_level COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/play_level_test.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(install.play_level PROPERTIES RUN_SERIAL TRUE TIMEOUT 900 LABELS install)
