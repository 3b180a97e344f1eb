# Fit to disc and the comparison of the disc types.
add_executable(bench_fit ${CMAKE_CURRENT_LIST_DIR}/bench_fit.cpp)
target_include_directories(bench_fit PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bench_fit PRIVATE quorvex_engine benchmark::benchmark)
