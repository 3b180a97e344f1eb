# The layer-break analysis with its bar geometry.
add_executable(bench_layerbreak ${CMAKE_CURRENT_LIST_DIR}/bench_layerbreak.cpp)
target_link_libraries(bench_layerbreak PRIVATE quorvex_layerbreak benchmark::benchmark
                                               benchmark::benchmark_main)
