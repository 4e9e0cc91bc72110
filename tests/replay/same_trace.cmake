# Plays SCRIPT with the replay tool TOOL and with REFERENCE, the same tool from another build,
# both with the same seed for the cheers' random source, and fails unless the two traces are the
# same, byte for byte. An optimised build must make the game do exactly what the debug build does.
#   cmake -DTOOL=... -DREFERENCE=... -DSCRIPT=... -P same_trace.cmake
foreach(tool TOOL REFERENCE)
  execute_process(COMMAND ${${tool}} --seed 1 --script ${SCRIPT} OUTPUT_VARIABLE trace_${tool}
                  RESULT_VARIABLE status_${tool})
  if(NOT status_${tool} EQUAL 0)
    message(FATAL_ERROR "${${tool}} --seed 1 --script ${SCRIPT} ended with ${status_${tool}}")
  endif()
endforeach()
if(NOT trace_TOOL STREQUAL trace_REFERENCE)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/trace.txt "${trace_TOOL}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/reference_trace.txt "${trace_REFERENCE}")
  message(FATAL_ERROR "the traces differ: compare trace.txt with reference_trace.txt in "
                      "${CMAKE_CURRENT_BINARY_DIR}")
endif()
