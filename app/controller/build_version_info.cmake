# Writes the build's version facts as a header (cmake -P). Never fails for want of git.
# In: SOURCE_DIR, OUTPUT, VERSION ("major.minor.patch", may be empty), GIT (may be empty).
set(major 0)
set(minor 1)
set(build 1)
if(VERSION MATCHES "^([0-9]+)\\.([0-9]+)(\\.([0-9]+))?")
  set(major ${CMAKE_MATCH_1})
  set(minor ${CMAKE_MATCH_2})
  if(NOT CMAKE_MATCH_4 STREQUAL "")
    set(build ${CMAKE_MATCH_4})
  endif()
endif()

set(commit "unknown")
set(branch "local")
if(NOT GIT)
  find_program(GIT git)
endif()
if(GIT)
  execute_process(COMMAND ${GIT} rev-parse --short HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0 AND out MATCHES "^[0-9a-f]+$")
    set(commit ${out})
  endif()
  execute_process(COMMAND ${GIT} rev-parse --abbrev-ref HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Only plain branch names go into the source: nothing that could end the string literal.
  if(rc EQUAL 0 AND out MATCHES "^[A-Za-z0-9._/-]+$" AND NOT out STREQUAL "HEAD")
    set(branch ${out})
  endif()
endif()

set(text "#pragma once
// Generated at build time; do not edit.
#define DS_VERSION_MAJOR ${major}
#define DS_VERSION_MINOR ${minor}
#define DS_VERSION_BUILD ${build}
#define DS_VERSION_BRANCH \"${branch}\"
#define DS_VERSION_COMMIT \"${commit}\"
")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
