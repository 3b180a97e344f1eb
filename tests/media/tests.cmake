# The media probe and quorvex-report --probe on media that FFmpeg makes at test time: the fixture
# media_files runs tests/media/make-test-media.sh, which makes them once into build/testmedia.
if(TARGET quorvex_media)
  add_executable(make_test_subtitles media/make_test_subtitles.cpp)
  target_link_libraries(make_test_subtitles PRIVATE PkgConfig::FFMPEG)

  set(quorvex_test_media ${CMAKE_BINARY_DIR}/testmedia)
  add_test(NAME media_files
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/media/make-test-media.sh ${quorvex_test_media}
                   $<TARGET_FILE:make_test_subtitles>)
  set_tests_properties(media_files PROPERTIES FIXTURES_SETUP media_files TIMEOUT 300)

  quorvex_gtest(test_media
    SOURCES media/test_mediaprobe.cpp media/test_probecli.cpp media/test_hostilefiles.cpp
    LIBS quorvex_media quorvex_report
    PROPERTIES FIXTURES_REQUIRED media_files)
  target_compile_definitions(test_media PRIVATE QUORVEX_TEST_MEDIA="${quorvex_test_media}"
                                                QUORVEX_REPORT_BIN="$<TARGET_FILE:quorvex-report>")
  add_dependencies(test_media quorvex-report quorvex-media-helper make_test_subtitles)
endif()

# The helper's lines and the child process that runs it, with stand-in helpers of the shell.
quorvex_gtest(test_mediahelper SOURCES media/test_mediahelper.cpp LIBS quorvex_mediarequests)
