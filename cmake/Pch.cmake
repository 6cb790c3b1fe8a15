# One precompiled header for the whole tree. Every C++ target reuses ds_pch's PCH instead of
# building its own (one per target cost ~110 MB and a compile each). REUSE_FROM needs the same
# compile flags and definitions everywhere, so the ones that reach a PCH are set globally at the
# top level. Only third-party and standard headers belong here: an engine header in the PCH
# would rebuild the whole tree whenever it changes.
add_library(ds_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(ds_pch PRIVATE glm::glm nlohmann_json::nlohmann_json)
target_precompile_headers(ds_pch PRIVATE
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <utility> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# ds_share_pch(<dir>): every compiled C++ target defined under <dir> reuses ds_pch.
function(ds_share_pch dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(t STREQUAL "ds_pch" OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT own AND NOT reuse)
      target_precompile_headers(${t} REUSE_FROM ds_pch)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    ds_share_pch(${d})
  endforeach()
endfunction()
