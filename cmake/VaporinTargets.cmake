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
