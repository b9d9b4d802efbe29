# Targets are made from the folders, so adding a file never needs an edit here.

function(qv_library name)
  set(srcs "")
  foreach(dir IN LISTS ARGN)
    file(GLOB dir_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Tests, fuzz targets and benchmarks may use any layer: they link the top one, and the
# program's parts.
function(qv_link_all target)
  target_link_libraries(${target} PRIVATE quorvale_program)
endfunction()

# One test program per source folder under tests/; files named *_threaded_test.cpp
# go to a second program labelled "threaded", which the ThreadSanitizer build runs.
function(qv_tests)
  file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*_test.cpp)
  set(dirs "")
  foreach(t IN LISTS all_tests)
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${d})
    string(REPLACE "/" "_" base "test_${rel}")
    file(GLOB plain CONFIGURE_DEPENDS ${d}/*_test.cpp)
    file(GLOB threaded CONFIGURE_DEPENDS ${d}/*_threaded_test.cpp)
    if(threaded)
      list(REMOVE_ITEM plain ${threaded})
    endif()
    file(GLOB support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
    foreach(kind plain threaded)
      if(NOT ${kind})
        continue()
      endif()
      set(exe ${base})
      if(kind STREQUAL "threaded")
        set(exe ${base}_threaded)
      endif()
      add_executable(${exe} ${${kind}} ${support})
      target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
      qv_link_all(${exe})
      # The loopback server's suites drive its library.
      if(rel MATCHES "^testserver")
        target_link_libraries(${exe} PRIVATE quorvale_loopback)
      endif()
      target_link_libraries(${exe} PRIVATE GTest::gmock GTest::gtest_main)
      target_compile_definitions(${exe} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      set(labels ${kind})
      gtest_discover_tests(${exe} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60)
      # Each case above runs in a process of its own, which hides a case that reads what
      # another left behind: the whole program once more, in an order of its own choosing
      # (it prints the seed, which --gtest_random_seed takes to replay it). Started first,
      # being the longest.
      add_test(NAME ${exe}_shuffled COMMAND ${exe} --gtest_shuffle WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
      set_tests_properties(${exe}_shuffled PROPERTIES LABELS "shuffled" COST 1000)
    endforeach()
  endforeach()
endfunction()

# Every fuzz/<name>.cpp defines LLVMFuzzerTestOneInput. With QV_FUZZ it is a libFuzzer
# program over libraries built with coverage; otherwise it is linked to a driver that
# feeds it fuzz/corpus/<name>/, as a test.
function(qv_fuzz_targets)
  file(GLOB targets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
  list(FILTER targets EXCLUDE REGEX "corpus_driver\\.cpp$")
  foreach(t IN LISTS targets)
    get_filename_component(name ${t} NAME_WE)
    add_executable(fuzz_${name} ${t})
    qv_link_all(fuzz_${name})
    if(QV_FUZZ)
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    else()
      target_sources(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/corpus_driver.cpp)
    endif()
    add_test(NAME fuzz_corpus_${name}
      COMMAND fuzz_${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(fuzz_corpus_${name} PROPERTIES LABELS "fuzz")
  endforeach()
endfunction()

# bench/screen_*.cpp measure screens on the screens' test world (tests/support/).
function(qv_benchmarks)
  file(GLOB benches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  foreach(b IN LISTS benches)
    get_filename_component(name ${b} NAME_WE)
    if(name MATCHES "^screen_")
      add_executable(bench_${name} ${b} ${support})
      target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
      target_compile_definitions(bench_${name} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      qv_link_all(bench_${name})
      target_link_libraries(bench_${name} PRIVATE GTest::gmock GTest::gtest)
    else()
      # A bench that needs a second translation unit keeps it in bench/<name>/.
      file(GLOB helpers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/${name}/*.cpp)
      add_executable(bench_${name} ${b} ${helpers})
      qv_link_all(bench_${name})
      target_link_libraries(bench_${name} PRIVATE benchmark::benchmark_main)
    endif()
  endforeach()
endfunction()
