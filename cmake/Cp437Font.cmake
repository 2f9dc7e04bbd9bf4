# Generates the code page 437 character tables at build time from the IBM PC pixel fonts of fonts-pc
# (Px_IBM_CGA for the 8x8 graphics cells, Px_IBM_VGA8 for the 8x16 text cells). Sets ZUBS_FONT_SOURCE.
set(ZUBS_PC_FONT_DIR /usr/share/fonts/pc CACHE PATH "Folder of the fonts-pc TrueType fonts")
set(ZUBS_FONT_CGA ${ZUBS_PC_FONT_DIR}/Px_IBM_CGA.ttf)
set(ZUBS_FONT_VGA ${ZUBS_PC_FONT_DIR}/Px_IBM_VGA8.ttf)
foreach(font ${ZUBS_FONT_CGA} ${ZUBS_FONT_VGA})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install the Debian package fonts-pc (scripts/setup.sh does), "
                        "or point ZUBS_PC_FONT_DIR at a folder that holds Px_IBM_CGA.ttf and Px_IBM_VGA8.ttf")
  endif()
endforeach()

# The generator runs on the build machine. A cross build (the browser one) names a host-built copy with
# ZUBS_HOST_FONTGEN instead of building it with the target compiler.
set(ZUBS_HOST_FONTGEN "" CACHE FILEPATH "A fontgen built for the build machine (cross builds only)")
if(ZUBS_HOST_FONTGEN)
  set(zubs_fontgen_command ${ZUBS_HOST_FONTGEN})
  set(zubs_fontgen_depends ${ZUBS_HOST_FONTGEN})
else()
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "a cross build needs -DZUBS_HOST_FONTGEN=<fontgen built for this machine>")
  endif()
  if(NOT TARGET zubs-fontgen)
    find_package(Freetype REQUIRED)
    add_executable(zubs-fontgen ${PROJECT_SOURCE_DIR}/tools/fontgen/fontgen.cpp)
    target_link_libraries(zubs-fontgen PRIVATE Freetype::Freetype)
    target_include_directories(zubs-fontgen PRIVATE ${PROJECT_SOURCE_DIR}/src)
    set_target_properties(zubs-fontgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  endif()
  set(zubs_fontgen_command $<TARGET_FILE:zubs-fontgen>)
  set(zubs_fontgen_depends zubs-fontgen)
endif()

set(ZUBS_FONT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/font_cp437.cpp)
# The contact sheet of both fonts comes along for looking at: convert font_cp437.pgm -scale 400% sheet.png
add_custom_command(
  OUTPUT ${ZUBS_FONT_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/font_cp437.pgm
  COMMAND ${zubs_fontgen_command} ${ZUBS_FONT_CGA} ${ZUBS_FONT_VGA} ${ZUBS_FONT_SOURCE}
          ${CMAKE_CURRENT_BINARY_DIR}/font_cp437.pgm
  DEPENDS ${zubs_fontgen_depends} ${ZUBS_FONT_CGA} ${ZUBS_FONT_VGA}
  COMMENT "Rasterising the code page 437 fonts"
  VERBATIM)
