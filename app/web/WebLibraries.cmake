# The browser build's libraries, from the prefix tools/web.sh built (CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH point there). They are static-only builds, whose CMake files name only
# the "-static" targets: the names the engine links get made here, before the engine looks.

# SDL2_image reads PNG and JPEG with its built-in readers, but its CMake file still asks for
# these two targets.
foreach(target JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
  endif()
endforeach()
# harfbuzz's CMake file (behind SDL2_ttf's) links Threads::Threads without finding it.
find_package(Threads REQUIRED)

foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${lib} CONFIG REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# What the browser's C++ library lacks of C++20, filled in from what it has.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# The engine's tasks hand over from one coroutine to the next (symmetric transfer), which
# WebAssembly does with tail calls: browsers have them since 2023 (Chrome 112, Firefox 121,
# Safari 18.2).
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
# The engine and the game report bad content and stored values with exceptions and catch them
# (Emscripten's default would turn every throw into an abort).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Most of the browser build's compile time goes to the same few library headers in every file:
# each library precompiles them once. (Called after the libraries are defined.)
function(ironbrick_web_precompile)
  foreach(dir engine Scripts)
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <fmt/format.h> <algorithm> <functional>
                                  <map> <memory> <string> <unordered_map> <vector>)
      endif()
    endforeach()
  endforeach()
endfunction()
