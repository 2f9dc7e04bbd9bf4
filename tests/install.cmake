# The installed game's papers: the man page against --help.
if(TARGET zubs)
  add_test(NAME install.help_manpage
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/help_manpage_test.sh $<TARGET_FILE:zubs>
                   ${PROJECT_BINARY_DIR}/data/zubs.6)
endif()
