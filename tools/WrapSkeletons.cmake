# Wraps every plain skeleton document of SOURCES as an enciphered "qf9/<name>.qf9" file of the
# app bundle BUNDLE, with the asset cipher tool CIPHER (keyed by the build's asset key).
#   cmake -DSOURCES=... -DBUNDLE=... -DCIPHER=... -P WrapSkeletons.cmake
file(GLOB documents "${SOURCES}/*.json")
if(NOT documents)
  message(FATAL_ERROR "no skeleton documents in ${SOURCES}")
endif()
foreach(document IN LISTS documents)
  get_filename_component(name "${document}" NAME_WE)
  execute_process(COMMAND "${CIPHER}" qf9 "${document}" "${BUNDLE}/qf9/${name}.qf9" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot wrap ${document}")
  endif()
endforeach()
