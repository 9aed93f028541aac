# Helpers that give every target of the project the same layout, flags and test registration.

# Our own code builds without warnings.
function(ostra_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Collects the sources of a folder; an empty folder yields one empty source so the target exists.
function(ostra_sources out)
  cmake_parse_arguments(S "RECURSE" "" "DIRS;EXCLUDE" ${ARGN})
  set(files)
  foreach(dir IN LISTS S_DIRS)
    if(S_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    endif()
    list(APPEND files ${found})
  endforeach()
  foreach(pattern IN LISTS S_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${pattern}")
  endforeach()
  list(FILTER files INCLUDE REGEX "\\.cpp$|\\.h$")
  set(has_cpp FALSE)
  foreach(f IN LISTS files)
    if(f MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/empty_${out}.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// Placeholder: this folder has no sources yet.\n")
    endif()
    list(APPEND files ${empty})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per test folder, registered with CTest and labelled by folder.
#   ostra_add_test_suite(NAME <exe> LABEL <label> [QT] DIRS <dirs...> LIBS <libs...>)
# QT suites run offscreen with a QApplication; all suites get a private configuration folder.
# Each property value here is a single item: the discovered tests get the properties as one flat
# list, so a value holding a list would be cut into names and values.
function(ostra_add_test_suite)
  cmake_parse_arguments(T "QT" "NAME;LABEL" "DIRS;LIBS" ${ARGN})
  ostra_sources(src RECURSE DIRS ${T_DIRS})
  if(T_QT)
    list(APPEND src ${PROJECT_SOURCE_DIR}/tests/common/main_qt.cpp)
  else()
    list(APPEND src ${PROJECT_SOURCE_DIR}/tests/common/main_plain.cpp)
  endif()
  add_executable(${T_NAME} ${src})
  ostra_target_defaults(${T_NAME})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE OSTRA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/${T_LABEL}/data"
                                               OSTRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               OSTRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Widgets Qt6::Test)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL}
               ENVIRONMENT QT_QPA_PLATFORM=offscreen
               ENVIRONMENT_MODIFICATION LC_ALL=set:C.UTF-8
               TIMEOUT 300)
endfunction()
