# qv_library(name STATIC|SHARED SOURCES files... LIBS libs...): a library made of the sources
# it names. Sources are listed, never globbed, so a file lands in the library its folder's
# list puts it in and nowhere else.
function(qv_library name kind)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} ${kind} ${L_SOURCES})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  qv_warnings(${name})
endfunction()

# qv_test(name FOLDER folder LIBS libs... [LABELS labels...]): one GoogleTest program per test
# folder, made of every <Name>Test.cpp in it, every test registered with CTest. A test file
# is found by its folder, so none can be left out; a file named otherwise stops the configure
# step rather than go unrun.
function(qv_test name)
  cmake_parse_arguments(T "" "FOLDER" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_FOLDER}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no tests in ${T_FOLDER}")
  endif()
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "/[A-Z][A-Za-z0-9]*Test\\.cpp$")
      message(FATAL_ERROR "${source}: a test file is named <Name>Test.cpp")
    endif()
  endforeach()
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

# qv_refuse_links(WHAT name PATTERN regex TARGETS targets...): stops the configure step if
# anything matching the regex is in the link closure of one of the targets, linked directly
# or through other libraries. Call it once every target exists.
function(qv_refuse_links)
  cmake_parse_arguments(R "" "WHAT;PATTERN" "TARGETS" ${ARGN})
  foreach(root IN LISTS R_TARGETS)
    set(pending ${root})
    set(seen "")
    while(pending)
      list(POP_FRONT pending item)
      # $<LINK_ONLY:x> and the like: look at what they name.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" item "${item}")
      if(item STREQUAL "" OR item IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${item})
      if(item MATCHES "${R_PATTERN}")
        message(FATAL_ERROR "${root} must not link ${R_WHAT}, but its link closure holds ${item}")
      endif()
      if(TARGET ${item})
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
          list(APPEND pending ${aliased})
        endif()
        get_target_property(type ${item} TYPE)
        set(properties INTERFACE_LINK_LIBRARIES)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
          list(APPEND properties LINK_LIBRARIES)
        endif()
        foreach(property IN LISTS properties)
          get_target_property(links ${item} ${property})
          if(links)
            list(APPEND pending ${links})
          endif()
        endforeach()
      endif()
    endwhile()
  endforeach()
endfunction()
