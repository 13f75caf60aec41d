# Web requests: libcurl for the transfers, stb_image (header only) for decoding pictures.
find_package(CURL REQUIRED)
target_link_libraries(sb_engine PUBLIC CURL::libcurl)
if(NOT EXISTS /usr/include/stb/stb_image.h)
  message(FATAL_ERROR "stb_image.h not found: install libstb-dev")
endif()
