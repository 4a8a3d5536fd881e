# cmake -DVERSION=x.y -DSOURCE=dir -DBUILD=dir -P check-version.cmake
#
# Every file that ships with the program and names its version names project()'s: the files
# made from data/*.in in the build, and the hand-written ones that keep the version in their
# text (the read-me's file names, the package change log's and AppStream's newest release).
set(failures)
function(expect file pattern)
  file(STRINGS ${file} lines REGEX "${pattern}" ENCODING UTF-8)
  if(NOT lines)
    list(APPEND failures "${file}: nothing matches ${pattern}")
  endif()
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "${pattern}" hits "${line}")
    foreach(hit IN LISTS hits)
      string(REGEX REPLACE "${pattern}" "\\1" found "${hit}")
      if(NOT found STREQUAL VERSION)
        list(APPEND failures "${file}: \"${hit}\" names ${found}, the project is ${VERSION}")
      endif()
    endforeach()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

expect(${SOURCE}/README.md "tavelmo-([0-9]+\\.[0-9]+)-")
expect(${SOURCE}/data/changelog "^tavelmo \\(([0-9]+\\.[0-9]+)\\)")
expect(${BUILD}/src/app/tavelmo.1 "\"tavelmo ([0-9]+\\.[0-9]+)\"")
# The newest release comes first.
file(STRINGS ${BUILD}/src/app/org.example.tavelmo.metainfo.xml releases REGEX "<release version=" ENCODING UTF-8)
list(GET releases 0 newest)
string(REGEX REPLACE ".*<release version=\"([^\"]+)\".*" "\\1" newest "${newest}")
if(NOT newest STREQUAL VERSION)
  list(APPEND failures "AppStream's newest release is ${newest}, the project is ${VERSION}")
endif()
# No template types a version by hand.
file(GLOB_RECURSE templates ${SOURCE}/data/*.in)
foreach(template IN LISTS templates)
  file(STRINGS ${template} typed REGEX "tavelmo[- ][0-9]+\\.[0-9]+|\\) [0-9]+\\.[0-9]+ Windows" ENCODING UTF-8)
  if(typed)
    list(APPEND failures "${template} types a version by hand: ${typed}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "every shipped file names version ${VERSION}")
