# The bitmap import's Alt Convert and Ter Convert, on a map as sized and on one whose size sections claim 65535 x 65535.
add_executable(bench_bitmapimport ${CMAKE_CURRENT_LIST_DIR}/bitmapimport_bench.cpp)
target_link_libraries(bench_bitmapimport PRIVATE mapcore qrl_sampledata benchmark::benchmark)
