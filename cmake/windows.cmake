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

# Windows' properties of both programs: the program's icon (made from the pictures of its
# window icon; Explorer, the taskbar and the installer's shortcuts show it) and the version.
# The worksheet window's icon is made beside it for its Start menu entry.
enable_language(RC)
find_program(TAVELMO_ICOTOOL icotool REQUIRED)
set(TAVELMO_WINDOWS_DIR ${PROJECT_BINARY_DIR}/windows)
file(MAKE_DIRECTORY ${TAVELMO_WINDOWS_DIR})
foreach(icon tavelmo tavelmo-worksheets)
  set(pictures ${PROJECT_SOURCE_DIR}/data/icons/${icon}-16.png ${PROJECT_SOURCE_DIR}/data/icons/${icon}-32.png)
  add_custom_command(OUTPUT ${TAVELMO_WINDOWS_DIR}/${icon}.ico
                     COMMAND ${TAVELMO_ICOTOOL} -c -o ${TAVELMO_WINDOWS_DIR}/${icon}.ico ${pictures}
                     DEPENDS ${pictures} VERBATIM)
endforeach()
add_custom_target(tavelmo_icons DEPENDS ${TAVELMO_WINDOWS_DIR}/tavelmo.ico ${TAVELMO_WINDOWS_DIR}/tavelmo-worksheets.ico)

set(TAVELMO_ICON ${TAVELMO_WINDOWS_DIR}/tavelmo.ico)
# TARGET's icon and version resource, which name it FILE and describe it as DESCRIPTION.
function(tavelmo_windows_properties target TAVELMO_FILE TAVELMO_DESCRIPTION)
  set(rc ${TAVELMO_WINDOWS_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/tavelmo.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${TAVELMO_ICON})
  add_dependencies(${target} tavelmo_icons)
endfunction()
tavelmo_windows_properties(tavelmo tavelmo.exe "${TAVELMO_NAME} 計算ドリル")
tavelmo_windows_properties(tavelmo_console tavelmo.com "${TAVELMO_NAME} 計算ドリル (コマンド プロンプト用)")

# The read-me beside the programs, which names the version and the files.
configure_file(${PROJECT_SOURCE_DIR}/data/windows/readme-ja.txt.in ${TAVELMO_WINDOWS_DIR}/readme-ja.txt @ONLY)
