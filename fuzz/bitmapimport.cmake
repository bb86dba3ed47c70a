# Any bytes as the bitmap import's picture, converted over a small map that claims any size.
add_executable(fuzz_bitmapimport ${CMAKE_CURRENT_LIST_DIR}/fuzz_bitmapimport.cpp)
target_link_libraries(fuzz_bitmapimport PRIVATE mapcore)
target_link_options(fuzz_bitmapimport PRIVATE -fsanitize=fuzzer)
