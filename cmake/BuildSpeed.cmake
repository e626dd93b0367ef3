# What makes a clean build cheap on a small machine (CI may have 2 cores):
# a compiler cache when the machine has one, the LLVM linker when it is
# there, and unity builds of the folders of many small files.

# ccache keeps a developer's rebuilds and a CI machine's second run cheap; a
# fresh machine starts with an empty cache and gains nothing from it. A
# launcher given on the command line is left as it is.
option(QUORVANE_CCACHE "Compile through ccache when it is installed" ON)
if(QUORVANE_CCACHE)
  find_program(QUORVANE_CCACHE_PROGRAM ccache)
  if(QUORVANE_CCACHE_PROGRAM)
    foreach(lang C CXX)
      if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
        set(CMAKE_${lang}_COMPILER_LAUNCHER ${QUORVANE_CCACHE_PROGRAM})
      endif()
    endforeach()
  endif()
endif()

# Every test program links the whole plug-in; lld links it several times
# faster than the default linker.
option(QUORVANE_LLD "Link with lld when it is installed" ON)
if(QUORVANE_LLD)
  find_program(QUORVANE_LLD_PROGRAM ld.lld)
  if(QUORVANE_LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Unity builds: the files of one folder are compiled together in groups of
# at most QUORVANE_UNITY_BYTES of source, so that the host's SDK headers, the
# standard library and GoogleTest are read once per group instead of once per
# file. Groups are capped by size rather than by count: a folder of a hundred
# seven-line dialog creators becomes a few groups, and a large file stays
# alone, so that no group grows into one long compile at the end of a
# two-core build. Groups follow folders (not a running batch over the whole
# target) so that a file added to one folder can only meet the names of its
# own folder's files. Two files that give the same name to a file-local
# helper collide in a group: rename one, or list it with
# quorvane_unity_skip() beside the target (it is then compiled on its own).
# -DQUORVANE_UNITY=OFF builds every file on its own (what a single-file
# rebuild while editing wants).
option(QUORVANE_UNITY "Compile each folder's files together in groups" ON)
set(QUORVANE_UNITY_BYTES 32000 CACHE STRING "The most bytes of source in one unity group")

if(QUORVANE_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # gcc warns when a class holds or derives from a file-local type in a file
  # other than the one compiled, which in a unity group is every file but the
  # group's own: the warning guards headers shared by several translation
  # units, and a source file joined into one group is not one of them.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# quorvane_unity(<target>): call once all the target's sources are added.
function(quorvane_unity target)
  if(NOT QUORVANE_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(folder ${path} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    file(SIZE ${path} bytes)
    if(NOT DEFINED group_${key})
      set(group_${key} 0)
      set(filled_${key} 0)
    elseif(filled_${key} GREATER 0)
      math(EXPR total "${filled_${key}} + ${bytes}")
      if(total GREATER QUORVANE_UNITY_BYTES)
        math(EXPR group_${key} "${group_${key}} + 1")
        set(filled_${key} 0)
      endif()
    endif()
    math(EXPR filled_${key} "${filled_${key}} + ${bytes}")
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP
                                                                              ${key}_${group_${key}})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# quorvane_unity_skip(<target> <file>...): files (from the top of the
# checkout) compiled on their own, outside the target's unity groups, because
# a file-local name of theirs meets one of a neighbour's.
function(quorvane_unity_skip target)
  foreach(file IN LISTS ARGN)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
