# The tests' shared fixtures, included as "tests/<module>/<file>.h".
add_library(grendax_test_headers INTERFACE)
grendax_publish_headers(grendax_test_headers tests)

# grendax_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary per module; each TEST becomes its own CTest entry.
function(grendax_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} grendax_test_headers GTest::gmock GTest::gtest_main)
  grendax_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy")
endfunction()
