# Warning and sanitizer flags live on interface targets, so third-party code and
# the test framework are compiled without them.
add_library(coilkit_warnings INTERFACE)
target_compile_options(coilkit_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wformat=2)
if(COILKIT_WERROR)
  target_compile_options(coilkit_warnings INTERFACE -Werror)
endif()

add_library(coilkit_sanitizers INTERFACE)
if(COILKIT_SANITIZE)
  target_compile_options(coilkit_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(coilkit_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# coilkit_add_test(name source... LIBS lib...): one GoogleTest executable, registered with CTest.
function(coilkit_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main coilkit_warnings coilkit_sanitizers)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
endfunction()
