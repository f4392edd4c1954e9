# qv_library(name STATIC|SHARED GLOBS patterns... LIBS libs... [INCLUDE dir]):
# a library made of every source its globs find; an INTERFACE library while there are none,
# so a folder can be filled in without touching the build files around it.
function(qv_library name kind)
  cmake_parse_arguments(L "" "" "GLOBS;LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${L_GLOBS})
  foreach(pattern IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} ${kind} ${sources})
    target_link_libraries(${name} PUBLIC ${L_LIBS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    qv_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_LIBS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# qv_test(name GLOBS patterns... LIBS libs... [LABELS labels...]): one GoogleTest program
# per test folder, every test registered with CTest.
function(qv_test name)
  cmake_parse_arguments(T "" "" "GLOBS;LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${T_GLOBS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  qv_warnings(${name})
  include(GoogleTest)
  # One value per property: gtest_discover_tests splits lists.
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "QV_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
