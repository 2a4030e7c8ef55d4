# Include roots that make the floor order a compile-time fact.
#
# Every floor of the game, and the engine, gets an include root of its own under the build
# folder: a directory of links to the source folders that floor may see (its own and those of
# the floors below it). A file can only name headers through its target's root, so an upward
# include ("GamePlay/..." from a table) is "No such file or directory", not a review comment.
set(IRONBRICK_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

# ironbrick_include_root(<root name> <source dir> <folder>...): the root <root name> with one
# link per folder, named like the folder, pointing into <source dir>.
function(ironbrick_include_root name source_dir)
  set(root ${IRONBRICK_INCLUDE_ROOTS}/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${source_dir}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()
