# The stand-in LINE window and the tests that drive it on a real X display.
add_executable(line_stand_in ${CMAKE_CURRENT_LIST_DIR}/line_stand_in.cpp)
target_link_libraries(line_stand_in PRIVATE PkgConfig::GTK)
# The window search recognises LINE PC by its program name.
set_target_properties(line_stand_in PROPERTIES OUTPUT_NAME "line.exe" SUFFIX ""
                      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/stand-in")

add_executable(tavelon_desktop_tests ${CMAKE_CURRENT_LIST_DIR}/desktop_test.cpp)
target_link_libraries(tavelon_desktop_tests PRIVATE tavelon_core GTest::gtest)
target_compile_definitions(tavelon_desktop_tests PRIVATE TAVELON_LINE_STAND_IN="$<TARGET_FILE:line_stand_in>")
add_dependencies(tavelon_desktop_tests line_stand_in)

# Each test gets its own Xvfb with openbox; one display at a time keeps them apart.
foreach(suite IN ITEMS SendToGroup SendPastes AMinimised WithoutLine Launch Capture StartedPrograms)
  add_test(NAME desktop.${suite}
           COMMAND bash ${CMAKE_SOURCE_DIR}/../scripts/with-display.sh
                   $<TARGET_FILE:tavelon_desktop_tests> --gtest_filter=Desktop.${suite}*)
  set_tests_properties(desktop.${suite} PROPERTIES RESOURCE_LOCK x_display TIMEOUT 120)
endforeach()

# The desktop's secret store against GNOME Keyring on a private session bus.
add_executable(tavelon_secret_service_tests ${CMAKE_CURRENT_LIST_DIR}/secret_service_test.cpp)
target_link_libraries(tavelon_secret_service_tests PRIVATE tavelon_core GTest::gtest GTest::gtest_main)
add_test(NAME secret_service COMMAND bash ${CMAKE_SOURCE_DIR}/../scripts/with-secret-service.sh
                                      $<TARGET_FILE:tavelon_secret_service_tests>)
set_tests_properties(secret_service PROPERTIES TIMEOUT 60)
