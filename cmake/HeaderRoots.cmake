# Headers are included as "folder/File.h". Each library reaches its own
# through an include folder of its own in the build tree, which holds its
# folder with links to that folder's headers and nothing else, not even
# the folders below it. A library thus sees its own headers and those of
# the libraries it links, and no others: an include that runs back up a
# layer, or to a library that is not named, fails to compile.
function(strlcomp_folder_headers target scope)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  # A library that holds only some of its folder's files names their headers
  # after the scope; the others take the whole folder. A header added later
  # is linked at the next build, which configures again.
  if(ARGN)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE headers)
  else()
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.inc)
  endif()
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The programs on top of every layer (tests, benchmarks) include their own
# shared headers as "tree/File.h" from the whole of their tree.
function(strlcomp_tree_headers target tree)
  set(root ${PROJECT_BINARY_DIR}/include/${tree}-tree)
  if(NOT EXISTS ${root}/${tree})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${tree} ${root}/${tree} SYMBOLIC)
  endif()
  target_include_directories(${target} PRIVATE ${root})
endfunction()
