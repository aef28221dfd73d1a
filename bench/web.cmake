# The frame benchmark as a page of its own, for bench/run.sh web: the same program as the
# native bench_frame, in the browser's WebGL 2. Built only when asked for.
option(INTRO_WEB_BENCH "Build the frame benchmark's page" OFF)
if(INTRO_WEB_BENCH)
  add_executable(bench_frame ${CMAKE_SOURCE_DIR}/bench/frame_bench.cpp ${CMAKE_SOURCE_DIR}/bench/stats.cpp)
  target_link_libraries(bench_frame PRIVATE intro_core)
  set_target_properties(bench_frame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-page)
  make_page_module(bench_frame createFrameBench)
  configure_file(${CMAKE_SOURCE_DIR}/bench/frame_bench.html ${CMAKE_BINARY_DIR}/bench-page/index.html COPYONLY)
endif()
