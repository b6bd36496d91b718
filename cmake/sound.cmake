# Whether the game plays its notes through ALSA. ZORP_SOUND=AUTO uses ALSA
# when its development files are found, ON insists on it, OFF never looks
# for it (the game then runs silent, as on a machine without a sound card).
# Sets ZORP_WITH_ALSA and says on one configure line what was chosen.
set(ZORP_SOUND AUTO CACHE STRING "Sound through ALSA: AUTO (when found), ON or OFF")
set_property(CACHE ZORP_SOUND PROPERTY STRINGS AUTO ON OFF)
string(TOUPPER "${ZORP_SOUND}" zorp_sound)

set(ZORP_WITH_ALSA FALSE)
if(zorp_sound STREQUAL "OFF")
  message(STATUS "Sound: off (ZORP_SOUND=OFF), the game runs silent")
elseif(zorp_sound STREQUAL "ON" OR zorp_sound STREQUAL "AUTO")
  find_package(ALSA QUIET)
  if(ALSA_FOUND)
    set(ZORP_WITH_ALSA TRUE)
    message(STATUS "Sound: ALSA ${ALSA_VERSION_STRING} (${ALSA_LIBRARY})")
  elseif(zorp_sound STREQUAL "ON")
    message(FATAL_ERROR "ZORP_SOUND=ON but ALSA was not found: "
                        "install libasound2-dev, or configure with -DZORP_SOUND=AUTO or OFF")
  else()
    message(STATUS "Sound: off, ALSA not found (libasound2-dev), the game runs silent")
  endif()
else()
  message(FATAL_ERROR "ZORP_SOUND is \"${ZORP_SOUND}\"; it takes AUTO, ON or OFF")
endif()
