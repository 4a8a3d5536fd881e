# The browser build (Qt for WebAssembly): the program is tavelmo.js and tavelmo.wasm, which
# the page that scripts/build-web puts around them (data/web) loads with the window font.
if(NOT EMSCRIPTEN)
  return()
endif()
# How hard emscripten's optimiser works on the whole module, Qt included, as it links: the
# most costly step of the build. The README gives the measured sizes and times.
set(TAVELMO_WEB_LINK_OPTIMIZATION -O2 CACHE STRING "Optimisation level of the browser build's link")
target_link_options(tavelmo PRIVATE ${TAVELMO_WEB_LINK_OPTIMIZATION})

# The floor that bench/web holds the program against: a bare Qt window, built the same way.
if(TAVELMO_BENCH)
  qt_add_executable(web_floor ${PROJECT_SOURCE_DIR}/bench/web_floor.cpp)
  target_link_libraries(web_floor PRIVATE Qt6::Widgets)
  target_link_options(web_floor PRIVATE ${TAVELMO_WEB_LINK_OPTIMIZATION})
  set_target_properties(web_floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench/web-floor
                        OUTPUT_NAME tavelmo)
endif()
