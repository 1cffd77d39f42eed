# What keeps a build short on a small machine: most of the time of a compile here goes to parsing
# the same Qt, QScintilla, GoogleTest and standard headers again for every file.
#
# - ccache, when present, so a second build of the same sources reuses its objects.
# - mold, when present, links the many executables that share the libraries in a fraction of the
#   time ld takes.
# - Precompiled headers per target: the headers most of its files read, parsed once.
# - Unity builds: a target's files compiled in batches, so each batch parses its headers once.
#   Files keep their helpers apart by naming them uniquely (a batch is one translation unit).

option(QM_CCACHE "Compile through ccache when it is installed" ON)
option(QM_UNITY "Compile each target's files in batches (unity build)" ON)
set(QM_UNITY_BATCH 8 CACHE STRING "Files per unity batch")

if(QM_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(QM_CCACHE_PROGRAM ccache)
  if(QM_CCACHE_PROGRAM)
    # Precompiled headers and ccache agree only with this sloppiness: a header's time stamps
    # and the PCH's own defines may change without the preprocessed text changing.
    # The base folder lets clones side by side share the cache.
    cmake_path(GET CMAKE_SOURCE_DIR PARENT_PATH QM_CCACHE_BASE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${QM_CCACHE_BASE}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${QM_CCACHE_PROGRAM})
  endif()
endif()

find_program(QM_MOLD mold)
if(QM_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
  add_link_options(-fuse-ld=mold)
endif()

# The standard headers the model's files read most.
set(QM_PCH_STANDARD
  <algorithm> <array> <cstddef> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <set> <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>)
set(QM_PCH_QT <QtWidgets> <Qsci/qsciscintilla.h>)
set(QM_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# qm_speed_up(TARGET HEADERS...): the target's precompiled headers and its unity batches.
function(qm_speed_up target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(QM_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                               UNITY_BUILD_BATCH_SIZE ${QM_UNITY_BATCH})
    # GCC takes a batch's files for headers, and warns of every class there that derives from
    # one in an anonymous namespace (a test fixture, say), though each is used in its file only.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
