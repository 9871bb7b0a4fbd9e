# What every target of the project is built with, set on the targets
# themselves rather than for the whole directory tree: a target taken on its
# own (into another build, or by a tool reading its properties) carries them.
#
# vaporin_target_settings(DIR) gives every target defined in DIR and below:
#   - C++20 as a compile feature (PUBLIC on a library: code built on its
#     headers needs C++20 too), without the compiler's extensions;
#   - the warnings -Wall -Wextra, PRIVATE: they are the project's own and do
#     not reach a consumer's code.
# It runs once, after every target is defined (the top-level CMakeLists.txt
# calls it last), so that a new target needs nothing of its own.

function(_vaporin_settings_of target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  if(type STREQUAL "EXECUTABLE")
    target_compile_features(${target} PRIVATE cxx_std_20)
  else()
    target_compile_features(${target} PUBLIC cxx_std_20)
  endif()
  set_property(TARGET ${target} PROPERTY CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

function(vaporin_target_settings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    _vaporin_settings_of(${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vaporin_target_settings(${subdir})
  endforeach()
endfunction()

# vaporin_layer_headers(TARGET LAYER) makes LAYER's headers, included as
# "LAYER/name.h", visible to TARGET and to whatever links it, and nothing
# else of the source tree: the include folder is one of LAYER's own in the
# build tree, holding a link to LAYER's source folder alone. A layer thus
# compiles against the layers it links and no others, and an include of a
# layer it does not link fails in the build. What a linked layer links in
# turn is visible too (its headers may include them), so an include that
# layers.txt forbids but the links' closure reaches still compiles; the
# layers test (tests/layers/check_layers.py) refuses those.
function(vaporin_layer_headers target layer)
  set(root ${PROJECT_BINARY_DIR}/layer_headers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
