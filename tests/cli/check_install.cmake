cmake_minimum_required(VERSION 3.25)
# Installs the build into a scratch prefix and checks that vaporin-calc lands
# beside vaporin, answers, and needs no Qt library and no C++ library; and
# that the Python module stays out of it.
# Usage: cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> [-DSTATIC_CXX_RUNTIME=ON]
#        -P check_install.cmake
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
# Nor the C++ run time or a thread library, which would load libstdc++.so
# beside the copy linked in.
if(STATIC_CXX_RUNTIME AND dynamic MATCHES "libstdc\\+\\+|libtbb|libgcc_s")
  message(FATAL_ERROR "vaporin-calc needs a C++ library at start:\n${dynamic}")
endif()
# The Python module comes only with its own component: under /usr/local a
# plain install would put it in lib/python3.X/site-packages, where Debian's
# python3 does not look (it reads dist-packages), a copy nothing imports.
file(GLOB_RECURSE python_files "${PREFIX}/lib/python*/*")
if(python_files)
  message(FATAL_ERROR "a plain install holds the Python module: ${python_files}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
