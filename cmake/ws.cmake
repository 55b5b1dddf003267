# Helpers shared by every folder of the project.
#
# ws_logic_library(<name> DIR <folder> [DEPS ...]) builds the .cpp files of one
# folder (not its ui/ sub-folder) into a static library that must not link Qt.
# ws_ui_library(<name> DIR <folder> [DEPS ...]) builds <folder>/ui into a Qt
# library. Folders are globbed so that adding a file needs no list edit.

# Designated initialisers leave the members they skip at their defaults on
# purpose; GCC 12 would still warn about each one.
function(ws_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wno-unused-parameter
    -Wno-missing-field-initializers)
endfunction()

function(ws_logic_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  ws_warnings(${name})
  set_property(TARGET ${name} PROPERTY WS_LOGIC ON)
endfunction()

function(ws_ui_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/ui/*.cpp ${A_DIR}/ui/*.h)
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|h)$")
  set(has_cpp FALSE)
  foreach(s ${srcs})
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS} Qt6::Widgets Qt6::PrintSupport)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS} Qt6::Widgets Qt6::PrintSupport)
  ws_warnings(${name})
endfunction()

# Logic libraries must build without Qt: fail the configure if one links it.
function(ws_check_no_qt name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(libs ${name} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(libs ${name} LINK_LIBRARIES)
  endif()
  if(libs)
    foreach(l ${libs})
      if(l MATCHES "^Qt6::" OR l MATCHES "_ui$")
        message(FATAL_ERROR "${name} is logic code and must not link ${l}")
      endif()
    endforeach()
  endif()
endfunction()

# ws_test(<name> DIR <folder> DEPS ...): one GoogleTest executable for a folder.
# A test executable that links a ui library gets a QApplication on the
# offscreen platform.
function(ws_test name)
  cmake_parse_arguments(A "QT" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  if(A_QT)
    target_link_libraries(${name} PRIVATE ${A_DEPS} ws_testsupport_qt GTest::gmock)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    else()
    target_link_libraries(${name} PRIVATE ${A_DEPS} ws_testsupport GTest::gmock)
  endif()
  ws_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
