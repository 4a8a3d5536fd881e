# The program on Windows: tavelmo.exe opens no console when started from the desktop, and
# its twin tavelmo.com, the same program as a console program, is what a command prompt
# runs for "tavelmo" (.com comes before .exe), so that the worksheet command's output, its
# exit status and --help reach the prompt that waits for it.

# Resources are compressed by the host's rcc, which has Zstandard where the target's Qt
# may not, and such a resource would not open.
if(NOT QT_FEATURE_zstd)
  set_property(TARGET tavelmo_app APPEND PROPERTY AUTORCC_OPTIONS --no-zstd)
endif()
if(NOT WIN32)
  return()
endif()
set_target_properties(tavelmo PROPERTIES WIN32_EXECUTABLE ON)
add_executable(tavelmo_console ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(tavelmo_console PRIVATE tavelmo_app)
set_target_properties(tavelmo_console PROPERTIES OUTPUT_NAME tavelmo SUFFIX .com
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/src/app)
