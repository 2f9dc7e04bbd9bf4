# Puts the page beside zubs.js and zubs.wasm in the site folder: the page's own files, the
# Apple icons drawn by the host's zubs-icon, and the service worker with this build's version
# (a hash of every file it keeps) and list of files.
# With MINIFY (a terser), the page's scripts and the freshly linked zubs.js are minified.
# cmake -DWEB=<source web/> -DSITE=<site folder> -DICON=<zubs-icon> [-DMINIFY=<terser>] -P site.cmake
configure_file(${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)
# index.html without its comments and indentation (what every visit loads), otherwise as written.
file(READ ${WEB}/index.html page)
string(REGEX REPLACE "<!--[^>]*-->\n?" "" page "${page}")
string(REGEX REPLACE "/\\*[^*]*\\*/\n?" "" page "${page}")
string(REGEX REPLACE "\n *// [^\n]*" "" page "${page}")
string(REGEX REPLACE "\n +" "\n" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
function(minify from to)
  # Debian's terser finds its modules through NODE_PATH when node is not Debian's own.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                          ${MINIFY} ${from} --compress --mangle -o ${to} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "terser could not minify ${from}")
  endif()
endfunction()
foreach(file zubs_page.js settings.js)
  if(MINIFY)
    minify(${WEB}/${file} ${SITE}/${file})
  else()
    configure_file(${WEB}/${file} ${SITE}/${file} COPYONLY)
  endif()
endforeach()
# Run once after each link, so zubs.js is the linker's own here.
if(MINIFY)
  minify(${SITE}/zubs.js ${SITE}/zubs.js)
endif()
if(NOT ICON OR NOT EXISTS "${ICON}")
  message(FATAL_ERROR "no zubs-icon for this machine (ZUBS_HOST_ICON): the page's icons cannot be drawn")
endif()
foreach(size 192 512)
  execute_process(COMMAND ${ICON} --size ${size} ${SITE}/icon-${size}.png RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "zubs-icon ${size} failed")
  endif()
endforeach()

file(GLOB files RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.png ${SITE}/*.webmanifest
     ${SITE}/*.css)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(hashes "")
set(list "\"./\"")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}")
  string(APPEND list ", \"${file}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 ZUBS_SITE_VERSION)
set(ZUBS_SITE_FILES ${list})
configure_file(${WEB}/sw.js ${SITE}/sw.js @ONLY)
