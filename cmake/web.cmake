# The browser program (the preset `web`, Debian's emscripten): the web backend, the game page in
# build/web/site/ (vexlorn.js, .wasm and .data, the page, its manifest, icons and service worker)
# and the icons, drawn by the game's own art code at build time.

file(GLOB VX_WEB_SOURCES CONFIGURE_DEPENDS src/backends/web/*.cpp)
add_library(vx_web STATIC ${VX_WEB_SOURCES})
target_include_directories(vx_web PUBLIC ${VX_VIEW_web})
target_link_libraries(vx_web PUBLIC vx_platform vx_backend_shared)
# The backend's JavaScript helpers, and the C functions they call, go into every program using it.
target_link_options(vx_web INTERFACE "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/backends/web/web_runtime.js"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']" -lidbfs.js)
set_property(TARGET vx_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/backends/web/web_runtime.js)

set(VX_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(VX_WEB_SHELL ${CMAKE_SOURCE_DIR}/src/backends/web/shell)

# The font, cut down to the characters the font atlas bakes (pyftsubset, Debian's fonttools):
# a twelfth of the whole file to download.
set(VX_WEB_FONT ${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf)
find_program(VX_PYFTSUBSET pyftsubset REQUIRED)
add_custom_command(OUTPUT ${VX_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${VX_PYFTSUBSET} ${VX_FONT_PATH} --output-file=${VX_WEB_FONT}
    --unicodes=U+0020-007E,U+00A0-017F,U+2013,U+2014,U+2026,U+20AC --layout-features=kern --no-hinting
  DEPENDS ${VX_FONT_PATH}
  COMMENT "Cutting the font down to the characters the game draws")
add_custom_target(vx_web_font DEPENDS ${VX_WEB_FONT})

file(GLOB_RECURSE VX_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_executable(vexlorn-web src/app/web/web_main.cpp src/app/web/web_game.cpp src/app/web/web_test_hook.cpp)
target_link_libraries(vexlorn-web PRIVATE vx_boot vx_web)
add_dependencies(vexlorn-web vx_web_font)
set_target_properties(vexlorn-web PROPERTIES OUTPUT_NAME vexlorn SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${VX_WEB_SITE}
  LINK_DEPENDS "${VX_WEB_ASSETS};${VX_WEB_FONT}")
target_link_options(vexlorn-web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sFORCE_FILESYSTEM=1
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${VX_WEB_FONT}@/font/DejaVuSans.ttf")

# The app icons, drawn at build time by a small program run under node.
add_executable(vexlorn-icons src/app/web/web_icons_main.cpp)
target_link_libraries(vexlorn-icons PRIVATE vx_content PkgConfig::STB)
set_target_properties(vexlorn-icons PROPERTIES SUFFIX .js)
target_link_options(vexlorn-icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -O0)
set(VX_WEB_ICONS ${VX_WEB_SITE}/icons/icon-192.png ${VX_WEB_SITE}/icons/icon-512.png ${VX_WEB_SITE}/icons/icon-180.png)
add_custom_command(OUTPUT ${VX_WEB_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VX_WEB_SITE}/icons
  COMMAND node --no-experimental-fetch $<TARGET_FILE:vexlorn-icons> ${CMAKE_SOURCE_DIR}/assets ${VX_WEB_SITE}/icons 192 512 180
  DEPENDS vexlorn-icons
  COMMENT "Drawing the app icons")

# The page, the manifest and the service worker; the service worker's cache is named after a hash
# of every file it serves, so a new build replaces the old cache whole.
file(GLOB VX_WEB_SHELL_FILES CONFIGURE_DEPENDS ${VX_WEB_SHELL}/*)
add_custom_command(OUTPUT ${VX_WEB_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSHELL=${VX_WEB_SHELL} -DSITE=${VX_WEB_SITE} -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS vexlorn-web ${VX_WEB_ICONS} ${VX_WEB_SHELL_FILES} ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  COMMENT "Writing the page and its service worker")
add_custom_target(vexlorn-site ALL DEPENDS ${VX_WEB_SITE}/sw.js)

# The heaviest headers, compiled once per library rather than once per file: the compile is what
# the browser build costs CI most.
foreach(target vx_platform vx_game vx_content vx_boot)
  target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map>)
endforeach()
