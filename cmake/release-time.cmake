# The release's time, which every time stamp of the release files is: SOURCE_DATE_EPOCH when it is
# set (as Debian's reproducible builds set it), else the time of the commit the sources are.
#   venus_au_release_time(SOURCE) sets ENV{SOURCE_DATE_EPOCH} for what runs after it.
# A git checkout (SOURCE/.git) gives its last commit's time. Sources unpacked from an archive
# that git archive made (the release's venus-au-VERSION.tar.gz among them) have no .git, and
# carry the commit's time in packaging/commit-time, which git fills in as it writes the archive
# (export-subst in .gitattributes): git is not asked then, so that sources unpacked inside
# another repository never take that repository's time.
function(venus_au_release_time source)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not seconds since 1970")
    endif()
    return()
  endif()
  set(stamp ${source}/packaging/commit-time)
  if(EXISTS ${source}/.git)
    execute_process(COMMAND git -C ${source} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch ERROR_VARIABLE why RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
      # git's own words: among them its refusal of a checkout owned by another user, with the
      # command that allows it.
      message(FATAL_ERROR "git cannot give the time of the last commit of ${source} "
                          "(git log: ${failed}):\n${why}\nOr set SOURCE_DATE_EPOCH to the "
                          "release's time (seconds since 1970).")
    endif()
  elseif(EXISTS ${stamp})
    file(STRINGS ${stamp} epoch REGEX "^[^#]")
    if(NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${source} has no .git, and ${stamp} holds '${epoch}', not the time "
                          "that git archive writes there: set SOURCE_DATE_EPOCH to the "
                          "release's time (seconds since 1970)")
    endif()
  else()
    message(FATAL_ERROR "${source} is neither a git checkout nor unpacked from git archive: set "
                        "SOURCE_DATE_EPOCH to the release's time (seconds since 1970)")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endfunction()
