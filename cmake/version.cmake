# Everything that carries the version takes it from project(VERSION):
# app/version.h for `zorp --version`, and the manual page's header. Texts
# that cannot take it (the "Release X.Y" drawn into the screens, the
# Debian changelog) are checked against it here, so a new version that
# forgets one of them stops at configure time.
set(zorp_release "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")

# The screens' frame says "Release X.Y" beside the title.
foreach(art promo overview play)
  set(art_file ${CMAKE_SOURCE_DIR}/data/${art}.art)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${art_file})
  file(STRINGS ${art_file} releases REGEX "Release")
  if(NOT releases)
    message(FATAL_ERROR "data/${art}.art has lost its \"Release ${zorp_release}\"")
  endif()
  foreach(line IN LISTS releases)
    string(REGEX MATCH "Release ([0-9.]*)" found "${line}")
    if(NOT CMAKE_MATCH_1 STREQUAL zorp_release)
      message(FATAL_ERROR "data/${art}.art says \"${found}\" but project(VERSION) is "
                          "${PROJECT_VERSION}: draw \"Release ${zorp_release}\"")
    endif()
  endforeach()
endforeach()

# debian/changelog's newest entry: "zorp (X.Y.Z) unstable; urgency=...".
set(changelog ${CMAKE_SOURCE_DIR}/debian/changelog)
if(EXISTS ${changelog})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  file(STRINGS ${changelog} newest LIMIT_COUNT 1)
  string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
  if(NOT newest MATCHES "^zorp \\(${version_pattern}\\) ")
    string(REGEX MATCH "^[^)]*\\)?" newest "${newest}")
    message(FATAL_ERROR "debian/changelog begins \"${newest}\" but project(VERSION) is "
                        "${PROJECT_VERSION}: add a changelog entry for zorp (${PROJECT_VERSION})")
  endif()
endif()

configure_file(${CMAKE_SOURCE_DIR}/app/version.h.in ${CMAKE_BINARY_DIR}/app/version.h @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/man/zorp.6.in ${CMAKE_BINARY_DIR}/zorp.6 @ONLY)
