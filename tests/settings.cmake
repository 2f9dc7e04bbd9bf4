# The settings file's faults tried on the game itself (no display needed).
if(TARGET zubs)
  add_test(NAME settings.file_faults
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/settings/file_faults_test.sh $<TARGET_FILE:zubs>)
endif()
