# Reading and writing project files.
add_executable(bench_files ${CMAKE_CURRENT_LIST_DIR}/bench_files.cpp)
target_include_directories(bench_files PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bench_files PRIVATE quorvex_projectfile benchmark::benchmark)
