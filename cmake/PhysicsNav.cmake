# Physics on Bullet and navigation on Recast/Detour (Debian packages libbullet-dev and
# librecast-dev). Their headers are system includes: only engine/physics and engine/nav sources
# include them, never a public header.
find_package(Bullet MODULE REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)

target_include_directories(sb_engine SYSTEM PUBLIC ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR})
target_link_libraries(sb_engine PUBLIC ${BULLET_LIBRARIES} ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY}
                                       ${RECAST_LIBRARY})
