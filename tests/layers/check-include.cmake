# cmake -DCOMPILER=... -DINCLUDES=a|b|... -DHEADER=x/y.h -DEXPECT=found|missing -DWORK=dir -P check-include.cmake
#
# Compiles a file that includes HEADER with the include folders of one layer's library and
# checks that the header is found (a layer below, or the layer itself) or that the compile
# stops because it is missing (a layer above, or beside).
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags)
foreach(dir IN LISTS dirs)
  list(APPEND flags "-I${dir}")
endforeach()
string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(source "${WORK}/include_${stem}.cpp")
file(WRITE "${source}" "#include \"${HEADER}\"\n")
execute_process(COMMAND "${COMPILER}" -std=c++20 -fPIC -fsyntax-only ${flags} "${source}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "found")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should compile here:\n${out}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "${HEADER} compiled, but it belongs to a layer this one may not see")
elseif(NOT out MATCHES "${HEADER}" OR NOT out MATCHES "(No such file|not found)")
  message(FATAL_ERROR "the compile failed, but not on the missing ${HEADER}:\n${out}")
else()
  message(STATUS "refused as it should be: ${HEADER}")
endif()
