# Preprocesses one include with a layer's include roots and checks the outcome.
#   -DINCLUDES=<file holding the layer's include folders, one per line>
#   -DHEADER=<what the probe includes>  -DEXPECT=compiles|refused  -DCXX=<compiler>  -DWORK=<dir>
file(STRINGS "${INCLUDES}" folders)
set(flags "")
foreach(folder ${folders})
  list(APPEND flags "-I${folder}")
endforeach()
string(MAKE_C_IDENTIFIER "${HEADER}" id)
set(probe "${WORK}/${id}.cpp")
file(WRITE "${probe}" "#include \"${HEADER}\"\n")
execute_process(COMMAND "${CXX}" -std=c++20 -E ${flags} "${probe}" -o /dev/null
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(EXPECT STREQUAL "compiles" AND NOT result EQUAL 0)
  message(FATAL_ERROR "\"${HEADER}\" should be reachable from this layer:\n${errors}")
elseif(EXPECT STREQUAL "refused")
  if(result EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" runs against the layer order but was found")
  endif()
  # Refused for the right reason: the header itself is missing, not something it includes.
  if(NOT errors MATCHES "${HEADER}: No such file or directory")
    message(FATAL_ERROR "\"${HEADER}\" failed for another reason:\n${errors}")
  endif()
endif()
