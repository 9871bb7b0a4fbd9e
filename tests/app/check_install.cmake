cmake_minimum_required(VERSION 3.25)
# Installs the build into a scratch prefix and checks that the binary, the
# desktop entry and the icon land where a desktop looks for them.
# Usage: cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -P check_install.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../support/install_scratch.cmake")
foreach(path bin/vaporin share/applications/vaporin.desktop
             share/icons/hicolor/scalable/apps/vaporin.svg)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/vaporin.desktop" entry)
foreach(line "Exec=vaporin" "Icon=vaporin" "Name=Vaporin")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
