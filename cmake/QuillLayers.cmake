# Layers with include roots of their own.
#
# Every file in the tree includes by its path from the project root ("src/core/Core.h"). If the
# project root were the include path, any file could include any other. Instead each layer gets
# a folder in the build tree that holds links to its own source folders only, and that folder is
# the layer's include root. A layer sees its own headers and those of the layers it links (their
# roots come with them as usage requirements), and nothing else: an include that runs against the
# order is "No such file or directory" at compile time. docs/layers.md draws the order.

# quill_layer_root(<root> <folder>...): the include root `root` shows exactly these folders
# (paths relative to the project root).
function(quill_layer_root root)
  foreach(folder ${ARGN})
    set(link "${root}/${folder}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT IS_SYMLINK "${link}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# quill_add_layer(<target> FOLDERS <folder>... [EXCLUDE <folder or file>...]
#                 [USES <target>...] [PRIVATE_USES <target>...])
# A static library of every .cpp below FOLDERS (minus EXCLUDE), an INTERFACE library while it has
# none. USES are the layers (and libraries) its public headers stand on; PRIVATE_USES are what only
# its sources need — backends belong there.
function(quill_add_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;EXCLUDE;USES;PRIVATE_USES")
  set(sources "")
  foreach(folder ${arg_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(folder ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${folder}(/|$)")
  endforeach()

  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  quill_layer_root("${root}" ${arg_FOLDERS})

  if(sources)
    add_library(${target} STATIC ${sources})
    quill_target_warnings(${target})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE_USES})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${arg_USES})
  endif()
  set_property(GLOBAL APPEND PROPERTY QUILL_LAYERS ${target})
endfunction()
