# The fuzz target of the hub's and the beacon's byte rules. libFuzzer comes
# with clang, so the target is built by clang++ beside the main build,
# whatever compiler that uses; CTest runs it for a bounded time.
find_program(QORVANA_FUZZ_CXX NAMES clang++ clang++-14)
set(fuzz_sources ${CMAKE_CURRENT_SOURCE_DIR}/parsers_fuzz.cpp)
foreach(source IN LISTS CAPTAIN_RULES)
  list(APPEND fuzz_sources ${PROJECT_SOURCE_DIR}/host/captain/${source})
endforeach()
file(GLOB fuzz_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/captain/*.h ${PROJECT_SOURCE_DIR}/host/embed/*.h)

if(QORVANA_FUZZ_CXX)
  set(fuzz_binary ${CMAKE_CURRENT_BINARY_DIR}/fuzz/captain_parsers_fuzz)
  add_custom_command(
    OUTPUT ${fuzz_binary}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fuzz
    COMMAND ${QORVANA_FUZZ_CXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined -fsanitize-ignorelist=${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ignore.txt
            -I${PROJECT_SOURCE_DIR} ${fuzz_sources} -o ${fuzz_binary}
    DEPENDS ${fuzz_sources} ${fuzz_headers} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ignore.txt
    COMMENT "Building the fuzz target of the hub's parsers (clang++, libFuzzer)"
    VERBATIM)
  add_custom_target(captain_parsers_fuzz ALL DEPENDS ${fuzz_binary})
  add_test(NAME captain_parsers_fuzz
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/fuzz.sh ${fuzz_binary} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_corpus)
else()
  # Missing tools fail the test run loudly; they never skip it.
  add_test(NAME captain_parsers_fuzz
           COMMAND sh -c "echo 'clang++ with libFuzzer not found: run scripts/setup' >&2; exit 1")
endif()
set_tests_properties(captain_parsers_fuzz PROPERTIES TIMEOUT 120)
