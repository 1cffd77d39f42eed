# Copies the compiled first-run settings DEFAULTS to SETTINGS unless a settings file is already
# there: that file is the user's, written by the program as it ends.
if(NOT EXISTS "${SETTINGS}")
  file(COPY_FILE "${DEFAULTS}" "${SETTINGS}")
  message(STATUS "First-run settings written to ${SETTINGS}")
endif()
