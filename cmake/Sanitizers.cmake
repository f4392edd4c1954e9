# QV_SANITIZE applies to every target of the build, so libraries and tests agree.
if(QV_SANITIZE)
  add_compile_options(-fsanitize=${QV_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${QV_SANITIZE})
endif()

# qv_fuzzer(name sources... LIBS libs...): a libFuzzer target (clang only).
function(qv_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
endfunction()

# Fuzz builds instrument every library for coverage; only the fuzz targets link the driver.
# Unoptimised code under the sanitizers and the comparison tracing runs a few times slower
# than at -O1, which keeps every check: a Debug fuzz build is compiled at -O1.
if(QV_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link $<$<CONFIG:Debug>:-O1>)
endif()
