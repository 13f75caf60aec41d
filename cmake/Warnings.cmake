# Warnings and sanitizers for every target of the project, through one interface library.
add_library(sb_options INTERFACE)
target_compile_options(sb_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                            -Wold-style-cast -Woverloaded-virtual)
if(SB_WERROR)
  target_compile_options(sb_options INTERFACE -Werror)
endif()
if(SB_SANITIZE)
  # GCC 12 reports false "may be used uninitialized" warnings in sanitizer builds.
  target_compile_options(sb_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined -Wno-maybe-uninitialized)
  target_link_options(sb_options INTERFACE -fsanitize=address,undefined)
endif()
if(SB_FUZZ)
  # Every library is instrumented for the fuzzer's coverage and checked by the sanitizers; the
  # fuzz targets link the fuzzer's own main. Clang 14 cannot emit the function-type check in
  # functions of coroutines' sections ("Cannot represent a difference across sections").
  target_compile_options(sb_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                              -fno-sanitize=function -fno-sanitize-recover=undefined
                                              -fno-omit-frame-pointer)
  target_link_options(sb_options INTERFACE -fsanitize=address,undefined)
endif()
if(SB_TSAN)
  target_compile_options(sb_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(sb_options INTERFACE -fsanitize=thread)
endif()

# Adds a library made of every source below DIR (so new files need no CMake edit).
function(sb_add_layer_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE sb_options)
    # Nearly every source includes these; parsing them once for all the libraries shortens the
    # build and keeps one precompiled header (over 100 MB in a sanitizer build) instead of six.
    if(TARGET sb_engine AND NOT name STREQUAL "sb_engine")
      target_precompile_headers(${name} REUSE_FROM sb_engine)
    else()
      target_precompile_headers(${name} PRIVATE <functional> <memory> <string> <vector>
                                "${PROJECT_SOURCE_DIR}/engine/core/engine.h")
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
