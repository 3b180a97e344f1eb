# Writing a recovery copy, which the window does while a calculation has unsaved changes.
if(QUORVEX_GUI)
  add_executable(bench_recovery ${CMAKE_CURRENT_LIST_DIR}/bench_recovery.cpp)
  target_include_directories(bench_recovery PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(bench_recovery PRIVATE quorvex_recovery benchmark::benchmark
                                               benchmark::benchmark_main)
endif()
