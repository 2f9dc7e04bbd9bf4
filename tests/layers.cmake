# The include check (scripts/check-includes.sh, run by scripts/lint.sh) against small trees with
# one breach each.
add_test(NAME layers.check_includes
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_includes_test.sh ${PROJECT_SOURCE_DIR})
