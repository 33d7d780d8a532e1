# Helpers shared by both packages. Everything is prepared at configure time in
# ${STAGE}; packaging/build-packages.sh starts from an empty build folder each time.
set(STAGE "${CMAKE_BINARY_DIR}/stage")
file(MAKE_DIRECTORY "${STAGE}/bin" "${STAGE}/doc")

function(run_or_fail)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " cmd)
    message(FATAL_ERROR "failed (${rc}): ${cmd}")
  endif()
endfunction()

# A built program without its debugging sections, as Debian ships programs.
function(install_stripped_program source destination)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing; build it first")
  endif()
  get_filename_component(name "${source}" NAME)
  run_or_fail(${STRIP} --strip-unneeded --remove-section=.comment --remove-section=.note
              -o "${STAGE}/bin/${name}" "${source}")
  install(PROGRAMS "${STAGE}/bin/${name}" DESTINATION "${destination}")
endfunction()

# A manual page or changelog compressed as Debian wants it: gzip -9 without the
# file's name and time, so the same input gives the same bytes.
function(install_gzipped source destination)
  get_filename_component(name "${source}" NAME)
  set(out "${STAGE}/gz/${destination}/${name}.gz")
  get_filename_component(dir "${out}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND ${GZIP} -9nc "${source}" OUTPUT_FILE "${out}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${source}")
  endif()
  install(FILES "${out}" DESTINATION "${destination}")
endfunction()

# The date of the last commit in git's FORMAT (today when there is no git), so
# that packaging the same commit again gives the same files.
function(commit_date out format)
  execute_process(COMMAND git -C "${CMAKE_SOURCE_DIR}" log -1 "--format=${format}"
                  OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(date STREQUAL "" AND format STREQUAL "%aD")
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  elseif(date STREQUAL "")
    string(TIMESTAMP date "%Y-%m-%d" UTC)
  endif()
  set(${out} "${date}" PARENT_SCOPE)
endfunction()

# A manual page with the package's version and date filled in, compressed.
function(install_manual_page source section)
  commit_date(RELEASE_DATE "%cs")
  get_filename_component(name "${source}" NAME)
  configure_file("${source}" "${STAGE}/man/${name}" @ONLY)
  install_gzipped("${STAGE}/man/${name}" "usr/share/man/man${section}")
endfunction()

# The package's changelog: one entry for the version being packaged.
function(install_changelog package text)
  commit_date(date "%aD")
  set(changelog "${STAGE}/doc/changelog")
  file(WRITE "${changelog}"
       "${package} (${PROJECT_VERSION}) stable; urgency=medium\n\n  * ${text}\n\n -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
  install_gzipped("${changelog}" "usr/share/doc/${package}")
endfunction()

# Maintainer scripts and conffiles: CPack wants them under their own names.
function(control_files out)
  set(files)
  foreach(f ${ARGN})
    list(APPEND files "${CMAKE_SOURCE_DIR}/${TAVELON_PACKAGE}/${f}")
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()
