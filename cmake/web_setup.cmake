# The browser build's compiler settings and third-party code, for Debian's emscripten. Debian's
# packages carry headers and host libraries; WebAssembly takes the header-only libraries as they
# are (nlohmann-json, stb: their implementation is compiled here) and pugixml from its source,
# which `scripts/install-deps web` unpacks into VX_WEB_DEPS_DIR. Nothing is downloaded here.

# The game reports bad input by exceptions: catching them must work in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Linux calls the browser's C library lacks (cmake/web/linux_calls.h says which and why), and the
# C++20 headers its libc++ 13 lacks or holds in part (<coroutine>, floating-point <charconv>),
# found before libc++'s own.
add_compile_options(-include ${CMAKE_SOURCE_DIR}/cmake/web/linux_calls.h)
include_directories(SYSTEM BEFORE ${CMAKE_SOURCE_DIR}/cmake/web/include)

set(VX_WEB_DEPS_DIR ${CMAKE_SOURCE_DIR}/build/web-deps CACHE PATH "Where scripts/install-deps web puts third-party sources")
set(VX_PUGIXML_SOURCE ${VX_WEB_DEPS_DIR}/pugixml/src/pugixml.cpp)
if(NOT EXISTS ${VX_PUGIXML_SOURCE})
  message(FATAL_ERROR "The browser build needs pugixml's source at ${VX_PUGIXML_SOURCE}: run scripts/install-deps web")
endif()

# Header folders of Debian's packages, linked one by one: /usr/include itself would put the host's
# C library before the browser's.
set(VX_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(REMOVE_RECURSE ${VX_WEB_INCLUDE})
file(MAKE_DIRECTORY ${VX_WEB_INCLUDE})
foreach(header nlohmann stb)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "The browser build needs /usr/include/${header}: run scripts/install-deps web")
  endif()
  file(CREATE_LINK /usr/include/${header} ${VX_WEB_INCLUDE}/${header} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${VX_WEB_INCLUDE})

add_library(vx_pugixml STATIC ${VX_PUGIXML_SOURCE})
target_include_directories(vx_pugixml SYSTEM PUBLIC ${VX_WEB_DEPS_DIR}/pugixml/src)
target_compile_options(vx_pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS vx_pugixml)

# stb's implementations, as Debian's libstb builds them (stb_truetype packing with stb_rect_pack).
add_library(vx_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web/stb_implementation.c)
target_include_directories(vx_stb SYSTEM PUBLIC ${VX_WEB_INCLUDE}/stb)
target_compile_options(vx_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS vx_stb)
