# cmake -D ZIP=... -D SITE=... -P unpack.cmake: unpacks the site's zip into SITE, its one top
# folder taken away.
file(REMOVE_RECURSE ${SITE} ${SITE}.unpack)
file(ARCHIVE_EXTRACT INPUT ${ZIP} DESTINATION ${SITE}.unpack)
file(GLOB top LIST_DIRECTORIES true ${SITE}.unpack/*)
list(LENGTH top count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${ZIP} holds ${count} top-level entries, not one folder")
endif()
file(RENAME ${top} ${SITE})
file(REMOVE_RECURSE ${SITE}.unpack)
