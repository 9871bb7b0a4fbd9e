cmake_minimum_required(VERSION 3.25)
# Installs the build into a scratch prefix and checks that vaporin-calc lands
# beside vaporin, answers, and needs no Qt library.
# Usage: cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -P check_install.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../support/install_scratch.cmake")
set(calc "${PREFIX}/bin/vaporin-calc")
if(NOT EXISTS "${calc}")
  message(FATAL_ERROR "not installed: bin/vaporin-calc")
endif()
execute_process(COMMAND "${calc}" DB=25 RH=50 RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out MATCHES "X   0.00987 kg/kg'")
  message(FATAL_ERROR "installed vaporin-calc does not answer: ${result} ${out}")
endif()
execute_process(COMMAND readelf -d "${calc}" OUTPUT_VARIABLE dynamic)
if(dynamic MATCHES "libQt")
  message(FATAL_ERROR "vaporin-calc needs Qt:\n${dynamic}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
